/*
 * Copies the main camera's orientation onto the object each frame, then adds a quarter turn; the
 * position is only read.
 */
#include "navigation/rotateToCamera.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "navigation/NavigationLogTexts.h"

namespace navigation {

void rotateToCamera::setUp() { thisTransform = transform(); }

void rotateToCamera::frame() {
    const engine::render::Camera* camera = engine::render::Camera::main(scene());
    if (!camera) {
        // The flag is never reset, so the error is logged once rather than every frame.
        if (!cameraMissingReported_) log().error(log_texts::kRotateToCameraWithoutCamera, &object());
        cameraMissingReported_ = true;
        return;
    }
    const engine::Transform& view = camera->transform();
    thisTransform->lookAt(thisTransform->position() + view.forward(), view.up());
    const engine::Quat quarterTurn = glm::angleAxis(glm::radians(90.0f), engine::Vec3(0.0f, 1.0f, 0.0f));
    // Multiplying on the right turns about the object's own y axis, not the world's.
    thisTransform->setRotation(thisTransform->rotation() * quarterTurn);
}

}  // namespace navigation
