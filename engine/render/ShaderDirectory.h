#pragma once
// Where shaders are loaded by name from: the shaders folder beside the scenes.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace engine::render {

inline const std::filesystem::path kDefaultShaderDirectory = "scenes/shaders";
inline constexpr uint64_t kMaxShaderFileBytes = uint64_t{1} << 20;

std::filesystem::path shaderDirectory(World& world);  // "shaders" in the world's scenes folder

// The text of a shader file, a regular file of at most kMaxShaderFileBytes; RenderError naming the file
// and why when it cannot be read.
std::string readShaderFile(const std::filesystem::path& file);

}  // namespace engine::render
