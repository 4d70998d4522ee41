/*
 * Turns UTF-8 text into a mesh of textured quads. The text is split at newlines and each line
 * measured for its alignment; a pen then walks along it in font pixels, and the corners are scaled
 * to metres. The block is centred vertically on the origin.
 */
#include "engine/render/TextLayout.h"

#include <string>
#include <vector>

#include "engine/paint/CodePoints.h"

namespace engine::render {

Mesh layoutText(const FontAtlas& font, std::string_view text, float size, TextAlignment alignment) {
    std::vector<std::u32string> lines(1);
    for (char32_t c : decodeUtf8(text)) {
        if (c == U'\n')
            lines.emplace_back();
        else
            lines.back().push_back(c);
    }
    const float scale = size / static_cast<float>(font.pixelSize());
    const float blockHeight =
        font.ascender() + font.descender() + static_cast<float>(lines.size() - 1) * font.lineHeight();
    std::vector<Vec3> positions;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;
    for (size_t row = 0; row < lines.size(); ++row) {
        float width = 0.0f;
        for (char32_t c : lines[row]) width += font.glyph(c).advance;
        const float shift = alignment == TextAlignment::Left     ? 0.0f
                            : alignment == TextAlignment::Center ? width / 2
                                                                 : width;
        // The descender counts as a positive depth. With ascender 30, descender 10 and line height
        // 50, two lines make a block 90 high with baselines at 15 and -35.
        Vec2 pen(-shift, blockHeight / 2 - font.ascender() - static_cast<float>(row) * font.lineHeight());
        for (char32_t c : lines[row]) {
            const Glyph& g = font.glyph(c);
            // A glyph without area gets no quad but still advances the pen.
            if (g.size.x > 0.0f && g.size.y > 0.0f) {
                const Vec2 lo = (pen + g.bearing) * scale, hi = (pen + g.bearing + g.size) * scale;
                // Taken before the corners are added, so the indices name this quad's own: the
                // second quad uses 4, 5, 6 and 4, 6, 7.
                const auto first = static_cast<uint32_t>(positions.size());
                positions.insert(positions.end(),
                                 {Vec3(lo.x, lo.y, 0), Vec3(lo.x, hi.y, 0), Vec3(hi.x, hi.y, 0), Vec3(hi.x, lo.y, 0)});
                uvs.insert(uvs.end(), {g.uvMin, Vec2(g.uvMin.x, g.uvMax.y), g.uvMax, Vec2(g.uvMax.x, g.uvMin.y)});
                indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
            }
            pen.x += g.advance;
        }
    }
    Mesh mesh("Text");
    mesh.setNormals(std::vector<Vec3>(positions.size(), Vec3(0, 0, -1)));
    mesh.setPositions(std::move(positions));
    mesh.setUvs(std::move(uvs));
    mesh.setIndices(std::move(indices));
    return mesh;
}

}  // namespace engine::render
