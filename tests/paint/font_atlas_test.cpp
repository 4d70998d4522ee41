// The font atlas: a font file it cannot read is named in the failure.

#include <gtest/gtest.h>

#include "engine/paint/FontAtlas.h"
#include "engine/paint/RenderError.h"

using namespace engine::render;

namespace {

// The message is compared whole, so it must carry the path as it was given and the system's reason
// for the failure.
TEST(FontAtlas, AMissingFontFileIsNamed) {
    try {
        FontAtlas atlas("scenes/fonts/Missing.ttf");
        // Reached only when the constructor doesn't throw. It records a failure, since the catch
        // block's check would otherwise be skipped silently.
        ADD_FAILURE() << "loaded";
    } catch (const RenderError& e) {
        EXPECT_STREQ(e.what(),
                     "font \"scenes/fonts/Missing.ttf\" cannot be read: cannot open for reading: No such file "
                     "or directory");
    }
}

TEST(FontAtlas, AFileThatIsNoFontOrNoRegularFileIsRefused) {
    // The first file can be read but isn't a font. The second opens without error yet never ends,
    // so its kind has to be checked before reading to the end.
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"scenes/Store.json", "font \"scenes/Store.json\" is not a font file"},
        {"/dev/zero", "font \"/dev/zero\" cannot be read: not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            FontAtlas atlas(c.file);
            ADD_FAILURE() << "loaded";
        } catch (const RenderError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
