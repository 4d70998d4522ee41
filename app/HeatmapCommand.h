#pragma once
// `aisle heatmap POINTS --out FILE.png [--size WxH] [--radius R] [--background IMAGE] [--legend]`:
// a point file drawn as a heatmap picture (session/HeatmapRun.h).

#include <iosfwd>

#include <CLI/CLI.hpp>

#include "session/ExitCode.h"
#include "session/HeatmapRun.h"

namespace app {

class HeatmapCommand {
public:
    explicit HeatmapCommand(CLI::App& cli);                         // adds the subcommand
    bool chosen() const { return command_->parsed(); }
    session::ExitCode run(std::ostream& out, std::ostream& err);    // after parsing

private:
    CLI::App* command_;
    session::HeatmapOptions options_;
};

}  // namespace app
