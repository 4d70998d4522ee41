#pragma once
// Registers the capture toolkit's components and their designer fields.

namespace engine {
class TypeRegistry;
}

namespace QuorToolKit {

// Quor360VRCamera with its overlay and effect copier, the audio recorder QuorAudioCapture and the mouse look
// QuorVRMouseController.
void registerCaptureTypes(engine::TypeRegistry& types);

}  // namespace QuorToolKit
