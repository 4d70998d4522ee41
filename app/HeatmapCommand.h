#pragma once
// `aisle heatmap POINTS --out FILE.png [--size WxH] [--radius R] [--background IMAGE] [--legend]`:
// a point file drawn as a heatmap picture (session/HeatmapRun.h).

#include <iosfwd>

#include <CLI/CLI.hpp>

#include "app/Command.h"
#include "session/HeatmapRun.h"

namespace app {

class HeatmapCommand final : public Command {
public:
    explicit HeatmapCommand(CLI::App& cli);  // adds the subcommand
    session::ExitCode run(std::ostream& out, std::ostream& err) override;

private:
    session::HeatmapOptions options_;
    int width_ = session::HeatmapOptions::kDefaultSize.width;
    int height_ = session::HeatmapOptions::kDefaultSize.height;
    const CLI::Option* size_ = nullptr;
};

}  // namespace app
