/*
 * Composes the heatmap picture of a visit from two layers, the heat and the picture beneath it,
 * both at one size. visitHeatmap() settles that size first, then prefers the heat the cart already
 * shows and otherwise stamps it anew from the cart's samples. heatmapOver() does the stamping from
 * plain points, so it also works when no cart is at hand, and both paths end in layered().
 */
#include "session/visit/VisitHeatmap.h"

#include <algorithm>
#include <memory>

#include "codec/ImageCompose.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/paint/ImagePixels.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "heatmap/Heatmap.h"
#include "heatmap/HeatmapImage.h"
#include "platform/TextureImage.h"
#include "store/shoppingCart.h"

namespace session {

namespace {

// Null at whichever link is missing: the object, its renderer or the texture. Only the first
// material, index 0, is looked at.
std::shared_ptr<engine::render::Texture> mainTextureOf(const engine::Ref<engine::SceneObject>& object) {
    if (!object) return nullptr;
    auto* renderer = object->getComponent<engine::render::MeshRenderer>();
    return renderer ? renderer->drawnMaterial(0).mainTexture() : nullptr;
}

codec::Image white(engine::render::PixelSize size) {
    codec::Image image(size.width, size.height);
    std::fill(image.pixels.begin(), image.pixels.end(), uint8_t{255});
    return image;
}

codec::Image sized(codec::Image image, engine::render::PixelSize size) {
    // An image already at the size is handed back as it is, which spares a resampling.
    if (image.width == size.width && image.height == size.height) return image;
    return codec::scaledImage(image, size.width, size.height);
}

// The heat over the background scaled to size, or over white without one.
codec::Image layered(const engine::render::Texture* background, const codec::Image& heat,
                     engine::render::PixelSize size) {
    // The base is scaled, never the heat, so the heat passed in has to be at `size` already.
    codec::Image picture = background ? sized(platform::imageFromTexture(*background), size) : white(size);
    codec::drawOver(picture, heat);
    return picture;
}

}  // namespace

engine::render::PixelSize heatmapSize(engine::World& world, engine::render::PixelSize fallback) {
    const engine::render::Camera* camera = engine::render::Camera::main(world.scene());
    // A camera without pixels counts as no camera, since a zero width or height would give an
    // empty picture.
    if (!camera || camera->pixelWidth() <= 0 || camera->pixelHeight() <= 0) return fallback;
    return {camera->pixelWidth(), camera->pixelHeight()};
}

std::shared_ptr<engine::render::Texture> heatmapBackground(const store::shoppingCart& cart) {
    return mainTextureOf(cart.Plane);
}

codec::Image heatmapOver(std::span<const engine::Vec3> points, engine::render::PixelSize size, int radius,
                         const engine::render::Texture* background) {
    return layered(background, engine::render::imageFromPixels(heatmap::heatmapImage(points, size, radius)), size);
}

codec::Image visitHeatmap(engine::World& world, store::shoppingCart& cart, engine::render::PixelSize fallback) {
    const engine::render::PixelSize size = heatmapSize(world, fallback);
    // The projection plane is shared by the whole heatmap module, so the plane's texture is taken
    // as heat only when the module points at this very cart's plane. Otherwise that texture may be
    // something other than a heatmap.
    const bool shown = cart.HeatmapPlane && heatmap::Heatmap::projectionPlane.get() == cart.HeatmapPlane.get();
    const auto drawn = shown ? mainTextureOf(cart.HeatmapPlane) : nullptr;
    // The shared pointer is held to the end of the function because the helpers get only the raw
    // pointer.
    const auto under = heatmapBackground(cart);
    // Reached when the heatmap was not shown on the plane, and also when it was but the plane has
    // no texture.
    if (!drawn) return heatmapOver(cart.samples(), size, cart.pointRadius, under.get());
    return layered(under.get(), sized(platform::imageFromTexture(*drawn), size), size);
}

}  // namespace session
