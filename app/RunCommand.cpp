/*
 * Turns the arguments of `aisle run` into one of two headless runs: a bare scene for a number of
 * simulated seconds, or a visit script played into a results folder. The constructor binds each
 * option to a field of the scene or visit options, so the values are in place once CLI11 has
 * parsed the command line. run() then picks the mode by whether a visit script was given. The
 * scene, planogram and frame rate are parsed once into the scene options, and run() copies them
 * over for a visit. Rules between options are declared on the parser, so a wrong combination is
 * refused before run() is reached.
 */
#include "app/RunCommand.h"

#include <fmt/format.h>

#include "app/CommandArguments.h"
#include "study/StudySettings.h"

namespace app {

namespace {

const char* const kRunExitCodes =
    "Exit codes:\n"
    "  0  the run ended with no error on the log\n"
    "  1  the scene or the visit script does not exist or did not load (the loader's message is printed)\n"
    "  2  the command line is wrong, or the results folder is taken, cannot be made or cannot be written\n"
    "  3  errors were logged while the scene ran\n"
    "  4  no graphics context, or a result file could not be written\n"
    "  5  memory ran out";

}  // namespace

RunCommand::RunCommand(CLI::App& cli)
    : Command(cli.add_subcommand("run",
                                 "Run a scene headless with fixed frame times and sum it up (-v prints its log); "
                                 "with --visit, play a visit script and keep its results")) {
    using session::SceneRunOptions;
    subcommand().footer(kRunExitCodes);
    addSceneArguments(subcommand(), scene_.scene, scenes_, scene_.planogram);
    addVerbosityOptions(subcommand());
    // Kept in a local because the exclusion can be declared only once --visit exists, further
    // down.
    CLI::Option* seconds =
        showDefault(addNumberOption(subcommand(), "--seconds", scene_.seconds,
                                    secondsRange(SceneRunOptions::kMaxSeconds), "Simulated seconds to run"),
                    scene_.seconds);
    const std::string fpsHelp = fmt::format("Frames per simulated second (a visit: the script's, else {})",
                                            session::VisitRunOptions::kDefaultFps);
    // One --fps serves both modes and is parsed into the scene options. The pointer is kept in a
    // member because run() must later tell a typed value from the default shown in the help.
    fps_ = showDefault(addNumberOption(subcommand(), "--fps", scene_.fps, {1, SceneRunOptions::kMaxFps}, fpsHelp),
                       scene_.fps);
    // The options that make sense only for a visit name this one in needs(), so CLI11 refuses, for
    // example, --aois without --visit. It has to be added before them for the pointer to exist.
    CLI::Option* visit = subcommand().add_option("--visit", visit_.script, "A visit script to play");
    subcommand()
        .add_option("--trial", visit_.trial, "A study trial's file (trial.json): its panels are built into the scene")
        ->needs(visit);
    CLI::Option* out = subcommand().add_option(
        "--out", visit_.out,
        fmt::format("The folder for the visit's results; absent or empty (default: a new one under {}/)",
                    session::kResultsRoot));
    showDefault(addNumberOption(subcommand(), "--sample-rate", visit_.study.sampleRate,
                                {0.0, study::StudySettings::kMaxSampleRate},
                                "Rows of samples.csv per simulated second; 0 for one every frame"),
                visit_.study.sampleRate)
        ->needs(visit);
    subcommand()
        .add_option("--aois", visit_.aois, "A CSV file of the study's own areas of interest (objects or boxes)")
        ->needs(visit);
    // The value is held as text and turned into the enum in run(). The accepted names come from
    // methodName(), as does the comparison there, so parser and run() cannot disagree on the
    // spelling.
    subcommand()
        .add_option("--fixations", fixationMethod_, "How fixations are found: I-DT (dispersion) or I-VT (velocity)")
        ->capture_default_str()
        ->check(CLI::IsMember(
            {study::methodName(study::FixationMethod::Dispersion), study::methodName(study::FixationMethod::Velocity)}))
        ->needs(visit);
    using study::FixationSettings;
    showDefault(addNumberOption(subcommand(), "--dispersion", visit_.study.fixations.dispersionDegrees,
                                {0.0, FixationSettings::kMaxDispersionDegrees},
                                "I-DT: the widest a fixation spreads, degrees horizontal plus vertical"),
                visit_.study.fixations.dispersionDegrees)
        ->needs(visit);
    showDefault(addNumberOption(subcommand(), "--velocity", visit_.study.fixations.velocityDegreesPerSecond,
                                {0.0, FixationSettings::kMaxVelocityDegreesPerSecond},
                                "I-VT: the fastest the gaze turns within a fixation, degrees per second"),
                visit_.study.fixations.velocityDegreesPerSecond)
        ->needs(visit);
    showDefault(addNumberOption(subcommand(), "--min-fixation", visit_.study.fixations.minimumSeconds,
                                secondsRange(FixationSettings::kMaxMinimumSeconds), "The shortest fixation, seconds"),
                visit_.study.fixations.minimumSeconds)
        ->needs(visit);
    CLI::Option* eyes =
        subcommand()
            .add_option("--eye-gaze", visit_.eyeGaze.file,
                        "An eye tracker's samples (time_s, dir_x, dir_y, dir_z, valid): the recorded gaze is cast "
                        "from the head through the eyes' direction")
            ->needs(visit);
    // Depends on --eye-gaze rather than on --visit directly; --eye-gaze itself needs --visit, so
    // the chain still ends there. Negative offsets are allowed and move the samples earlier.
    subcommand()
        .add_option("--eye-gaze-offset", visit_.eyeGaze.offset,
                    "Seconds added to the eye-gaze file's times to put them on the visit's clock")
        ->capture_default_str()
        ->check(CLI::Range(-1.0e6, 1.0e6))
        ->needs(eyes);
    out->needs(visit);
    for (CLI::Option* label : addLabelOptions(subcommand(), visit_.labels)) label->needs(visit);
    // A bare scene needs a length to run for, whereas --seconds has no part in a visit, so giving
    // both is an error rather than one being silently ignored.
    seconds->excludes(visit);
    addSizeOption(subcommand(), visit_.width, visit_.height, "The headless drawable size, hence the heatmap's")
        ->needs(visit);
}

session::ExitCode RunCommand::run(std::ostream& out, std::ostream& err) {
    // Resolved ahead of the branch because both modes look their scene up in the same folder.
    const std::filesystem::path folder = scenesFolder(scenes_);
    // An empty script path means --visit was not given, and this alone selects the mode.
    if (visit_.script.empty()) {
        scene_.scenesDirectory = folder;
        scene_.verbosity = verbosity();
        return session::runScene(scene_, out, err);
    }
    // The positional scene and the planogram were parsed into scene_, so they must be copied here
    // or the visit would start without them.
    visit_.scene = scene_.scene;
    visit_.scenesDirectory = folder;
    visit_.planogram = scene_.planogram;
    visit_.verbosity = verbosity();
    // Copied only when typed. With `--fps 30` the visit gets 30; without it scene_.fps still holds
    // its default, and copying that would override the script's own rate.
    if (fps_->count() > 0) visit_.fps = scene_.fps;
    // Only I-VT needs an assignment; for I-DT the method already set in the visit's options stays.
    if (fixationMethod_ == study::methodName(study::FixationMethod::Velocity))
        visit_.study.fixations.method = study::FixationMethod::Velocity;
    return session::runVisit(visit_, out, err);
}

}  // namespace app
