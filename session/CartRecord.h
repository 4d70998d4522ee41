#pragma once
// What the scene's cart has recorded, kept after every frame, so that a cart that goes with its
// scene (the back key leaves for the menu) does not take the visit's samples, nor the picture they
// lie on, with it.

#include <memory>
#include <optional>
#include <vector>

#include "engine/MathTypes.h"
#include "engine/Ref.h"
#include "session/VisitSummary.h"

namespace engine::render {
class Texture;
}

namespace store {
class shoppingCart;
}

namespace session {

class CartRecord {
public:
    explicit CartRecord(store::shoppingCart* cart);  // null: a scene without a cart

    void update();                                                   // after each frame
    store::shoppingCart* cart() const { return cart_.get(); }        // null once gone
    const std::optional<CartSummary>& summary() const { return summary_; }  // none without a cart
    const std::vector<engine::Vec3>& points() const { return points_; }
    int pointRadius() const { return pointRadius_; }
    const engine::render::Texture* background() const { return background_.get(); }  // null: white

private:
    engine::Ref<store::shoppingCart> cart_;
    std::optional<CartSummary> summary_;
    std::vector<engine::Vec3> points_;
    int pointRadius_ = 1;  // without a cart there are no samples to stamp
    std::shared_ptr<engine::render::Texture> background_;
};

}  // namespace session
