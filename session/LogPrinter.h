#pragma once
// Prints the engine log of a run as it is written, information to one stream (when verbose) and warnings
// and errors to the other, each as "[level] text (object)", and counts the warnings and errors.

#include <iosfwd>

#include "engine/Log.h"
#include "session/run/Verbosity.h"

namespace session {

class LogPrinter final : public engine::LogSink {
public:
    LogPrinter(std::ostream& out, std::ostream& err, Verbosity verbosity)
        : out_(out), err_(err), printInfo_(verbosity == Verbosity::Verbose) {}

    void write(const engine::LogEntry& entry) override;
    int warnings() const { return warnings_; }
    int errors() const { return errors_; }

private:
    std::ostream& out_;
    std::ostream& err_;
    bool printInfo_;
    int warnings_ = 0;
    int errors_ = 0;
};

}  // namespace session
