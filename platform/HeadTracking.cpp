/*
 * Writes the head pose as a local rotation, so the parent's turn still applies.
 */
#include "platform/HeadTracking.h"

#include "engine/Input.h"
#include "engine/Transform.h"

namespace platform {

void HeadTracking::start() { lateFrame(); }

void HeadTracking::lateFrame() { transform().setLocalRotation(input().headPose()); }

}  // namespace platform
