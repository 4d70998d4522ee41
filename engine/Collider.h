#pragma once
// The base of the box, sphere and mesh colliders: a shape on an object that ray casts can hit.
//
// A collider takes part in Physics::raycast while it is enabled on an active object: it joins the
// world's physics when it becomes so and leaves when it stops being so (a destroyed collider is
// disabled first, so it leaves too). Shapes are given in the object's local space and follow its
// full world transform, rotation and non-uniform scale included.
//
// Ray tests, for every shape:
//   - the direction is normalised first; a zero or non-finite direction, or a non-finite origin, hits nothing
//   - distances are measured along the unit direction; a hit exactly at maxDistance counts
//   - a ray that starts inside a box or sphere hits the surface where it leaves the volume, so a gaze
//     from inside a volume still finds it
//   - the normal is unit length and faces against the ray (on an exit hit, the inward surface normal)

#include <optional>

#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Physics.h"

namespace engine {

class Collider : public Component {
public:
    virtual Bounds bounds() const = 0;  // the world-aligned box around the collider
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = Physics::kUnlimited);  // this one alone

private:
    friend class Physics;
    std::optional<RaycastHit> raycastUnit(const Ray& unitRay, float maxDistance);  // of a ray made unit already

    // toLocal()'s inverse of the object's linear part, kept for as long as its world matrix is bit for bit the
    // same: most objects stand still through many ray casts.
    mutable Mat4 inverted_{0.0f};
    mutable std::optional<glm::mat3> inverse_;
    mutable bool invertedOnce_ = false;

protected:
    // Where a unit-length world ray meets the shape: distance along the ray and the world normal.
    struct SurfaceHit {
        float distance = 0.0f;
        Vec3 normal{0.0f};
    };
    virtual std::optional<SurfaceHit> intersect(const Ray& unitRay, float maxDistance) const = 0;

    // A world ray taken into the object's local space: the parameter along it is still the world
    // distance, and normalToWorld takes local surface normals back to the world.
    struct LocalRay {
        Vec3 origin{0.0f};
        Vec3 direction{0.0f};
        glm::mat3 normalToWorld{1.0f};
    };
    std::optional<LocalRay> toLocal(const Ray& unitRay) const;  // nothing when a zero scale flattens the object

    void enabled() final;   // joins the world's ray casts
    void disabled() final;  // leaves them
};

// The vector scaled to unit length, or nothing for a zero or non-finite vector.
std::optional<Vec3> unitVector(const Vec3& v);

// The unit-direction ray that ray tests use, or nothing when the ray cannot hit anything.
std::optional<Ray> unitRay(const Ray& ray);

// The normal turned, if need be, so that it faces against the ray's direction.
Vec3 facingAgainst(const Vec3& normal, const Vec3& direction);

}  // namespace engine
