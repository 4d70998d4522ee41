#pragma once
// The graphics device's own failure beside RenderError: more memory than it offers.

#include <cstddef>
#include <string>

#include "engine/paint/RenderError.h"

namespace engine::render {

// A buffer or texture larger than the device allows; the request is refused before it reaches the driver.
struct ExhaustedGraphicsMemory : RenderError {
    ExhaustedGraphicsMemory(const std::string& what, size_t requestedBytes, size_t limitBytes);
    size_t requestedBytes;
    size_t limitBytes;
};

}  // namespace engine::render
