#pragma once
// Failures of the graphics device, as exceptions callers can tell apart.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace engine::render {

// Anything the graphics layer could not do: no context, a shader that does not compile, a bad size.
struct RenderError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A buffer or texture larger than the device allows; the request is refused before it reaches the driver.
struct ExhaustedGraphicsMemory : RenderError {
    ExhaustedGraphicsMemory(const std::string& what, size_t requestedBytes, size_t limitBytes);
    size_t requestedBytes;
    size_t limitBytes;
};

}  // namespace engine::render
