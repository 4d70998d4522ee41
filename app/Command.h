#pragma once
// One `aisle` subcommand: it adds itself to the command line with its options, and runs what the
// parsed options name.
//
// A command that prints as it runs takes -q/--quiet, and one that runs a scene -v/--verbose as well
// (addVerbosityOptions()): quiet, the command line gives it a stream that drops everything for `out`, so only
// warnings and errors are printed.

#include <iosfwd>

#include <CLI/CLI.hpp>

#include "session/run/ExitCode.h"
#include "session/run/Verbosity.h"

namespace app {

class Command {
public:
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;
    virtual ~Command() = default;

    bool chosen() const { return command_->parsed(); }                        // named on the parsed command line
    virtual session::ExitCode run(std::ostream& out, std::ostream& err) = 0;  // after parsing
    session::Verbosity verbosity() const { return verbosity_; }               // as -q or -v chose it

protected:
    explicit Command(CLI::App* command) : command_(command) {}  // the subcommand, owned by the command line
    CLI::App& subcommand() const { return *command_; }          // for adding its options
    enum class EngineLog { None, Printed };                     // whether -v has a log to print
    void addVerbosityOptions(CLI::App& command, EngineLog log = EngineLog::Printed);  // -q, and -v with a log

private:
    CLI::App* command_;
    session::Verbosity verbosity_ = session::Verbosity::Normal;
};

}  // namespace app
