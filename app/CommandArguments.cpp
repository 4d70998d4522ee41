#include "app/CommandArguments.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string_view>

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

// "WxH" with both sides whole numbers from 1 to the largest image side, and no more pixels than allowed.
std::optional<Size> parseSize(std::string_view text) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const std::optional<int> width = parseNumber<int>(text.substr(0, x));
    const std::optional<int> height = parseNumber<int>(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    if (*width < 1 || *height < 1 || *width > codec::kMaxImageSide || *height > codec::kMaxImageSide)
        return std::nullopt;
    if (int64_t{*width} * *height > kMaxSizePixels) return std::nullopt;
    return Size{*width, *height};
}

}  // namespace

void addSceneArguments(CLI::App& command, std::string& scene, std::string& scenes, std::filesystem::path& planogram) {
    command.add_option("SCENE", scene, "A scene name under the scenes folder, or the path of a scene file")->required();
    command.add_option("--scenes", scenes, "The scenes folder (default: ./scenes, else the one of the source tree)");
    command.add_option("--planogram", planogram,
                       "A planogram file (CSV) to build the store's shelves from, in place of the scene's own");
}

std::filesystem::path scenesFolder(const std::string& scenes) {
    return scenes.empty() ? session::findScenesDirectory() : std::filesystem::path(scenes);
}

CLI::Validator sizeCheck() {
    return CLI::Validator(
        [](std::string& input) -> std::string {
            if (parseSize(input)) return {};
            return fmt::format("Value {} is not a size WIDTHxHEIGHT with sides from 1 to {} and at most {} pixels",
                               engine::quote(input), codec::kMaxImageSide, kMaxSizePixels);
        },
        "WIDTHxHEIGHT");
}

CLI::Option* addSizeOption(CLI::App& command, int& width, int& height, const std::string& description) {
    return command
        .add_option_function<std::string>(
            "--size",
            [&width, &height](const std::string& text) {
                const Size size = *parseSize(text);
                width = size.width;
                height = size.height;
            },
            description)
        ->check(sizeCheck())
        ->default_str(fmt::format("{}x{}", width, height));
}

NumberRange<double> secondsRange(double maxSeconds) { return {0.0, maxSeconds, "seconds"}; }

std::vector<CLI::Option*> addLabelOptions(CLI::App& command, session::StudyLabels& labels) {
    return {command.add_option("--participant", labels.participant, "The participant's label, for the records"),
            command.add_option("--condition", labels.condition, "The study condition's label, for the records"),
            command.add_option("--study", labels.study, "The study's label, for the records")};
}

session::ProgressMode progressMode(session::Verbosity verbosity, const std::ostream& err) {
    if (verbosity == session::Verbosity::Quiet) return session::ProgressMode::Silent;
    // A stream other than the process's standard error (a test's) is no terminal.
    const bool terminal = &err == &std::cerr && isatty(STDERR_FILENO) == 1;
    return terminal ? session::ProgressMode::InPlace : session::ProgressMode::Lines;
}

}  // namespace app
