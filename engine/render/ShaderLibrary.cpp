/*
 * Looks a shader up by name, compiling it on the first request and keeping the outcome for later
 * ones.
 */
#include "engine/render/ShaderLibrary.h"

#include "engine/Log.h"
#include "engine/paint/RenderError.h"

namespace engine::render {

LoadedShader* ShaderLibrary::get(std::string_view name) {
    if (auto it = shaders_.find(name); it != shaders_.end()) return it->second.get();
    std::unique_ptr<LoadedShader> loaded;
    try {
        ShaderProgram program(name, directory_);
        MaterialUniforms uniforms(program.glName());
        loaded = std::make_unique<LoadedShader>(LoadedShader{std::move(program), std::move(uniforms)});
    } catch (const RenderError& e) {
        log_.error(e.what());
    }
    // A failure is stored as a null entry, so the next request finds it and neither compiles nor
    // logs again.
    return shaders_.emplace(std::string(name), std::move(loaded)).first->second.get();
}

}  // namespace engine::render
