#include "app/ShotCommand.h"

#include "app/CommandArguments.h"
#include "app/PoseOption.h"

namespace app {

ShotCommand::ShotCommand(CLI::App& cli)
    : Command(cli.add_subcommand("shot", "Render one frame of a scene headless and write it as an image")) {
    subcommand().footer(kExitCodes);
    addSceneArguments(subcommand(), options_.scene, scenes_, options_.planogram);
    subcommand().add_option("--out", options_.out, "The image file to write (.png, .jpg or .bmp)")->required();
    addSizeOption(subcommand(), options_.width, options_.height, "The image size");
    auto* poseOption = addPoseOption(subcommand(), options_.pose, PoseFields::WithPitch,
                                     "Shoot from this world position (metres) with this yaw and pitch (degrees; a "
                                     "positive pitch looks down)");
    subcommand()
        .add_option("--from", options_.from, "Shoot from the world pose of the scene object at this path")
        ->excludes(poseOption);
}

session::ExitCode ShotCommand::run(std::ostream& out, std::ostream& err) {
    options_.scenesDirectory = scenesFolder(scenes_);
    return session::runShot(options_, out, err);
}

}  // namespace app
