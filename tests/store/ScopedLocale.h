#pragma once
// Makes a named locale the global one (C++ and C) for a test's scope and restores the previous one.
// A locale that is not installed fails the test with the name and the command that installs it.

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <optional>
#include <stdexcept>
#include <string>

namespace store::test {

class ScopedLocale {
public:
    explicit ScopedLocale(const std::string& name) : previous_(std::locale()) {
        try {
            std::locale::global(std::locale(name));
            installed_ = true;
        } catch (const std::runtime_error&) {
            ADD_FAILURE() << "the locale " << name << " is not installed: run scripts/setup";
        }
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;
    ~ScopedLocale() { std::locale::global(previous_); }

    bool installed() const { return installed_; }

private:
    std::locale previous_;
    bool installed_ = false;
};

}  // namespace store::test
