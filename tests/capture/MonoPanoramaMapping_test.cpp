// The mono panorama on the CPU: which view a direction falls in and where, the bilinear sampling rule, the slice
// plan, and where each view lands in the picture.

#include "capture/MonoPanoramaMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "capture/PackedColor.h"
#include "capture/PanoramaSlices.h"

namespace QuorToolKit {
namespace {

// A direction, which need not have unit length, with the view it falls in and its place there; u
// and v run from 0 to 1 across the view.
struct DirectionCase {
    const char* name;
    engine::Vec3 direction;
    MonoView view;
    float u, v;
};

// Each coordinate is a side component divided by the largest one, moved from -1..1 to 0..1. For
// {1, 0.5, 0} v is (0.5 / 1 + 1) / 2 = 0.75. The sign depends on the view: forward lowers u on the
// right view and raises it on the left. On a tie up or down wins over the sides, and ±X wins over
// ±Z, so an edge or corner belongs to exactly one view.
const DirectionCase DirectionCases[] = {
    {"forward", {0, 0, 1}, MonoView::positiveZ, 0.5f, 0.5f},
    {"behind", {0, 0, -1}, MonoView::negativeZ, 0.5f, 0.5f},
    {"right, up a little", {1, 0.5f, 0}, MonoView::positiveX, 0.5f, 0.75f},
    {"left, towards the front", {-1, 0, 0.5f}, MonoView::negativeX, 0.75f, 0.5f},
    {"down, forward a little", {0, -1, 0.5f}, MonoView::down, 0.5f, 0.75f},
    {"up, forward a little", {0, 1, 0.5f}, MonoView::up, 0.5f, 0.25f},
    {"forward, right a little", {0.5f, 0, 1}, MonoView::positiveZ, 0.75f, 0.5f},
    {"behind, right a little", {0.5f, 0, -1}, MonoView::negativeZ, 0.25f, 0.5f},
    {"edge up and forward goes up", {0, 1, 1}, MonoView::up, 0.5f, 0.0f},
    {"edge down and right goes down", {1, -1, 0}, MonoView::down, 1.0f, 0.5f},
    {"edge right and forward goes right", {1, 0, 1}, MonoView::positiveX, 0.0f, 0.5f},
    {"edge left and behind goes left", {-1, 0, -1}, MonoView::negativeX, 0.0f, 0.5f},
    {"corner goes up", {1, 1, 1}, MonoView::up, 1.0f, 0.0f},
};

TEST(MonoPanoramaMapping, ViewChoiceAndCoordinates) {
    for (const DirectionCase& c : DirectionCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseMonoView(c.direction), c.view);
        const ViewCoordinates at = MonoViewCoordinates(c.view, c.direction);
        EXPECT_FLOAT_EQ(at.u, c.u);
        EXPECT_FLOAT_EQ(at.v, c.v);
    }
}

TEST(MonoPanoramaMapping, DirectionsRunFromBehindThroughForward) {
    // The elevation is the first argument and the longitude the second, both in radians.
    const engine::Vec3 forward = PanoramaDirection(0, 0);
    EXPECT_NEAR(forward.z, 1, 1e-6);
    EXPECT_NEAR(PanoramaDirection(0, 3.1415927f / 2).x, 1, 1e-6) << "positive longitude turns towards +x";
    EXPECT_NEAR(PanoramaDirection(3.1415927f / 2, 0).y, 1, 1e-6) << "positive elevation looks up";
}

// One 2 × 2 view: bottom row (10, 20), top row (30, 250) in red; green and blue stay 0.
const std::vector<uint32_t> TwoByTwo = {PackColor(10, 0, 0), PackColor(20, 0, 0), PackColor(30, 0, 0),
                                        PackColor(250, 0, 0), BufferSentinelValue};

TEST(ViewSampling, BilinearBetweenTheFourNearestPixelsTruncated) {
    // Four pixels and the sentinel word that closes the buffer; the size of 2 × 2 does not count
    // the sentinel.
    const CameraPixels pixels{TwoByTwo, 2, 2};
    // The position is the coordinate times the size, with pixels at whole numbers and not at half
    // ones. So u = 0.25 is 0.5 pixels, the mean of 10 and 20, and u = 0.5 is already column 1. At
    // u = 1 the position is 2, past the last column, and is held at column 1.
    const struct {
        const char* name;
        float u, v;
        int red;
    } cases[] = {
        {"bottom left pixel", 0.0f, 0.0f, 10},
        {"half way to the right neighbour", 0.25f, 0.0f, 15},
        {"half way up", 0.0f, 0.25f, 20},
        {"between all four", 0.25f, 0.25f, 77},  // (10 + 20 + 30 + 250) / 4 = 77.5, truncated
        {"top right pixel", 0.5f, 0.5f, 250},
        {"right edge repeats the last column", 1.0f, 0.0f, 20},
        {"top right corner", 1.0f, 1.0f, 250},
        {"a hair left of the view reads its edge", -1e-7f, 0.0f, 10},
        {"a hair below the view reads its edge", 0.0f, -1e-7f, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t word = SampleView(pixels, 0, c.u, c.v);
        EXPECT_EQ(PackedRed(word), c.red);
        // Red lies in bits 16 to 23, and the mask keeps all the other bits.
        EXPECT_EQ(word & 0xff00ffffu, 0u) << "green, blue and the top byte stay 0";
    }
}

TEST(PanoramaSlices, EightSlicesWithTheirKernels) {
    using enum MonoKernel;
    // The slice height is an eighth of the height rounded up: 1025 / 8 gives 129, and the last
    // slice keeps 1025 - 7 * 129 = 122 rows. With 2 rows the height is 1, so slice 2 has none left
    // and slice 7 has 2 - 7 = -5. Groups cover 32 pixels each way, rounded up, so 2050 needs 65.
    // In these cases negativeY takes slices that end within the first quarter of the rows and
    // positiveY those that start in the last quarter: at 1025 rows slice 1 ends at 258, past
    // 256.25, and is general.
    const struct {
        const char* name;
        int width, height;
        int sliceHeights[8];
        MonoKernel kernels[8];
        int groupsX, groupsY;
    } cases[] = {
        {"4096 wide",
         4096,
         2048,
         {256, 256, 256, 256, 256, 256, 256, 256},
         {negativeY, negativeY, general, general, general, general, positiveY, positiveY},
         128,
         8},
        {"2050 wide: a short last slice",
         2050,
         1025,
         {129, 129, 129, 129, 129, 129, 129, 122},
         {negativeY, general, general, general, general, general, positiveY, positiveY},
         65,
         5},
        {"4 wide: slices past the end",
         4,
         2,
         {1, 1, 0, -1, -2, -3, -4, -5},
         {general, general, positiveY, positiveY, positiveY, positiveY, positiveY, positiveY},
         1,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto slices = PanoramaSlices(c.width, c.height);
        for (size_t n = 0; n < slices.size(); ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(slices[n].startY, int(n) * SliceHeight(c.height));
            EXPECT_EQ(slices[n].sliceHeight, c.sliceHeights[n]);
            EXPECT_EQ(slices[n].kernel, c.kernels[n]);
            EXPECT_EQ(slices[n].groupsX, c.groupsX);
            // The group count comes from the full slice height, so the short last slice of 122
            // rows also has 5, not 4.
            EXPECT_EQ(slices[n].groupsY, c.groupsY) << "every kernel runs over its slice alone";
        }
    }
}

// Six views of one colour each, in slot order +X, −X, down, up, +Z, −Z.
constexpr uint32_t CubeColours[] = {PackColor(255, 0, 0),   PackColor(0, 255, 255), PackColor(0, 255, 0),
                                    PackColor(255, 0, 255), PackColor(0, 0, 255),   PackColor(255, 255, 0)};

// The views follow one another in slot order, which is why a test can index the colours by the
// view's number. The sentinel ends the buffer as in TwoByTwo, so a side of 4 gives 6 * 16 + 1 = 97
// words.
std::vector<uint32_t> SixColourCube(int side) {
    std::vector<uint32_t> words;
    for (uint32_t colour : CubeColours) words.insert(words.end(), size_t(side * side), colour);
    words.push_back(BufferSentinelValue);
    return words;
}

TEST(MonoPanoramaMapping, EachViewLandsWhereAnEquirectangularPictureHasIt) {
    const std::vector<uint32_t> cube = SixColourCube(4);
    const PanoramaSize size{16, 8, 2};
    const std::vector<uint32_t> image = MonoPanorama({cube, 4, 4}, size);
    ASSERT_EQ(image.size(), 16u * 8u);
    const auto at = [&](int x, int r) { return image[size_t(r * size.width + x)]; };
    const auto colour = [](MonoView view) { return CubeColours[int(view)]; };
    // Sixteen columns are 22.5 degrees apart and start at -180, so column 4 is at -90, 8 at 0, 12
    // at 90 and 15 at 157.5, which is still behind.
    EXPECT_EQ(at(8, 4), colour(MonoView::positiveZ)) << "the centre column looks forward";
    EXPECT_EQ(at(0, 4), colour(MonoView::negativeZ)) << "the left edge looks behind";
    EXPECT_EQ(at(15, 4), colour(MonoView::negativeZ)) << "the right edge looks behind";
    EXPECT_EQ(at(4, 4), colour(MonoView::negativeX)) << "a quarter across looks left";
    EXPECT_EQ(at(12, 4), colour(MonoView::positiveX)) << "three quarters across looks right";
    // The top and bottom rows lie at least 67.5 degrees from the horizon, steep enough for the up
    // or down view at every longitude.
    for (int x = 0; x < size.width; ++x) {
        EXPECT_EQ(at(x, 0), colour(MonoView::up)) << "row 0 is the top, column " << x;
        EXPECT_EQ(at(x, 7), colour(MonoView::down)) << "the last row is the bottom, column " << x;
    }
}

TEST(MonoPanoramaMapping, SupersamplesAverageInIntegers) {
    // Uniform views make each sample exactly one of the six colours, so a result depends only on
    // how many samples fall in each view. In the second check blue tells truncation from rounding:
    // 1275 / 9 is 141.67.
    const std::vector<uint32_t> cube = SixColourCube(4);
    // Pixel (2, 1) of an 8 × 4 panorama at 2 × 2: longitudes −90 and −67.5, elevations 0 and 22.5, all left.
    EXPECT_EQ(MonoPanoramaPixel({cube, 4, 4}, {8, 4, 2}, MonoKernel::general, 2, 1), CubeColours[1]);
    // Pixel (0, 0) of a 4 × 2 panorama at 3 × 3: longitudes −180, −150, −120 and elevations 0, 30, 60 take
    // 3 samples up (magenta), 4 behind (yellow) and 2 left (cyan); 1785 / 9, 1530 / 9 and 1275 / 9 truncate.
    EXPECT_EQ(MonoPanoramaPixel({cube, 4, 4}, {4, 2, 3}, MonoKernel::general, 0, 0), PackColor(198, 170, 141));
}

TEST(MonoPanoramaMapping, RowsOfASliceAndNoneForAnEmptySlice) {
    const std::vector<uint32_t> cube = SixColourCube(4);
    const CameraPixels views{cube, 4, 4};
    const PanoramaSize size{8, 4, 1};
    const std::vector<uint32_t> rows = MonoPanoramaRows(views, size, MonoKernel::general, 3, 5);
    // Rows 3 to 7 are asked for, but the picture has four, so a single row of 8 pixels comes back.
    ASSERT_EQ(rows.size(), 8u) << "clipped to the last row";
    EXPECT_EQ(rows[0], MonoPanoramaPixel(views, size, MonoKernel::general, 0, 3));
    // Slices past the end have a height of zero or less, as in the 4 wide plan above, and must
    // give no rows and not a huge size.
    EXPECT_TRUE(MonoPanoramaRows(views, size, MonoKernel::positiveY, 4, 0).empty());
    EXPECT_TRUE(MonoPanoramaRows(views, size, MonoKernel::positiveY, 4, -3).empty());
    // Index 8 * 3 is the first pixel of the last row, where the general kernel would look down.
    EXPECT_EQ(MonoPanoramaRows(views, size, MonoKernel::negativeY, 0, 4)[8 * 3], CubeColours[int(MonoView::up)])
        << "the negative-Y kernel takes the up view even at the bottom";
}

}  // namespace
}  // namespace QuorToolKit
