#include "navigation/mantenerCamera.h"

#include "engine/Transform.h"

namespace navigation {

void mantenerCamera::frame() { keep(); }

void mantenerCamera::physicsStep() { keep(); }

// Writes local values, so the parent's own movement and turning still carry the object along.
void mantenerCamera::keep() {
    transform().setLocalPosition(kLocalPosition);
    transform().setLocalEulerAngles(engine::Vec3(0.0f));
}

}  // namespace navigation
