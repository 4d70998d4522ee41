#pragma once
// The pictures of a product, painted on the CPU with the glyphs of a font atlas:
//   pack picture   the pack's front: its colour, a band in the label colour at the top with the brand
//                  in the pack colour, the product name large in the middle (wrapped, and made smaller
//                  until it fits), the amount at the bottom; a margin of plain pack colour runs round it.
//                  The label colour is replaced by black or white where its contrast ratio with the pack
//                  colour is below 4.5 (engine::readableOn)
//   info picture   a white card with a strip of the pack colour at the top, the brand, the name, the
//                  amount, the description (wrapped) and the price large at the bottom right
// Pixels are bottom row first, as a Texture's.

#include <string>

#include "engine/Color.h"
#include "engine/MathTypes.h"
#include "engine/paint/FontAtlas.h"
#include "engine/paint/ImageData.h"
#include "engine/paint/PixelRect.h"

namespace store {

struct PackText {
    std::string brand;
    std::string productName;
    std::string amount;
    std::string description;
    std::string price;  // already in the money format
    engine::Color packColor;
    engine::Color labelColor;
};

// Pixels along the front face's longer edge: a 24 cm carton seen from 1.5 m covers about 200 pixels of a
// 1920 x 1080 view, so more would only cost memory (a store of 20,000 products holds each picture twice,
// once on the CPU and once by the GPU).
inline constexpr int kPackPictureLongSide = 256;
inline constexpr int kPackPictureMargin = 8;  // plain pack colour round the pack picture, at least

// The pack picture's size for a front face of that width and height (any unit): the longer edge
// kPackPictureLongSide pixels, the other in proportion but never below a quarter of it; two thirds as
// wide as tall for a face without area.
engine::render::PixelSize packPictureSize(engine::Vec2 frontFace);

engine::render::ImageData paintPackPicture(const engine::render::FontAtlas& font, const PackText& text,
                                           engine::render::PixelSize size);
engine::render::ImageData paintInfoPicture(const engine::render::FontAtlas& font, const PackText& text);  // 512 x 384

}  // namespace store
