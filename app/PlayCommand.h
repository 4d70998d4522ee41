#pragma once
// `aisle play SCENE [--out DIR | --resume DIR] [--record FILE] [--scenes DIR] ...`: a scene in a window, live
// (session/PlayRun.h).

#include <iosfwd>
#include <string>

#include <CLI/CLI.hpp>

#include "app/Command.h"
#include "session/PlayRun.h"

namespace app {

class PlayCommand final : public Command {
public:
    explicit PlayCommand(CLI::App& cli);  // adds the subcommand
    session::ExitCode run(std::ostream& out, std::ostream& err) override;

private:
    session::PlayOptions options_;
    std::string scenes_;
};

}  // namespace app
