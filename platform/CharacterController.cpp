/*
 * Moves an upright capsule in short steps and pushes it out of colliders after each one. move()
 * splits the displacement, settle() makes passes over the nearby colliders, and settleAgainst()
 * tests spheres along the axis and corrects the object's position directly. That position is the
 * shared state, so later spheres, colliders and passes start from the earlier pushes. Contacts are
 * merged over the whole move before the ground result is stored.
 */
#include "platform/CharacterController.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/Collider.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "platform/SurfacePoint.h"

namespace platform {
namespace {

using engine::Vec3;

// A surface within this margin past the radius counts as touched without any push, so a capsule
// resting exactly on the ground still reports it.
constexpr float kSkin = 0.001f;
constexpr float kMinRadius = 0.01f;
constexpr float kMaxSlopeLimit = 80.0f;  // steeper ground would lift the capsule by many times its depth
constexpr int kMaxSteps = 256;
constexpr int kSettlePasses = 4;

float groundNormalY(float slopeLimit) { return std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, kMaxSlopeLimit))); }

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool overlaps(const engine::Bounds& a, const engine::Bounds& b) {
    return glm::all(glm::lessThanEqual(a.min(), b.max())) && glm::all(glm::lessThanEqual(b.min(), a.max()));
}

ControllerContacts either(const ControllerContacts& a, const ControllerContacts& b) {
    return {a.below || b.below, a.sides || b.sides, a.above || b.above};
}

}  // namespace

ControllerContacts CharacterController::move(const Vec3& displacement) {
    if (!isActiveAndEnabled()) return {};
    assert(finite(displacement) && "platform::CharacterController::move(): the displacement is not finite");
    // In builds without asserts this keeps a NaN or infinity out of the position; grounded_ keeps
    // its previous value.
    if (!finite(displacement)) return {};
    // With radius 0.5 a step is at most 0.25 m, so a 0.6 m move gives ceil(2.4) = 3 steps of 0.2
    // m.
    const float stepsNeeded = std::ceil(glm::length(displacement) / (0.5f * usedRadius()));
    // The limit is compared as a float, before the cast, because a huge count would not fit an
    // int. The minimum of 1 makes a zero displacement still settle and refresh the contacts.
    const int steps = stepsNeeded >= kMaxSteps ? kMaxSteps : std::max(1, static_cast<int>(stepsNeeded));
    ControllerContacts touched;
    for (int i = 0; i < steps; ++i) {
        transform().setPosition(transform().position() + displacement / static_cast<float>(steps));
        touched = either(touched, settle());
    }
    grounded_ = touched.below;
    return touched;
}

ControllerContacts CharacterController::settle() {
    ControllerContacts touched;
    for (int pass = 0; pass < kSettlePasses; ++pass) {
        const Vec3 before = transform().position();
        for (engine::Collider* collider : physics().colliders())
            if (!collider->transform().isChildOf(transform()) && nearCapsule(*collider))
                touched = either(touched, settleAgainst(*collider));
        // A pass that moved nothing would only repeat itself.
        if (transform().position() == before) break;
    }
    return touched;
}

bool CharacterController::isGround(const engine::Vec3& normal, float slopeLimit) {
    return normal.y >= groundNormalY(slopeLimit);
}

ControllerContacts CharacterController::settleAgainst(const engine::Collider& collider) {
    const float r = usedRadius();
    const float groundNormalY = platform::groundNormalY(slopeLimit);
    const int spheres = axisSpheres();
    ControllerContacts touched;
    for (int k = 0; k < spheres; ++k) {
        const std::optional<SurfacePoint> surface = nearestSurfacePoint(collider, axisSphereCentre(k, spheres));
        if (!surface || !(surface->distance < r + kSkin)) continue;
        const bool ground = surface->normal.y >= groundNormalY;
        const bool ceiling = surface->normal.y <= -groundNormalY;
        touched = either(touched, {ground, !ground && !ceiling, ceiling});
        const float depth = r - surface->distance;
        if (depth <= 0.0f) continue;
        // Lifting by depth / normal.y gains the full depth along the normal without sideways
        // drift: 0.1 deep on a 45° slope lifts about 0.141. The clamped slope limit keeps the
        // divisor at about 0.17 or more.
        const Vec3 push = ground ? Vec3(0, depth / surface->normal.y, 0) : surface->normal * depth;
        transform().setPosition(transform().position() + push);
    }
    return touched;
}

bool CharacterController::nearCapsule(const engine::Collider& collider) const {
    const float r = usedRadius();
    const engine::Bounds capsule{transform().position() + center, Vec3(r, halfAxis() + r, r) + kSkin};
    return overlaps(capsule, collider.bounds());
}

int CharacterController::axisSpheres() const {
    // Height 2 and radius 0.5 give a half axis of 0.5, hence 1 + ceil(1 / 0.25) = 5 spheres.
    return 1 + static_cast<int>(std::ceil(2.0f * halfAxis() / (0.5f * usedRadius())));
}

Vec3 CharacterController::axisSphereCentre(int k, int spheres) const {
    // Maps k to -1 at the bottom through 1 at the top; a single sphere sits at the centre,
    // avoiding a division by zero.
    const float along = spheres == 1 ? 0.0f : 2.0f * static_cast<float>(k) / static_cast<float>(spheres - 1) - 1.0f;
    return transform().position() + center + Vec3(0, along * halfAxis(), 0);
}

float CharacterController::usedRadius() const { return radius > kMinRadius ? radius : kMinRadius; }

float CharacterController::halfAxis() const {
    const float half = 0.5f * height - usedRadius();
    return half > 0.0f ? half : 0.0f;
}

}  // namespace platform
