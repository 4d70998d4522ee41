/*
 * Keeps one eye gaze record per world; after use() with null, of() still returns a record.
 */
#include "platform/EyeGaze.h"

#include "engine/World.h"

namespace platform {

EyeTracking* EyeTracking::of(engine::World& world) { return world.services().find<EyeTracking>(); }

void EyeTracking::use(engine::World& world, EyeGaze* gaze, double startTime) {
    world.services().get<EyeTracking>() = {gaze, startTime};
}

}  // namespace platform
