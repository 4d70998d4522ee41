#pragma once
// Registers the gaze pointer layer's components with their designer fields, so scene files can use them:
//   EventSystem         (no fields)
//   EventTrigger        triggers: [{"event": "PointerClick", "calls": [event bindings]}] (EventTrigger.h)
//   PointerInputModule  click: "Fire1" or {"mouseButton": 0} (ClickInput.h)
//   ReticlePointer      reticleSegments, reticleMinInnerAngle, reticleMinOuterAngle, reticleGrowthAngle,
//                       reticleGrowthSpeed, maxReticleDistance, reticleColor

namespace engine {
class TypeRegistry;
}

namespace platform {

void registerGazeTypes(engine::TypeRegistry& types);

}  // namespace platform
