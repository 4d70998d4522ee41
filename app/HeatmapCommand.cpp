/*
 * Puts the `heatmap` subcommand on the command line and hands the work to session::runHeatmap().
 * The constructor binds each option to a field of the command, so parsing fills options_ in place.
 * Once parsing has succeeded, run() adds what depends on it, the font's path and a size the user
 * gave, then passes options_ on.
 */
#include "app/HeatmapCommand.h"

#include "app/CommandArguments.h"
#include "engine/TextLabel.h"

namespace app {

namespace {

const char* const kHeatmapExitCodes =
    "Exit codes:\n"
    "  0  the image was written\n"
    "  1  the point file or the background cannot be read, or a line of the point file is not a point\n"
    "  2  the command line is wrong\n"
    "  4  the image could not be drawn or written\n"
    "  5  memory ran out";

}  // namespace

HeatmapCommand::HeatmapCommand(CLI::App& cli)
    : Command(cli.add_subcommand("heatmap",
                                 "Draw the heatmap of a point file (x and y in pixels, from the "
                                 "bottom left) and write it as an image")) {
    using session::HeatmapOptions;
    subcommand().footer(kHeatmapExitCodes);
    subcommand().add_option("POINTS", options_.points, "The point file")->required();
    addVerbosityOptions(subcommand(), EngineLog::None);
    size_ = addSizeOption(subcommand(), width_, height_,
                          "The image size (with --background: a heatmap.png's beside POINTS, else the background's)");
    showDefault(addNumberOption(subcommand(), "--radius", options_.radius, {1, HeatmapOptions::kMaxRadius},
                                "The radius of each point's stamp, in pixels"),
                options_.radius);
    subcommand().add_option("--out", options_.out, "The image file to write (.png, .jpg or .bmp)")->required();
    subcommand().add_option("--background", options_.background,
                            "A PNG or JPEG picture under the heatmap (a floor plan, a shelf), scaled to the image");
    subcommand().add_flag("--legend", options_.legend, "Add the colour ramp, marked in points at a pixel");
}

session::ExitCode HeatmapCommand::run(std::ostream& out, std::ostream& err) {
    // This command has no --scenes option, so the empty argument asks for the default folder,
    // ./scenes or the bundled one.
    options_.font = scenesFolder({}) / engine::kDefaultFontFile;
    // width_ and height_ hold a default even without --size, so only the option's count tells a
    // given size from none; left unset, the size follows the rule in the help above.
    if (size_->count() > 0) options_.size = engine::render::PixelSize{width_, height_};
    return session::runHeatmap(options_, out, err);
}

}  // namespace app
