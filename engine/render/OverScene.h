#pragma once
// The layer drawn over the scene (Renderer.h): what a participant is shown up close, such as a panel or
// a close-up, drawn after the rest of the scene on a cleared depth buffer, so that it never sinks into
// a shelf or a counter while it still hides its own parts properly.

namespace engine {
class SceneObject;
}

namespace engine::render {

// Every MeshRenderer and TextLabel of the object and its children, inactive ones too, over the scene or
// back in it.
void setOverScene(SceneObject& object, bool over);

}  // namespace engine::render
