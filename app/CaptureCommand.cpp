/*
 * Declares the options of the capture subcommand and turns the parsed values into the options of a
 * capture run. Most values are written by the parse straight into options_. Those whose default is
 * decided elsewhere land in plain members first, and run() copies them over only when they were
 * given. The parse therefore has to be complete before run() is called.
 */
#include "app/CaptureCommand.h"

#include <map>

#include "app/CommandArguments.h"
#include "app/PoseOption.h"
#include "codec/ImageLimits.h"
#include "session/SceneRun.h"

namespace app {

namespace {

// This is help text only: run() returns whatever session::runCapture() gives, so a change to the
// codes there has to be repeated here.
const char* const kCaptureExitCodes =
    "Exit codes:\n"
    "  0  every panorama asked for was saved and no error was logged\n"
    "  1  the scene or the visit script does not exist or did not load (the loader's message is printed)\n"
    "  2  the command line is wrong, or --camera names no camera\n"
    "  3  errors were logged, or fewer panoramas were saved than asked\n"
    "  4  no graphics context, or a panorama, the sound track or the --out folder could not be written\n"
    "  5  memory ran out";

using QuorToolKit::ImageFormat;

// The keys serve twice, as the spellings --format accepts and as the lookup in run(). A format
// added here is accepted by both, but the help text of --format lists the names separately.
const std::map<std::string, ImageFormat> kFormats{{"png", ImageFormat::PNG},
                                                  {"jpg", ImageFormat::JPEG},
                                                  {"bmp", ImageFormat::BMP}};

}  // namespace

// The options keep references to this object's members, so it must stay at its address until the
// parse is over; Command, which cannot be copied, helps to keep it there.
CaptureCommand::CaptureCommand(CLI::App& cli)
    : Command(cli.add_subcommand("capture",
                                 "Capture 360-degree panoramas of a scene headless, pressing its capture "
                                 "controller's keys: a still, or a sequence of one panorama per frame")) {
    using session::CaptureOptions;
    subcommand().footer(kCaptureExitCodes);
    addSceneArguments(subcommand(), options_.scene, scenes_, options_.planogram);
    addVerbosityOptions(subcommand());
    subcommand().add_option("--out", options_.out,
                            "The folder of the panoramas, made when missing (default: the controller's, under "
                            "QuorCaptureFiles/)");
    widthOption_ = addNumberOption(subcommand(), "--width", width_, {CaptureOptions::kMinWidth, codec::kMaxImageSide},
                                   "The panorama's width; its height is half (default: the "
                                   "controller's still or video width)");
    formatOption_ =
        subcommand()
            .add_option("--format", format_, "The image format: png, jpg or bmp (default: the controller's)")
            ->check(CLI::IsMember(kFormats));
    // Kept in a variable because the options below refer to it: --fps and --audio need it and
    // --stereo excludes it. The parse refuses a wrong combination, so run() does not test for one.
    CLI::Option* sequence =
        addNumberOption(subcommand(), "--sequence", options_.sequenceFrames, {1, CaptureOptions::kMaxSequenceFrames},
                        "Capture a sequence of FRAMES panoramas, one per frame");
    fpsOption_ = addNumberOption(subcommand(), "--fps", fps_, {1, session::SceneRunOptions::kMaxFps},
                                 "The sequence's frame rate (default: the controller's)")
                     ->needs(sequence);
    subcommand()
        .add_flag("--audio", options_.audio, "Record the sequence's sound track as a WAV file beside its frames")
        ->needs(sequence);
    // As --audio needs --sequence, excluding --sequence rules out --audio with --stereo too.
    CLI::Option* stereo =
        subcommand()
            .add_flag("--stereo", options_.stereo, "Capture a stereo still: the left eye on top, the right below")
            ->excludes(sequence);
    // Refused without --stereo, as is --ipd below, rather than silently ignored for a flat
    // panorama.
    circlePointsOption_ = addNumberOption(subcommand(), "--circle-points", circlePoints_,
                                          {CaptureOptions::kMinCirclePoints, CaptureOptions::kMaxCirclePoints},
                                          "Stereo: camera positions on the capture circle (default: 128)")
                              ->needs(stereo);
    ipdOption_ = addNumberOption(subcommand(), "--ipd", ipd_, {CaptureOptions::kMinIpd, CaptureOptions::kMaxIpd},
                                 "Stereo: the distance between the eyes in metres (default: 0.0635)")
                     ->needs(stereo);
    subcommand().add_option("--camera", options_.camera,
                            "The object path of the camera to capture (default: the controller's)");
    subcommand().add_option("--visit", options_.visit, "A visit script to play meanwhile");
    addNumberOption(subcommand(), "--at", options_.at, secondsRange(session::SceneRunOptions::kMaxSeconds),
                    "Seconds into the visit, or of the scene, at which to capture (default: 0)");
    addPoseOption(subcommand(), options_.pose, PoseFields::Level,
                  "Capture from this world position (metres) with this yaw (degrees), level (default: the "
                  "camera's pose)");
    subcommand().add_flag("--level", options_.level,
                          "Leave the camera's pitch and roll out of the panorama: a level horizon");
    subcommand().add_flag("--hide-overlay", options_.hideOverlay,
                          "Leave the participant interface out of the panorama: cart, buttons, panels, reticle");
}

session::ExitCode CaptureCommand::run(std::ostream& out, std::ostream& err) {
    // Resolved here and not in the constructor, because scenes_ is filled by the parse; when it is
    // empty the folder is searched for.
    options_.scenesDirectory = scenesFolder(scenes_);
    options_.verbosity = verbosity();
    // count() tells how often the option was given. Without this test the 0 that width_ starts
    // with would be passed on as a requested width; the same goes for the frame rate, circle
    // points and eye distance below.
    if (widthOption_->count() > 0) options_.width = width_;
    if (fpsOption_->count() > 0) options_.fps = fps_;
    // The check on --format lets only the map's keys through, so at() finds its entry: "jpg" gives
    // ImageFormat::JPEG. When the option is absent format_ is empty, and at() would throw.
    if (formatOption_->count() > 0) options_.format = kFormats.at(format_);
    if (circlePointsOption_->count() > 0) options_.circlePoints = circlePoints_;
    if (ipdOption_->count() > 0) options_.ipd = ipd_;
    options_.progress = progressMode(verbosity(), err);
    return session::runCapture(options_, out, err);
}

}  // namespace app
