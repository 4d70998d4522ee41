/*
 * Copies pictures between the two layouts by reversing the order of the rows and swapping red with
 * blue; alpha passes through unchanged.
 */
#include "engine/paint/ImagePixels.h"

#include <cassert>

namespace engine::render {

// `pixels` must hold width × height texels, as its length is not tested here.
codec::Image imageFromPixels(std::span<const Color32> pixels, int width, int height) {
    codec::Image image(width, height);
    for (int y = 0; y < image.height; ++y) {
        // Row 0 of the image is the last source row: with 3 rows, y = 0 reads row 2 and y = 2
        // reads row 0.
        const Color32* source = pixels.data() + static_cast<size_t>(image.height - 1 - y) * image.width;
        uint8_t* row = image.row(y);
        for (int x = 0; x < image.width; ++x, row += 4) {
            row[0] = source[x].b;
            row[1] = source[x].g;
            row[2] = source[x].r;
            row[3] = source[x].a;
        }
    }
    return image;
}

codec::Image imageFromPixels(const ImageData& pixels) {
    assert(pixels.pixels.size() == static_cast<size_t>(pixels.size.width) * static_cast<size_t>(pixels.size.height) &&
           "engine::render::imageFromPixels(): the pixels do not match the size");
    return imageFromPixels(pixels.pixels, pixels.size.width, pixels.size.height);
}

std::vector<Color32> pixelsOfImage(const codec::Image& image) {
    std::vector<Color32> pixels(static_cast<size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        // Asking the image for each row's start lets its rows be any distance apart, while the
        // target is packed tightly.
        const uint8_t* row = image.row(y);
        Color32* target = pixels.data() + static_cast<size_t>(image.height - 1 - y) * image.width;
        for (int x = 0; x < image.width; ++x, row += 4) target[x] = {row[2], row[1], row[0], row[3]};
    }
    return pixels;
}

ImageData pixelsFromImage(const codec::Image& image) { return {{image.width, image.height}, pixelsOfImage(image)}; }

}  // namespace engine::render
