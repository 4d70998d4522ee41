/*
 * Collects quads, textures and text in call order until take() hands them over; rectangles keep
 * the units they came in.
 */
#include "engine/render/ImmediateQuads.h"

#include <utility>

namespace engine::render {

void ImmediateQuads::drawQuad(const GuiRect& rect, const Color& color, GuiUnits units) {
    queued_.push_back({rect, units, color, nullptr, {}, 0});
}

void ImmediateQuads::drawTexture(const GuiRect& rect, std::shared_ptr<Texture> texture, const Color& tint,
                                 GuiUnits units) {
    // With a null texture this queues the same item as drawQuad().
    queued_.push_back({rect, units, tint, std::move(texture), {}, 0});
}

void ImmediateQuads::drawText(const GuiRect& rect, std::string text, const Color& color, int pixelSize,
                              GuiUnits units) {
    if (text.empty()) return;  // an item without text would be a filled quad
    queued_.push_back({rect, units, color, nullptr, std::move(text), pixelSize});
}

void ImmediateQuads::drawFullView(const Color& color) { drawQuad({0, 0, 1, 1}, color, GuiUnits::Normalized); }

// Moves the queue out and leaves a fresh one, so each item is handed over once.
std::vector<ImmediateQuad> ImmediateQuads::take() { return std::exchange(queued_, {}); }

}  // namespace engine::render
