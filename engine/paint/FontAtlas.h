#pragma once
// The glyphs of a TrueType font rasterised once by FreeType into one atlas image: white texels whose
// alpha is the glyph's coverage. It holds printable ASCII, Latin-1 (for Spanish: á, ñ, ¿...) and the
// euro sign; other characters draw as '?'. Metrics are in the atlas's pixels. Each glyph's texels are also
// kept as coverage in floats with an empty border, the form in which pens sample them on the CPU.

#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/MathTypes.h"
#include "engine/paint/ImageData.h"

namespace engine::render {

struct Glyph {
    Vec2 uvMin{0.0f};      // the glyph's box in the atlas, bottom-left
    Vec2 uvMax{0.0f};      // top-right
    Vec2 bearing{0.0f};    // from the pen on the baseline to the box's bottom-left corner
    Vec2 size{0.0f};       // the box, in pixels
    float advance = 0.0f;  // how far the pen moves on
};

// A glyph's texels as coverage in [0, 1], rows bottom first as in the atlas, inside a border one texel wide
// of empty texels, so that a sample between two texels never tests the edges of the glyph's box.
struct GlyphCoverage {
    int left = 0;               // the glyph's box in atlas texels: its first column
    int bottom = 0;             // and its first row
    int width = 2;              // the box's columns and the border on both sides
    int height = 2;             // the box's rows and the border above and below
    std::vector<float> texels;  // width × height, the border's empty
};

inline constexpr uint64_t kMaxFontFileBytes = uint64_t{64} << 20;

class FontAtlas {
public:
    // RenderError naming the file when it cannot be read (a regular file of at most kMaxFontFileBytes) or
    // is not a font FreeType reads.
    explicit FontAtlas(const std::filesystem::path& file, int pixelSize = 48);

    int pixelSize() const { return pixelSize_; }              // the em height the glyphs were drawn at
    float lineHeight() const { return lineHeight_; }          // baseline to baseline
    float ascender() const { return ascender_; }              // above the baseline
    float descender() const { return descender_; }            // below it, as a positive height
    const Glyph& glyph(char32_t character) const;             // '?' for a character the atlas lacks
    const GlyphCoverage& coverage(char32_t character) const;  // the texels of glyph(character)
    const ImageData& image() const { return image_; }

    struct Bitmap;  // a rasterised glyph waiting for its place in the atlas

private:
    void pack(const std::vector<Bitmap>& bitmaps);
    GlyphCoverage coverageOf(const Glyph& glyph) const;

    int pixelSize_;
    float lineHeight_ = 0.0f;
    float ascender_ = 0.0f;
    float descender_ = 0.0f;
    std::map<char32_t, Glyph> glyphs_;
    std::map<char32_t, GlyphCoverage> coverage_;
    ImageData image_;
};

}  // namespace engine::render
