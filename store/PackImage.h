#pragma once
// Pack images: a product's front from a PNG or JPEG file (ProductPack's packImage), a regular file only.
// One decoded picture, and one texture of it, per file serve every pack that shows it, for as long as
// some pack holds them. A
// picture larger than a pack can show is made smaller (codec/ImageShrink.h) to kMaxPackImageSide pixels
// on its longer side, and its full-size decode is freed at once, so a store of many products with large
// photos costs one small picture per file.

#include <filesystem>
#include <memory>

#include "engine/paint/ImageData.h"
#include "engine/render/Texture.h"

namespace store {

// The largest side of a pack image as shown: a pack front seen from a step away, and close up in the
// product's information, never needs more.
inline constexpr int kMaxPackImageSide = 1024;

struct PackImage {
    std::shared_ptr<const engine::render::ImageData> picture;
    std::shared_ptr<engine::render::Texture> texture;  // null without a current graphics context
};

// The file's picture and its texture, shared; RenderError naming the file and why: it cannot be read, it
// is not a PNG or JPEG this build decodes, or the memory to decode it is short ("out of memory").
PackImage loadPackImage(const std::filesystem::path& file);

}  // namespace store
