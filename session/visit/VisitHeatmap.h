#pragma once
// The picture of a visit's heatmap for the results: the heatmap over the cart's floor plan or shelf
// picture, at the heatmap's size.
//
// The heatmap is the image the cart's Finish showed on its HeatmapPlane, when it showed one (the
// plane is then the heatmap module's projection plane); else it is made from the cart's samples with
// the cart's pointRadius, as Finish makes it, at the main camera's pixel size. The picture under it
// is the main texture of the cart's Plane object, scaled to the heatmap's size; without one the
// heatmap lies on white. Blending is "over" by the heatmap's alpha, and the result is opaque.

#include <memory>
#include <span>

#include "codec/Image.h"
#include "engine/MathTypes.h"
#include "engine/paint/PixelRect.h"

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

// The picture the cart's heatmap lies on: the main texture of its Plane object, or null.
std::shared_ptr<engine::render::Texture> heatmapBackground(const store::shoppingCart& cart);
// The heatmap of points stamped with radius over `background` (white when null): the picture of
// samples whose cart has gone.
codec::Image heatmapOver(std::span<const engine::Vec3> points, engine::render::PixelSize size, int radius,
                         const engine::render::Texture* background);
// The cart's heatmap over its picture, as above; without a main camera at `fallback` size.
codec::Image visitHeatmap(engine::World& world, store::shoppingCart& cart, engine::render::PixelSize fallback);
// The main camera's pixel size, or `fallback` without a main camera or pixels.
engine::render::PixelSize heatmapSize(engine::World& world, engine::render::PixelSize fallback);

}  // namespace session
