/*
 * Sets LC_ALL, calls session::adoptMonetaryLocale() and checks that money formatting follows it
 * while plain numbers keep their decimal point. Locale and environment belong to the whole
 * process, so a guard object restores them after each test.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale>
#include <sstream>

#include "session/Locale.h"

namespace {

// Puts the global locales back as they were when the test ends.
struct RestoreLocale {
    std::locale saved = std::locale();
    ~RestoreLocale() {
        std::locale::global(saved);
        std::setlocale(LC_ALL, "C");
        unsetenv("LC_ALL");
    }
};

}  // namespace

TEST(Locale, OnlyMoneyFollowsTheEnvironment) {
    // Made before setenv and the adoption, so that it saves the untouched locale.
    RestoreLocale restore;
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    session::adoptMonetaryLocale();
    // A default-constructed std::locale is a copy of the current global one.
    const std::locale global;
    ASSERT_EQ(std::use_facet<std::moneypunct<char>>(global).decimal_point(), ',')
        << "de_DE.UTF-8 is missing: run scripts/setup";
    std::ostringstream number;
    number << 3.75;
    EXPECT_EQ(number.str(), "3.75") << "numbers stay culture-invariant";
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.2f", 3.75);
    EXPECT_STREQ(buffer, "3.75") << "so do C-level numbers (JSON, point files)";
}

TEST(Locale, AnUninstalledEnvironmentLocaleKeepsTheClassicOne) {
    RestoreLocale restore;
    setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
    session::adoptMonetaryLocale();
    EXPECT_EQ(std::use_facet<std::moneypunct<char>>(std::locale()).curr_symbol(), "");
}
