#include "store/StoreObservers.h"

#include <algorithm>

namespace store {

StoreObservers& StoreObservers::of(engine::World& world) { return world.services().get<StoreObservers>(); }

void StoreObservers::add(StoreObserver& observer) {
    if (std::ranges::find(observers_, &observer) == observers_.end()) observers_.push_back(&observer);
}

// During a report the list keeps its length, so the report's loop stays on the listeners it began with.
void StoreObservers::remove(StoreObserver& observer) {
    const auto found = std::ranges::find(observers_, &observer);
    if (found == observers_.end()) return;
    if (reporting_ > 0)
        *found = nullptr;
    else
        observers_.erase(found);
}

void StoreObservers::endReport() {
    if (--reporting_ == 0) std::erase(observers_, nullptr);
}

}  // namespace store
