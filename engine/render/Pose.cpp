/*
 * Composes poses by rotating the local offset before adding it, and inverts translation times
 * rotation for the view matrix.
 */
#include "engine/render/Pose.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {

Pose Pose::then(const Pose& local) const { return {position + rotation * local.position, rotation * local.rotation}; }

Mat4 Pose::viewMatrix() const { return glm::inverse(glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation)); }

}  // namespace engine::render
