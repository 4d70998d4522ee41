/*
 * Follows a played script poll by poll and compares its looks and presses with what the gaze ray
 * met, logging a warning where they miss. framePolled() first reads the ray of the frame before
 * for the entries still waiting, then files the step that starts, so a new step is not matched
 * with an older ray. Each entry carries the numbers of the frames whose rays concern it; rayMet()
 * judges it at the last of them and rayOf() then drops it. scriptEnded() must follow the last
 * frame, which has no later poll to read its ray.
 */
#include "session/visit/ScriptMisses.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/Collider.h"
#include "engine/JsonText.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "platform/EventSystem.h"
#include "platform/GazePointer.h"
#include "platform/PointerInputModule.h"
#include "session/visit/VisitLogTexts.h"
#include "store/GazeButton.h"

namespace session::visit {

namespace {

// The walk starts at the hit object itself and goes up through its parents, so a hit on the target
// or on an object below it counts. A null hit gives false.
bool within(const engine::SceneObject* hit, const engine::SceneObject& target) {
    for (const engine::SceneObject* o = hit; o; o = o->parent())
        if (o == &target) return true;
    return false;
}

engine::SceneObject* clickHandler(engine::SceneObject& object) {
    return platform::EventSystem::handlerOf(object, platform::PointerEventKind::Click);
}

bool isButton(engine::SceneObject& object) {
    return clickHandler(object) || object.getComponentInParent<store::GazeButton>();
}

// Whether the button acts on the virtual button: as the input module's click on a click handler, or, held,
// on a gaze button, which takes Fire1 or Fire2 (GazeButton.h).
bool answers(engine::SceneObject& object, const std::string& name, const platform::PointerInputModule& module) {
    const platform::ClickInput& click = module.click;
    if (click.source == platform::ClickInput::Source::VirtualButton && click.virtualButton == name &&
        clickHandler(object))
        return true;
    return (name == "Fire1" || name == "Fire2") && object.getComponentInParent<store::GazeButton>();
}

// The press reaches the button when the ray meets the button or what takes the button's clicks.
bool onButton(engine::SceneObject* hit, engine::SceneObject& button) {
    if (within(hit, button)) return true;
    engine::SceneObject* handler = clickHandler(button);
    // Both must exist: a gaze button without a click handler gives a null handler, which would
    // otherwise equal the null of a hit that has none either.
    return hit && handler && clickHandler(*hit) == handler;
}

}  // namespace

ScriptMisses::ScriptMisses(engine::World& world, std::string source) : world_(world), source_(std::move(source)) {}

void ScriptMisses::framePolled(const VisitStep& step, int frameInStep, int framesInStep) {
    ++polls_;
    const bool pressStarts = frameInStep == 0 && (step.kind == StepKind::Press || step.kind == StepKind::Hold);
    // Poll 9 reads the ray of frame 8 here. A starting press needs it even when nothing is
    // waiting, since stepStarted() compares the button with lastHit_. The first poll has no
    // earlier frame to read.
    if (polls_ > 1 && (!looks_.empty() || !presses_.empty() || pressStarts)) rayOf(polls_ - 1);
    if (frameInStep == 0) stepStarted(step, framesInStep);
}

void ScriptMisses::scriptEnded() {
    if (polls_ == 0) return;
    rayOf(polls_);
    // What is left after the last ray is a look the script cut short; it is judged by the rays
    // that did come.
    for (const Look& look : looks_) judge(look);
    looks_.clear();
    presses_.clear();
}

void ScriptMisses::stepStarted(const VisitStep& step, int framesInStep) {
    switch (step.kind) {
        case StepKind::Look: {
            // Set before the checks below, so a press can follow a look that is not itself
            // checked, such as one at an object without a collider.
            lastLook_ = step.path;
            engine::SceneObject* target = world_.scene().find(step.path);
            if (!target || !gaze() || !target->getComponentInChildren<engine::Collider>(true)) return;
            // A look of 3 frames that starts in frame 5 owns rays 6, 7 and 8, and is judged when
            // poll 9 reads ray 8.
            looks_.push_back({.line = step.line,
                              .path = step.path,
                              .target = target,
                              .firstRay = polls_ + 1,
                              .lastRay = polls_ + static_cast<uint64_t>(framesInStep),
                              .met = false,
                              .lastMet = {}});
            return;
        }
        case StepKind::Press:
        case StepKind::Hold: {
            engine::SceneObject* target = lastLook_ ? world_.scene().find(*lastLook_) : nullptr;
            // gaze() has to come before answers(): once it returns non-null, module_ is set and
            // can be dereferenced.
            if (!target || !gaze() || !isButton(*target)) return;
            // lastHit_ is stale when the frame before had no gaze to read, so it counts only if
            // its frame number directly precedes this one.
            const bool gazedBefore = lastRayFrame_ + 1 == polls_ && onButton(lastHit_.get(), *target);
            const bool answered = answers(*target, step.name, *module_);
            presses_.push_back({.line = step.line,
                                .step = step.kind == StepKind::Press ? "press" : "hold",
                                .button = step.name,
                                .path = *lastLook_,
                                .target = target,
                                .downRay = polls_,
                                .gazedBefore = gazedBefore,
                                .answered = answered});
            return;
        }
        // After these steps a press is not checked until another look comes. A wait or a key
        // leaves lastLook_ alone, so look, wait, press is still checked.
        case StepKind::Turn:
        case StepKind::Walk:
        case StepKind::Frame: lastLook_.reset(); return;
        case StepKind::Wait:
        case StepKind::Key: return;
    }
}

// A target gone (its scene left, or destroyed) takes its check with it; the player reports a look's.
void ScriptMisses::rayOf(uint64_t frame) {
    // Targets that are gone must be dropped first, because rayMet() dereferences the targets of
    // what remains.
    std::erase_if(looks_, [](const Look& look) { return !look.target; });
    std::erase_if(presses_, [](const Press& press) { return !press.target; });
    if (const platform::EventSystem* system = gaze()) rayMet(frame, system->pointerRaycast().object.get());
    // Entries expire by frame number even when there was no gaze to read; they then go without
    // being judged.
    std::erase_if(looks_, [&](const Look& look) { return frame >= look.lastRay; });
    std::erase_if(presses_, [&](const Press& press) { return frame >= press.downRay; });
}

void ScriptMisses::rayMet(uint64_t frame, engine::SceneObject* hit) {
    lastRayFrame_ = frame;
    lastHit_ = hit;
    for (Look& look : looks_) {
        if (frame < look.firstRay || frame > look.lastRay) continue;
        // One hit is enough for the whole look, while lastMet is overwritten by each ray, so the
        // warning names what the last one met.
        look.met = look.met || within(hit, *look.target);
        look.lastMet = describe(hit);
        if (frame == look.lastRay) judge(look);
    }
    for (const Press& press : presses_)
        if (frame == press.downRay) judge(press, hit);
}

void ScriptMisses::judge(const Press& press, engine::SceneObject* hit) {
    // Either of the two rays on the button is enough. A press that missed gets just this warning,
    // even if the button would not have answered either.
    if (!press.gazedBefore && !onButton(hit, *press.target))
        world_.log().warning(fmt::format(fmt::runtime(log_texts::kPressMissed), source_, press.line, press.step,
                                         press.button, describe(hit), engine::quote(press.path)));
    else if (!press.answered)
        world_.log().warning(fmt::format(fmt::runtime(log_texts::kPressNotAnswered), source_, press.line, press.step,
                                         press.button, engine::quote(press.path), press.button));
}

// A look whose rays never came (the script ended first) is not judged.
void ScriptMisses::judge(const Look& look) {
    if (look.met || look.lastMet.empty()) return;
    world_.log().warning(
        fmt::format(fmt::runtime(log_texts::kLookMissed), source_, look.line, engine::quote(look.path), look.lastMet));
}

// Looking through the scene on every poll would cost more than the frame; the input module is kept.
const platform::EventSystem* ScriptMisses::gaze() {
    // The search runs while module_ is empty, so a module of a later scene is picked up. The
    // current pointer is asked for on each call and not kept.
    if (!module_) module_ = world_.scene().findComponent<platform::PointerInputModule>();
    if (!module_ || !platform::PointerInputModule::currentPointer()) return nullptr;
    return module_->getComponent<platform::EventSystem>();
}

std::string ScriptMisses::describe(const engine::SceneObject* hit) const {
    if (hit) return engine::quote(hit->path());
    const platform::GazePointer* pointer = platform::PointerInputModule::currentPointer();
    return fmt::format(fmt::runtime(log_texts::kGazeMetNothing), pointer ? pointer->maxPointerDistance() : 0.0f);
}

}  // namespace session::visit
