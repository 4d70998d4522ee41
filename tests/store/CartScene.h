#pragma once
// A store scene built in code around one shoppingCart: the player, a 1920 x 1080 main camera, the
// cart with its placement marker, a loading volume of three slots by six rows by two layers, six
// display slots, the page buttons, the checkout button and two totals labels. The cart starts in
// the constructor's frame; every later frame is 0.25 s unless a test steps its own.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Scene.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "platform/CharacterController.h"
#include "store/shoppingCart.h"
#include "tests/ExpectNear.h"

namespace store::test {

inline constexpr double kFrame = 0.25;
inline constexpr float kStep = 0.1563f;

class CartScene;

struct CartOptions {
    bool storeMode = false;
    bool withItem3 = true;
    engine::WorldOptions world{.consoleLog = false};
    std::function<void(CartScene&)> beforeStart = nullptr;  // adds to the scene before the cart starts
};

class CartScene {
public:
    explicit CartScene(const CartOptions& options = {}) : world(options.world) {
        engine::Scene& s = world.scene();
        player = &s.createObject("Player");
        player->setTag("Player");
        player->addComponent<platform::CharacterController>();
        engine::SceneObject& camera = s.createObject("Camera");
        camera.setTag("MainCamera");
        camera.addComponent<engine::render::Camera>().setDisplaySize({1920, 1080});
        cartObject = &s.createObject("Cart");
        auto& sound = cartObject->addComponent<engine::audio::AudioSource>();
        sound.clip = engine::audio::AudioClip::silence(0.1);
        sound.playOnAwake = false;
        cart = &cartObject->addComponent<shoppingCart>();
        cart->isLineal = !options.storeMode;
        cart->dest = &s.createObject("dest", cartObject);
        engine::SceneObject& volume = s.createObject("capacity", cartObject);
        // Three slots along -x, six rows along -z, two layers up, with room for float noise.
        auto& box = volume.addComponent<engine::BoxCollider>();
        box.center = {-0.155f, 0.2f, -0.39f};
        box.size = {0.47f, 0.6f, 0.94f};
        cart->capacity = &volume;
        engine::Ref<engine::SceneObject>* slots[] = {&cart->Item1, &cart->Item2, &cart->Item3,
                                                     &cart->Item4, &cart->Item5, &cart->Item6};
        for (int n = 1; n <= 6; ++n) {
            if (n == 3 && !options.withItem3) continue;
            engine::SceneObject& slot = s.createObject("Item" + std::to_string(n));
            slot.transform().setPosition({static_cast<float>(n), 2.0f, 0.0f});
            *slots[n - 1] = &slot;
        }
        cart->antPag = &inactive("antPag");
        cart->sigPag = &inactive("sigPag");
        cart->CartOK = &s.createObject("CartOK");
        cart->TextNArt = &s.createObject("TextNArt").addComponent<engine::TextLabel>();
        cart->TextPrecio = &s.createObject("TextPrecio").addComponent<engine::TextLabel>();
        shelf = &s.createObject("Shelf");
        shelf->transform().setPosition({5.0f, 1.0f, 5.0f});
        if (options.beforeStart) options.beforeStart(*this);
        world.step(kFrame);
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.step(kFrame);
    }
    void stepSeconds(double seconds) { step(static_cast<int>(std::lround(seconds / kFrame))); }

    // A clone of a product, as a buy button makes it, standing at the shelf.
    engine::SceneObject& product() {
        engine::SceneObject& clone = world.scene().createObject("Product(Clone)");
        clone.transform().setPosition(shelf->transform().position());
        return clone;
    }
    engine::SceneObject& buy(float price = 1.0f) {
        engine::SceneObject& clone = product();
        cart->Buy(&clone, price, &shelf->transform());
        return clone;
    }
    // Buys `count` items, each landing before the next purchase.
    void fill(int count, float price = 1.0f) {
        for (int i = 0; i < count; ++i) {
            buy(price);
            stepSeconds(1.0);
        }
    }

    engine::Vec3 positionOf(int item) const {
        return cart->items().at(static_cast<size_t>(item))->transform().position();
    }
    engine::Vec3 dest() const { return cart->dest->transform().position(); }
    std::vector<bool> slotsShown() {
        std::vector<bool> shown;
        for (const auto* slot : {&cart->Item1, &cart->Item2, &cart->Item3, &cart->Item4, &cart->Item5, &cart->Item6})
            shown.push_back(*slot && (*slot)->activeSelf());
        return shown;
    }

    engine::World world;
    engine::SceneObject* player = nullptr;
    engine::SceneObject* cartObject = nullptr;
    engine::SceneObject* shelf = nullptr;
    shoppingCart* cart = nullptr;

private:
    engine::SceneObject& inactive(std::string name) {
        engine::SceneObject& object = world.scene().createObject(std::move(name));
        object.setActive(false);
        return object;
    }
};

// The display position of slot n (1 to 6) in CartScene.
inline engine::Vec3 displayPosition(int n) { return {static_cast<float>(n) + 0.08f, 2.08f, 0.0f}; }

}  // namespace store::test
