#include "store/PackPicture.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/render/Color32.h"
#include "engine/render/TextLayout.h"

namespace store {

namespace {

using engine::Color;
using engine::render::FontAtlas;
using engine::render::Glyph;
using engine::render::ImageData;
using engine::render::PixelSize;

constexpr PixelSize kInfoSize{512, 384};
constexpr int kSamples = 3;  // per pixel and axis: glyphs are drawn smaller than the atlas holds them

// A box in picture pixels, measured from the top-left corner with y down, as text is laid out.
struct Box {
    float left, top, width, height;
};

enum class Align { Left, Center, Right };

// The picture being painted, addressed top-down; it turns into bottom-up pixels at the end.
class Canvas {
public:
    Canvas(PixelSize size, Color fill)
        : size_(size), pixels_(static_cast<size_t>(size.width) * static_cast<size_t>(size.height), fill) {}

    void fill(const Box& box, Color color) {
        const int x0 = std::max(0, int(std::lround(box.left)));
        const int x1 = std::min(size_.width, int(std::lround(box.left + box.width)));
        const int y0 = std::max(0, int(std::lround(box.top)));
        const int y1 = std::min(size_.height, int(std::lround(box.top + box.height)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) at(x, y) = color;
    }

    // Lays `color` over the pixel by `coverage`; off the picture does nothing.
    void blend(int x, int y, Color color, float coverage) {
        if (x < 0 || y < 0 || x >= size_.width || y >= size_.height || coverage <= 0.0f) return;
        Color& c = at(x, y);
        const float a = std::min(coverage, 1.0f) * color.a;
        c = {c.r + (color.r - c.r) * a, c.g + (color.g - c.g) * a, c.b + (color.b - c.b) * a, c.a};
    }

    ImageData image() const {
        ImageData out{size_, {}};
        out.pixels.reserve(pixels_.size());
        for (int y = size_.height - 1; y >= 0; --y)
            for (int x = 0; x < size_.width; ++x) out.pixels.push_back(engine::render::toColor32(pixels_[index(x, y)]));
        return out;
    }

    PixelSize size() const { return size_; }

private:
    size_t index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(size_.width) + static_cast<size_t>(x);
    }
    Color& at(int x, int y) { return pixels_[index(x, y)]; }

    PixelSize size_;
    std::vector<Color> pixels_;
};

// Text of one em height in pixels, drawn from the atlas's glyphs scaled to it.
class Pen {
public:
    Pen(const FontAtlas& font, float emPixels) : font_(font), scale_(emPixels / static_cast<float>(font.pixelSize())) {}

    float lineHeight() const { return font_.lineHeight() * scale_; }
    float ascender() const { return font_.ascender() * scale_; }

    float width(std::u32string_view text) const {
        float w = 0.0f;
        for (char32_t c : text) w += font_.glyph(c).advance;
        return w * scale_;
    }

    void draw(Canvas& canvas, std::u32string_view text, float left, float baseline, Color color) const {
        float pen = left;
        for (char32_t c : text) {
            const Glyph& g = font_.glyph(c);
            drawGlyph(canvas, g, pen + g.bearing.x * scale_, baseline - (g.bearing.y + g.size.y) * scale_, color);
            pen += g.advance * scale_;
        }
    }

private:
    // Each pixel under the glyph's box takes the mean coverage of kSamples² bilinear samples of the atlas.
    void drawGlyph(Canvas& canvas, const Glyph& g, float left, float top, Color color) const {
        const ImageData& atlas = font_.image();
        const auto atlasW = static_cast<float>(atlas.size.width), atlasH = static_cast<float>(atlas.size.height);
        const float glyphLeft = g.uvMin.x * atlasW, glyphTop = g.uvMax.y * atlasH;  // atlas rows run bottom-up
        const glm::ivec4 box(int(std::lround(glyphLeft)), int(std::lround(g.uvMin.y * atlasH)),
                             int(std::lround(g.uvMax.x * atlasW)), int(std::lround(glyphTop)));
        const int x0 = int(std::floor(left)), y0 = int(std::floor(top));
        const int x1 = int(std::ceil(left + g.size.x * scale_)), y1 = int(std::ceil(top + g.size.y * scale_));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                float coverage = 0.0f;
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx) {
                        const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples;
                        const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples;
                        coverage +=
                            sample(atlas, box, glyphLeft + (px - left) / scale_, glyphTop - (py - top) / scale_);
                    }
                canvas.blend(x, y, color, coverage / (kSamples * kSamples));
            }
    }

