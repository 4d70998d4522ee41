/*
 * Sizes and paints the two product pictures on a CPU canvas. packPictureSize turns a front face's
 * proportions into pixels, and paintPackPicture lays out its band, name and amount as fractions of
 * whatever size it is given. paintInfoPicture instead works in fixed pixels on a card of one size.
 * Boxes are given as left, top, width and height, with top counted downwards from the upper edge.
 */
#include "store/PackPicture.h"

#include <algorithm>
#include <cmath>

#include "engine/paint/Canvas.h"
#include "engine/paint/TextBox.h"

namespace store {

namespace {

using engine::Color;
using engine::TextAlignment;
using engine::render::Canvas;
using engine::render::CanvasBox;
using engine::render::drawText;
using engine::render::FontAtlas;
using engine::render::ImageData;
using engine::render::PixelSize;

constexpr PixelSize kInfoSize{512, 384};

}  // namespace

PixelSize packPictureSize(engine::Vec2 frontFace) {
    // The sign is dropped, so a mirrored face with a negative scale gets the same size as its
    // unmirrored twin.
    const float w = std::abs(frontFace.x), h = std::abs(frontFace.y);
    // Written as a negated test so that NaN, which fails every comparison, also takes the fallback
    // of 170 x 256.
    if (!(w > 0.0f && h > 0.0f) || !std::isfinite(w) || !std::isfinite(h))
        return {kPackPictureLongSide * 2 / 3, kPackPictureLongSide};
    const auto shortSide = [](float ratio) {
        // A 0.2 x 0.3 face has ratio 0.667 and becomes 171 x 256; a ratio of 0.1 would give 26
        // pixels and is raised to 64.
        return std::max(kPackPictureLongSide / 4, int(std::lround(static_cast<float>(kPackPictureLongSide) * ratio)));
    };
    return w >= h ? PixelSize{kPackPictureLongSide, shortSide(h / w)}
                  : PixelSize{shortSide(w / h), kPackPictureLongSide};
}

ImageData paintPackPicture(const FontAtlas& font, const PackText& text, PixelSize size) {
    Canvas canvas(size, text.packColor);
    // The label colour where it reads on the pack colour, else black or white: the band and every text.
    const Color ink = engine::readableOn(text.packColor, text.labelColor);
    const auto w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    // The fixed minimum applies until the shorter side passes 160 pixels; a side of 170 gives 8.5.
    const float margin = std::max(static_cast<float>(kPackPictureMargin), std::min(w, h) / 20.0f);
    const float inner = w - 2.0f * margin;
    const float bandHeight = std::round(h * 0.17f);
    const CanvasBox band{margin, margin, inner, bandHeight};
    // The band takes the ink and the brand on it the pack colour, so the one contrast check made
    // for the ink covers this reversed pair too.
    canvas.fill(band, ink);
    const float pad = bandHeight * 0.12f;
    drawText(canvas, font, text.brand, {band.left + pad, band.top + pad, band.width - 2 * pad, band.height - 2 * pad},
             {bandHeight * 0.62f, bandHeight * 0.3f, text.packColor, TextAlignment::Center});
    const float amountHeight = h * 0.13f;
    // Placed up from the bottom edge, as the band is placed down from the top; the name box gets
    // what is left between them, less a margin on each side.
    const CanvasBox amount{margin, h - margin - amountHeight, inner, amountHeight};
    drawText(canvas, font, text.amount, amount, {amountHeight * 0.8f, amountHeight * 0.4f, ink, TextAlignment::Center});
    const float nameTop = band.top + band.height + margin;
    const CanvasBox name{margin, nameTop, inner, amount.top - margin - nameTop};
    // As large as one line fills the box, within a fifth of the width; longer names shrink to fit.
    const float largest = std::min(w * 0.2f, name.height / 1.25f);
    drawText(canvas, font, text.productName, name, {largest, h * 0.05f, ink, TextAlignment::Center});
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
    // Draws at the running top and then moves it down, so the order of the calls below is the
    // order on the card. The full height is reserved even for short or empty text: the name takes
    // 2 x 52 = 104 pixels, from 66 to 170, and the amount starts at 170 whether or not the name
    // wraps.
    const auto line = [&](const std::string& s, float height, float largest, int lines, Color color) {
        drawText(canvas, font, s, {margin, top, inner, height * static_cast<float>(lines)},
                 {largest, largest * 0.6f, color, TextAlignment::Left});
        top += height * static_cast<float>(lines);
    };
    line(text.brand, 34.0f, 28.0f, 1, grey);
    line(text.productName, 52.0f, 44.0f, 2, ink);
    line(text.amount, 36.0f, 28.0f, 1, grey);
    line(text.description, 28.0f, 22.0f, 3, ink);
    // Placed from the bottom margin rather than the running top, so changes to the lines above do
    // not move the price.
    drawText(canvas, font, text.price, {margin, h - margin - 80.0f, inner, 80.0f},
             {72.0f, 40.0f, ink, TextAlignment::Right});
    return canvas.image();
}

}  // namespace store
