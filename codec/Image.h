#pragma once
// A picture in memory as the image codec reads and writes it: 8-bit BGRA, top row first, rows
// `stride` bytes apart (at least width * 4).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace codec {

struct Image {
    int width = 0;
    int height = 0;
    size_t stride = 0;            // bytes from one row to the next
    std::vector<uint8_t> pixels;  // B, G, R, A per pixel

    Image() = default;
    Image(int width, int height);  // opaque black, tightly packed

    uint8_t* row(int y) { return pixels.data() + static_cast<size_t>(y) * stride; }  // y = 0 is the top
    const uint8_t* row(int y) const { return pixels.data() + static_cast<size_t>(y) * stride; }
    bool empty() const { return width <= 0 || height <= 0; }
    std::optional<std::string> layoutProblem() const;  // why it cannot be encoded (empty, short stride or pixels)
};

}  // namespace codec
