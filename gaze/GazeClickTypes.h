#pragma once
// Registers the dwell-click ring's components and their designer fields.

namespace engine {
class TypeRegistry;
}

namespace gaze {

void registerGazeClickTypes(engine::TypeRegistry& types);  // GazeClick and GazeClickInternalPointer

}  // namespace gaze
