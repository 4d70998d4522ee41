#pragma once
// Services that the layers above the engine keep in a world: one object of each type, made on first
// use and kept until the world ends, so it outlives every scene change. Components reach their
// layer's services through world().services(); the owner of the world sets them up beforehand.

#include <map>
#include <memory>
#include <typeindex>

namespace engine {

class Services {
public:
    template <class T>
    T& get() {  // the world's T, default-constructed on first use
        std::shared_ptr<void>& slot = services_[typeid(T)];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    template <class T>
    T* find() {  // the world's T, or null when nothing has asked for one yet
        const auto found = services_.find(typeid(T));
        return found == services_.end() ? nullptr : static_cast<T*>(found->second.get());
    }

private:
    std::map<std::type_index, std::shared_ptr<void>> services_;
};

}  // namespace engine
