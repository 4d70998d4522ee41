#include "engine/render/ShaderDirectory.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/paint/RenderError.h"

namespace engine::render {

std::filesystem::path shaderDirectory(World& world) { return world.scenes().scenesDirectory() / "shaders"; }

// Only a regular file: a named pipe or a device would block the frame, or never end.
std::string readShaderFile(const std::filesystem::path& file) {
    std::error_code error;
    std::ifstream in;
    if (std::filesystem::is_regular_file(file, error)) in.open(file, std::ios::binary);
    if (!in.is_open()) throw RenderError(fmt::format("shader file {} cannot be read", file.string()));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace engine::render
