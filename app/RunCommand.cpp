#include "app/RunCommand.h"

#include <fmt/format.h>

#include "app/CommandArguments.h"

namespace app {

namespace {

const char* const kRunExitCodes =
    "Exit codes:\n"
    "  0  the run ended with no error on the log\n"
    "  1  the scene or the visit script does not exist or did not load (the loader's message is printed)\n"
    "  2  the command line is wrong, or the results folder is taken, cannot be made or cannot be written\n"
    "  3  errors were logged while the scene ran\n"
    "  4  no graphics context, or a result file could not be written";

}  // namespace

RunCommand::RunCommand(CLI::App& cli)
    : Command(cli.add_subcommand("run",
                                 "Run a scene headless with fixed frame times and sum it up (-v prints its log); "
                                 "with --visit, play a visit script and keep its results")) {
    using session::SceneRunOptions;
    subcommand().footer(kRunExitCodes);
    addSceneArguments(subcommand(), scene_.scene, scenes_, scene_.planogram);
    addVerbosityOptions(subcommand());
    CLI::Option* seconds = subcommand()
                               .add_option("--seconds", scene_.seconds, "Simulated seconds to run")
                               ->capture_default_str()
                               ->check(secondsRange(SceneRunOptions::kMaxSeconds));
    const std::string fpsHelp = fmt::format("Frames per simulated second (a visit: the script's, else {})",
                                            session::VisitRunOptions::kDefaultFps);
    fps_ = subcommand()
               .add_option("--fps", scene_.fps, fpsHelp)
               ->capture_default_str()
               ->check(CLI::Range(1, SceneRunOptions::kMaxFps));
    CLI::Option* visit = subcommand().add_option("--visit", visit_.script, "A visit script to play");
    CLI::Option* out = subcommand().add_option(
        "--out", visit_.out,
        fmt::format("The folder for the visit's results; absent or empty (default: a new one under {}/)",
                    session::kResultsRoot));
    subcommand()
        .add_option("--sample-rate", visit_.study.sampleRate,
                    "Rows of samples.csv per simulated second; 0 for one every frame")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 1000.0))
        ->needs(visit);
    out->needs(visit);
    for (CLI::Option* label : addLabelOptions(subcommand(), visit_.labels)) label->needs(visit);
    seconds->excludes(visit);
    addSizeOption(subcommand(), visit_.width, visit_.height, "The headless drawable size, hence the heatmap's")
        ->needs(visit);
}

session::ExitCode RunCommand::run(std::ostream& out, std::ostream& err) {
    const std::filesystem::path folder = scenesFolder(scenes_);
    if (visit_.script.empty()) {
        scene_.scenesDirectory = folder;
        scene_.verbosity = verbosity();
        return session::runScene(scene_, out, err);
    }
    visit_.scene = scene_.scene;
    visit_.scenesDirectory = folder;
    visit_.planogram = scene_.planogram;
    visit_.verbosity = verbosity();
    if (fps_->count() > 0) visit_.fps = scene_.fps;
    return session::runVisit(visit_, out, err);
}

}  // namespace app
