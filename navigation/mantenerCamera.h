#pragma once
// Holds its object (a camera) 1.7 m above its parent's origin and aligned with the parent, in every
// frame and every physics step, whatever else moves it in between.

#include "engine/Component.h"
#include "engine/MathTypes.h"

namespace navigation {

class mantenerCamera : public engine::Component {
public:
    static constexpr engine::Vec3 kLocalPosition{0.0f, 1.7f, 0.0f};  // eye height above the parent

protected:
    void frame() override;        // puts the object back in place
    void physicsStep() override;  // the same, at the fixed step

private:
    void keep();
};

}  // namespace navigation
