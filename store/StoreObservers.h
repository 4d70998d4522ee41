#pragma once
// The listeners of a world's shopping visits. The registry lives in the world's services, so it
// outlives every scene change: a listener added before a visit starts at the menu still hears the
// store it enters. The owner of a listener adds it and removes it before the listener goes; the
// store's components keep no listener, they look the registry up each time they report.
//
// A listener removed during a report, by itself or by another, hears nothing more, not even the rest
// of that report; one added during a report hears the reports after it.

#include <cstddef>
#include <vector>

#include "engine/World.h"
#include "store/StoreObserver.h"

namespace store {

class StoreObservers {
public:
    static StoreObservers& of(engine::World& world);  // the world's registry, made on first use

    void add(StoreObserver& observer);     // once only: adding a listener again changes nothing
    void remove(StoreObserver& observer);  // a listener that is not added is ignored

    template <class Call>
    void notify(const Call& call);  // call(observer) for each listener, in the order added

private:
    void beginReport() { ++reporting_; }
    void endReport();

    std::vector<StoreObserver*> observers_;  // null: removed during a report, dropped after it
    int reporting_ = 0;                      // reports under way; a listener may start one in another
};

// Tells the world's listeners, if any were ever added: call(observer) for each.
template <class Call>
void notifyObservers(engine::World& world, const Call& call) {
    if (StoreObservers* observers = world.services().find<StoreObservers>()) observers->notify(call);
}

template <class Call>
void StoreObservers::notify(const Call& call) {
    struct Reporting {
        StoreObservers& registry;
        explicit Reporting(StoreObservers& r) : registry(r) { registry.beginReport(); }
        ~Reporting() { registry.endReport(); }
    } reporting{*this};
    const size_t count = observers_.size();
    for (size_t i = 0; i < count; ++i)
        if (StoreObserver* observer = observers_[i]) call(*observer);
}

}  // namespace store
