#pragma once
// Decoded RGBA8 pixels on the CPU, bottom row first like Texture's, for images read from files
// (PNG, JPEG, BMP, TGA...) before any graphics context is needed.

#include <filesystem>
#include <vector>

#include "engine/paint/Color32.h"
#include "engine/paint/PixelRect.h"

namespace engine::render {

struct ImageData {
    PixelSize size;
    std::vector<Color32> pixels;  // width × height, bottom row first
};

// Pixels given top row first with 1 to 4 channels of 8 or 16 bits, turned into ImageData.
ImageData imageFromTopDown(const unsigned char* data, PixelSize size, int channels, int bits);
ImageData loadImageFile(const std::filesystem::path& file);  // RenderError naming the file

}  // namespace engine::render
