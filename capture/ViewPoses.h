#pragma once
// Where the capture rig's pivot points for each view of a mono capture, in the frame of the rig's root (the
// captured camera's pose). Orientations are a pitch about the right axis (positive looks down), applied first,
// and a yaw about the up axis (positive turns forward towards right).

#include "engine/MathTypes.h"

namespace QuorToolKit {

inline constexpr int MonoViewCount = 6;  // +X, -X, down, up, +Z, -Z: the slots of the camera pixel buffer

engine::Vec3 MonoViewEulerAngles(int view);  // (pitch, yaw, 0) in degrees of mono view 0 to 5

}  // namespace QuorToolKit
