#pragma once
// A light for the lit shader. A directional light shines along its object's +z; a point light
// shines from its object's position and fades to nothing at its range.

#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine::render {

enum class LightType { Directional, Point };

class Light : public Component {
public:
    LightType lightType = LightType::Directional;  // "type" names the component in scene files
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;  // metres; point lights only

    static std::vector<Light*> allLights(const Scene& scene);  // enabled ones on active objects
};

}  // namespace engine::render
