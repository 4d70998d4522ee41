#include "engine/render/ShaderDirectory.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/render/RenderError.h"

namespace engine::render {

std::filesystem::path shaderDirectory(World& world) { return world.scenes().scenesDirectory() / "shaders"; }

std::string readShaderFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw RenderError(fmt::format("shader file {} cannot be read", file.string()));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace engine::render