    // The glyph's coverage at a point in atlas pixels, bottom-up, between the four nearest texels;
    // texels outside the glyph's own box count as empty, so neighbours in the atlas never show.
    static float sample(const ImageData& atlas, const glm::ivec4& box, float ax, float ay) {
        const float fx = ax - 0.5f, fy = ay - 0.5f;
        const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
        const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
        const auto texel = [&](int x, int y) -> float {
            if (x < box.x || y < box.y || x >= box.z || y >= box.w) return 0.0f;
            return static_cast<float>(atlas.pixels[static_cast<size_t>(y * atlas.size.width + x)].a) / 255.0f;
        };
        const float bottom = texel(ix, iy) + (texel(ix + 1, iy) - texel(ix, iy)) * tx;
        const float upper = texel(ix, iy + 1) + (texel(ix + 1, iy + 1) - texel(ix, iy + 1)) * tx;
        return bottom + (upper - bottom) * ty;
    }

    const FontAtlas& font_;
    float scale_;
};

// Lines no wider than `width`, breaking between words, and inside a word only where it is wider alone.
std::vector<std::u32string> wrap(const Pen& pen, std::u32string_view text, float width) {
    std::vector<std::u32string> lines;
    std::u32string line;
    const auto push = [&] {
        if (!line.empty()) lines.push_back(std::move(line));
        line.clear();
    };
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == U' ' || text[at] == U'\n') {
            if (text[at] == U'\n') push();
            ++at;
            continue;
        }
        const size_t end = std::min(text.find_first_of(U" \n", at), text.size());
        std::u32string_view word = text.substr(at, end - at);
        at = end;
        const std::u32string joined = line.empty() ? std::u32string(word) : line + U' ' + std::u32string(word);
        if (pen.width(joined) <= width) {
            line = joined;
            continue;
        }
        push();
        while (pen.width(word) > width && word.size() > 1) {
            size_t fits = 1;
            while (fits < word.size() && pen.width(word.substr(0, fits + 1)) <= width) ++fits;
            lines.emplace_back(word.substr(0, fits));
            word.remove_prefix(fits);
        }
        line = word;
    }
    push();
    return lines;
}

// Whether a word is wider than `width` on its own, so that wrapping would have to break it.
bool breaksAWord(const Pen& pen, std::u32string_view text, float width) {
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find_first_of(U" \n", at), text.size());
        if (end > at && pen.width(text.substr(at, end - at)) > width) return true;
        at = end + 1;
    }
    return false;
}

struct Block {
    float em;
    std::vector<std::u32string> lines;
};

// The largest em height from `largest` down to `smallest` whose wrapped lines fit the box without
// breaking a word; at the smallest the lines that do not fit are left out.
Block fit(const FontAtlas& font, std::u32string_view text, const Box& box, float largest, float smallest) {
    for (float em = largest;; em *= 0.92f) {
        const Pen pen(font, std::max(em, smallest));
        Block block{std::max(em, smallest), wrap(pen, text, box.width)};
        const auto fitting = static_cast<size_t>(std::max(1.0f, std::floor(box.height / pen.lineHeight())));
        if (block.lines.size() <= fitting && (em <= smallest || !breaksAWord(pen, text, box.width))) return block;
        if (em <= smallest) {
            block.lines.resize(fitting);
            return block;
        }
    }
}

// The block centred vertically in the box, each line placed across it by `align`.
void drawBlock(Canvas& canvas, const FontAtlas& font, const Block& block, const Box& box, Color color, Align align) {
    const Pen pen(font, block.em);
    const float height = pen.lineHeight() * static_cast<float>(block.lines.size());
    float baseline = box.top + (box.height - height) / 2.0f + pen.ascender();
    for (const std::u32string& line : block.lines) {
        const float slack = box.width - pen.width(line);
        const float left = box.left + (align == Align::Left ? 0.0f : align == Align::Center ? slack / 2.0f : slack);
        pen.draw(canvas, line, left, baseline, color);
        baseline += pen.lineHeight();
    }
}

