/*
 * Builds a font's atlas in the constructor and answers look-ups from it afterwards. Each character
 * the font has is rasterised into a bitmap of its own, the bitmaps are given places on shelves,
 * and then they are copied into one image whose height follows from those places. The glyphs' uvs
 * come from the places, and the float coverage is read back from the finished image through those
 * uvs, so the steps must run in this order. FreeType is needed only during construction.
 */
#include "engine/paint/FontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <memory>
#include <vector>

#include "engine/paint/RenderError.h"
#include "util/FileBytes.h"

namespace engine::render {

// The uvs in `metrics` stay zero until pack() knows the bitmap's place and the atlas's height.
struct FontAtlas::Bitmap {
    char32_t character;
    Glyph metrics;
    int width, height;
    std::vector<uint8_t> coverage;  // rows top first, as FreeType gives them
};

namespace {

using Bitmap = FontAtlas::Bitmap;

constexpr int kAtlasWidth = 1024;
constexpr int kPadding = 1;  // keeps bilinear sampling from bleeding into the neighbour

// FreeType's handles are pointers to records, so a unique_ptr to the record with this deleter
// frees the library on every way out, a throw included.
struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

std::vector<char32_t> characterSet() {
    std::vector<char32_t> set;
    for (char32_t c = 32; c < 127; ++c) set.push_back(c);
    for (char32_t c = 160; c < 256; ++c) set.push_back(c);
    set.push_back(U'€');
    return set;
}

// FreeType counts in 64ths of a pixel: 1568 becomes 24.5.
float pixels(FT_Pos fixed26dot6) { return static_cast<float>(fixed26dot6) / 64.0f; }

Bitmap rasterise(FT_GlyphSlot g, char32_t character) {
    const int w = static_cast<int>(g->bitmap.width), h = static_cast<int>(g->bitmap.rows);
    Bitmap b{character, {}, w, h, std::vector<uint8_t>(static_cast<size_t>(w * h))};
    // Source rows lie `pitch` bytes apart, which may be more than the width; the copy is packed
    // tightly.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.coverage[static_cast<size_t>(y * w + x)] = g->bitmap.buffer[y * g->bitmap.pitch + x];
    // FreeType gives the height of the top edge above the baseline, while Glyph wants the bottom
    // edge: a top of 20 with 28 rows gives -8, a glyph reaching 8 pixels below the baseline.
    b.metrics.bearing = {static_cast<float>(g->bitmap_left), static_cast<float>(g->bitmap_top - h)};
    b.metrics.size = {static_cast<float>(w), static_cast<float>(h)};
    b.metrics.advance = pixels(g->advance.x);
    return b;
}

// Where each bitmap goes: shelves from the top of the atlas down, in the order the characters come.
std::vector<glm::ivec2> shelve(const std::vector<Bitmap>& bitmaps, int& height) {
    std::vector<glm::ivec2> places;
    int x = kPadding, y = kPadding, shelf = 0;
    for (const Bitmap& b : bitmaps) {
        // The right-hand padding counts too, so a glyph ending exactly at the atlas's edge starts
        // a new shelf. A shelf is as high as its tallest glyph.
        if (x + b.width + kPadding > kAtlasWidth) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        places.emplace_back(x, y);
        x += b.width + kPadding;
        shelf = std::max(shelf, b.height);
    }
    // The height is the least power of two that holds the last shelf and its padding: 300 rows
    // needed give 512.
    height = 1;
    while (height < y + shelf + kPadding) height *= 2;
    return places;
}

}  // namespace

FontAtlas::FontAtlas(const std::filesystem::path& file, int pixelSize) : pixelSize_(pixelSize) {
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0)
        throw RenderError("FreeType could not start for font \"" + file.string() + "\"");
    const std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library(rawLibrary);
    // Read here rather than by FreeType, which would wait for ever on a named pipe.
    const util::FileBytes read = util::readFileBytes(file, kMaxFontFileBytes);
    if (!read.failure.empty()) throw RenderError("font \"" + file.string() + "\" cannot be read: " + read.failure);
    FT_Face rawFace = nullptr;
    // FreeType reads from these bytes without copying them, so `read` must outlive the face; being
    // declared before it, it does.
    if (FT_New_Memory_Face(library.get(), read.bytes.data(), static_cast<FT_Long>(read.bytes.size()), 0, &rawFace) != 0)
        throw RenderError("font \"" + file.string() + "\" is not a font file");
    // Declared after the library and so destroyed before it, as FT_Done_FreeType would otherwise
    // free the face first and leave this pointer dangling.
    const std::unique_ptr<FT_FaceRec_, FaceDeleter> face(rawFace);
    // The size must be set before the metrics below are read, as they are scaled to it; a width of
    // 0 means the same as the height.
    FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(pixelSize));
    lineHeight_ = pixels(face->size->metrics.height);
    ascender_ = pixels(face->size->metrics.ascender);
    // FreeType's descender is negative below the baseline, hence the sign.
    descender_ = -pixels(face->size->metrics.descender);
    std::vector<Bitmap> bitmaps;
    for (char32_t c : characterSet()) {
        // Index 0 is the font's "missing glyph" box. Such characters are left out, so that
        // look-ups fall back to '?' instead.
        const FT_UInt index = FT_Get_Char_Index(face.get(), c);
        // Each load overwrites the face's single glyph slot, so rasterise() copies the bitmap out
        // before the next one.
        if (index != 0 && FT_Load_Glyph(face.get(), index, FT_LOAD_RENDER) == 0)
            bitmaps.push_back(rasterise(face->glyph, c));
    }
    if (bitmaps.empty())
        throw RenderError("font \"" + file.string() + "\" has none of the characters the renderer draws");
    pack(bitmaps);
}

