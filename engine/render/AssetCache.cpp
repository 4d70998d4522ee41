/*
 * Hands out shared models and textures, and builds one only when no living copy exists. The
 * function-local maps hold weak pointers, so the callers own the assets and an expired entry is
 * rebuilt in place on the next request. Files go through one helper keyed by path, while in-memory
 * images are keyed by address.
 */
#include "engine/render/AssetCache.h"

#include <map>

#include "engine/paint/ImageData.h"
#include "engine/render/Model.h"
#include "engine/render/Texture.h"

namespace engine::render {
namespace {

template <class Key, class T, class Make>
std::shared_ptr<T> cached(std::map<Key, std::weak_ptr<T>>& cache, const Key& key, Make&& make) {
    if (auto it = cache.find(key); it != cache.end())
        if (auto alive = it->second.lock()) return alive;
    // A throw from make leaves the map as it was, so the next request simply tries again.
    std::shared_ptr<T> made = make();
    cache[key] = made;
    return made;
}

// A texture made from a model's image, with the image it came from: the key alone may be reused.
struct ImageTexture {
    std::weak_ptr<const ImageData> image;
    std::weak_ptr<Texture> texture;
};

}  // namespace

std::shared_ptr<const Model> sharedModel(const std::filesystem::path& file) {
    static std::map<std::filesystem::path, std::weak_ptr<const Model>> models;
    return cached(models, file, [&] { return std::make_shared<const Model>(loadModel(file)); });
}

std::shared_ptr<Texture> sharedTexture(const std::filesystem::path& file) {
    static std::map<std::filesystem::path, std::weak_ptr<Texture>> textures;
    return cached(textures, file, [&] { return makeTexture(loadImageFile(file)); });
}

std::shared_ptr<Texture> sharedTexture(const std::shared_ptr<const ImageData>& image) {
    static std::map<const ImageData*, ImageTexture> textures;
    ImageTexture& entry = textures[image.get()];
    // Comparing the locked image with the caller's proves that the entry was made from this image,
    // not from a freed one at the same address.
    if (auto texture = entry.texture.lock(); texture && entry.image.lock() == image) return texture;
    auto texture = makeTexture(*image);
    entry = {image, texture};
    return texture;
}

}  // namespace engine::render
