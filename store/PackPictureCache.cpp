#include "store/PackPictureCache.h"

#include <cstring>

#include <fmt/format.h>

namespace store {

namespace {

// Everything a picture is painted from, each text with its length so that no two descriptions meet.
std::string keyOf(const engine::render::FontAtlas& font, PictureKind kind, const PackText& text,
                  engine::render::PixelSize size) {
    std::string key =
        fmt::format("{} {} {}x{}", static_cast<const void*>(&font), static_cast<int>(kind), size.width, size.height);
    for (const std::string* s : {&text.brand, &text.productName, &text.amount, &text.description, &text.price})
        key += fmt::format(" {}:{}", s->size(), *s);
    for (const engine::Color& c : {text.packColor, text.labelColor})
        for (const float channel : {c.r, c.g, c.b, c.a}) {
            uint32_t bits = 0;
            std::memcpy(&bits, &channel, sizeof bits);
            key += fmt::format(" {:08x}", bits);
        }
    return key;
}

}  // namespace

PackPictureCache::Picture PackPictureCache::get(const engine::render::FontAtlas& font, PictureKind kind,
                                                const PackText& text, engine::render::PixelSize size,
                                                const std::function<engine::render::ImageData()>& paint) {
    const std::string key = keyOf(font, kind, text, size);
    const std::lock_guard lock(guard_);
    if (auto it = pictures_.find(key); it != pictures_.end())
        if (Picture held = it->second.lock()) return held;
    std::erase_if(pictures_, [](const auto& entry) { return entry.second.expired(); });
    auto painted = std::make_shared<const engine::render::ImageData>(paint());
    pictures_[key] = painted;
    return painted;
}

PackPictureCache& packPictures() {
    static PackPictureCache cache;
    return cache;
}

}  // namespace store
