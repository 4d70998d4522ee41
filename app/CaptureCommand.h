#pragma once
// `aisle capture SCENE [--out DIR] [--width W] [--format png|jpg|bmp] [--sequence FRAMES] [--fps N]
// [--camera PATH] [--visit SCRIPT] [--at SECONDS] [--pose X,Y,Z,YAW] [--level] [--hide-overlay] [--scenes DIR]`:
// 360-degree panoramas of a scene captured headless by its capture controller's keys (session/CaptureRun.h).

#include <iosfwd>
#include <string>

#include <CLI/CLI.hpp>

#include "app/Command.h"
#include "session/CaptureRun.h"

namespace app {

class CaptureCommand final : public Command {
public:
    explicit CaptureCommand(CLI::App& cli);  // adds the subcommand
    session::ExitCode run(std::ostream& out, std::ostream& err) override;

private:
    session::CaptureOptions options_;
    std::string scenes_;
    int width_ = 0;
    int fps_ = 0;
    std::string format_;
    int circlePoints_ = 0;
    float ipd_ = 0.0f;
    CLI::Option* widthOption_ = nullptr;
    CLI::Option* fpsOption_ = nullptr;
    CLI::Option* formatOption_ = nullptr;
    CLI::Option* circlePointsOption_ = nullptr;
    CLI::Option* ipdOption_ = nullptr;
};

}  // namespace app
