#pragma once
// Compiling and linking GLSL; failures are RenderErrors naming the file and quoting the driver's log.

#include <epoxy/gl.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/render/GlHandle.h"

namespace engine::render {

GlShader compileShader(GLenum stage, std::string_view source, const std::string& file);  // one stage
GlProgram linkProgram(std::initializer_list<const GlShader*> shaders, const std::string& file);

}  // namespace engine::render
