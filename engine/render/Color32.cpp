/*
 * Converts colours channel by channel, to bytes through toByte and back to floats by multiplying
 * with 1/255.
 */
#include "engine/render/Color32.h"

namespace engine::render {

Color32 toColor32(const Color& color) { return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)}; }

Color toColor(Color32 color) {
    constexpr float scale = 1.0f / 255.0f;
    return {color.r * scale, color.g * scale, color.b * scale, color.a * scale};
}

}  // namespace engine::render
