/*
 * Ties the type and field names that scene files use to the gaze components and their public
 * members. The strings are part of the scene format: changing one breaks the scenes that use it,
 * while a C++ member can be renamed as long as its pointer here follows.
 */
#include "platform/GazeTypes.h"

#include "engine/TypeRegistry.h"
#include "platform/EventSystem.h"
#include "platform/EventTrigger.h"
#include "platform/PointerInputModule.h"
#include "platform/ReticlePointer.h"

namespace platform {

void registerGazeTypes(engine::TypeRegistry& types) {
    types.add<EventSystem>("EventSystem");
    // The element type of triggers has its own reader, so this one field carries the whole list of
    // event bindings.
    types.add<EventTrigger>("EventTrigger").field("triggers", &EventTrigger::triggers);
    types.add<PointerInputModule>("PointerInputModule").field("click", &PointerInputModule::click);
    types.add<ReticlePointer>("ReticlePointer")
        .field("reticleSegments", &ReticlePointer::reticleSegments)
        .field("reticleMinInnerAngle", &ReticlePointer::reticleMinInnerAngle)
        .field("reticleMinOuterAngle", &ReticlePointer::reticleMinOuterAngle)
        .field("reticleGrowthAngle", &ReticlePointer::reticleGrowthAngle)
        .field("reticleGrowthSpeed", &ReticlePointer::reticleGrowthSpeed)
        .field("maxReticleDistance", &ReticlePointer::maxReticleDistance)
        .field("reticleColor", &ReticlePointer::reticleColor);
}

}  // namespace platform
