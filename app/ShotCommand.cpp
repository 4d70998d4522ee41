/*
 * Parses `aisle shot` into the options of a single headless render and hands them to
 * session::runShot. The constructor binds the options, and run() adds what can be settled only
 * after parsing: the scenes folder and the verbosity.
 */
#include "app/ShotCommand.h"

#include "app/CommandArguments.h"
#include "app/PoseOption.h"

namespace app {

namespace {

const char* const kShotExitCodes =
    "Exit codes:\n"
    "  0  the image was written and no error was logged\n"
    "  1  the scene does not exist or did not load (the loader's message is printed)\n"
    "  2  the command line is wrong, or --from names no object of the scene\n"
    "  3  the image was written, but errors were logged while the scene ran\n"
    "  4  no graphics context, or the image could not be written\n"
    "  5  memory ran out";

}  // namespace

ShotCommand::ShotCommand(CLI::App& cli)
    : Command(cli.add_subcommand("shot", "Render one frame of a scene headless and write it as an image")) {
    subcommand().footer(kShotExitCodes);
    addSceneArguments(subcommand(), options_.scene, scenes_, options_.planogram);
    addVerbosityOptions(subcommand());
    subcommand().add_option("--out", options_.out, "The image file to write (.png, .jpg or .bmp)")->required();
    addSizeOption(subcommand(), options_.width, options_.height, "The image size");
    // The returned option is kept so that --from can exclude it: the camera comes either from
    // typed numbers or from an object of the scene, and CLI11 refuses a command line with both.
    auto* poseOption = addPoseOption(subcommand(), options_.pose, PoseFields::WithPitch,
                                     "Shoot from this world position (metres) with this yaw and pitch (degrees; a "
                                     "positive pitch looks down)");
    subcommand()
        .add_option("--from", options_.from, "Shoot from the world pose of the scene object at this path")
        ->excludes(poseOption);
}

// Runs after a successful parse, so the output path, which is required, has been given by now.
// Whether --from names a real object is not known until the scene is loaded, so that check is left
// to the shot itself.
session::ExitCode ShotCommand::run(std::ostream& out, std::ostream& err) {
    options_.scenesDirectory = scenesFolder(scenes_);
    options_.verbosity = verbosity();
    return session::runShot(options_, out, err);
}

}  // namespace app
