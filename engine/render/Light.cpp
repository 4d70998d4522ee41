/*
 * Finds a scene's lights by their component type.
 */
#include "engine/render/Light.h"

#include "engine/Scene.h"

namespace engine::render {

std::vector<Light*> Light::allLights(const Scene& scene) { return scene.findComponents<Light>(); }

}  // namespace engine::render
