#pragma once
// Critically damped smoothing: a value pulled toward a target by a spring with just enough damping not to
// swing past it, as a camera eases toward where it is told to look. The smoothing time T sets the spring's
// rate, 2 / T: a value at rest covers 59 % of a jump in T and 98 % in 3 T. Each step is the spring's exact
// motion over the step's time, so the path does not depend on the frame rate: two steps of dt end where one
// of 2 dt does. The velocity is the caller's, kept between steps. A smoothing time of 0 or less (or one that
// is not a number) jumps to the target and stops there.

#include "engine/MathTypes.h"

namespace QuorToolKit {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
engine::Vec3 SmoothDamp(const engine::Vec3& current, const engine::Vec3& target, engine::Vec3& velocity,
                        float smoothTime, float deltaTime);  // each component on its own

}  // namespace QuorToolKit
