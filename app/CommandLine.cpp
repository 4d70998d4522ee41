#include "app/CommandLine.h"

#include <cstdio>
#include <ostream>
#include <string>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/HeadlessRun.h"
#include "app/HeatmapCommand.h"
#include "app/PlayCommand.h"
#include "app/ScenesDirectory.h"
#include "app/ShotCommand.h"
#include "app/VisitRun.h"

namespace app {

namespace {

constexpr double kMaxSeconds = 1e6;  // eleven days: far beyond a visit, still a countable number of frames
constexpr int kMaxFps = 1000;

const char* const kExitCodes =
    "Exit codes:\n"
    "  0  the run ended with no error on the log\n"
    "  1  the scene does not exist or did not load (the loader's message is printed)\n"
    "  2  the command line is wrong\n"
    "  3  errors were logged while the scene ran\n"
    "  4  no graphics context or window, or the output file could not be written";

// CLI11's ranges let "nan" through; a run length must be a real number of seconds.
CLI::Validator secondsRange() {
    return CLI::Validator(
        [](std::string& input) -> std::string {
            double value = 0.0;
            if (CLI::detail::lexical_cast(input, value) && value >= 0.0 && value <= kMaxSeconds) return {};
            return fmt::format("Value {} is not a number of seconds from 0 to {}", input, kMaxSeconds);
        },
        fmt::format("SECONDS in [0 - {}]", kMaxSeconds));
}

constexpr int kMaxImageSide = 16384;

// "WxH" with both sides from 1 to the largest texture a device offers.
CLI::Validator imageSize() {
    return CLI::Validator(
        [](std::string& input) -> std::string {
            int width = 0;
            int height = 0;
            char x = 0;
            char rest = 0;
            const int read = std::sscanf(input.c_str(), "%d%c%d%c", &width, &x, &height, &rest);
            if (read == 3 && x == 'x' && width >= 1 && height >= 1 && width <= kMaxImageSide &&
                height <= kMaxImageSide)
                return {};
            return fmt::format("Value {} is not a size WIDTHxHEIGHT with sides from 1 to {}", input, kMaxImageSide);
        },
        "WIDTHxHEIGHT");
}

void parseSize(const std::string& text, int& width, int& height) {
    char x = 0;
    std::sscanf(text.c_str(), "%d%c%d", &width, &x, &height);
}

void addSceneArguments(CLI::App& command, std::string& scene, std::string& scenes) {
    command.add_option("SCENE", scene, "A scene name under the scenes folder, or the path of a scene file")
        ->required();
    command.add_option("--scenes", scenes, "The scenes folder (default: ./scenes, else the one of the source tree)");
}

// The run command takes a plain run's length, or a visit script and the folder its results go to.
struct RunCommand {
    HeadlessRunOptions run;
    VisitRunOptions visit;
    std::string size = "1280x720";
    CLI::Option* fps = nullptr;
};

void addRunCommand(CLI::App& cli, RunCommand& command, std::string& scenes) {
    CLI::App* run = cli.add_subcommand("run", "Run a scene headless with fixed frame times and print its log; "
                                              "with --visit, play a visit script and keep its results");
    run->footer(kExitCodes);
    addSceneArguments(*run, command.run.scene, scenes);
    CLI::Option* seconds = run->add_option("--seconds", command.run.seconds, "Simulated seconds to run")
                               ->capture_default_str()
                               ->check(secondsRange());
    command.fps = run->add_option("--fps", command.run.fps, "Frames per simulated second (a visit: the script's, "
                                                            "else 30)")
                      ->capture_default_str()
                      ->check(CLI::Range(1, kMaxFps));
    CLI::Option* visit = run->add_option("--visit", command.visit.script, "A visit script to play");
    CLI::Option* out = run->add_option("--out", command.visit.out,
                                       "The folder for the visit's results; absent or empty");
    visit->needs(out);
    out->needs(visit);
    seconds->excludes(visit);
    run->add_option("--size", command.size, "The headless drawable size, hence the heatmap's")
        ->capture_default_str()
        ->check(imageSize())
        ->needs(visit);
}

void addShotCommand(CLI::App& cli, ShotOptions& options, std::string& scenes, std::string& size) {
    CLI::App* shot = cli.add_subcommand("shot", "Render one frame of a scene headless and write it as an image");
    shot->footer(kExitCodes);
    addSceneArguments(*shot, options.scene, scenes);
    shot->add_option("--out", options.out, "The image file to write (.png, .jpg or .bmp)")->required();
    shot->add_option("--size", size, "The image size")->capture_default_str()->check(imageSize());
}

constexpr int kMaxRadius = 2000;

const char* const kHeatmapExitCodes =
    "Exit codes:\n"
    "  0  the image was written\n"
    "  1  the point file or the background cannot be read, or a line of the point file is not a point\n"
    "  2  the command line is wrong\n"
    "  4  the image could not be drawn or written";

void addHeatmapCommand(CLI::App& cli, HeatmapOptions& options, std::string& size) {
    CLI::App* heatmap = cli.add_subcommand("heatmap", "Draw the heatmap of a point file (x and y in pixels, from the "
                                                      "bottom left) and write it as an image");
    heatmap->footer(kHeatmapExitCodes);
    heatmap->add_option("POINTS", options.points, "The point file")->required();
    heatmap->add_option("--size", size, "The image size")->capture_default_str()->check(imageSize());
    heatmap->add_option("--radius", options.radius, "The radius of each point's stamp, in pixels")
        ->capture_default_str()
        ->check(CLI::Range(1, kMaxRadius));
    heatmap->add_option("--out", options.out, "The image file to write (.png, .jpg or .bmp)")->required();
    heatmap->add_option("--background", options.background,
                        "A PNG or JPEG picture under the heatmap (a floor plan, a shelf), scaled to the size");
    heatmap->add_flag("--legend", options.legend, "Add the colour ramp with its levels");
}

void addPlayCommand(CLI::App& cli, PlayOptions& options, std::string& scenes) {
    CLI::App* play = cli.add_subcommand("play", "Open a scene in a window: mouse look, W/A/S/D, Fire1/Fire2 on the "
                                                "mouse buttons, Escape as the back key");
    play->footer(kExitCodes);
    addSceneArguments(*play, options.scene, scenes);
    play->add_option("--record", options.record,
                     "Record the visit frame by frame as a visit script, which `aisle run --visit` replays");
}

}  // namespace

int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App cli("Aisle: a virtual-reality supermarket for shopper studies", "aisle");
    cli.footer(kExitCodes);
    cli.require_subcommand(1);
    RunCommand run;
    ShotOptions shot;
    PlayOptions play;
    HeatmapOptions heatmap;
    std::string scenes;
    std::string size = "1920x1080";
    std::string heatmapSize = "1920x1080";
    addRunCommand(cli, run, scenes);
    addShotCommand(cli, shot, scenes, size);
    addPlayCommand(cli, play, scenes);
    addHeatmapCommand(cli, heatmap, heatmapSize);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 has a code per kind of mistake; the command keeps to one. Help is not a mistake.
        return cli.exit(e, out, err) == 0 ? 0 : static_cast<int>(ExitCode::BadCommandLine);
    }
    const std::filesystem::path directory = scenes.empty() ? findScenesDirectory() : std::filesystem::path(scenes);
    if (cli.got_subcommand("shot")) {
        shot.scenesDirectory = directory;
        parseSize(size, shot.width, shot.height);
        return static_cast<int>(runShot(shot, out, err));
    }
    if (cli.got_subcommand("heatmap")) {
        parseSize(heatmapSize, heatmap.width, heatmap.height);
        heatmap.font = directory / "fonts" / "DejaVuSans.ttf";
        return static_cast<int>(runHeatmap(heatmap, out, err));
    }
    if (cli.got_subcommand("play")) {
        play.scenesDirectory = directory;
        return static_cast<int>(runPlay(play, out, err));
    }
    if (!run.visit.script.empty()) {
        run.visit.scene = run.run.scene;
        run.visit.scenesDirectory = directory;
        if (run.fps->count() > 0) run.visit.fps = run.run.fps;
        parseSize(run.size, run.visit.width, run.visit.height);
        return static_cast<int>(runVisit(run.visit, out, err));
    }
    run.run.scenesDirectory = directory;
    return static_cast<int>(runHeadless(run.run, out, err));
}

}  // namespace app
