/*
 * Adds --pose in one of two shapes, with or without a pitch. The chosen parser serves both the
 * check and the callback, so they cannot disagree on what a pose is.
 */
#include "app/PoseOption.h"

#include <fmt/format.h>

#include "engine/JsonText.h"

namespace app {

CLI::Option* addPoseOption(CLI::App& command, std::optional<session::ShotPose>& pose, PoseFields fields,
                           const std::string& description) {
    const bool withPitch = fields == PoseFields::WithPitch;
    const auto parse = withPitch ? session::parseShotPose : session::parseLevelPose;
    const std::string shape = withPitch ? "X,Y,Z,YAW,PITCH" : "X,Y,Z,YAW";
    const std::string count = withPitch ? "five" : "four";
    const CLI::Validator check(
        [parse, shape, count](std::string& input) -> std::string {
            if (parse(input)) return {};
            return fmt::format("Value {} is not a pose {} of {} numbers (metres, degrees)", engine::quote(input), shape,
                               count);
        },
        shape);
    // `pose` is held by reference and must outlive parsing; it stays untouched when --pose is not
    // given.
    return command
        .add_option_function<std::string>(
            "--pose", [&pose, parse](const std::string& text) { pose = parse(text); }, description)
        ->check(check);
}

}  // namespace app
