/*
 * Puts the `replay` subcommand on the command line and passes the request to session::runReplay().
 * The constructor binds the arguments and makes the output modes exclude one another; run() then
 * translates what parsing left as plain text or numbers, the view's name and the optional start
 * and end, into the session's own types. The option pointers are kept so that run() can ask which
 * times were given.
 */
#include "app/ReplayCommand.h"

#include <unistd.h>

#include "app/CommandArguments.h"

namespace app {

namespace {

// Seven days, 604800 seconds: the upper bound that --from and --to share.
constexpr double kLongestVisitSeconds = 7.0 * 24 * 3600;  // far beyond any recording

const char* const kReplayExitCodes =
    "Exit codes:\n"
    "  0  the visit was replayed\n"
    "  1  the visit's scene does not exist or did not load (the loader's message is printed)\n"
    "  2  the command line is wrong, or the folder cannot be replayed: no visit.json or recording, a corrupt\n"
    "     recording, another scene than the one recorded; or an output inside the results folder\n"
    "  3  a frame of the replay failed\n"
    "  4  no graphics context or window, or a picture or the video could not be written\n"
    "  5  memory ran out";

}  // namespace

ReplayCommand::ReplayCommand(CLI::App& cli)
    : Command(
          cli.add_subcommand("replay",
                             "Replay a live visit from its results folder in a window, with its gaze; with --frames "
                             "or --video, write its pictures headless")) {
    subcommand().footer(kReplayExitCodes);
    subcommand()
        .add_option("DIR", options_.folder, "The visit's results folder (with its recording.visit)")
        ->required();
    subcommand().add_option("--scenes", scenes_,
                            "The scenes folder (default: ./scenes, else the one of the source tree)");
    subcommand().add_option("--planogram", options_.planogram,
                            "The planogram file (CSV) the visit's store was built from, in place of the scene's own");
    // --frames, --video and --check exclude one another pairwise, so at most one reaches run();
    // with none of them the replay opens in a window.
    CLI::Option* frames =
        subcommand().add_option("--frames", options_.frames, "A folder for the pictures, frame-000001.png onwards");
    CLI::Option* video = subcommand()
                             .add_option("--video", options_.video, "A video file to write (.mp4, .mkv, .mov)")
                             ->excludes(frames);
    subcommand()
        .add_flag("--check", options_.check, "Only play the recording through, headless, and say what it holds")
        ->excludes(frames)
        ->excludes(video);
    // The default in the help is whatever view_ holds at this moment, so it has to be set before
    // the constructor's body runs.
    subcommand()
        .add_option("--view", view_, "What the pictures show: the participant's view or an overview")
        ->capture_default_str()
        ->check(CLI::IsMember({"participant", "overview"}));
    addSizeOption(subcommand(), options_.width, options_.height, "The pictures' size");
    // No default is shown as a number, because leaving the option out means the visit's own start,
    // which differs from naming a time.
    from_ = addNumberOption(subcommand(), "--from", fromSeconds_, secondsRange(kLongestVisitSeconds),
                            "The visit's time of the first picture, seconds (default: its start)");
    to_ = addNumberOption(subcommand(), "--to", toSeconds_, secondsRange(kLongestVisitSeconds),
                          "The visit's time the pictures end at, seconds (default: its end)");
}

session::ExitCode ReplayCommand::run(std::ostream& out, std::ostream& err) {
    options_.scenesDirectory = scenesFolder(scenes_);
    // The check on --view admits two words only, so whatever is not "overview" is "participant"; a
    // third view needs a change both there and here.
    options_.view = view_ == "overview" ? session::ReplayView::Overview : session::ReplayView::Participant;
    // The count decides, not the value: `--from 0` sets a start of 0, while without the option
    // options_.from keeps its initial state.
    if (from_->count() > 0) options_.from = fromSeconds_;
    if (to_->count() > 0) options_.to = toSeconds_;
    // Progress is shown only when standard error is a terminal, so a redirected log stays free of
    // it.
    options_.progress = isatty(STDERR_FILENO) != 0;
    return session::runReplay(options_, out, err);
}

}  // namespace app
