#pragma once
// Registers the capture toolkit's components and their designer fields.

namespace engine {
class TypeRegistry;
}

namespace QuorToolKit {

void registerCaptureTypes(engine::TypeRegistry& types);  // QuorFadeController and QuorCopyCamImageEffect

}  // namespace QuorToolKit
