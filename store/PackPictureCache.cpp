/*
 * Hands out painted pictures by a text key, sharing one copy among callers that ask for the same.
 * A request builds the key, looks for a live picture and, failing that, paints without the lock
 * and offers the result, which may lose to one kept in between. The map holds weak pointers under
 * one mutex, so the callers alone decide how long a picture lives.
 */
#include "store/PackPictureCache.h"

#include <cstring>
#include <utility>

#include <fmt/format.h>

namespace store {

// Each text with its length, so that no two descriptions meet.
PackPictureCache::Key PackPictureCache::keyOf(const engine::render::FontAtlas& font, PictureKind kind,
                                              const PackText& text, engine::render::PixelSize size) {
    std::string key =
        fmt::format("{} {} {}x{}", static_cast<const void*>(&font), static_cast<int>(kind), size.width, size.height);
    for (const std::string* s : {&text.brand, &text.productName, &text.amount, &text.description, &text.price})
        key += fmt::format(" {}:{}", s->size(), *s);
    for (const engine::Color& c : {text.packColor, text.labelColor})
        for (const float channel : {c.r, c.g, c.b, c.a}) {
            // Colours go in by bit pattern, so 1.0 becomes 3f800000 and channels that differ in
            // the last bit get different keys.
            uint32_t bits = 0;
            std::memcpy(&bits, &channel, sizeof bits);
            key += fmt::format(" {:08x}", bits);
        }
    return key;
}

PackPictureCache::Picture PackPictureCache::find(const Key& key) {
    const std::lock_guard lock(guard_);
    const auto it = pictures_.find(key);
    // An entry whose picture is gone gives null just as a missing key does.
    return it == pictures_.end() ? nullptr : it->second.lock();
}

PackPictureCache::Picture PackPictureCache::keep(const Key& key, engine::render::ImageData painted) {
    const std::lock_guard lock(guard_);
    if (auto it = pictures_.find(key); it != pictures_.end())
        if (Picture held = it->second.lock()) return held;
    // Sweeping whenever a picture is added keeps dead keys from piling up.
    std::erase_if(pictures_, [](const auto& entry) { return entry.second.expired(); });
    auto picture = std::make_shared<const engine::render::ImageData>(std::move(painted));
    pictures_[key] = picture;
    return picture;
}

// Painted without the lock, so that packs on other threads paint theirs meanwhile.
PackPictureCache::Picture PackPictureCache::get(const engine::render::FontAtlas& font, PictureKind kind,
                                                const PackText& text, engine::render::PixelSize size,
                                                const std::function<engine::render::ImageData()>& paint) {
    const Key key = keyOf(font, kind, text, size);
    if (Picture held = find(key)) return held;
    return keep(key, paint());
}

PackPictureCache& packPictures() {
    static PackPictureCache cache;
    return cache;
}

}  // namespace store
