#pragma once
// What the graphics device can hold, queried once when its context comes up.

#include <cstddef>
#include <string_view>

#include "engine/paint/PixelRect.h"

namespace engine::render {

struct DeviceLimits {
    int maxSamples = 1;               // multisample count of a render target
    int maxTextureSize = 0;           // width or height of a texture or render target, in pixels
    size_t maxStorageBlockBytes = 0;  // size of one compute storage buffer
    size_t graphicsMemoryBytes = 0;   // memory for one texture or render target
    bool computeShaders = true;       // compute kernels of 32 × 32 run; narrowing to false takes them away

    friend bool operator==(const DeviceLimits&, const DeviceLimits&) = default;
};

DeviceLimits narrowest(const DeviceLimits& a, const DeviceLimits& b);  // the smaller of each limit; compute if both

// Checks made before anything is allocated. RenderError for a side of 0 or above the texture size;
// ExhaustedGraphicsMemory for more bytes than the device holds (bytesPerPixel counts every attachment).
void checkImageSize(const DeviceLimits& limits, std::string_view what, PixelSize size, size_t bytesPerPixel);
// ExhaustedGraphicsMemory when count × stride overflows or exceeds the storage block size.
void checkStorageSize(const DeviceLimits& limits, std::string_view what, size_t count, size_t stride);

}  // namespace engine::render
