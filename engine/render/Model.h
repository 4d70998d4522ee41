#pragma once
// A model imported from a glTF 2.0 file (.gltf with its buffers, or .glb): one part per triangle
// primitive of each mesh of the default scene's nodes, with the node's world transform, and the
// base colour factor and texture of its material.
//
// glTF is right-handed with its front facing +z; the import mirrors z into the engine's left-handed
// frame, so a model's front faces -z, towards a camera that looks along +z at it. Texture v is
// flipped to the engine's bottom-left origin.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/MathTypes.h"
#include "engine/paint/ImageData.h"
#include "engine/render/Mesh.h"

namespace engine::render {

struct ModelPart {
    std::shared_ptr<const Mesh> mesh;
    Mat4 transform{1.0f};                             // the part in the model's space
    Color baseColor = Color::white();                 // the material's base colour factor
    std::shared_ptr<const ImageData> baseColorImage;  // null when the material has no texture
};

struct Model {
    std::vector<ModelPart> parts;
    Bounds bounds() const;  // the box around every part, in the model's space
};

// RenderError with one line naming the file when it is missing, unreadable or not valid glTF.
inline constexpr uint64_t kMaxModelFileBytes = uint64_t{1} << 30;  // a .glb with its buffers and pictures

Model loadModel(const std::filesystem::path& file);

}  // namespace engine::render
