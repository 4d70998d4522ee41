/*
 * Relays the input module's pointer calls to the GazeClick in GazePointer, one call for one, and
 * keeps no state of its own besides that reference. The reference is tested at every call, so this
 * pointer can be current before it is set or once it has gone empty.
 */
#include "gaze/GazeClickInternalPointer.h"

#include "gaze/GazeClick.h"

namespace gaze {

float GazeClickInternalPointer::maxPointerDistance() const {
    return GazePointer ? GazePointer->MaxPointerDistance() : 0.0f;
}

void GazeClickInternalPointer::onPointerEnter(const platform::RaycastResult& target, bool isInteractive) {
    if (GazePointer) GazePointer->OnPointerEnter(target, isInteractive);
}

void GazeClickInternalPointer::onPointerHover(const platform::RaycastResult& target, bool isInteractive) {
    if (GazePointer) GazePointer->OnPointerHover(target, isInteractive);
}

void GazeClickInternalPointer::onPointerExit(engine::SceneObject* previousObject) {
    if (GazePointer) GazePointer->OnPointerExit(previousObject);
}

void GazeClickInternalPointer::onPointerClickDown() {
    if (GazePointer) GazePointer->OnPointerClickDown();
}

void GazeClickInternalPointer::onPointerClickUp() {
    if (GazePointer) GazePointer->OnPointerClickUp();
}

platform::PointerRadius GazeClickInternalPointer::pointerRadius() const {
    // An empty reference gives a value-initialised PointerRadius.
    return GazePointer ? GazePointer->GetPointerRadius() : platform::PointerRadius{};
}

bool GazeClickInternalPointer::shouldUseExitRadiusForRaycast() const {
    // The test comes first, so an empty reference answers false and is not dereferenced.
    return GazePointer && GazePointer->ShouldUseExitRadiusForRaycast();
}

void GazeClickInternalPointer::setShouldUseExitRadiusForRaycast(bool use) {
    if (GazePointer) GazePointer->ShouldUseExitRadiusForRaycast(use);
}

}  // namespace gaze
