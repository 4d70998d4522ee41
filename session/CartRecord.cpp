#include "session/CartRecord.h"

#include "engine/render/Texture.h"
#include "session/VisitHeatmap.h"
#include "store/shoppingCart.h"

namespace session {

CartRecord::CartRecord(store::shoppingCart* cart) : cart_(cart) {}

void CartRecord::update() {
    const store::shoppingCart* cart = cart_.get();
    if (!cart) return;
    // Samples are only ever appended, so keeping them costs the new ones alone.
    const std::vector<engine::Vec3>& samples = cart->samples();
    if (samples.size() < points_.size()) points_.clear();
    points_.insert(points_.end(), samples.begin() + static_cast<std::ptrdiff_t>(points_.size()), samples.end());
    summary_ = summarizeCart(*cart);
    pointRadius_ = cart->pointRadius;
    background_ = heatmapBackground(*cart);
}

}  // namespace session
