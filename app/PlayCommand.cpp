/*
 * Puts the `play` subcommand on the command line and starts a live visit through
 * session::runPlay(). The constructor binds the arguments to options_ and declares which of them
 * cannot be combined, so a conflicting command line fails while parsing, before run() is called.
 * run() then fills in the settings known only after parsing, the scenes folder and the verbosity.
 */
#include "app/PlayCommand.h"

#include "app/CommandArguments.h"
#include "study/StudySettings.h"

namespace app {

namespace {

const char* const kPlayExitCodes =
    "Exit codes:\n"
    "  0  the visit ended with no error on the log\n"
    "  1  the scene does not exist or did not load (the loader's message is printed)\n"
    "  2  the command line is wrong, or the results folder is taken, cannot be made or written, or cannot be\n"
    "     resumed\n"
    "  3  errors were logged while the scene ran\n"
    "  4  no window could be opened, or the recording or a result file could not be written\n"
    "  5  memory ran out";

}  // namespace

PlayCommand::PlayCommand(CLI::App& cli)
    : Command(cli.add_subcommand("play",
                                 "Open a scene in a window: mouse look, W/A/S/D, Fire1/Fire2 on the "
                                 "mouse buttons, Escape as the back key")) {
    subcommand().footer(kPlayExitCodes);
    addSceneArguments(subcommand(), options_.scene, scenes_, options_.planogram);
    addVerbosityOptions(subcommand());
    subcommand().add_option("--record", options_.record,
                            "Where the recording of the visit goes, a visit script that `aisle run --visit` replays "
                            "(default: recording.visit in the results folder)");
    subcommand().add_option("--trial", options_.trial,
                            "A study trial's file (trial.json): its panels are built into the scene");
    CLI::Option* out = subcommand().add_option(
        "--out", options_.out,
        "The folder for the visit's results; absent or empty (default: a new one under results/)");
    // The default shown is read from the settings now, before parsing can change it. Zero lies
    // inside the range because it has a meaning of its own, a row for every frame.
    CLI::Option* rate = showDefault(addNumberOption(subcommand(), "--sample-rate", options_.study.sampleRate,
                                                    {0.0, study::StudySettings::kMaxSampleRate},
                                                    "Rows of samples.csv per simulated second; 0 for one every frame"),
                                    options_.study.sampleRate);
    CLI::Option* resume = subcommand().add_option(
        "--resume", options_.resume,
        "Go on with the visit that died in this results folder: its recording is replayed, then the visit is live");
    // A resumed visit already has its folder, so --resume does not combine with --out or
    // --sample-rate. Exclusion looks at options actually given: the default sample rate does not
    // clash.
    resume->excludes(out)->excludes(rate);
    // The labels are excluded through the list addLabelOptions() returns, so a label added there
    // is covered here without a change.
    for (CLI::Option* label : addLabelOptions(subcommand(), options_.labels)) resume->excludes(label);
}

session::ExitCode PlayCommand::run(std::ostream& out, std::ostream& err) {
    // scenes_ is the raw text of --scenes; it becomes a folder only here, when it is known whether
    // the option was given.
    options_.scenesDirectory = scenesFolder(scenes_);
    options_.verbosity = verbosity();
    return session::runPlay(options_, out, err);
}

}  // namespace app
