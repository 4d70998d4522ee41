/*
 * Builds the picture of a visit's heatmap: a background, either a texture or plain white, with the
 * heat blended over it. visitHeatmap serves a cart that still exists and prefers the heatmap
 * already on its plane; heatmapOver works from points and a background kept from a cart that may
 * be gone. Both bring the background and the heat to one pixel size before drawOver, which needs
 * them equal.
 */
#include "app/VisitHeatmap.h"

#include <algorithm>
#include <memory>

#include "app/HeatmapPicture.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "heatmap/Heatmap.h"
#include "heatmap/HeatmapImage.h"
#include "platform/TextureImage.h"
#include "store/shoppingCart.h"

namespace app {

namespace {

// Null when the object is unset, has no mesh renderer, or its first material has no main texture.
// Callers take null as "no picture".
std::shared_ptr<engine::render::Texture> mainTextureOf(const engine::Ref<engine::SceneObject>& object) {
    if (!object) return nullptr;
    auto* renderer = object->getComponent<engine::render::MeshRenderer>();
    return renderer ? renderer->drawnMaterial(0).mainTexture() : nullptr;
}

// Filling every byte with 255 makes the alpha opaque as well, and the channel order does not
// matter.
platform::Image white(engine::render::PixelSize size) {
    platform::Image image(size.width, size.height);
    std::fill(image.pixels.begin(), image.pixels.end(), uint8_t{255});
    return image;
}

// An image that already fits is returned as it is, so it is not resampled.
platform::Image sized(platform::Image image, engine::render::PixelSize size) {
    if (image.width == size.width && image.height == size.height) return image;
    return scaledImage(image, size.width, size.height);
}

}  // namespace

// The fallback replaces both dimensions together: a camera of 0x600 gives the fallback's width and
// height, not a mix.
engine::render::PixelSize heatmapSize(engine::World& world, engine::render::PixelSize fallback) {
    const engine::render::Camera* camera = engine::render::Camera::main(world.scene());
    if (!camera || camera->pixelWidth() <= 0 || camera->pixelHeight() <= 0) return fallback;
    return {camera->pixelWidth(), camera->pixelHeight()};
}

std::shared_ptr<engine::render::Texture> heatmapBackground(const store::shoppingCart& cart) { return mainTextureOf(cart.Plane); }

platform::Image heatmapOver(std::span<const engine::Vec3> points, engine::render::PixelSize size, int radius,
                            const engine::render::Texture* background) {
    platform::Image picture = background ? sized(platform::imageFromTexture(*background), size) : white(size);
    drawOver(picture, imageOfPixels(heatmap::heatmapImage(points, size, radius)));
    return picture;
}

platform::Image visitHeatmap(engine::World& world, store::shoppingCart& cart, engine::render::PixelSize fallback) {
    const engine::render::PixelSize size = heatmapSize(world, fallback);
    // The plane shows this cart's heatmap only if it is the one the heatmap was last projected on.
    // The first test matters because two unset planes would compare equal.
    const bool shown = cart.HeatmapPlane && heatmap::Heatmap::projectionPlane.get() == cart.HeatmapPlane.get();
    const auto drawn = shown ? mainTextureOf(cart.HeatmapPlane) : nullptr;
    // With no drawn texture to reuse, the heat is computed from the cart's samples, directly at
    // the target size.
    const platform::Image heat = drawn ? sized(platform::imageFromTexture(*drawn), size)
                                       : imageOfPixels(heatmap::heatmapImage(cart.samples(), size, cart.pointRadius));
    const auto under = heatmapBackground(cart);
    platform::Image picture = under ? sized(platform::imageFromTexture(*under), size) : white(size);
    drawOver(picture, heat);
    return picture;
}

}  // namespace app
