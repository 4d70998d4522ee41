#pragma once
// The pack pictures that products ordered at set-up, painted together on every core: a store loads its
// products one after another, so each would otherwise paint alone. The orders wait until the first
// ordering pack starts (or a pack is asked for its picture), then are painted over the thread pool, one
// picture per different pack, and handed to their packs on the calling thread, which holds the graphics
// context. A pack destroyed meanwhile is skipped.

#include <functional>
#include <memory>
#include <vector>

#include "engine/paint/FontAtlas.h"
#include "engine/paint/PixelRect.h"
#include "store/PackPicture.h"
#include "store/PackPictureCache.h"

namespace engine {
class World;
}

namespace store {

class PackPainter {
public:
    struct Order {
        std::shared_ptr<const engine::render::FontAtlas> font;
        PackText text;
        engine::render::PixelSize size;
        std::function<void(PackPictureCache::Picture)> deliver;  // on the calling thread; checks its pack lives
    };

    static PackPainter& of(engine::World& world);  // the world's painter, made on first use

    void order(Order order);  // painted by the next paintOrdered()
    void paintOrdered();      // paints every waiting order, then delivers them in the order they came

private:
    std::vector<Order> orders_;
};

}  // namespace store
