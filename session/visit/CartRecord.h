#pragma once
// What the scene's cart has recorded, heard as it happens, so that a cart that goes with its scene
// (the back key leaves for the menu) does not take the visit's samples, nor the picture they lie on,
// with it. The record listens to the world's store observers from its making to its end and keeps
// to the one cart it was given; each report of that cart renews the summary, the stamp radius and
// the picture under the heatmap (the seconds a sample stands for are the cart's from the start), and each purchase and
// removal is kept with its time, counted in unscaled (frame-time) seconds from the record's making. A record that
// follows another (the visit entered a scene with a cart of its own) goes on from it: the earlier cart's samples and
// events come first, and the times count from the earlier record's making.

#include <memory>
#include <optional>
#include <vector>

#include "engine/MathTypes.h"
#include "engine/Ref.h"
#include "session/visit/VisitSummary.h"
#include "store/StoreObserver.h"

namespace engine {
class World;
}

namespace engine::render {
class Texture;
}

namespace store {
class shoppingCart;
}

namespace session {

class CartRecord final : public store::StoreObserver {
public:
    // Null `cart`: a scene without a cart. The record goes on from `earlier`'s samples, events and start.
    CartRecord(engine::World& world, store::shoppingCart* cart, const CartRecord* earlier = nullptr);
    CartRecord(const CartRecord&) = delete;
    CartRecord& operator=(const CartRecord&) = delete;
    ~CartRecord() override;

    store::shoppingCart* cart() const { return cart_.get(); }               // null once gone
    const std::optional<CartSummary>& summary() const { return summary_; }  // none without a cart
    const std::vector<engine::Vec3>& points() const { return points_; }
    int pointRadius() const { return pointRadius_; }
    double sampleSeconds() const { return sampleSeconds_; }           // what one sample stands for; 0: not known
    const std::vector<CartEvent>& events() const { return events_; }  // purchases and removals, in order
    const engine::render::Texture* background() const { return background_.get(); }  // null: white

    void itemBought(const store::shoppingCart& cart, const store::Purchase& purchase) override;
    void itemRemoved(const store::shoppingCart& cart, const store::Removal& removal) override;
    void checkoutChanged(const store::shoppingCart& cart, store::CheckoutStep step) override;
    void sampleLogged(const store::shoppingCart& cart, const engine::Vec3& point) override;

private:
    bool ours(const store::shoppingCart& cart) const { return &cart == cart_.get(); }
    void renew(const store::shoppingCart& cart);  // the summary and the heatmap's settings as they stand

    double elapsed() const;  // seconds since the record was made

    engine::World& world_;
    double start_ = 0.0;
    engine::Ref<store::shoppingCart> cart_;
    std::optional<CartSummary> summary_;
    std::vector<engine::Vec3> points_;
    int pointRadius_ = 1;  // without a cart there are no samples to stamp
    double sampleSeconds_ = 0.0;
    std::shared_ptr<engine::render::Texture> background_;
    std::vector<CartEvent> events_;
};

}  // namespace session
