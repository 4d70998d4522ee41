#pragma once
// Pictures, comparisons, independent decoders (stb_image, libpng) and the unwrapping of results, shared by the
// codec tests.

#include "codec/Image.h"
#include "codec/Result.h"

#include <gtest/gtest.h>
#include <png.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace codec::test {

// Names each instance of a table-driven test after its case's `name` column.
// An image size for round-trip tables, with extra bytes at the end of each row.
struct SizeCase {
    const char* name;
    int width;
    int height;
    size_t padding;
};

inline constexpr auto kCaseName = [](const auto& testParam) { return std::string(testParam.param.name); };

// The value of a result the test expects to succeed; else the test fails with the codec's message.
template <class T>
T valueOf(Result<T> result) {
    if (!result) {
        ADD_FAILURE() << result.error().message();
        return T{};
    }
    return std::move(result).value();
}

inline ::testing::AssertionResult succeeded(const Status& status) {
    if (status) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << status.error().message();
}

// The failure of an operation the test expects to fail, if it did.
template <class T>
std::optional<FileError> errorOf(const Result<T>& result) {
    return result ? std::nullopt : std::optional(result.error());
}
inline std::optional<FileError> errorOf(const Status& status) {
    return status ? std::nullopt : std::optional(status.error());
}

// Gentle ramps in each channel, never steeper than 200 levels over 64 pixels, so that small pictures stay as
// smooth as JPEG needs; a translucent one also varies alpha through 0 and 255.
inline Image gradient(int width, int height, bool translucent = false) {
    const int span = std::max({width, height, 64});
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = image.row(y) + x * 4;
            p[0] = static_cast<uint8_t>(30 + 200 * x / span);
            p[1] = static_cast<uint8_t>(50 + 200 * y / span);
            p[2] = static_cast<uint8_t>(20 + 100 * (x + y) / span);
            if (translucent) p[3] = static_cast<uint8_t>((x * 37 + y * 91) % 256);
        }
    return image;
}

// The same pixels with `extra` bytes of garbage after every row.
inline Image withPadding(const Image& image, size_t extra) {
    Image padded;
    padded.width = image.width;
    padded.height = image.height;
    padded.stride = static_cast<size_t>(image.width) * 4 + extra;
    padded.pixels.resize(padded.stride * static_cast<size_t>(image.height));
    for (size_t i = 0; i < padded.pixels.size(); ++i) padded.pixels[i] = static_cast<uint8_t>(i * 7 + 0x5a);
    for (int y = 0; y < image.height; ++y) std::copy_n(image.row(y), image.width * 4, padded.row(y));
    return padded;
}

// Decodes with stb_image, which shares no code with the codec, into tightly packed BGRA.
inline Image stbDecode(std::span<const uint8_t> bytes) {
    int width = 0, height = 0, channels = 0;
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> rgba(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4),
        stbi_image_free);
    if (!rgba) {
        ADD_FAILURE() << "stb_image cannot decode: " << stbi_failure_reason();
        return {};
    }
    Image image(width, height);
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = rgba.get()[i + 2];
        image.pixels[i + 1] = rgba.get()[i + 1];
        image.pixels[i + 2] = rgba.get()[i];
        image.pixels[i + 3] = rgba.get()[i + 3];
    }
    return image;
}

// Decodes with libpng's simplified reader into tightly packed BGRA; libpng checks every chunk's CRC-32 and
// the zlib stream's Adler-32.
inline Image libpngDecode(std::span<const uint8_t> bytes) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        ADD_FAILURE() << "libpng cannot read the header: " << png.message;
        return {};
    }
    png.format = PNG_FORMAT_BGRA;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        ADD_FAILURE() << "libpng cannot decode: " << png.message;
        return {};
    }
    return image;
}

// Encodes tightly packed 8-bit samples (1 to 4 channels) as PNG with stb_image_write.
inline std::vector<uint8_t> stbEncodePng(int width, int height, int channels, const std::vector<uint8_t>& samples) {
    std::vector<uint8_t> bytes;
    const auto append = [](void* out, void* data, int size) {
        auto* begin = static_cast<uint8_t*>(data);
        static_cast<std::vector<uint8_t>*>(out)->insert(static_cast<std::vector<uint8_t>*>(out)->end(), begin,
                                                        begin + size);
    };
    stbi_write_png_to_func(append, &bytes, width, height, channels, samples.data(), width * channels);
    return bytes;
}

inline ::testing::AssertionResult samePixels(const Image& expected, const Image& actual) {
    if (expected.width != actual.width || expected.height != actual.height)
        return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << ", expected "
                                             << expected.width << "x" << expected.height;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width * 4; ++x)
            if (expected.row(y)[x] != actual.row(y)[x])
                return ::testing::AssertionFailure()
                       << "pixel (" << x / 4 << ", " << y << ") channel " << x % 4 << " is " << int{actual.row(y)[x]}
                       << ", expected " << int{expected.row(y)[x]};
    return ::testing::AssertionSuccess();
}

// Mean absolute difference of the colour channels (alpha ignored); the images must have the same size.
inline double meanColourError(const Image& a, const Image& b) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    if (a.width != b.width || a.height != b.height) return 255;
    double sum = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int c = 0; c < 3; ++c) sum += std::abs(a.row(y)[x * 4 + c] - b.row(y)[x * 4 + c]);
    return sum / (3.0 * a.width * a.height);
}

// A fresh folder for one test's files, removed with everything in it afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / ("aisle-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() { std::filesystem::remove_all(path_); }

    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    std::set<std::string> entries() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) names.insert(entry.path().filename());
        return names;
    }

private:
    std::filesystem::path path_;
};

inline void writeBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace codec::test
