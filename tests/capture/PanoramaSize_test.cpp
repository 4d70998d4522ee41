#include "capture/PanoramaSize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace QuorToolKit {
namespace {

struct HeightCase {
    const char* name;
    int width;
    int eyeRows, monoRows, stereoRows;
};

const HeightCase HeightCases[] = {
    {"the default stereo still", 8192, 4096, 4096, 8192},
    {"the default mono still", 4096, 2048, 2048, 4096},
    {"an odd width loses half a row", 4097, 2048, 2048, 4096},
    {"the least width", MinPanoramaWidth, 2, 2, 4},
    {"a width of 1 has no rows", 1, 0, 0, 0},
};

TEST(PanoramaSize, AnEyeIsHalfTheWidthAndAStereoImageStacksTwo) {
    for (const HeightCase& c : HeightCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PanoramaHeight(c.width), c.eyeRows);
        EXPECT_EQ(ImageHeight(c.width, false), c.monoRows);
        EXPECT_EQ(ImageHeight(c.width, true), c.stereoRows);
    }
}

// A quarter of the width, times the SSAA factor, rounded up from the single-precision tangent: 45 degrees so
// computed has a tangent slightly above 1, so an exact quarter gains a pixel.
TEST(PanoramaSize, AViewSideIsAQuarterOfTheWidthRoundedUpFromTheKernelsTangent) {
    EXPECT_EQ(ViewSide(4096, 90.0f, 1), 1025.0);
    EXPECT_EQ(ViewSide(4096, 90.0f, 3), 3073.0);
    EXPECT_EQ(ViewSide(4095, 90.0f, 1), 1024.0);
    EXPECT_EQ(ViewSide(8192, 92.8135f, 1), 2152.0);  // the widened view of the default stereo still
    EXPECT_EQ(ViewSide(0, 90.0f, 1), 0.0);
}

TEST(PanoramaSize, AViewSideFitsFromOnePixelToTheDevicesTextureSize) {
    const engine::render::DeviceLimits limits{.maxTextureSize = 16384};
    EXPECT_TRUE(ViewSideFits(1.0, limits));
    EXPECT_TRUE(ViewSideFits(16384.0, limits));
    EXPECT_FALSE(ViewSideFits(0.0, limits));
    EXPECT_FALSE(ViewSideFits(16385.0, limits));
    EXPECT_FALSE(ViewSideFits(-1025.0, limits)) << "a view of more than 180 degrees";
    EXPECT_FALSE(ViewSideFits(double(std::numeric_limits<int>::max()) * 4.0, limits)) << "no int holds it";
    EXPECT_FALSE(ViewSideFits(std::nan(""), limits));
}

}  // namespace
}  // namespace QuorToolKit
