/*
 * Turns a visit script into the input state of each frame. playInto() makes the player the world's
 * input source; from then on each poll() fills one frame from the current step, keeps the
 * resulting head pose and moves on when the step's frames are used up. The pose carries over from
 * step to step, so a turn starts where the last step left the head. The frame length has to be
 * read before the poll, as it belongs to the step about to be played.
 */
#include "session/visit/VisitPlayer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/Collider.h"
#include "engine/JsonText.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "session/visit/VisitLogTexts.h"

namespace session::visit {

namespace {

constexpr int kLookFrames = 2;  // the pose is taken at the end of the first, the gaze ray meets it in the second

// Rounds to whole frames but gives at least one, so a step cannot vanish: at 30 fps, 0.5 s is 15
// frames and 0.01 s, which rounds to 0, is 1.
int framesFor(double seconds, int fps) { return std::max(1, static_cast<int>(std::llround(seconds * fps))); }

// Frames the step lasts, its release frame included.
int framesOf(const VisitStep& step, int fps) {
    switch (step.kind) {
        case StepKind::Wait:
        case StepKind::Walk: return framesFor(*step.seconds, fps);
        case StepKind::Look: return step.seconds ? framesFor(*step.seconds, fps) : kLookFrames;
        case StepKind::Turn: return step.seconds ? framesFor(*step.seconds, fps) : 1;
        case StepKind::Press:
        case StepKind::Key: return 2;
        // The extra frame is the release: at 60 fps a hold of 1 s is down for 60 frames and up in
        // the 61st.
        case StepKind::Hold: return framesFor(*step.seconds, fps) + 1;
        case StepKind::Frame: return 1;
    }
    return 1;
}

// Eases a turn in and out: 0, 0.5 and 1 map to themselves, while 0.25 gives about 0.16.
float smoothstep(float t) { return t * t * (3.0f - 2.0f * t); }

// Where the gaze must meet the target: the middle of its collider's bounds, else its position.
engine::Vec3 aimPoint(const engine::SceneObject& target) {
    if (const auto* collider = target.getComponent<engine::Collider>()) return collider->bounds().center;
    return target.transform().position();
}

}  // namespace

double scriptSeconds(const VisitScript& script, int fps) {
    double seconds = 0.0;
    for (const VisitStep& step : script.steps())
        seconds += step.kind == StepKind::Frame ? step.frame.seconds : framesOf(step, fps) / static_cast<double>(fps);
    return seconds;
}

VisitPlayer::VisitPlayer(engine::World& world, VisitScript script, int fps)
    : world_(world), script_(std::move(script)), fps_(fps), misses_(world, script_.source()) {
    // Refused up front because every frame length divides by fps.
    if (fps < 1 || fps > VisitScript::kMaxFps)
        throw std::invalid_argument(
            fmt::format("session::visit::VisitPlayer: fps {} is outside 1..{}", fps, VisitScript::kMaxFps));
}

VisitPlayer& VisitPlayer::playInto(engine::World& world, VisitScript script, int fps) {
    auto player = std::make_unique<VisitPlayer>(world, std::move(script), fps);
    // Taken before the move; the player itself stays where it is on the heap when its ownership
    // passes on.
    VisitPlayer& played = *player;
    world.input().setSource(std::move(player));
    return played;
}

double VisitPlayer::scriptSeconds(const VisitScript& script, int fps) {
    double seconds = 0.0;
    // Sums the time that will really be stepped, not the time written in the script: a wait of
    // 0.01 s at 30 fps counts as 1/30 s. Recorded frames bring their own times.
    for (const VisitStep& step : script.steps())
        seconds += step.kind == StepKind::Frame ? step.frame.seconds : framesOf(step, fps) / static_cast<double>(fps);
    return seconds;
}

double VisitPlayer::nextFrameSeconds() const {
    if (!finished() && script_.steps()[stepIndex_].kind == StepKind::Frame)
        return script_.steps()[stepIndex_].frame.seconds;
    return 1.0 / fps_;
}

bool VisitPlayer::finished() const { return stepIndex_ >= script_.steps().size(); }

void VisitPlayer::scriptEnded() { misses_.scriptEnded(); }

void VisitPlayer::poll(engine::InputState& next) {
    // Each frame starts blank, so no button, key or axis outlasts the step that set it. After the
    // script only the head pose is held.
    next = engine::InputState();
    if (finished()) {
        next.headPose = pose_;
        return;
    }
    const VisitStep& step = script_.steps()[stepIndex_];
    // Set once per step: the length the release frame is reckoned from, the pose a turn starts
    // from, and a fresh chance for a look to aim.
    if (frameInStep_ == 0) {
        framesInStep_ = framesOf(step, fps_);
        turnFrom_ = pose_;
        lookFailed_ = false;
    }
    // Called before the counters move on, so the frame index is the one being filled.
    misses_.framePolled(step, frameInStep_, framesInStep_);
    fill(step, next);
    pose_ = next.headPose;
    if (++frameInStep_ == framesInStep_) {
        ++stepIndex_;
        frameInStep_ = 0;
    }
}

void VisitPlayer::fill(const VisitStep& step, engine::InputState& next) {
    next.headPose = pose_;
    // The last frame of the step. For a press of two frames the button is down in frame 0 and up
    // in frame 1.
    const bool releaseFrame = frameInStep_ == framesInStep_ - 1;
    switch (step.kind) {
        case StepKind::Wait: break;
        case StepKind::Look: next.headPose = aim(step); break;
        case StepKind::Turn: {
            const engine::Quat to = engine::quatFromEuler({step.pitch, step.yaw, 0.0f});
            // The last frame takes the pose itself: slerp at 1 may land a rounding error away from it.
            const float t = static_cast<float>(frameInStep_ + 1) / static_cast<float>(framesInStep_);
            // A turn of 4 frames takes t = 0.25, 0.5 and 0.75 through the easing, then the exact
            // pose; a turn of one frame jumps straight to it.
            next.headPose = releaseFrame ? to : glm::slerp(turnFrom_, to, smoothstep(t));
            break;
        }
        case StepKind::Press:
        case StepKind::Hold: next.setButton(step.name, !releaseFrame); break;
        case StepKind::Key: next.setKey(step.key, !releaseFrame); break;
        case StepKind::Walk: next.setAxis(step.name, step.axisValue); break;
        // Replaces the whole state, head pose included, so a scripted step after a recorded frame
        // goes on from the recorded pose.
        case StepKind::Frame: next = step.frame.state; break;
    }
}

// Aims afresh in each frame of a look, so the head follows a target, or a rig, that moves.
engine::Quat VisitPlayer::aim(const VisitStep& step) {
    // After a failure the step waits out its frames with the pose unchanged, and the error is
    // logged once instead of every frame.
    if (lookFailed_) return pose_;
    const engine::Scene& scene = world_.scene();
    const engine::SceneObject* target = scene.find(step.path);
    const engine::SceneObject* head = scene.findWithTag("MainCamera");
    std::string problem;
    if (!target || target->isBeingDestroyed())
        problem = fmt::format(fmt::runtime(log_texts::kLookTargetGone), engine::quote(step.path));
    else if (!head)
        problem = fmt::format(fmt::runtime(log_texts::kLookWithoutHead), engine::quote(step.path));
    if (!problem.empty()) {
        world_.log().error(fmt::format(fmt::runtime(log_texts::kLookCannotAim), script_.source(), step.line, problem));
        lookFailed_ = true;
        return pose_;
    }
    const engine::Vec3 direction = aimPoint(*target) - head->transform().position();
    // With the target at the head there is no direction to look in, so the pose stays.
    if (glm::length(direction) < 1e-6f) return pose_;
    const engine::SceneObject* rig = head->parent();
    const engine::Quat rigRotation = rig ? rig->transform().rotation() : engine::Quat(1.0f, 0.0f, 0.0f, 0.0f);
    // The head pose is relative to the head's parent, so the parent's rotation is taken out of the
    // world direction. With the rig turned 90 degrees and the target straight ahead of it, the
    // pose is the identity.
    return glm::normalize(glm::inverse(rigRotation) * engine::lookRotation(direction));
}

}  // namespace session::visit
