/*
 * Marks the renderers and labels that exist under the object when it is called; components added
 * later keep their own flag until another call.
 */
#include "engine/render/OverScene.h"

#include "engine/SceneObject.h"
#include "engine/TextLabel.h"
#include "engine/render/MeshRenderer.h"

namespace engine::render {

void setOverScene(SceneObject& object, bool over) {
    for (MeshRenderer* renderer : object.getComponentsInChildren<MeshRenderer>(true)) renderer->overScene = over;
    for (TextLabel* label : object.getComponentsInChildren<TextLabel>(true)) label->overScene = over;
}

}  // namespace engine::render
