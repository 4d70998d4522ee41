// The capture toolkit's compute kernels on the headless context: TextureToBuffer packs a rendered view, the
// three mono kernels of ConvertPanoramaShader reproduce the CPU panorama slice by slice, sentinel included, and
// CubemapToEquirectangular drives them into a BGRA image.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "capture/MonoPanoramaMapping.h"
#include "capture/MonoReprojection.h"
#include "capture/PackedColor.h"
#include "capture/PanoramaSlices.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/Texture.h"
#include "tests/capture/CaptureTestSupport.h"
#include "tests/render/HeadlessContext.h"

namespace QuorToolKit {
namespace {

using engine::render::Color32;
using engine::render::ComputeBuffer;
using engine::render::ComputeShader;
using engine::render::Texture;

// Buffers that must show what a kernel leaves alone are filled with this first, so a word still
// holding it was not written. That only works while it differs from BufferSentinelValue and from
// the pixels the tests expect.
constexpr uint32_t Untouched = 0xdeadbeefu;  // what a buffer holds where no kernel should write
constexpr uint8_t UntouchedByte = 0x5a;      // the same for the bytes of an image
constexpr int MonoViews = 6;

// The copy is as long as the buffer, so for a kernel's result its last word is the sentinel and
// not a pixel. Callers check back() or drop it with pop_back() before they compare pixels.
std::vector<uint32_t> readBack(const ComputeBuffer& buffer) {
    std::vector<uint32_t> words(buffer.count());
    buffer.getData(std::span(words));
    return words;
}

// One element of four bytes per word, so count() equals words.size(). configure() relies on this:
// it finds the camera pixels' sentinel at count() - 1, which holds only if the caller put the
// sentinel last.
ComputeBuffer bufferOf(std::vector<uint32_t> words) {
    ComputeBuffer buffer(words.size(), sizeof(uint32_t));
    buffer.setData(std::span(words));
    return buffer;
}

// Six views of cameraWidth × cameraHeight, each its own pattern of gradients, then the sentinel.
std::vector<uint32_t> patternedViews(int width, int height) {
    std::vector<uint32_t> words;
    // Pixel (x, y) of a view lands at word view * width * height + y * width + x. View 1 at (2, 0)
    // has red 40 + 26 = 66, green 255 - 5 = 250 and blue 0. Green goes below zero in taller views,
    // and the unsigned conversion before % 256 wraps it into range: at y = 16 in view 0, 255 - 272
    // = -17 becomes 239.
    for (int view = 0; view < MonoViews; ++view)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                words.push_back(PackColor(uint32_t(40 * view + 13 * x) % 256, uint32_t(255 - 17 * y - 5 * view) % 256,
                                          uint32_t((x * y * (view + 1)) % 256)));
    words.push_back(BufferSentinelValue);
    return words;
}

// A test calls configure() once for a pair of buffers and a size, then dispatch() for each slice,
// which adds only the uniforms that change from slice to slice. panorama() does both and gathers
// the rows; the reprojection tests call configure() and leave the dispatches to
// CubemapToEquirectangular.
struct ConvertPanoramaTest : HeadlessContextTest {
    ComputeShader shader = loadShader("ConvertPanoramaShader");

    int kernelOf(MonoKernel kernel) {
        switch (kernel) {
            case MonoKernel::general: return shader.findKernel("CubeMapToEquirectangular");
            case MonoKernel::positiveY: return shader.findKernel("CubeMapToEquirectangularPositiveY");
            case MonoKernel::negativeY: return shader.findKernel("CubeMapToEquirectangularNegativeY");
        }
        // Reached only by a value outside the three enumerators, for which there is no kernel
        // index.
        return -1;
    }

    // The result points at the fixture's own shader, so it must not outlive the test. Uniforms set
    // through configure() therefore reach the kernels that the reprojection dispatches.
    MonoKernels monoKernels() {
        return {&shader,
                {kernelOf(MonoKernel::general), kernelOf(MonoKernel::positiveY), kernelOf(MonoKernel::negativeY)}};
    }

