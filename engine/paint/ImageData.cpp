#include "engine/paint/ImageData.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <tiny_gltf.h>

#include "engine/paint/RenderError.h"

namespace engine::render {

ImageData imageFromTopDown(const unsigned char* data, PixelSize size, int channels, int bits) {
    const auto w = static_cast<size_t>(size.width), h = static_cast<size_t>(size.height);
    const auto n = static_cast<size_t>(channels);
    const size_t bytesPerChannel = bits == 16 ? 2 : 1;
    // A 16-bit channel keeps its high byte, which comes second in little-endian memory.
    const size_t high = bytesPerChannel - 1;
    auto channel = [&](size_t texel, size_t c) { return data[(texel * n + c) * bytesPerChannel + high]; };
    ImageData image{size, std::vector<Color32>(w * h)};
    for (size_t y = 0; y < h; ++y)
        for (size_t x = 0; x < w; ++x) {
            const size_t from = (h - 1 - y) * w + x;
            const uint8_t alpha = n == 2 || n == 4 ? channel(from, n - 1) : uint8_t{255};
            image.pixels[y * w + x] = n <= 2 ? Color32{channel(from, 0), channel(from, 0), channel(from, 0), alpha}
                                             : Color32{channel(from, 0), channel(from, 1), channel(from, 2), alpha};
        }
    return image;
}

// Only a regular file: a named pipe or a device would block the frame, or never end.
ImageData loadImageFile(const std::filesystem::path& file) {
    std::error_code unreadable;
    std::ifstream in;
    if (std::filesystem::is_regular_file(file, unreadable)) in.open(file, std::ios::binary);
    if (!in.is_open()) throw RenderError("image \"" + file.string() + "\" cannot be read");
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // tinygltf's image reader is the stb decoder the model import uses as well.
    tinygltf::Image decoded;
    std::string error;
    if (!tinygltf::LoadImageData(&decoded, 0, &error, nullptr, 0, 0, bytes.data(), static_cast<int>(bytes.size()),
                                 nullptr))
        throw RenderError("image \"" + file.string() + "\" is not an image this build can decode");
    return imageFromTopDown(decoded.image.data(), {decoded.width, decoded.height}, decoded.component, decoded.bits);
}

}  // namespace engine::render
