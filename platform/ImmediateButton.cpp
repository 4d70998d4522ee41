/*
 * Draws a button and decides in the same call whether it was clicked, keeping nothing between
 * calls but the number of the last frame that reported a click. Drawing and hit test share one
 * rectangle, but the mouse counts y from the bottom, so show() passes the screen height on for the
 * flip.
 */
#include "platform/ImmediateButton.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Renderer.h"

namespace platform {

namespace {

constexpr engine::Color kIdle{0.15f, 0.15f, 0.15f, 0.8f};
constexpr engine::Color kHovered{0.35f, 0.35f, 0.35f, 0.9f};
constexpr engine::Color kLabel{0.95f, 0.95f, 0.95f, 1.0f};
constexpr int kLeft = 0;

// Half the button's height leaves room above and below the line.
int labelSize(const engine::render::GuiRect& rect) { return std::max(1, static_cast<int>(rect.height * 0.5f)); }

}  // namespace

bool ImmediateButton::show(engine::World& world, const engine::render::GuiRect& rect, const std::string& label) {
    const engine::Input& input = world.input();
    const bool over = contains(rect, input.mousePosition(), static_cast<float>(screenSize(world).height));
    // Without a renderer nothing is drawn, but the click is still tested.
    if (auto* renderer = engine::render::Renderer::of(world)) {
        renderer->immediate().drawQuad(rect, over ? kHovered : kIdle);
        renderer->immediate().drawText(rect, label, kLabel, labelSize(rect));
    }
    const uint64_t frame = world.time().frameCount();
    // A later pass of the same frame sees the same release; the stored frame number keeps it from
    // counting twice.
    if (!over || !input.mouseButtonUp(kLeft) || clickedFrame_ == frame) return false;
    clickedFrame_ = frame;
    return true;
}

bool ImmediateButton::contains(const engine::render::GuiRect& rect, engine::Vec2 mouse, float screenHeight) {
    // With a screen height of 600, y 100 and height 50, bottom is 450 and the button spans 450 to
    // 500 in mouse coordinates, edges included.
    const float bottom = screenHeight - (rect.y + rect.height);
    return mouse.x >= rect.x && mouse.x <= rect.x + rect.width && mouse.y >= bottom && mouse.y <= bottom + rect.height;
}

engine::render::PixelSize ImmediateButton::screenSize(const engine::World& world) {
    if (engine::render::GraphicsContext::hasCurrent()) return engine::render::GraphicsContext::current().drawableSize();
    if (const auto* camera = engine::render::Camera::main(world.scene())) return camera->surfaceSize();
    return {};
}

}  // namespace platform