    // Binds the buffers and the configuration uniforms of every kernel, as the capture pass does.
    void configure(const ComputeBuffer& cameraPixels, const ComputeBuffer& result, int cameraWidth, int cameraHeight,
                   const PanoramaSize& size) {
        // Buffers and uniforms are set per kernel index, so all three need them: the slices of one
        // panorama switch between kernels, and a kernel left out here would run without its
        // inputs.
        for (MonoKernel kernel : {MonoKernel::general, MonoKernel::positiveY, MonoKernel::negativeY}) {
            const int k = kernelOf(kernel);
            shader.setBuffer(k, "cameraPixels", cameraPixels);
            shader.setBuffer(k, "result", result);
            shader.setInt(k, "equirectangularWidth", size.width);
            shader.setInt(k, "equirectangularHeight", size.height);
            shader.setInt(k, "ssaaFactor", size.ssaaFactor);
            shader.setInt(k, "cameraWidth", cameraWidth);
            shader.setInt(k, "cameraHeight", cameraHeight);
            // Both sentinels sit in the last element. Six views of 16 × 16 are 1536 pixels in a
            // buffer of 1537 words, so the index is 1536.
            shader.setInt(k, "cameraPixelsSentinelIdx", int(cameraPixels.count()) - 1);
            shader.setInt(k, "sentinelIdx", int(result.count()) - 1);
        }
    }

    // Needs configure() first, as it sets nothing but the slice's first row and height. The group
    // counts come from the slice and must cover the width and the slice's rows.
    void dispatch(const PanoramaSlice& slice) {
        const int k = kernelOf(slice.kernel);
        shader.setInt(k, "startY", slice.startY);
        shader.setInt(k, "sliceHeight", slice.sliceHeight);
        shader.dispatch(k, slice.groupsX, slice.groupsY);
    }

    // The whole panorama, top row first, from eight slices through one result buffer; every slice must
    // leave the sentinel.
    std::vector<uint32_t> panorama(const std::vector<uint32_t>& views, int cameraWidth, int cameraHeight,
                                   const PanoramaSize& size) {
        const ComputeBuffer cameraPixels = bufferOf(views);
        // The buffer holds one slice and not the whole panorama, plus one word for the sentinel.
        // Each dispatch overwrites the rows of the one before, which is why they are read back
        // inside the loop.
        const size_t sliceWords = size_t(size.width) * size_t(SliceHeight(size.height));
        const ComputeBuffer result(sliceWords + 1, sizeof(uint32_t));
        configure(cameraPixels, result, cameraWidth, cameraHeight, size);
        std::vector<uint32_t> image;
        for (const PanoramaSlice& slice : PanoramaSlices(size.width, size.height)) {
            dispatch(slice);
            const std::vector<uint32_t> words = readBack(result);
            EXPECT_EQ(words.back(), BufferSentinelValue) << "slice from row " << slice.startY;
            // Only rows inside the image are kept. With 30 rows in slices of 4, the slice from row
            // 28 gives min(4, 2) = 2. A slice that starts past the end gives a negative number,
            // which max() turns into 0 before the cast to size_t could make it huge.
            const size_t rows = size_t(std::max(0, std::min(slice.sliceHeight, size.height - slice.startY)));
            // Copying by row count leaves out the sentinel and, in a short last slice, the rows
            // still there from the slice before.
            image.insert(image.end(), words.begin(), words.begin() + std::ptrdiff_t(rows * size_t(size.width)));
        }
        return image;
    }
};

// A BGRA image of `width` × `height` with 8 bytes of padding after each row.
struct BgraImage {
    int width = 0;
    int height = 0;
    // Members are initialised in the order they are declared, so stride may use width, and bytes
    // may use stride and height; reordering them would break that. BgraImage{64, 30} gets a stride
    // of 4 * 64 + 8 = 264 and 7920 bytes.
    int stride = 4 * width + 8;
    std::vector<uint8_t> bytes = std::vector<uint8_t>(size_t(stride * height), UntouchedByte);
};

// What the image holds once every row is written from `words` (top row first): blue, green, red, 255, with the
// padding left as it was.
std::vector<uint8_t> bgraOf(std::span<const uint32_t> words, const BgraImage& image) {
    std::vector<uint8_t> bytes = image.bytes;
    for (size_t i = 0; i < words.size(); ++i) {
        // The quotient by the width is the row and the remainder the column. In an image 64 wide
        // with a stride of 264, word 65 is row 1, column 1, and starts at byte 264 + 4 = 268.
        uint8_t* out = bytes.data() + i / size_t(image.width) * size_t(image.stride) + i % size_t(image.width) * 4;
        out[0] = PackedBlue(words[i]);
        out[1] = PackedGreen(words[i]);
        out[2] = PackedRed(words[i]);
        out[3] = 255;
    }
    return bytes;
}

// The byte index of the first difference, or -1 when the two are equal.
std::ptrdiff_t firstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    // Vectors of unequal length count as different from byte 0. The early return also protects
    // std::mismatch, which is given no end for `b` and would read past it if `b` were the shorter.
    if (a.size() != b.size()) return 0;
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin());
    return ia == a.end() ? -1 : ia - a.begin();
}

