#pragma once
// One `aisle` subcommand: it adds itself to the command line with its options, and runs what the
// parsed options name.

#include <iosfwd>

#include <CLI/CLI.hpp>

#include "session/run/ExitCode.h"

namespace app {

class Command {
public:
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;
    virtual ~Command() = default;

    bool chosen() const { return command_->parsed(); }                        // named on the parsed command line
    virtual session::ExitCode run(std::ostream& out, std::ostream& err) = 0;  // after parsing

protected:
    explicit Command(CLI::App* command) : command_(command) {}  // the subcommand, owned by the command line
    CLI::App& subcommand() const { return *command_; }          // for adding its options

private:
    CLI::App* command_;
};

}  // namespace app
