/*
 * Turns the gaze events into a target state, whether it is interactive and how far away it is, and
 * animates the ring towards that state in the late frame step. Events change no material
 * themselves; writeMaterial derives diameters and distance from the state. The same angles give
 * the radii reported to the input module, so the exit radius grows with the visible ring.
 */
#include "platform/ReticlePointer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "platform/PlatformLogTexts.h"
#include "platform/PointerInputModule.h"

namespace platform {
namespace {

constexpr int kMinReticleSegments = 3;

float halfAngleTangent(float degrees) { return std::tan(glm::radians(degrees) * 0.5f); }

}  // namespace

void ReticlePointer::onPointerEnter(const RaycastResult& target, bool isInteractive) { aimAt(target, isInteractive); }

void ReticlePointer::onPointerHover(const RaycastResult& target, bool isInteractive) { aimAt(target, isInteractive); }

void ReticlePointer::onPointerExit(engine::SceneObject*) {
    interactive_ = false;
    hitDistance_.reset();
}

PointerRadius ReticlePointer::pointerRadius() const {
    return {halfAngleTangent(innerAngle()), halfAngleTangent(outerAngle())};
}

void ReticlePointer::setUp() {
    auto* renderer = getComponent<engine::render::MeshRenderer>();
    if (!renderer) {
        renderer = &object().addComponent<engine::render::MeshRenderer>();
        renderer->shader = "reticle";
    }
    if (reticleSegments < kMinReticleSegments)
        log().error(fmt::format(log_texts::kTooFewSegments, object().path(), reticleSegments), &object());
    const int segments = std::max(reticleSegments, kMinReticleSegments);
    renderer->setMesh(std::make_shared<const engine::render::Mesh>(engine::render::makeRing(segments)));
    renderer->material().setColor(reticleColor);
    // Must be stored before writeMaterial, which returns early without a renderer.
    renderer_ = renderer;
    writeMaterial();
}

void ReticlePointer::enabled() {
    // The first pointer enabled keeps the place; a later one does not take it over.
    if (!PointerInputModule::currentPointer()) PointerInputModule::setCurrentPointer(this);
}

void ReticlePointer::disabled() {
    // Clears the place just when this pointer holds it, so another current pointer is left alone.
    if (PointerInputModule::currentPointer() == this) PointerInputModule::setCurrentPointer(nullptr);
}

void ReticlePointer::lateFrame() {
    const float step = reticleGrowthSpeed * static_cast<float>(time().deltaTime());
    // At speed 8 and a 0.02 s frame the step is 0.16, so full growth takes seven frames, the last
    // cut off at 1.
    growth_ = interactive_ ? std::min(1.0f, growth_ + step) : std::max(0.0f, growth_ - step);
    writeMaterial();
}

void ReticlePointer::aimAt(const RaycastResult& target, bool isInteractive) {
    interactive_ = isInteractive;
    // Measured from the reticle's own position, not taken from the hit's distance, which counts
    // from the ray's origin.
    hitDistance_ = glm::length(target.worldPosition - transform().position());
}

float ReticlePointer::distance() const { return hitDistance_.value_or(maxReticleDistance); }

// Smoothstep, flat at both ends: growth 0.25 gives about 0.16, and 0.5 gives 0.5.
float ReticlePointer::widening() const { return growth_ * growth_ * (3.0f - 2.0f * growth_); }

float ReticlePointer::innerAngle() const { return reticleMinInnerAngle + reticleGrowthAngle * widening(); }

float ReticlePointer::outerAngle() const { return reticleMinOuterAngle + reticleGrowthAngle * widening(); }

void ReticlePointer::writeMaterial() {
    if (!renderer_) return;
    engine::render::Material& material = renderer_->material();
    const float d = distance();
    // Scaling by distance keeps the apparent size constant: 0.5 degrees is about 0.17 m across at
    // 20 m and 0.017 m at 2 m.
    material.setFloat("_InnerDiameter", 2.0f * d * halfAngleTangent(innerAngle()));
    material.setFloat("_OuterDiameter", 2.0f * d * halfAngleTangent(outerAngle()));
    material.setFloat("_DistanceInMeters", d);
}

}  // namespace platform
