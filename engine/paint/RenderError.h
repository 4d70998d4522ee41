#pragma once
// Failures of the render layer, as exceptions callers can tell apart.

#include <stdexcept>

namespace engine::render {

// Anything the render layer could not do: no context, a shader that does not compile, a bad size, a font
// file FreeType cannot read.
struct RenderError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace engine::render
