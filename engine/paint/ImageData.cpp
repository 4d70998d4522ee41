#include "engine/paint/ImageData.h"

#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include <tiny_gltf.h>

#include "codec/EchoText.h"
#include "codec/FileBytes.h"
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
    const std::string named = "image \"" + codec::echo(file.string()) + "\" ";
    try {
        const codec::Result<std::vector<uint8_t>> bytes = codec::readRegularFileBytes(file, codec::kMaxImageFileBytes);
        if (!bytes) throw RenderError(named + "cannot be read");
        // tinygltf's image reader is the stb decoder the model import uses as well.
        tinygltf::Image decoded;
        std::string error;
        if (!tinygltf::LoadImageData(&decoded, 0, &error, nullptr, 0, 0, bytes.value().data(),
                                     static_cast<int>(bytes.value().size()), nullptr))
            throw RenderError(named + "is not an image this build can decode");
        return imageFromTopDown(decoded.image.data(), {decoded.width, decoded.height}, decoded.component, decoded.bits);
    } catch (const std::bad_alloc&) {
        throw RenderError(named + "cannot be decoded: out of memory");
    }
}

}  // namespace engine::render
