#include "engine/render/Frustum.h"

namespace engine::render {

// Written out: glm's left-handed frustum turns the offset of an asymmetric one the wrong way.
Mat4 projectionOf(const FrustumTangents& frustum, float nearPlane, float farPlane) {
    const float width = frustum.right - frustum.left, height = frustum.up - frustum.down;
    Mat4 m(0.0f);
    m[0][0] = 2.0f / width;
    m[1][1] = 2.0f / height;
    m[2][0] = -(frustum.right + frustum.left) / width;
    m[2][1] = -(frustum.up + frustum.down) / height;
    m[2][2] = (farPlane + nearPlane) / (farPlane - nearPlane);
    m[2][3] = 1.0f;
    m[3][2] = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    return m;
}

}  // namespace engine::render
