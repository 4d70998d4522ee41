#pragma once
// Prints the engine log of a run as it is written, information to one stream and warnings and errors
// to the other, each as "[level] text (object)", and counts the warnings and errors.

#include <iosfwd>

#include "engine/Log.h"

namespace session {

class LogPrinter final : public engine::LogSink {
public:
    LogPrinter(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    void write(const engine::LogEntry& entry) override;
    int warnings() const { return warnings_; }
    int errors() const { return errors_; }

private:
    std::ostream& out_;
    std::ostream& err_;
    int warnings_ = 0;
    int errors_ = 0;
};

}  // namespace session
