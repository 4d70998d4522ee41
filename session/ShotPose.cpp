#include "session/ShotPose.h"

#include <array>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"

namespace session {

namespace {

// One number of the list: the whole field, decimal, finite.
std::optional<float> number(std::string_view field) {
    float value = 0.0f;
    const char* end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, value, std::chars_format::general);
    // from_chars stops at the first character it cannot use, so "1.5m" leaves stop short of end
    // and is refused, as is a leading space or plus sign. It does accept "inf" and "nan", hence
    // the finite check.
    if (field.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A camera shot from lends its view of the scene as well as its pose: what it shows and how far, and what
// lies behind; the main camera keeps its own surface and its place among the cameras.
void takeView(engine::render::Camera& camera, const engine::render::Camera& view) {
    camera.fieldOfView = view.fieldOfView;
    camera.orthographic = view.orthographic;
    camera.orthographicSize = view.orthographicSize;
    camera.nearClipPlane = view.nearClipPlane;
    camera.farClipPlane = view.farClipPlane;
    camera.clearFlags = view.clearFlags;
    camera.backgroundColor = view.backgroundColor;
}

// Exactly `count` numbers separated by commas, into the first `count` of X, Y, Z, yaw and pitch.
std::optional<ShotPose> parsePose(std::string_view text, size_t count) {
    std::array<float, 5> values{};
    for (size_t i = 0; i < count; ++i) {
        const size_t comma = text.find(',');
        const bool last = i + 1 == count;
        if (last != (comma == std::string_view::npos)) return std::nullopt;
        const std::optional<float> value = number(text.substr(0, comma));
        if (!value) return std::nullopt;
        values[i] = *value;
        text.remove_prefix(last ? text.size() : comma + 1);
    }
    return ShotPose{{values[0], values[1], values[2]}, values[3], values[4]};
}

}  // namespace

std::optional<ShotPose> parseShotPose(std::string_view text) { return parsePose(text, 5); }

std::optional<ShotPose> parseLevelPose(std::string_view text) { return parsePose(text, 4); }

engine::Quat shotRotation(const ShotPose& pose) { return engine::quatFromEuler({pose.pitch, pose.yaw, 0.0f}); }

std::optional<std::string> placeMainCamera(const engine::Scene& scene, const std::optional<ShotPose>& pose,
                                           const std::string& from) {
    engine::render::Camera* camera = engine::render::Camera::main(scene);
    if (!camera) return "the scene has no main camera to place";
    engine::Transform& head = camera->transform();
    if (!from.empty()) {
        const engine::SceneObject* object = scene.find(from);
        if (!object) return fmt::format("the scene has no object \"{}\"", from);
        head.setPosition(object->transform().position());
        head.setRotation(object->transform().rotation());
        if (const auto* view = object->getComponent<engine::render::Camera>()) takeView(*camera, *view);
    } else if (pose) {
        head.setPosition(pose->position);
        head.setRotation(shotRotation(*pose));
    }
    return std::nullopt;
}

}  // namespace session
