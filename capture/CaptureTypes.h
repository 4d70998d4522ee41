#pragma once
// Registers the capture toolkit's components and their designer fields.

namespace engine {
class TypeRegistry;
}

namespace QuorToolKit {

void registerCaptureTypes(engine::TypeRegistry& types);  // Quor360VRCamera and its overlay and effect copier

}  // namespace QuorToolKit
