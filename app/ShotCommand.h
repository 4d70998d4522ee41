#pragma once
// `aisle shot SCENE --out FILE.png [--size WxH] [--scenes DIR]`: one frame rendered headless to an
// image (session/ShotRun.h).

#include <iosfwd>
#include <string>

#include <CLI/CLI.hpp>

#include "session/ExitCode.h"
#include "session/ShotRun.h"

namespace app {

class ShotCommand {
public:
    explicit ShotCommand(CLI::App& cli);                            // adds the subcommand
    bool chosen() const { return command_->parsed(); }
    session::ExitCode run(std::ostream& out, std::ostream& err);    // after parsing

private:
    CLI::App* command_;
    session::ShotOptions options_;
    std::string scenes_;
};

}  // namespace app
