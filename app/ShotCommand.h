#pragma once
// `aisle shot SCENE --out FILE.png [--size WxH] [--pose X,Y,Z,YAW,PITCH | --from PATH] [--scenes DIR]`:
// one frame rendered headless to an image (session/ShotRun.h).

#include <iosfwd>
#include <string>

#include <CLI/CLI.hpp>

#include "app/Command.h"
#include "session/ShotRun.h"

namespace app {

class ShotCommand final : public Command {
public:
    explicit ShotCommand(CLI::App& cli);  // adds the subcommand
    session::ExitCode run(std::ostream& out, std::ostream& err) override;

private:
    session::ShotOptions options_;
    std::string scenes_;
};

}  // namespace app
