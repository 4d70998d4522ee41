#pragma once
// Models and textures shared by every renderer that names the same file. The cache holds them only
// while something uses them, so nothing outlives the scene that needs it.

#include <filesystem>
#include <memory>

namespace engine::render {

struct ImageData;
struct Model;
class Texture;

std::shared_ptr<const Model> sharedModel(const std::filesystem::path& file);            // RenderError as loadModel
std::shared_ptr<Texture> sharedTexture(const std::filesystem::path& file);              // RenderError naming the file
std::shared_ptr<Texture> sharedTexture(const std::shared_ptr<const ImageData>& image);  // needs a current context

}  // namespace engine::render
