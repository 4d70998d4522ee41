/*
 * Clicks what the user looks at once the reticle has kept its size long enough, showing the wait
 * as a ring that fills over the reticle. After a short start-up wait, frame() puts an internal
 * pointer in place of the current one; the pointer methods here pass their calls to the wrapped
 * pointer and keep Target up to date. Each frame then reads the ring's size from the reticle's
 * material and runs one state: normal, spinning, finished, clicked. A change of size sends the
 * last three back to normal through Reset(), which also restores the reticle's colour.
 */
#include "gaze/GazeClick.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "gaze/GazeClickInternalPointer.h"
#include "gaze/GazeLogTexts.h"
#include "gaze/RingFill.h"
#include "gaze/RingLayout.h"
#include "platform/EventSystem.h"
#include "platform/PointerInputModule.h"
#include "platform/ReticlePointer.h"

namespace gaze {
namespace {

constexpr double kClockBeforeTakeOver = 1.0;  // seconds of scaled time; the reticle settles in first
constexpr double kPressToClick = 0.1;         // real seconds from the press to the click and release

// Degrees about the z axis that turn the ring so that its fill begins on the given side; the top
// needs no turn.
float startAngle(RotationStart start) {
    switch (start) {
        case RotationStart::bottom: return 180.0f;
        case RotationStart::right: return 270.0f;
        case RotationStart::left: return 90.0f;
        case RotationStart::top: break;
    }
    return 0.0f;
}

}  // namespace

float GazeClick::MaxPointerDistance() const { return GazePointer ? GazePointer->maxPointerDistance() : 0.0f; }

void GazeClick::OnPointerEnter(const platform::RaycastResult& target, bool isInteractive) {
    if (GazePointer) GazePointer->onPointerEnter(target, isInteractive);
    // A target that is not interactive clears Target, so looking at it neither starts a fill nor
    // lets one go on.
    Target = isInteractive ? target.object : nullptr;
}

void GazeClick::OnPointerHover(const platform::RaycastResult& target, bool isInteractive) {
    if (GazePointer) GazePointer->onPointerHover(target, isInteractive);
}

void GazeClick::OnPointerExit(engine::SceneObject* previousObject) {
    if (GazePointer) GazePointer->onPointerExit(previousObject);
    Target.reset();
}

void GazeClick::OnPointerClickDown() {
    if (GazePointer) GazePointer->onPointerClickDown();
}

void GazeClick::OnPointerClickUp() {
    if (GazePointer) GazePointer->onPointerClickUp();
}

platform::PointerRadius GazeClick::GetPointerRadius() const {
    return GazePointer ? GazePointer->pointerRadius() : platform::PointerRadius{};
}

bool GazeClick::ShouldUseExitRadiusForRaycast() const {
    return GazePointer && GazePointer->shouldUseExitRadiusForRaycast();
}

void GazeClick::ShouldUseExitRadiusForRaycast(bool use) {
    if (GazePointer) GazePointer->setShouldUseExitRadiusForRaycast(use);
}

void GazeClick::start() {
    auto* reticle = scene().findComponent<platform::ReticlePointer>();
    if (!reticle) {
        log().error(fmt::format(log_texts::kNoReticlePointer, object().path()), &object());
        // Parent stays empty after this return, which makes every later frame() return at once.
        return;
    }
    placeOnReticle(reticle->transform());
    EventSystem = scene().findComponent<platform::EventSystem>();

    engine::render::MeshRenderer& overlay = overlayRenderer();
    // The ring stays hidden until SetFillValue() enables the renderer.
    overlay.setEnabled(false);
    Renderer = overlay;

    Parent = &reticle->transform();
    sourceRenderer_ = reticle->getComponent<engine::render::MeshRenderer>();
    // Taken before any fill dims the reticle, because hideRing() writes this colour back.
    if (auto* source = Source()) OriginalColor = source->color();
    // The mesh is empty for now; Initialize() fills it from the reticle's mesh, and the renderer
    // shares it.
    RingMesh = std::make_shared<engine::render::Mesh>("GazeClickRing");
    overlay.setMesh(RingMesh);
}

engine::render::MeshRenderer& GazeClick::overlayRenderer() {
    // As the reticle does, the overlay brings its own renderer when the scene gives it none.
    if (auto* own = getComponent<engine::render::MeshRenderer>()) return *own;
    auto& added = object().addComponent<engine::render::MeshRenderer>();
    added.shader = "ring_overlay";
    return added;
}

void GazeClick::placeOnReticle(engine::Transform& reticle) {
    // The ring is built to fill clockwise; a scale of -1 along x mirrors it, so the same colours
    // fill it counterclockwise.
    const float mirror = RotationDirection == gaze::RotationDirection::counterclockwise ? -1.0f : 1.0f;
    engine::Transform& overlay = transform();
    overlay.setParent(&reticle, false);
    overlay.setLocalScale({mirror, 1.0f, 1.0f});
    overlay.setLocalPosition(engine::Vec3(0.0f));
    overlay.setLocalEulerAngles({0.0f, 0.0f, startAngle(RotationStart)});
}

// Makes the next frame() run Initialize() again, since disabled() may have given the current
// pointer back.
void GazeClick::enabled() { isInitialized = false; }

void GazeClick::disabled() {
    // A ring left half full would keep the reticle dimmed while nothing fills it. A ring that has
    // clicked stays clicked, so that the same steady gaze does not click again once it is enabled.
    if (State == LoockingState::clicked)
        hideRing();
    else if (State != LoockingState::normal)
        Reset();
    // If another pointer has become current in the meantime, it is left in place.
    if (!holdsCurrentPointer()) return;
    const auto* reticle = Parent ? Parent->object().getComponent<platform::ReticlePointer>() : nullptr;
    const bool reticleLive = reticle && reticle->isActiveAndEnabled();
    platform::PointerInputModule::setCurrentPointer(reticleLive ? GazePointer.get() : nullptr);
}

void GazeClick::destroyed() {
    // The internal pointer was added by Initialize() and refers back to this component, so it is
    // destroyed along with it.
    if (InternalPointer) scene().destroy(*InternalPointer);
}

bool GazeClick::holdsCurrentPointer() const {
    return InternalPointer && platform::PointerInputModule::currentPointer() == InternalPointer.get();
}

void GazeClick::frame() {
    if (!Parent || !Source()) return;  // set-up failed, or the reticle is gone
    if (!isInitialized) {
        if (time().time() < kClockBeforeTakeOver) return;
        Initialize();
    }
    // Tested before the new sizes are read, so it compares the sizes of the frame before. Clearing
    // the maxima lets HandleNormalState() measure the next growth afresh.
    if (IsMin()) {
        maxInnerValue = 0.0f;
        maxOuterValue = 0.0f;
    }
    readRingSize();
    hasStayed = IsSame(innerValue, lastInnerValue) && IsSame(outerValue, lastOuterValue);
    lastInnerValue = innerValue;
    lastOuterValue = outerValue;
    // Seconds for which both radii have held still; a single frame with a change starts the count
    // again from zero.
    theSameFor = hasStayed ? theSameFor + static_cast<float>(time().deltaTime()) : 0.0f;
    switch (State) {
        case LoockingState::normal: HandleNormalState(); break;
        case LoockingState::spinning: HandleSpinningState(); break;
        case LoockingState::finished: HandleFinishedState(); break;
        case LoockingState::clicked: HandleClickedState(); break;
    }
}

void GazeClick::Initialize() {
    if (!InternalPointer) InternalPointer = &object().addComponent<GazeClickInternalPointer>();
    // Taken only from someone else, so that initialising again keeps the pointer first wrapped.
    platform::GazePointer* current = platform::PointerInputModule::currentPointer();
    if (current != InternalPointer.get()) GazePointer = current;
    // Set before the internal pointer becomes current, so that it is not current without this
    // component behind it.
    InternalPointer->GazePointer = this;
    platform::PointerInputModule::setCurrentPointer(InternalPointer.get());

    const auto& parts = sourceRenderer_->parts();
    TargetMesh = parts.empty() ? nullptr : parts.front().mesh;
    if (TargetMesh) {
        RingMesh->setPositions(TargetMesh->positions());
        RingMesh->setUvs(clockwiseFromTop(TargetMesh->uvs()));  // the overlay shader places vertices by uv
        RingMesh->setIndices(reversedWinding(TargetMesh->indices()));
    }
    const engine::Color fill = fillColor();
    // One colour for each vertex, so this must follow setPositions(), which decides the vertex
    // count.
    RingMesh->setColors(std::vector<engine::Color>(RingMesh->vertexCount(), {fill.r, fill.g, fill.b, 1.0f}));
    isInitialized = true;
}

// Needs Source() to be present; frame() checks that before it gets here.
void GazeClick::readRingSize() {
    const engine::render::Material& source = *Source();
    innerValue = source.getFloat(InnerCircle);
    outerValue = source.getFloat(OuterCircle);
    distanceValue = source.getFloat(Distance);
}

void GazeClick::HandleNormalState() {
    maxInnerValue = std::max(maxInnerValue, innerValue);
    minInnerValue = std::min(minInnerValue, innerValue);
    maxOuterValue = std::max(maxOuterValue, outerValue);
    minOuterValue = std::min(minOuterValue, outerValue);
    // Starts the fill only over an interactive target, after the sizes have held still for longer
    // than the delay.
    if (theSameFor > DelayBeforeRotation && !IsMin() && Target) State = LoockingState::spinning;
}

void GazeClick::HandleSpinningState() {
    // Even when the ring has just become full, the check below can still reset it in the same
    // frame, and Reset() then puts the state back to normal.
    if (circleState >= 1.0f) {
        State = LoockingState::finished;
        circleState = 1.0f;
    }
    if (!hasStayed || !Target) {
        Reset();
        return;
    }
    SetFillValue(circleState);
    // A duration of zero or less fills at once rather than dividing by it.
    const float dt = static_cast<float>(time().deltaTime());
    // Advanced after drawing, so the first frame shows an empty ring. With a duration of 2 seconds
    // and frames of 0.02, each frame adds 0.01 and the ring is full after about 100 frames.
    circleState += RotationDuration > 0.0f ? dt / RotationDuration : 1.0f;
}

void GazeClick::HandleFinishedState() {
    if (!hasStayed)
        Reset();
    else if (theSameFor >= DelayBeforeClick)
        Click();
}

// A steady gaze clicks once: nothing happens here until the reticle changes size, and only then
// can a new fill begin.
void GazeClick::HandleClickedState() {
    if (!hasStayed) Reset();
}

void GazeClick::Reset() {
    hideRing();
    State = LoockingState::normal;
    circleState = 0.0f;
}

void GazeClick::hideRing() {
    if (Renderer) Renderer->setEnabled(false);
    if (auto* source = Source()) source->setColor(OriginalColor);
}

void GazeClick::Click() {
    // Set before the checks, so that a click without a target or event system also ends in this
    // state instead of being tried again each frame.
    State = LoockingState::clicked;
    if (!EventSystem || !Target) return;
    const platform::PointerEventData data = EventSystem->pointerEventData(platform::PointerButton::Left);
    platform::EventSystem::executeHierarchy(*Target, platform::PointerEventKind::Down, data);
    startRoutine(ClickNow());
}

engine::Routine GazeClick::ClickNow() {
    co_await engine::realSeconds(kPressToClick);
    // Checked again because the event system may have gone during the wait; the event data is also
    // built anew instead of being kept from the press.
    if (!EventSystem) co_return;
    const platform::PointerEventData data = EventSystem->pointerEventData(platform::PointerButton::Left);
    // Checked before each: the click's handler may destroy the target at once.
    if (Target) platform::EventSystem::executeHierarchy(*Target, platform::PointerEventKind::Click, data);
    if (Target) platform::EventSystem::executeHierarchy(*Target, platform::PointerEventKind::Up, data);
}

void GazeClick::SetFillValue(float amount) {
    // The overlay's material gets the sizes read this frame, so that the ring matches the reticle
    // beneath it.
    if (auto* copy = Copy()) {
        copy->setFloat("_InnerRing", innerValue);
        copy->setFloat("_OuterRing", outerValue);
        copy->setFloat("_Distance", distanceValue);
    }
    RingMesh->setColors(ringFillColors(RingMesh->vertexCount(), amount, fillColor()));
    if (Renderer) Renderer->setEnabled(true);
    // Dims the reticle behind the ring, by replacing either the alpha alone or the whole colour;
    // hideRing() undoes it.
    if (auto* source = Source())
        source->setColor(UseOriginalColor
                             ? engine::Color{OriginalColor.r, OriginalColor.g, OriginalColor.b, BackgroundAlpha}
                             : BackgroundColor);
}

// The tolerance is a share of oldValue, so the order of the arguments matters: with a Precision of
// 0.1, an old value of 2 accepts about 1.8 to 2.2. An old value of zero matches only zero.
bool GazeClick::IsSame(float oldValue, float newValue) const {
    return (1.0f - Precision) * oldValue <= newValue && newValue <= (1.0f + Precision) * oldValue;
}

// True when at least one radius is back at its smallest and both have been larger. With an inner
// radius that ranged from 1 to 2 and is now 1, it holds if the outer one has varied too.
bool GazeClick::IsMin() const {
    const bool atRest = IsSame(minInnerValue, innerValue) || IsSame(minOuterValue, outerValue);
    return atRest && !IsSame(minInnerValue, maxInnerValue) && !IsSame(minOuterValue, maxOuterValue);
}

engine::Color GazeClick::fillColor() const { return UseOriginalColor ? OriginalColor : FillColor; }

engine::render::Material* GazeClick::Source() const { return sourceRenderer_ ? &sourceRenderer_->material() : nullptr; }

engine::render::Material* GazeClick::Copy() const { return Renderer ? &Renderer->material() : nullptr; }

}  // namespace gaze