void drawText(Canvas& canvas, const FontAtlas& font, const std::string& text, const Box& box, float largest,
              float smallest, Color color, Align align) {
    if (text.empty() || box.width <= 0.0f || box.height <= 0.0f) return;
    const std::u32string decoded = engine::render::decodeUtf8(text);
    drawBlock(canvas, font, fit(font, decoded, box, largest, smallest), box, color, align);
}

}  // namespace

PixelSize packPictureSize(engine::Vec2 frontFace) {
    const float w = std::abs(frontFace.x), h = std::abs(frontFace.y);
    if (!(w > 0.0f && h > 0.0f) || !std::isfinite(w) || !std::isfinite(h)) return {256, kPackPictureLongSide};
    const auto shortSide = [](float ratio) {
        return std::max(kPackPictureLongSide / 4, int(std::lround(static_cast<float>(kPackPictureLongSide) * ratio)));
    };
    return w >= h ? PixelSize{kPackPictureLongSide, shortSide(h / w)}
                  : PixelSize{shortSide(w / h), kPackPictureLongSide};
}

ImageData paintPackPicture(const FontAtlas& font, const PackText& text, PixelSize size) {
    Canvas canvas(size, text.packColor);
    const auto w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    const float margin = std::max(static_cast<float>(kPackPictureMargin), std::min(w, h) / 20.0f);
    const float inner = w - 2.0f * margin;
    const float bandHeight = std::round(h * 0.17f);
    const Box band{margin, margin, inner, bandHeight};
    canvas.fill(band, text.labelColor);
    const float pad = bandHeight * 0.12f;
    drawText(canvas, font, text.brand, {band.left + pad, band.top + pad, band.width - 2 * pad, band.height - 2 * pad},
             bandHeight * 0.62f, bandHeight * 0.3f, text.packColor, Align::Center);
    const float amountHeight = h * 0.13f;
    const Box amount{margin, h - margin - amountHeight, inner, amountHeight};
    drawText(canvas, font, text.amount, amount, amountHeight * 0.8f, amountHeight * 0.4f, text.labelColor,
             Align::Center);
    const float nameTop = band.top + band.height + margin;
    const Box name{margin, nameTop, inner, amount.top - margin - nameTop};
    // As large as one line fills the box, within a fifth of the width; longer names shrink to fit.
    const float largest = std::min(w * 0.2f, name.height / 1.25f);
    drawText(canvas, font, text.productName, name, largest, h * 0.05f, text.labelColor, Align::Center);
    return canvas.image();
}

ImageData paintInfoPicture(const FontAtlas& font, const PackText& text) {
    Canvas canvas(kInfoSize, Color::white());
    const auto w = static_cast<float>(kInfoSize.width), h = static_cast<float>(kInfoSize.height);
    const float margin = 24.0f;
    const float inner = w - 2.0f * margin;
    const Color ink{0.1f, 0.1f, 0.1f, 1.0f};
    const Color grey{0.4f, 0.4f, 0.4f, 1.0f};
    canvas.fill({0.0f, 0.0f, w, 14.0f}, text.packColor);
    float top = 14.0f + margin * 0.75f;
    const auto line = [&](const std::string& s, float height, float largest, int lines, Color color) {
        drawText(canvas, font, s, {margin, top, inner, height * static_cast<float>(lines)}, largest, largest * 0.6f,
                 color, Align::Left);
        top += height * static_cast<float>(lines);
    };
    line(text.brand, 34.0f, 28.0f, 1, grey);
    line(text.productName, 52.0f, 44.0f, 2, ink);
    line(text.amount, 36.0f, 28.0f, 1, grey);
    line(text.description, 28.0f, 22.0f, 3, ink);
    drawText(canvas, font, text.price, {margin, h - margin - 80.0f, inner, 80.0f}, 72.0f, 40.0f, ink, Align::Right);
    return canvas.image();
}

}  // namespace store
