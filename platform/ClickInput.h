#pragma once
// Which physical input is the headset's click: a virtual button by name, by default "Fire1" (which
// the live device layer maps from the left mouse button), or a mouse button.
// In a scene file: "Fire1" (any virtual button name), or {"mouseButton": 0} (0 left, 1 right, 2 middle).

#include <string>

#include "engine/FieldTraits.h"

namespace engine {
class Input;
}

namespace platform {

struct ClickInput {
    enum class Source { VirtualButton, MouseButton };

    Source source = Source::VirtualButton;
    std::string virtualButton = "Fire1";  // when the source is a virtual button
    int mouseButton = 0;                  // when the source is the mouse: 0 left, 1 right, 2 middle

    bool wentDown(const engine::Input& input) const;     // the click went down this frame
    bool wasReleased(const engine::Input& input) const;  // the click was released this frame
};

}  // namespace platform

namespace engine {

template <>
struct FieldTraits<platform::ClickInput> : PlainField<platform::ClickInput> {
    static const char* typeName() { return "click input"; }
    static void read(const Json& j, platform::ClickInput& v, FieldReader& reader);
};

}  // namespace engine
