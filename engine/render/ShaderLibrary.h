#pragma once
// The scene's shader programs by name, compiled on first use. A shader that fails to load is
// reported on the log once and its draws are skipped from then on.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/MaterialUniforms.h"
#include "engine/render/ShaderProgram.h"

namespace engine {
class Log;
}

namespace engine::render {

struct LoadedShader {
    ShaderProgram program;
    MaterialUniforms uniforms;  // the program's material properties
};

class ShaderLibrary {
public:
    ShaderLibrary(std::filesystem::path directory, Log& log) : directory_(std::move(directory)), log_(log) {}

    LoadedShader* get(std::string_view name);  // null when it did not load

private:
    std::filesystem::path directory_;
    Log& log_;
    std::map<std::string, std::unique_ptr<LoadedShader>, std::less<>> shaders_;  // null: failed
};

}  // namespace engine::render
