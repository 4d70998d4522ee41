#pragma once
// Turns a label to the viewer: every frame its object takes the main camera's orientation and is then
// turned by 90° about its own y axis.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace navigation {

class rotateToCamera : public engine::Component {
protected:
    void setUp() override;  // keeps the own transform
    void frame() override;  // faces the main camera's view

private:
    engine::Ref<engine::Transform> thisTransform;
    bool cameraMissingReported_ = false;
};

}  // namespace navigation
