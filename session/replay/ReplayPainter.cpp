/*
 * Turns the moment a replay has reached into an image. paint gathers the moment, gets the scene's
 * pixels either from the screen or from a capture by its own camera, then lays the overlay and the
 * optional timeline on a copy of them. The camera that produced the pixels is the one passed to
 * the overlay, so marks land on the right spot.
 */
#include "session/replay/ReplayPainter.h"

#include <cmath>

#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/paint/ImagePixels.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "session/replay/Replay.h"

namespace session {

namespace {

constexpr float kOverviewBack = 2.5f;  // metres behind the head
constexpr float kOverviewUp = 0.9f;    // and above it, under the ceiling
constexpr float kOverviewPitch = 15.0f;
constexpr float kOwnFieldOfView = 70.0f;
constexpr const char* kOwnCameraName = "ReplayCamera";

}  // namespace

ReplayPainter::ReplayPainter(const std::filesystem::path& font) : overlay_(font) {}

ShotPose ReplayPainter::overviewPose(const engine::Vec3& head, const engine::Vec3& facing) {
    const engine::Vec3 level(facing.x, 0.0f, facing.z);
    // Looking straight up or down leaves no level direction to take a heading from, so the yaw
    // falls back to 0.
    const float yaw = glm::length(level) > 1e-4f ? glm::degrees(std::atan2(level.x, level.z)) : 0.0f;
    const engine::Vec3 ahead(std::sin(glm::radians(yaw)), 0.0f, std::cos(glm::radians(yaw)));
    // A head at (0, 1.6, 0) facing +z gives yaw 0 and a camera at (0, 2.5, -2.5), pitched by 15
    // degrees. The head's own pitch has no effect.
    return {head - ahead * kOverviewBack + engine::Vec3(0.0f, kOverviewUp, 0.0f), yaw, kOverviewPitch};
}

engine::render::Camera& ReplayPainter::ownCamera(Replay& replay, const ShotPose& pose) {
    if (!camera_) {
        engine::SceneObject& object = replay.session().world().scene().createObject(kOwnCameraName);
        camera_ = engine::Ref<engine::render::Camera>(&object.addComponent<engine::render::Camera>());
        // Kept disabled because captureView is handed this camera explicitly; it need not take
        // part in the visit's own frames.
        camera_->setEnabled(false);
        camera_->fieldOfView = kOwnFieldOfView;
    }
    camera_->transform().setPosition(pose.position);
    camera_->transform().setRotation(shotRotation(pose));
    return *camera_;
}

codec::Image ReplayPainter::paint(Replay& replay, ReplayView view, const ShotPose& free, bool timeline) {
    engine::World& world = replay.session().world();
    engine::render::Renderer& renderer = *replay.session().renderer();
    const ReplayMoment moment = replayMoment(world, replay.visit(), replay.played(), replay.time());
    const engine::render::Camera* main = engine::render::Camera::main(world.scene());
    const engine::render::Camera* seen = main;
    engine::render::Texture shown = [&] {
        // Without a main camera the screen is read for the other views too, and seen stays null,
        // which skips the overlay but not the timeline.
        if (view == ReplayView::Participant || !main) return renderer.readScreen();
        const ShotPose pose =
            view == ReplayView::Free
                ? free
                : overviewPose(moment.head.value_or(main->transform().position()), main->transform().forward());
        engine::render::Camera& own = ownCamera(replay, pose);
        // Set inside the lambda, so the capture has to run before the overlay below uses seen.
        seen = &own;
        return renderer.captureView(own, 1);
    }();
    engine::render::Canvas canvas(
        engine::render::ImageData{shown.size(), {shown.getPixels().begin(), shown.getPixels().end()}});
    if (seen) overlay_.paint(canvas, *seen, moment, view != ReplayView::Participant);
    if (timeline) overlay_.paintTimeline(canvas, replay.visit(), moment.time);
    return engine::render::imageFromPixels(canvas.image());
}

}  // namespace session