TEST_F(ConvertPanoramaTest, EveryKernelAgreesWithTheCpuPanoramaWithinOnePerChannel) {
    // The sizes are chosen for their edges: odd heights that do not divide evenly into eight
    // slices, views of 10 × 7 that would expose a swapped width and height, and an image of 5
    // rows, fewer than there are slices.
    const struct {
        const char* name;
        int cameraWidth, cameraHeight;
        PanoramaSize size;
    } cases[] = {
        {"one sample a pixel", 16, 16, {66, 33, 1}},
        {"2 x 2 samples", 12, 12, {50, 25, 2}},
        {"3 x 3 samples, views not square", 10, 7, {22, 11, 3}},
        {"wider than one group, slices of 7 rows", 24, 24, {106, 53, 1}},
        {"5 rows: slices past the end", 8, 8, {10, 5, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint32_t> views = patternedViews(c.cameraWidth, c.cameraHeight);
        const std::vector<uint32_t> gpu = panorama(views, c.cameraWidth, c.cameraHeight, c.size);
        const std::vector<uint32_t> cpu = MonoPanorama({views, c.cameraWidth, c.cameraHeight}, c.size);
        // Equal sizes are asserted and not just expected, so the channel comparison below runs
        // only on images that match word for word in length.
        ASSERT_EQ(gpu.size(), cpu.size());
        EXPECT_LE(largestChannelDifference(gpu, cpu), 1);
    }
}

TEST_F(ConvertPanoramaTest, TheUpAndDownKernelsAgreeBeyondTheirQuarter) {
    // Rows between a quarter and the horizon look past the edge of the up or down view: their coordinates leave
    // [0, 1], and both sides read the view's edge pixels.
    constexpr int side = 8;
    // Twenty rows span 180 degrees, so a row is 9 degrees high and a quarter of the image is 5
    // rows. The up view is asked for rows 0 to 8 and the down view for rows 11 to 19, so each goes
    // four rows beyond its quarter.
    const PanoramaSize size{40, 20, 2};
    const std::vector<uint32_t> views = patternedViews(side, side);
    const ComputeBuffer cameraPixels = bufferOf(views);
    const struct {
        const char* name;
        MonoKernel kernel;
        int startY;
    } cases[] = {{"up view down to 9 degrees", MonoKernel::negativeY, 0},
                 {"down view up to -13.5 degrees", MonoKernel::positiveY, 11}};
    constexpr int rows = 9;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ComputeBuffer result(size_t(size.width * rows + 1), sizeof(uint32_t));
        configure(cameraPixels, result, side, side, size);
        // The slice is built by hand because the test, and not PanoramaSlices, decides which
        // kernel computes which rows. Two groups across and one down must reach all 40 columns and
        // 9 rows.
        dispatch({c.startY, rows, c.kernel, 2, 1});
        std::vector<uint32_t> gpu = readBack(result);
        // Drops the sentinel, since MonoPanoramaRows returns pixels only: 360 words remain of 361.
        gpu.pop_back();
        const std::vector<uint32_t> cpu = MonoPanoramaRows({views, side, side}, size, c.kernel, c.startY, rows);
        ASSERT_EQ(gpu.size(), cpu.size());
        EXPECT_LE(largestChannelDifference(gpu, cpu), 1);
    }
}

TEST_F(ConvertPanoramaTest, ASixColourCubeLandsWhereAnEquirectangularPictureHasIt) {
    // Slot order +X, −X, down, up, +Z, −Z.
    const uint32_t colours[] = {PackColor(255, 0, 0),   PackColor(0, 255, 255), PackColor(0, 255, 0),
                                PackColor(255, 0, 255), PackColor(0, 0, 255),   PackColor(255, 255, 0)};
    constexpr int side = 8;
    std::vector<uint32_t> views;
    // Every view is a single flat colour, so it does not matter where in a view a sample falls,
    // and the checks below can ask for exact equality instead of a tolerance.
    for (uint32_t colour : colours) views.insert(views.end(), size_t(side * side), colour);
    views.push_back(BufferSentinelValue);
    const PanoramaSize size{64, 32, 1};
    const std::vector<uint32_t> image = panorama(views, side, side, size);
    ASSERT_EQ(image.size(), 64u * 32u);
    // Row `r` counts from the top. The 64 columns span 360 degrees, so column 16 is centred at
    // 16.5 / 64 * 360 - 180, about -87 degrees, close to straight left.
    const auto at = [&](int x, int r) { return image[size_t(r * size.width + x)]; };
    EXPECT_EQ(at(32, 16), colours[4]) << "the centre column looks forward";
    EXPECT_EQ(at(0, 16), colours[5]) << "the left edge looks behind";
    EXPECT_EQ(at(63, 16), colours[5]) << "the right edge looks behind";
    EXPECT_EQ(at(16, 16), colours[1]) << "a quarter across looks left";
    EXPECT_EQ(at(48, 16), colours[0]) << "three quarters across looks right";
    // Every column of the first and last rows looks almost straight up or down, whatever its
    // longitude, so the whole row must have one colour.
    for (int x = 0; x < size.width; ++x) {
        EXPECT_EQ(at(x, 0), colours[3]) << "buffer row 0 is the top, column " << x;
        EXPECT_EQ(at(x, 31), colours[2]) << "the last row is the bottom, column " << x;
    }
}

TEST_F(ConvertPanoramaTest, EmptySlicesWriteOnlyTheSentinelAndMissingViewsWriteNone) {
    constexpr int side = 4;
    const PanoramaSize size{8, 4, 1};
    std::vector<uint32_t> views = patternedViews(side, side);
    const ComputeBuffer withSentinel = bufferOf(views);
    // Only the last word changes, so the two buffers hold the same pixels and differ in nothing
    // but the sentinel.
    views.back() = 0;
    const ComputeBuffer withoutSentinel = bufferOf(views);
    for (MonoKernel kernel : {MonoKernel::general, MonoKernel::positiveY, MonoKernel::negativeY}) {
        SCOPED_TRACE(testing::Message() << "kernel " << int(kernel));
        for (int sliceHeight : {0, -3}) {
            SCOPED_TRACE(testing::Message() << "slice height " << sliceHeight);
            // Nine words are one row of 8 pixels and the sentinel.
            const ComputeBuffer result = bufferOf(std::vector<uint32_t>(9, Untouched));
            configure(withSentinel, result, side, side, size);
            dispatch({4, sliceHeight, kernel, 1, 1});
            std::vector<uint32_t> expected(9, Untouched);
            // An empty slice still has to report that it ran: panorama() expects the sentinel
            // after each of its slices, including those that start below the last row.
            expected.back() = BufferSentinelValue;
            EXPECT_EQ(readBack(result), expected);
        }
        const ComputeBuffer result = bufferOf(std::vector<uint32_t>(9, Untouched));
        configure(withoutSentinel, result, side, side, size);
        dispatch({0, 1, kernel, 1, 1});
        // Just the last word is checked. The pixels in front of it are left open, because a
        // missing sentinel says the views are incomplete and not that the kernel did no work.
        EXPECT_EQ(readBack(result).back(), Untouched) << "camera pixels without their sentinel";
    }
}

// 30 rows make slices of 4, the last one of 2, and give each kernel at least one slice.
constexpr int ReprojectionWidth = 64, ReprojectionHeight = 30, ReprojectionViewSide = 17;

TEST_F(ConvertPanoramaTest, TheReprojectionFillsEveryRowOfTheImageAsTheCpuPanorama) {
    const std::vector<uint32_t> views = patternedViews(ReprojectionViewSide, ReprojectionViewSide);
    const ComputeBuffer cameraPixels = bufferOf(views);
    // One slice of 64 × 4 pixels and the sentinel, 257 words. Both sampling factors share the
    // buffer, so the second pass starts with the first one's pixels and sentinel still in it.
    ComputeBuffer result(size_t(ReprojectionWidth * SliceHeight(ReprojectionHeight) + 1), sizeof(uint32_t));
    const MonoKernels kernels = monoKernels();
    for (int ssaaFactor : {1, 2}) {
        SCOPED_TRACE(testing::Message() << ssaaFactor << " x " << ssaaFactor << " samples");
        const PanoramaSize size{ReprojectionWidth, ReprojectionHeight, ssaaFactor};
        configure(cameraPixels, result, ReprojectionViewSide, ReprojectionViewSide, size);
        // A new image for each factor, so rows written by the first pass cannot stand in for rows
        // the second one missed.
        BgraImage image{ReprojectionWidth, ReprojectionHeight};
        std::vector<uint32_t> resultPixels(result.count());
        EXPECT_TRUE(CubemapToEquirectangular(kernels, result, resultPixels, image.bytes, image.stride, size.width,
                                             size.height));
        const std::vector<uint32_t> cpu = MonoPanorama({views, ReprojectionViewSide, ReprojectionViewSide}, size);
        EXPECT_EQ(firstDifference(image.bytes, bgraOf(cpu, image)), -1) << "every pixel, padding untouched";
    }
}

TEST_F(ConvertPanoramaTest, WithoutTheCameraPixelsSentinelTheReprojectionStopsAfterTheFirstSlice) {
    std::vector<uint32_t> views = patternedViews(ReprojectionViewSide, ReprojectionViewSide);
    views.back() = 0;
    const ComputeBuffer cameraPixels = bufferOf(views);
    const int sliceRows = SliceHeight(ReprojectionHeight);
    ComputeBuffer result = bufferOf(std::vector<uint32_t>(size_t(ReprojectionWidth * sliceRows + 1), Untouched));
    const PanoramaSize size{ReprojectionWidth, ReprojectionHeight, 1};
    configure(cameraPixels, result, ReprojectionViewSide, ReprojectionViewSide, size);
    BgraImage image{ReprojectionWidth, ReprojectionHeight};
    std::vector<uint32_t> resultPixels(result.count());
    EXPECT_FALSE(CubemapToEquirectangular(monoKernels(), result, resultPixels, image.bytes, image.stride, size.width,
                                          size.height));
    // Compared with a newly made image, in which every byte is UntouchedByte, so a single copied
    // pixel or changed padding byte would show.
    EXPECT_EQ(firstDifference(image.bytes, BgraImage{ReprojectionWidth, ReprojectionHeight}.bytes), -1)
        << "no row copied";
    // The read-back holds the top slice, which only the first dispatch computes, and the sentinel element cleared
    // before the dispatch, so an earlier capture's sentinel cannot pass for this one's.
    EXPECT_EQ(resultPixels.back(), 0u);
    resultPixels.pop_back();
    EXPECT_EQ(resultPixels, MonoPanoramaRows({views, ReprojectionViewSide, ReprojectionViewSide}, size,
                                             MonoKernel::negativeY, 0, sliceRows));
}

struct TextureToBufferTest : HeadlessContextTest {
    ComputeShader shader = loadShader("TextureToBufferShader");
    // Uses `shader`, so it has to stay declared after it.
    int kernel = shader.findKernel("TextureToBuffer");
};

TEST_F(TextureToBufferTest, PacksAViewBottomRowFirstWithTheSentinelAndTheForceWaitValue) {
    constexpr int width = 40, height = 33;  // neither a whole number of groups
    // Three view slots of 40 × 33 = 1320 words each, and the view goes into the last, from word
    // 2640. A kernel that ignored startIdx would write over the Untouched words in front.
    constexpr int startIdx = 2 * width * height;
    Texture source(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            source.setPixel(x, y, {uint8_t(6 * x), uint8_t(7 * y), uint8_t((x * 31 + y * 17) % 256), uint8_t(x)});
    source.apply();
    for (const float gamma : {1.0f, 0.45454544f}) {
        SCOPED_TRACE(gamma);
        const size_t count = size_t(3 * width * height + 1);
        const ComputeBuffer result = bufferOf(std::vector<uint32_t>(count, Untouched));
        // Starts at 0, so the value read back at the end can only come from the dispatch.
        const ComputeBuffer forceWait = bufferOf({0});
        shader.setTexture(kernel, "source", source);
        shader.setBuffer(kernel, "result", result);
        shader.setBuffer(kernel, "forceWaitResultBuffer", forceWait);
        shader.setInt(kernel, "width", width);
        shader.setInt(kernel, "height", height);
        shader.setFloat(kernel, "gamma", gamma);
        shader.setInt(kernel, "startIdx", startIdx);
        shader.setInt(kernel, "sentinelIdx", int(count) - 1);
        shader.setInt(kernel, "forceWaitValue", 1000004);
        shader.dispatch(kernel, 2, 2);

        const std::vector<uint32_t> words = readBack(result);
        std::vector<uint32_t> expected(count, Untouched);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                expected[size_t(startIdx + y * width + x)] = TextureToBufferWord(source.getPixel(x, y), gamma);
        expected.back() = BufferSentinelValue;
        if (gamma == 1.0f) {
            EXPECT_EQ(words, expected) << "gamma 1 keeps every byte";
            // Checks the packing against numbers worked out by hand and not through
            // TextureToBufferWord: red 6 * 2 = 12, green 7 * 1 = 7, blue 2 * 31 + 17 = 79, at word
            // 2640 + 40 + 2 = 2682.
            EXPECT_EQ(words[size_t(startIdx + width + 2)], PackColor(12, 7, 79)) << "pixel (2, 1), one row up";
        } else {
            EXPECT_LE(largestChannelDifference(words, expected), 1);
            // The tolerance of one per channel would let a slightly changed word pass, so the
            // words before the slot, and the sentinel below, are compared exactly.
            EXPECT_TRUE(std::equal(words.begin(), words.begin() + startIdx, expected.begin()))
                << "nothing before the slot";
            EXPECT_EQ(words.back(), BufferSentinelValue);
        }
        EXPECT_EQ(readBack(forceWait), std::vector<uint32_t>{1000004u});
    }
}

}  // namespace
}  // namespace QuorToolKit
