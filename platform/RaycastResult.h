#pragma once
// What the gaze ray hit in one frame, as pointers and event handlers see it.

#include "engine/MathTypes.h"
#include "engine/Ref.h"

namespace engine {
class SceneObject;
}

namespace platform {

struct RaycastResult {
    engine::Ref<engine::SceneObject> object;  // the object whose collider was hit; absent when nothing was
    engine::Vec3 worldPosition{0.0f};         // where the ray met the collider
    engine::Vec3 worldNormal{0.0f};           // unit surface normal there, facing against the ray
    float distance = 0.0f;                    // from the ray's origin
    engine::Ray ray;                          // the gaze ray that was cast
    bool cast = false;                        // a gaze ray was cast: false without a pointer or a main camera

    bool hit() const { return static_cast<bool>(object); }  // something was hit and still exists
};

}  // namespace platform
