#pragma once
// `aisle replay DIR [--check | --frames DIR | --video FILE] [--view participant|overview] [--size WxH] [--from S]
// [--to S]`: a live visit replayed from its results folder, which it leaves as it is (session/replay/ReplayRun.h).

#include <iosfwd>
#include <string>

#include <CLI/CLI.hpp>

#include "app/Command.h"
#include "session/replay/ReplayRun.h"

namespace app {

class ReplayCommand final : public Command {
public:
    explicit ReplayCommand(CLI::App& cli);  // adds the subcommand
    session::ExitCode run(std::ostream& out, std::ostream& err) override;

private:
    session::ReplayOptions options_;
    std::string scenes_;
    std::string view_ = "participant";
    double fromSeconds_ = 0.0;
    double toSeconds_ = 0.0;
    CLI::Option* from_ = nullptr;
    CLI::Option* to_ = nullptr;
};

}  // namespace app
