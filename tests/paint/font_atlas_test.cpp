// The font atlas: a font file it cannot read is named in the failure.

#include <gtest/gtest.h>

#include "engine/paint/FontAtlas.h"
#include "engine/paint/RenderError.h"

using namespace engine::render;

namespace {

TEST(FontAtlas, AMissingFontFileIsNamed) {
    try {
        FontAtlas atlas("scenes/fonts/Missing.ttf");
        ADD_FAILURE() << "loaded";
    } catch (const RenderError& e) {
        EXPECT_STREQ(e.what(), "font \"scenes/fonts/Missing.ttf\" is missing or not a font file");
    }
}

}  // namespace
