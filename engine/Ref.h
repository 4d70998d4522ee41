#pragma once
// Weak references between scene objects and components.
//
// Every SceneObject and Component owns a Lifetime; a Ref<T> watches it and tests false once the
// target is destroyed. "Absent" and "destroyed" look the same to the caller.

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    std::weak_ptr<const void> watch() const { return token_; }  // a handle that expires with end()
    bool alive() const { return token_ != nullptr; }            // false once end() has run
    void end() { token_.reset(); }                              // every Ref to the owner tests false

private:
    std::shared_ptr<const void> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target_) watch_ = target_->lifetime().watch();
    }
    Ref(T& target) : Ref(&target) {}
    // clang-format off
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : target_(other.get()) {
        if (target_) watch_ = target_->lifetime().watch();
    }
    // clang-format on

    T* get() const { return alive() ? target_ : nullptr; }  // the target, or null when gone
    explicit operator bool() const { return alive(); }
    T* operator->() const {
        assert(alive() && "engine::Ref::operator->(): the target is absent or destroyed");
        return target_;
    }
    T& operator*() const { return *operator->(); }
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

private:
    bool alive() const { return target_ && !watch_.expired(); }

    T* target_ = nullptr;
    std::weak_ptr<const void> watch_;
};

}  // namespace engine
