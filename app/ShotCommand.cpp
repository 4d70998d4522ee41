#include "app/ShotCommand.h"

#include "app/CommandArguments.h"

namespace app {

ShotCommand::ShotCommand(CLI::App& cli)
    : Command(cli.add_subcommand("shot", "Render one frame of a scene headless and write it as an image")) {
    subcommand().footer(kExitCodes);
    addSceneArguments(subcommand(), options_.scene, scenes_, options_.planogram);
    subcommand().add_option("--out", options_.out, "The image file to write (.png, .jpg or .bmp)")->required();
    addSizeOption(subcommand(), options_.width, options_.height, "The image size");
}

session::ExitCode ShotCommand::run(std::ostream& out, std::ostream& err) {
    options_.scenesDirectory = scenesFolder(scenes_);
    return session::runShot(options_, out, err);
}

}  // namespace app
