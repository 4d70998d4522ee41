#pragma once
// A view's frustum by the tangents of its four edges' angles from the view axis, as a headset runtime
// gives an eye's: left and down negative, right and up positive, and they need not mirror each other.

#include "engine/MathTypes.h"

namespace engine::render {

struct FrustumTangents {
    float left = -1.0f;
    float right = 1.0f;
    float down = -1.0f;
    float up = 1.0f;
};

// Eye space to clip space in the cameras' convention: left-handed, depth -1 at near and 1 at far.
Mat4 projectionOf(const FrustumTangents& frustum, float nearPlane, float farPlane);

}  // namespace engine::render
