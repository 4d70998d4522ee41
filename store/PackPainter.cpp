#include "store/PackPainter.h"

#include <exception>
#include <map>
#include <utility>

#include "engine/World.h"
#include "util/ThreadPool.h"

namespace store {

PackPainter& PackPainter::of(engine::World& world) { return world.services().get<PackPainter>(); }

void PackPainter::order(Order order) { orders_.push_back(std::move(order)); }

// Pool tasks must not throw: a pack whose painting failed gets no picture, and the first failure is
// rethrown here, on the calling thread, once every pack has been handed what was painted.
void PackPainter::paintOrdered() {
    const std::vector<Order> orders = std::exchange(orders_, {});
    PackPictureCache& cache = packPictures();
    std::vector<PackPictureCache::Key> keys;
    std::map<PackPictureCache::Key, PackPictureCache::Picture> pictures;
    std::vector<size_t> unpainted;  // the first order of each key that no pack holds yet
    for (const Order& order : orders) {
        keys.push_back(PackPictureCache::keyOf(*order.font, PictureKind::Pack, order.text, order.size));
        const auto [at, added] = pictures.try_emplace(keys.back(), cache.find(keys.back()));
        if (added && !at->second) unpainted.push_back(keys.size() - 1);
    }
    std::vector<engine::render::ImageData> painted(unpainted.size());
    std::vector<std::exception_ptr> failures(unpainted.size());
    util::ThreadPool::shared().forEach(unpainted.size(), [&](size_t i) {
        const Order& order = orders[unpainted[i]];
        try {
            painted[i] = paintPackPicture(*order.font, order.text, order.size);
        } catch (...) {
            failures[i] = std::current_exception();
        }
    });
    for (size_t i = 0; i < unpainted.size(); ++i) {
        const PackPictureCache::Key& key = keys[unpainted[i]];
        if (!failures[i]) pictures[key] = cache.keep(key, std::move(painted[i]));
    }
    for (size_t i = 0; i < orders.size(); ++i) orders[i].deliver(pictures.at(keys[i]));  // null: failed
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

}  // namespace store
