#pragma once
// Pack pictures shared by the packs that show the same: facings of one product, with the same texts, colours
// and front size, paint their pack and info pictures once. A picture lives while some pack holds it, so the
// cache keeps no scene's pictures after the scene is gone. Safe to use from several threads at once.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/paint/FontAtlas.h"
#include "engine/paint/ImageData.h"
#include "engine/paint/PixelRect.h"
#include "store/PackPicture.h"

namespace store {

enum class PictureKind { Pack, Info };

class PackPictureCache {
public:
    using Picture = std::shared_ptr<const engine::render::ImageData>;
    using Key = std::string;

    // Everything a picture is painted from.
    static Key keyOf(const engine::render::FontAtlas& font, PictureKind kind, const PackText& text,
                     engine::render::PixelSize size);

    Picture find(const Key& key);  // the picture some pack holds under the key, or null
    // The picture under the key: `painted` unless another was kept there meanwhile and is still held.
    Picture keep(const Key& key, engine::render::ImageData painted);

    // The picture of that kind for the text at that size, painted by `paint` unless some pack holds one.
    Picture get(const engine::render::FontAtlas& font, PictureKind kind, const PackText& text,
                engine::render::PixelSize size, const std::function<engine::render::ImageData()>& paint);

private:
    std::mutex guard_;
    std::map<Key, std::weak_ptr<const engine::render::ImageData>> pictures_;
};

PackPictureCache& packPictures();  // the process's one cache

}  // namespace store
