#pragma once
// Material resources (".material" files under the resources folder), loaded by name through
// engine::Resources. A file is one JSON object:
//   { "shader": "unlit_texture", "color": "#ffffffff", "blended": true, "overlay": false }
// "shader" is required; "color" ("#rrggbb[aa]" or [r, g, b, a]) sets "_Color"; "blended" and "overlay"
// override the shader's defaults.

#include <filesystem>
#include <memory>

namespace engine {
class Resources;
}

namespace engine::render {
class Material;
}

namespace platform {

// The material of a file; std::runtime_error "FILE: reason" when it cannot be read or is malformed.
std::shared_ptr<engine::render::Material> loadMaterialFile(const std::filesystem::path& file);
void registerMaterialLoader(engine::Resources& resources);  // ".material" files for Material; again is harmless

}  // namespace platform
