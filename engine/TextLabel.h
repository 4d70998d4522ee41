#pragma once
// A text label in the scene: the text a component shows. Drawing is the renderer's.

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

class TextLabel : public Component {
public:
    std::string text;
    Color color = Color::white();
};

}  // namespace engine