void FontAtlas::pack(const std::vector<Bitmap>& bitmaps) {
    int height = 0;
    const std::vector<glm::ivec2> places = shelve(bitmaps, height);
    image_.size = {kAtlasWidth, height};
    // Empty texels are white too, so filtering between them and a glyph changes only the alpha and
    // leaves no dark fringe.
    image_.pixels.assign(static_cast<size_t>(kAtlasWidth * height), Color32{255, 255, 255, 0});
    const auto atlasW = static_cast<float>(kAtlasWidth), atlasH = static_cast<float>(height);
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        const Bitmap& b = bitmaps[i];
        // Atlas rows are stored bottom first: the glyph's top row lands highest.
        const int left = places[i].x, top = height - 1 - places[i].y;
        for (int row = 0; row < b.height; ++row)
            for (int col = 0; col < b.width; ++col)
                image_.pixels[static_cast<size_t>((top - row) * kAtlasWidth + left + col)].a =
                    b.coverage[static_cast<size_t>(row * b.width + col)];
        Glyph g = b.metrics;
        // The uvs are the box's outer edges, not texel centres. In an atlas 64 high, a glyph of 20
        // rows placed at y = 1 has its top row at 62 and its lowest at 43, so v runs from 43/64 to
        // 63/64.
        g.uvMin = {static_cast<float>(left) / atlasW, static_cast<float>(top + 1 - b.height) / atlasH};
        g.uvMax = {static_cast<float>(left + b.width) / atlasW, static_cast<float>(top + 1) / atlasH};
        glyphs_.emplace(b.character, g);
    }
    // glyph() and coverage() fall back on '?' with at(), which throws if it is absent; a font
    // without one gets an empty glyph that takes no room.
    if (!glyphs_.contains(U'?')) glyphs_.emplace(U'?', Glyph{});
    // This comes last because coverageOf() reads both the finished image and the uvs. It also
    // gives both maps the same keys.
    for (const auto& [character, g] : glyphs_) coverage_.emplace(character, coverageOf(g));
}

// The box is found from the glyph's uvs, as a pen that knew only the glyph would find it.
GlyphCoverage FontAtlas::coverageOf(const Glyph& g) const {
    const auto atlasW = static_cast<float>(image_.size.width), atlasH = static_cast<float>(image_.size.height);
    GlyphCoverage c;
    // Rounding undoes the division by the atlas's size, which may leave a float just beside the
    // whole number.
    c.left = int(std::lround(g.uvMin.x * atlasW));
    c.bottom = int(std::lround(g.uvMin.y * atlasH));
    c.width = int(std::lround(g.uvMax.x * atlasW)) - c.left + 2;
    c.height = int(std::lround(g.uvMax.y * atlasH)) - c.bottom + 2;
    c.texels.assign(static_cast<size_t>(c.width * c.height), 0.0f);
    // The outermost rows and columns are skipped and keep their zeros. An empty glyph is 2 × 2,
    // all border, so no texel is read for it.
    for (int row = 1; row + 1 < c.height; ++row)
        for (int col = 1; col + 1 < c.width; ++col) {
            const Color32 texel =
                image_.pixels[static_cast<size_t>((c.bottom + row - 1) * image_.size.width + c.left + col - 1)];
            c.texels[static_cast<size_t>(row * c.width + col)] = static_cast<float>(texel.a) / 255.0f;
        }
    return c;
}

const Glyph& FontAtlas::glyph(char32_t character) const {
    auto it = glyphs_.find(character);
    return it != glyphs_.end() ? it->second : glyphs_.at(U'?');
}

// Falls back exactly as glyph() does, so the two results for one character describe the same box.
const GlyphCoverage& FontAtlas::coverage(char32_t character) const {
    auto it = coverage_.find(character);
    return it != coverage_.end() ? it->second : coverage_.at(U'?');
}

}  // namespace engine::render
