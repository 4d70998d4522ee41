#pragma once
// A CartScene with the store's types registered and helpers to put gaze buttons into it: each
// button on its own object with a mesh renderer, wired to the cart unless a test says otherwise.

#include <string>

#include "engine/Input.h"
#include "engine/render/MeshRenderer.h"
#include "store/StoreTypes.h"
#include "tests/store/CartScene.h"

namespace store::test {

inline constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

struct GazeButtonScene : CartScene {
    GazeButtonScene() { registerStoreTypes(world.types()); }

    template <class T>
    T& button(const std::string& name, bool wired = true, bool withRenderer = true) {
        engine::SceneObject& o = world.scene().createObject(name);
        if (withRenderer) o.addComponent<engine::render::MeshRenderer>();
        T& b = o.addComponent<T>();
        if (wired) b.Cart = cart;
        return b;
    }

    // Holds the Fire button (or none) for the given number of frames.
    void hold(const char* fire, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::InputState& next = world.input().next();
            next.setButton("Fire1", fire == std::string("Fire1"));
            next.setButton("Fire2", fire == std::string("Fire2"));
            step();
        }
    }
    void release() { hold(""); }

    // Buys `items` and, when asked, opens the panel and waits out its lock.
    void prepare(int items, bool panelOpen) {
        fill(items);
        if (!panelOpen) return;
        cart->ShowInfo();
        stepSeconds(1.25);
    }
};

inline engine::Color highlightOf(const engine::Component& c) {
    return c.getComponent<engine::render::MeshRenderer>()->material().color();
}

}  // namespace store::test
