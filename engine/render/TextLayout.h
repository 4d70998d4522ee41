#pragma once
// Text laid out as glyph quads of a font atlas, in metres in the label's x-y plane (see TextLabel.h).

#include <string_view>

#include "engine/TextLabel.h"
#include "engine/paint/FontAtlas.h"
#include "engine/render/Mesh.h"

namespace engine::render {

// One quad per visible glyph, front towards -z; `size` is the em height in metres.
Mesh layoutText(const FontAtlas& font, std::string_view text, float size, TextAlignment alignment);

}  // namespace engine::render
