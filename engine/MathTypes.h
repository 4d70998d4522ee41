#pragma once
// Vector and rotation types used across the engine, and the Euler-angle convention.
//
// World frame: x right, y up, z forward. Euler angles (x, y, z) in degrees rotate about z, then x,
// then y, all about fixed axes: q = qy * qx * qz. Angles read back lie in [0, 360).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

Quat quatFromEuler(const Vec3& degrees);   // the rotation of Euler angles (x, y, z) in degrees
Vec3 eulerFromQuat(const Quat& rotation);  // Euler angles in degrees, each in [0, 360)
Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));  // +z onto forward, up kept close

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

    Vec3 at(float distance) const { return origin + direction * distance; }  // the point at a distance
};

// A world-aligned box.
struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};  // half the size

    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool contains(const Vec3& p) const;  // inside or on the surface
    static Bounds fromMinMax(const Vec3& lo, const Vec3& hi);
};

}  // namespace engine
