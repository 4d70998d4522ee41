/*
 * Keeps a copy of what one cart reports, so the data outlives the cart. The constructor first
 * takes over an earlier record's samples and events, then the samples the cart already holds, and
 * only then starts to listen. Each observer call drops reports of other carts, stores its own item
 * and ends in renew(), which rebuilds the summary from the cart.
 */
#include "session/visit/CartRecord.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Texture.h"
#include "navigation/linealRaycast.h"
#include "session/visit/VisitHeatmap.h"
#include "store/StoreObservers.h"
#include "store/shoppingCart.h"

namespace session {

namespace {

// The cart's sampling interval in store mode; in shelf mode its shelf gaze sampler's, 0 without one.
double sampleSecondsOf(engine::World& world, const store::shoppingCart& cart) {
    // Seconds per sample come from the cart itself unless isLineal is set; then the sampler that
    // points to this very cart has them.
    if (!cart.isLineal) return cart.timeLapse;
    for (const navigation::linealRaycast* sampler : world.scene().findComponents<navigation::linealRaycast>())
        if (sampler->Cart.get() == &cart) return sampler->timeLapse;
    return 0.0;
}

}  // namespace

CartRecord::CartRecord(engine::World& world, store::shoppingCart* cart, const CartRecord* earlier)
    : world_(world), start_(earlier ? earlier->start_ : world.time().unscaledTime()), cart_(cart) {
    if (earlier) {
        points_ = earlier->points_;
        events_ = earlier->events_;
    }
    if (!cart) return;
    points_.insert(points_.end(), cart->samples().begin(), cart->samples().end());
    sampleSeconds_ = sampleSecondsOf(world, *cart);
    renew(*cart);
    store::StoreObservers::of(world_).add(*this);
}

CartRecord::~CartRecord() { store::StoreObservers::of(world_).remove(*this); }

void CartRecord::itemBought(const store::shoppingCart& cart, const store::Purchase& purchase) {
    if (!ours(cart)) return;
    events_.push_back({elapsed(), true, itemName(purchase.item.name()), purchase.priceCents, purchase.index});
    renew(cart);
}

void CartRecord::itemRemoved(const store::shoppingCart& cart, const store::Removal& removal) {
    if (!ours(cart)) return;
    events_.push_back({elapsed(), false, itemName(removal.name), removal.priceCents, removal.index});
    renew(cart);
}

void CartRecord::checkoutChanged(const store::shoppingCart& cart, store::CheckoutStep) {
    if (ours(cart)) renew(cart);
}

void CartRecord::sampleLogged(const store::shoppingCart& cart, const engine::Vec3& point) {
    if (!ours(cart)) return;
    // Stored before renew(), which takes the sample count from points_.
    points_.push_back(point);
    renew(cart);
}

double CartRecord::elapsed() const { return world_.time().unscaledTime() - start_; }

void CartRecord::renew(const store::shoppingCart& cart) {
    summary_ = summarizeCart(cart);
    // The count covers earlier carts too: 40 samples taken over and 5 of this cart make 45.
    summary_->samples = points_.size();
    pointRadius_ = cart.pointRadius;
    background_ = heatmapBackground(cart);
}

}  // namespace session
