#pragma once
// A text label in the scene: the text a component shows, in the object's x-y plane reading along +x
// with its front towards -z. Lines break at '\n'; the block is centred vertically on the object and
// aligned horizontally by `alignment`. Drawing is the renderer's.

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/FieldTraits.h"

namespace engine {

inline constexpr const char* kDefaultFontFile = "fonts/DejaVuSans.ttf";  // under the scenes folder

enum class TextAlignment { Left, Center, Right };  // where the object's origin sits on each line

class TextLabel : public Component {
public:
    std::string text;
    Color color = Color::white();
    AssetPath font;     // a TrueType file under scenes/; empty: kDefaultFontFile
    float size = 0.1f;  // the font's em height in metres
    TextAlignment alignment = TextAlignment::Center;
    bool overScene = false;  // drawn over the rest of the scene, after it (see the renderer)
};

}  // namespace engine
