#include "app/RunCommand.h"

#include <fmt/format.h>

#include "app/CommandArguments.h"

namespace app {

RunCommand::RunCommand(CLI::App& cli)
    : Command(cli.add_subcommand("run",
                                 "Run a scene headless with fixed frame times and print its log; "
                                 "with --visit, play a visit script and keep its results")) {
    using session::SceneRunOptions;
    subcommand().footer(kExitCodes);
    addSceneArguments(subcommand(), scene_.scene, scenes_, scene_.planogram);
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
    CLI::Option* eyes =
        subcommand()
            .add_option("--eye-gaze", visit_.eyeGaze.file,
                        "An eye tracker's samples (time_s, dir_x, dir_y, dir_z, valid): the recorded gaze is cast "
                        "from the head through the eyes' direction")
            ->needs(visit);
    subcommand()
        .add_option("--eye-gaze-offset", visit_.eyeGaze.offset,
                    "Seconds added to the eye-gaze file's times to put them on the visit's clock")
        ->capture_default_str()
        ->check(CLI::Range(-1.0e6, 1.0e6))
        ->needs(eyes);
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
        return session::runScene(scene_, out, err);
    }
    visit_.scene = scene_.scene;
    visit_.scenesDirectory = folder;
    visit_.planogram = scene_.planogram;
    if (fps_->count() > 0) visit_.fps = scene_.fps;
    return session::runVisit(visit_, out, err);
}

}  // namespace app
