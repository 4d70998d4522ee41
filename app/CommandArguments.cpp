/*
 * Builds arguments that commands add to their subcommands, together with the checks on their
 * values. The options write into variables the caller passes by reference, so those must outlive
 * the parse. A value that fails its check is refused with a message before it is stored.
 */
#include "app/CommandArguments.h"

#include <cstdio>
#include <optional>

#include <fmt/format.h>

#include "codec/ImageLimits.h"
#include "engine/JsonText.h"
#include "session/ScenesDirectory.h"

namespace app {

namespace {

struct Size {
    int width = 0;
    int height = 0;
};

// "WxH" with both sides from 1 to the largest image side, and no more pixels than allowed.
std::optional<Size> parseSize(const std::string& text) {
    Size size;
    char x = 0;
    char rest = 0;
    // The fourth conversion is there to catch trailing text: "640x480" reads 3 items and passes,
    // "640x480p" reads 4 and is refused, and "640" reads only 1.
    const int read = std::sscanf(text.c_str(), "%d%c%d%c", &size.width, &x, &size.height, &rest);
    if (read != 3 || x != 'x') return std::nullopt;
    if (size.width < 1 || size.height < 1 || size.width > codec::kMaxImageSide || size.height > codec::kMaxImageSide)
        return std::nullopt;
    // Widened to 64 bits before multiplying, so the product cannot overflow an int before it is
    // compared.
    if (int64_t{size.width} * size.height > kMaxSizePixels) return std::nullopt;
    return size;
}

}  // namespace

const char* const kExitCodes =
    "Exit codes:\n"
    "  0  the run ended with no error on the log\n"
    "  1  the scene does not exist or did not load (the loader's message is printed)\n"
    "  2  the command line is wrong\n"
    "  3  errors were logged while the scene ran\n"
    "  4  no graphics context or window, or the output file could not be written\n"
    "  5  memory ran out";

void addSceneArguments(CLI::App& command, std::string& scene, std::string& scenes, std::filesystem::path& planogram) {
    command.add_option("SCENE", scene, "A scene name under the scenes folder, or the path of a scene file")->required();
    command.add_option("--scenes", scenes, "The scenes folder (default: ./scenes, else the one of the source tree)");
    command.add_option("--planogram", planogram,
                       "A planogram file (CSV) to build the store's shelves from, in place of the scene's own");
}

// To be called after the parse. A folder that was given is taken as typed, with no look at whether
// it exists; only an empty text starts the search.
std::filesystem::path scenesFolder(const std::string& scenes) {
    return scenes.empty() ? session::findScenesDirectory() : std::filesystem::path(scenes);
}

CLI::Option* addSizeOption(CLI::App& command, int& width, int& height, const std::string& description) {
    const CLI::Validator check(
        [](std::string& input) -> std::string {
            if (parseSize(input)) return {};
            return fmt::format("Value {} is not a size WIDTHxHEIGHT with sides from 1 to {} and at most {} pixels",
                               engine::quote(input), codec::kMaxImageSide, kMaxSizePixels);
        },
        "WIDTHxHEIGHT");
    return command
        .add_option_function<std::string>(
            "--size",
            [&width, &height](const std::string& text) {
                // The check attached below has already accepted this text, so parseSize() returns
                // a value here; without that check, dereferencing the result would be undefined
                // for bad input.
                const Size size = *parseSize(text);
                width = size.width;
                height = size.height;
            },
            description)
        ->check(check)
        ->default_str(fmt::format("{}x{}", width, height));
}

CLI::Validator secondsRange(double maxSeconds) {
    // The limit is captured by value because the validator lives on in the option after this call
    // has returned.
    return CLI::Validator(
        [maxSeconds](std::string& input) -> std::string {
            double value = 0.0;
            // Both ends are accepted. The test states what is allowed, so "nan", which compares
            // false with everything, is refused just as -1 is.
            if (CLI::detail::lexical_cast(input, value) && value >= 0.0 && value <= maxSeconds) return {};
            return fmt::format("Value {} is not a number of seconds from 0 to {}", engine::quote(input), maxSeconds);
        },
        fmt::format("SECONDS in [0 - {}]", maxSeconds));
}

// The options come back in the order participant, condition, study, which a caller that picks them
// by index relies on. They remain owned by the command.
std::vector<CLI::Option*> addLabelOptions(CLI::App& command, session::StudyLabels& labels) {
    return {command.add_option("--participant", labels.participant, "The participant's label, for the records"),
            command.add_option("--condition", labels.condition, "The study condition's label, for the records"),
            command.add_option("--study", labels.study, "The study's label, for the records")};
}

}  // namespace app
