/*
 * Decodes an image file into 8-bit RGBA pixels stored bottom row first, and builds textures from
 * such images. File bytes are read whole, decoded by tinygltf, then converted by imageFromTopDown,
 * which flips the rows and fills in absent channels. Files that can't be opened or decoded raise
 * RenderError.
 */
#include "engine/render/ImageData.h"

#include <fstream>
#include <iterator>

#include <tiny_gltf.h>

#include "engine/render/RenderError.h"
#include "engine/render/Texture.h"

namespace engine::render {

// The data must be tightly packed, holding width × height × channels samples of one byte, or of
// two when bits is 16.
ImageData imageFromTopDown(const unsigned char* data, PixelSize size, int channels, int bits) {
    ImageData image{size, std::vector<Color32>(static_cast<size_t>(size.width) * static_cast<size_t>(size.height))};
    const size_t bytesPerChannel = bits == 16 ? 2 : 1;
    // A 16-bit channel keeps its high byte, which comes second in little-endian memory.
    const size_t high = bytesPerChannel - 1;
    auto channel = [&](size_t texel, int c) {
        // For 16-bit RGB, channel 2 of texel 1 is byte (1 × 3 + 2) × 2 + 1 = 11.
        return data[(texel * static_cast<size_t>(channels) + static_cast<size_t>(c)) * bytesPerChannel + high];
    };
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            // Rows are mirrored: in an image 4 high, output row 0 reads source row 3.
            const size_t from =
                static_cast<size_t>(size.height - 1 - y) * static_cast<size_t>(size.width) + static_cast<size_t>(x);
            Color32& to =
                image.pixels[static_cast<size_t>(y) * static_cast<size_t>(size.width) + static_cast<size_t>(x)];
            // One or two channels mean grey, repeated into red, green and blue, with the second as
            // alpha. Without an alpha channel the pixel is opaque.
            if (channels <= 2) {
                to = {channel(from, 0), channel(from, 0), channel(from, 0),
                      channels == 2 ? channel(from, 1) : uint8_t{255}};
            } else {
                to = {channel(from, 0), channel(from, 1), channel(from, 2),
                      channels == 4 ? channel(from, 3) : uint8_t{255}};
            }
        }
    return image;
}

ImageData loadImageFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw RenderError("image \"" + file.string() + "\" cannot be read");
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // tinygltf's image reader is the stb decoder the model import uses as well.
    tinygltf::Image decoded;
    std::string error;
    // The two zeros after the null warning pointer demand no particular width or height.
    if (!tinygltf::LoadImageData(&decoded, 0, &error, nullptr, 0, 0, bytes.data(), static_cast<int>(bytes.size()),
                                 nullptr))
        throw RenderError("image \"" + file.string() + "\" is not an image this build can decode");
    return imageFromTopDown(decoded.image.data(), {decoded.width, decoded.height}, decoded.component, decoded.bits);
}

std::shared_ptr<Texture> makeTexture(const ImageData& image) {
    auto texture = std::make_shared<Texture>(image.size.width, image.size.height);
    texture->setPixels(image.pixels);
    texture->apply();
    return texture;
}

}  // namespace engine::render
