#include "engine/render/BoundsMath.h"

namespace engine::render {

Bounds transformed(const Bounds& local, const Mat4& matrix) {
    // The centre moves with the matrix; each extent grows by how much every axis leans into it.
    const Vec3 center(matrix * Vec4(local.center, 1.0f));
    const glm::mat3 linear(matrix);
    Vec3 extents(0.0f);
    for (int axis = 0; axis < 3; ++axis) extents += glm::abs(linear[axis]) * local.extents[axis];
    return {center, extents};
}

Bounds merged(const std::optional<Bounds>& soFar, const Bounds& more) {
    if (!soFar) return more;
    return Bounds::fromMinMax(glm::min(soFar->min(), more.min()), glm::max(soFar->max(), more.max()));
}

}  // namespace engine::render
