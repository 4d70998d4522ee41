#include "engine/Color.h"

#include <cmath>

namespace engine {

uint8_t toByte(float channel) {
    if (!(channel > 0.0f)) return 0;  // also catches NaN
    if (channel >= 1.0f) return 255;
    return static_cast<uint8_t>(std::lround(channel * 255.0f));
}

}  // namespace engine
