#pragma once
// `aisle play SCENE [--record FILE] [--scenes DIR]`: a scene in a window, live (session/PlayRun.h).

#include <iosfwd>
#include <string>

#include <CLI/CLI.hpp>

#include "session/ExitCode.h"
#include "session/PlayRun.h"

namespace app {

class PlayCommand {
public:
    explicit PlayCommand(CLI::App& cli);                            // adds the subcommand
    bool chosen() const { return command_->parsed(); }
    session::ExitCode run(std::ostream& out, std::ostream& err);    // after parsing

private:
    CLI::App* command_;
    session::PlayOptions options_;
    std::string scenes_;
};

}  // namespace app
