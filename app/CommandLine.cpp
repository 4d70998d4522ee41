#include "app/CommandLine.h"

#include <ostream>
#include <string>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/HeadlessRun.h"
#include "app/ScenesDirectory.h"

namespace app {

namespace {

constexpr double kMaxSeconds = 1e6;  // eleven days: far beyond a visit, still a countable number of frames
constexpr int kMaxFps = 1000;

const char* const kExitCodes =
    "Exit codes:\n"
    "  0  the run ended with no error on the log\n"
    "  1  the scene does not exist or did not load (the loader's message is printed)\n"
    "  2  the command line is wrong\n"
    "  3  errors were logged while the scene ran";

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

void addRunCommand(CLI::App& cli, HeadlessRunOptions& options, std::string& scenes) {
    CLI::App* run = cli.add_subcommand("run", "Run a scene headless with fixed frame times and print its log");
    run->footer(kExitCodes);
    run->add_option("SCENE", options.scene, "A scene name under the scenes folder, or the path of a scene file")
        ->required();
    run->add_option("--seconds", options.seconds, "Simulated seconds to run")
        ->capture_default_str()
        ->check(secondsRange());
    run->add_option("--fps", options.fps, "Frames per simulated second")
        ->capture_default_str()
        ->check(CLI::Range(1, kMaxFps));
    run->add_option("--scenes", scenes, "The scenes folder (default: ./scenes, else the one of the source tree)");
}

}  // namespace

int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App cli("Aisle: a virtual-reality supermarket for shopper studies", "aisle");
    cli.footer(kExitCodes);
    cli.require_subcommand(1);
    HeadlessRunOptions options;
    std::string scenes;
    addRunCommand(cli, options, scenes);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 has a code per kind of mistake; the command keeps to one. Help is not a mistake.
        return cli.exit(e, out, err) == 0 ? 0 : static_cast<int>(ExitCode::BadCommandLine);
    }
    options.scenesDirectory = scenes.empty() ? findScenesDirectory() : std::filesystem::path(scenes);
    return static_cast<int>(runHeadless(options, out, err));
}

}  // namespace app
