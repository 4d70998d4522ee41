#pragma once
// A position and a rotation: where an eye or a head is and which way it looks (+z forward, +y up).

#include "engine/MathTypes.h"

namespace engine::render {

struct Pose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    Pose then(const Pose& local) const;  // a pose given in this one's frame, in this one's parent's
    Mat4 viewMatrix() const;             // from the parent's space into this pose's own, scale ignored
};

}  // namespace engine::render
