#pragma once
// `aisle study run --scene SCENE SCRIPT... --out DIR [--jobs N] [--shard I/N] [--condition C] [--study S]
// [--session S] [--strict] [--fps N] [--size WxH] [--sample-rate HZ] [--scenes DIR] [--planogram FILE]`:
// many visits, each in a process of its own (analysis/StudyBatch.h); `aisle study run STUDY.json [--out DIR]
// [--jobs N] [--strict] [--fps N] ...`: a study file's participants played headless (analysis/ProtocolRun.h);
// `aisle study play STUDY.json --participant P [--out DIR]`: one participant's trials in the window (StudyPlay.h);
// `aisle study aggregate DIR... --out DIR
// [--allow-incomplete] [--report] [--by condition] [--colormap viridis|jet] [--jobs N]`: their tables and pictures put
// together (analysis/StudyAggregate.h).

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "analysis/StudyAggregate.h"
#include "analysis/StudyBatch.h"
#include "app/Command.h"
#include "app/CommandArguments.h"
#include "app/NumberOption.h"
#include "app/StudyPlay.h"
#include "session/SceneRun.h"
#include "study/FixationFilter.h"
#include "study/StudySettings.h"

namespace app {

class StudyCommand final : public Command {
public:
    explicit StudyCommand(CLI::App& cli);  // adds the subcommand and its two
    session::ExitCode run(std::ostream& out, std::ostream& err) override;

private:
    struct PassedOn {
        const char* name;
        const char* help;
        std::optional<CLI::Validator> check;  // what `aisle run` takes, checked here so no visit refuses it
        std::string value;
    };

    void addRun();
    void addAggregate();
    void addPlay();
    session::ExitCode runVisits(std::ostream& out, std::ostream& err);
    bool playsStudyFile() const;  // SCRIPT is one study file
    session::ExitCode runStudyFile(std::ostream& out, std::ostream& err);

    CLI::App* run_ = nullptr;
    CLI::App* aggregate_ = nullptr;
    CLI::App* play_ = nullptr;
    StudyPlayOptions playOptions_;
    std::string playScenes_;
    analysis::StudyRunOptions visits_;
    std::string condition_;
    std::string study_;
    std::string session_;
    std::string shard_;
    // The options each visit's `aisle run` takes as they are; an option `run` gains is added here.
    std::vector<PassedOn> passedOn_{
        {"--fps",
         "Frames per simulated second of every visit (default: the script's)",
         numberIn<int>({1, session::SceneRunOptions::kMaxFps}),
         {}},
        {"--size", "The headless drawable size WIDTHxHEIGHT, hence the heatmaps'", sizeCheck(), {}},
        {"--sample-rate",
         "Rows of samples.csv per simulated second; 0 for every frame",
         numberIn<double>({0.0, study::StudySettings::kMaxSampleRate}),
         {}},
        {"--scenes", "The scenes folder", std::nullopt, {}},
        {"--planogram", "A planogram read in place of the scene's own, for every visit", std::nullopt, {}},
        {"--aois", "A CSV file of the study's own areas of interest, for every visit", std::nullopt, {}},
        {"--fixations", "How fixations are found: I-DT (dispersion) or I-VT (velocity)", std::nullopt, {}},
        {"--dispersion",
         "I-DT: the widest a fixation spreads, degrees",
         numberIn<double>({0.0, study::FixationSettings::kMaxDispersionDegrees}),
         {}},
        {"--velocity",
         "I-VT: the fastest the gaze turns within a fixation, degrees per second",
         numberIn<double>({0.0, study::FixationSettings::kMaxVelocityDegreesPerSecond}),
         {}},
        {"--min-fixation",
         "The shortest fixation, seconds",
         numberIn<double>({0.0, study::FixationSettings::kMaxMinimumSeconds, "seconds"}),
         {}}};
    analysis::AggregateOptions aggregateOptions_;
    std::string by_;
    std::string colormap_ = "viridis";
};

}  // namespace app
