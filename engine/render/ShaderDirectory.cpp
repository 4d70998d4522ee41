#include "engine/render/ShaderDirectory.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/paint/RenderError.h"
#include "util/FileBytes.h"

namespace engine::render {

std::filesystem::path shaderDirectory(World& world) { return world.scenes().scenesDirectory() / "shaders"; }

// Only a regular file: a named pipe or a device would block the frame, or never end.
std::string readShaderFile(const std::filesystem::path& file) {
    const util::FileBytes read = util::readFileBytes(file, kMaxShaderFileBytes);
    if (!read.failure.empty())
        throw RenderError(fmt::format("shader file {} cannot be read: {}", file.string(), read.failure));
    return {read.bytes.begin(), read.bytes.end()};
}

}  // namespace engine::render
