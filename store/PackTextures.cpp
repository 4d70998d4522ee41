#include "store/PackTextures.h"

#include <map>
#include <mutex>

#include "engine/render/GraphicsContext.h"

namespace store {

namespace {

struct Held {
    std::weak_ptr<engine::render::Texture> texture;
    const engine::render::GraphicsContext* context = nullptr;  // the texture's
};

}  // namespace

std::shared_ptr<engine::render::Texture> packTexture(const PackPictureCache::Key& key, engine::render::PixelSize size) {
    static std::mutex guard;
    static std::map<PackPictureCache::Key, Held> textures;
    static size_t swept = 0;  // the count after the last sweep of expired entries
    const std::lock_guard lock(guard);
    const engine::render::GraphicsContext* context = &engine::render::GraphicsContext::current();
    Held& held = textures[key];
    if (held.context == context)
        if (auto texture = held.texture.lock()) return texture;
    auto texture = std::make_shared<engine::render::Texture>(size.width, size.height);
    texture->setWrapMode(engine::render::WrapMode::Clamp);
    texture->dropCpuCopy();  // the picture holds the pixels; the texture only shows them
    held = {texture, context};
    // Swept when the map has doubled, so that a store's load stays linear in its packs.
    if (textures.size() > 2 * swept) {
        std::erase_if(textures, [](const auto& entry) { return entry.second.texture.expired(); });
        swept = textures.size();
    }
    return texture;
}

}  // namespace store
