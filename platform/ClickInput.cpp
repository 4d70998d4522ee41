/*
 * Answers whether the configured click went down or up, asking either the mouse or a virtual
 * button, and reads that choice from scene JSON. The source field alone decides which of the two
 * settings counts.
 */
#include "platform/ClickInput.h"

#include "engine/Input.h"

namespace platform {

bool ClickInput::wentDown(const engine::Input& input) const {
    return source == Source::MouseButton ? input.mouseButtonDown(mouseButton) : input.buttonDown(virtualButton);
}

bool ClickInput::wasReleased(const engine::Input& input) const {
    return source == Source::MouseButton ? input.mouseButtonUp(mouseButton) : input.buttonUp(virtualButton);
}

}  // namespace platform

namespace engine {

void FieldTraits<platform::ClickInput>::read(const Json& j, platform::ClickInput& v, FieldReader& reader) {
    constexpr const char* expected = "a virtual button name or {\"mouseButton\": 0, 1 or 2}";
    // Starts from the defaults, so the mouse form leaves virtualButton at "Fire1" and nothing of
    // the old value of v survives.
    platform::ClickInput click;
    if (j.is_string() && !j.get<std::string>().empty()) {
        click.virtualButton = j.get<std::string>();
    } else if (j.is_object() && j.size() == 1 && j.contains("mouseButton")) {
        FieldTraits<int>::read(j["mouseButton"], click.mouseButton, reader);
        // Only 0, 1 and 2 are accepted; 3 or -1 is reported like a wrong type.
        if (click.mouseButton < 0 || click.mouseButton > 2) detail::wrongType(expected, j);
        click.source = platform::ClickInput::Source::MouseButton;
    } else {
        detail::wrongType(expected, j);
    }
    v = std::move(click);
}

}  // namespace engine
