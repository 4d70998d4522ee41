#pragma once
// Compares a rendered image with a golden PNG under tests/render/golden/. Two images match when at
// most a small fraction of their pixels differ by more than a per-channel tolerance: llvmpipe is
// deterministic, but other drivers round differently at edges. On a mismatch the actual image is
// written to golden_actual/ beside the test binary and named in the failure.
// AISLE_UPDATE_GOLDEN=1 writes the actual image as the new golden instead.

#include <gtest/gtest.h>

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"
#include "platform/TextureImage.h"

struct GoldenTolerance {
    int channel = 12;        // largest difference of one channel, of 255, that still counts as equal
    double fraction = 0.01;  // of all pixels, how many may differ by more
};

namespace golden_detail {

inline std::filesystem::path actualDirectory() {
    return std::filesystem::canonical("/proc/self/exe").parent_path() / "golden_actual";
}

// PNG rows are top first, as the codec's image has them; stb takes red first, where the codec has blue.
inline std::vector<unsigned char> topDownRgba(const engine::render::Texture& image) {
    const codec::Image topDown = platform::imageFromTexture(image);
    std::vector<unsigned char> bytes(topDown.pixels.begin(), topDown.pixels.end());  // tightly packed
    for (size_t i = 0; i < bytes.size(); i += 4) std::swap(bytes[i], bytes[i + 2]);
    return bytes;
}

inline bool writePng(const std::filesystem::path& file, const engine::render::Texture& image) {
    std::filesystem::create_directories(file.parent_path());
    const std::vector<unsigned char> bytes = topDownRgba(image);
    const int stride = image.width() * 4;
    return stbi_write_png(file.string().c_str(), image.width(), image.height(), 4, bytes.data(), stride) != 0;
}

}  // namespace golden_detail

inline ::testing::AssertionResult matchesGolden(const engine::render::Texture& image, const std::string& name,
                                                GoldenTolerance tolerance = {}) {
    const std::filesystem::path golden = std::filesystem::path("tests/render/golden") / (name + ".png");
    if (const char* update = std::getenv("AISLE_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        if (golden_detail::writePng(golden, image)) return ::testing::AssertionSuccess() << "wrote " << golden;
        return ::testing::AssertionFailure() << "could not write the golden image " << golden;
    }
    const std::filesystem::path actual = golden_detail::actualDirectory() / (name + ".png");
    int w = 0, h = 0, channels = 0;
    unsigned char* loaded = stbi_load(golden.string().c_str(), &w, &h, &channels, 4);
    if (!loaded) {
        golden_detail::writePng(actual, image);
        return ::testing::AssertionFailure() << "golden image " << golden << " cannot be read (the actual image is "
                                             << actual << "; AISLE_UPDATE_GOLDEN=1 makes it the golden one)";
    }
    const std::vector<unsigned char> expected(loaded, loaded + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(loaded);
    if (w != image.width() || h != image.height()) {
        golden_detail::writePng(actual, image);
        return ::testing::AssertionFailure()
               << "the image is " << image.width() << " x " << image.height() << ", golden " << golden << " is " << w
               << " x " << h << "; actual: " << actual;
    }
    const std::vector<unsigned char> got = golden_detail::topDownRgba(image);
    size_t differing = 0;
    int largest = 0;
    for (size_t i = 0; i < got.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(got[i + c]) - int(expected[i + c])));
        largest = std::max(largest, worst);
        if (worst > tolerance.channel) ++differing;
    }
    const size_t allowed = static_cast<size_t>(tolerance.fraction * static_cast<double>(got.size() / 4));
    if (differing <= allowed) return ::testing::AssertionSuccess();
    golden_detail::writePng(actual, image);
    return ::testing::AssertionFailure() << differing << " pixels differ from " << golden << " by more than "
                                         << tolerance.channel << " (at most " << allowed
                                         << " may; the largest difference is " << largest
                                         << "); actual image: " << actual;
}
