/*
 * Guards allocations by comparing a requested size with the limits in a DeviceLimits value and
 * throwing before the caller allocates. Image checks test the sides first, because the byte count
 * relies on them being in range; storage checks rule out overflow before multiplying. Requests
 * exactly at a limit pass.
 */
#include "engine/render/DeviceLimits.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/paint/RenderError.h"
#include "engine/render/ExhaustedGraphicsMemory.h"

namespace engine::render {

DeviceLimits narrowest(const DeviceLimits& a, const DeviceLimits& b) {
    // The values follow the order in which DeviceLimits declares its fields, so reordering that
    // struct means reordering this list.
    return {std::min(a.maxSamples, b.maxSamples), std::min(a.maxTextureSize, b.maxTextureSize),
            std::min(a.maxStorageBlockBytes, b.maxStorageBlockBytes),
            std::min(a.graphicsMemoryBytes, b.graphicsMemoryBytes), a.computeShaders && b.computeShaders};
}

void checkImageSize(const DeviceLimits& limits, std::string_view what, PixelSize size, size_t bytesPerPixel) {
    if (size.width < 1 || size.height < 1 || size.width > limits.maxTextureSize || size.height > limits.maxTextureSize)
        throw RenderError(fmt::format("{} of {} by {} pixels: each side must be 1 to {}", what, size.width, size.height,
                                      limits.maxTextureSize));
    // Both sides are at most maxTextureSize (an int), so the product fits in 64 bits.
    const size_t bytes = size_t(size.width) * size_t(size.height) * bytesPerPixel;
    if (bytes > limits.graphicsMemoryBytes)
        throw ExhaustedGraphicsMemory(fmt::format("{} of {} by {} pixels", what, size.width, size.height), bytes,
                                      limits.graphicsMemoryBytes);
}

void checkStorageSize(const DeviceLimits& limits, std::string_view what, size_t count, size_t stride) {
    const std::string described = fmt::format("{} of {} elements of {} bytes", what, count, stride);
    // Dividing avoids the multiplication that could wrap. With a 64-bit size_t, 2^61 elements of
    // 16 bytes would wrap to 0 and pass the next check. A stride of 0 skips the division.
    if (stride != 0 && count > std::numeric_limits<size_t>::max() / stride)
        throw ExhaustedGraphicsMemory(described + " (the size overflows)", std::numeric_limits<size_t>::max(),
                                      limits.maxStorageBlockBytes);
    if (count * stride > limits.maxStorageBlockBytes)
        throw ExhaustedGraphicsMemory(described, count * stride, limits.maxStorageBlockBytes);
}

}  // namespace engine::render
