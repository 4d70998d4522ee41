// How the stereo result is cut into bands of rows for a device's storage block size.

#include "capture/StereoResult.h"

#include <gtest/gtest.h>

namespace QuorToolKit {
namespace {

constexpr size_t MiB = size_t(1) << 20;

TEST(StereoResult, TheFewestBandsThatFitTheStorageBlockAtMostFour) {
    const struct {
        const char* name;
        int width, height;
        size_t maxStorageBlockBytes;
        // The rows to cut are twice the height, each of width * 4 bytes. For 256 x 128 that is 256
        // rows of 1024 bytes: at 100000 bytes two bands of 128 rows need 131076 with the sentinel,
        // three of 86 need 88068, and the last keeps 256 - 172 = 84.
        int bandRows, bandCount, lastBandRows;
    } cases[] = {
        {"default stereo, llvmpipe: two halves miss by their sentinels", 8192, 4096, 128 * MiB, 2731, 3, 2730},
        {"default stereo, a 2 GiB block: one band", 8192, 4096, 2048 * MiB, 8192, 1, 8192},
        {"exactly one band and its sentinel", 256, 128, 256 * 256 * 4 + 4, 256, 1, 256},
        {"a word short of one band", 256, 128, 256 * 256 * 4, 128, 2, 128},
        {"three bands, the last shorter", 256, 128, 100000, 86, 3, 84},
        {"four bands", 256, 128, 70000, 64, 4, 64},
        {"the smallest panorama in four one-row bands", 4, 2, 20, 1, 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bands = PlanStereoBands(c.width, c.height, c.maxStorageBlockBytes);
        ASSERT_TRUE(bands.has_value());
        EXPECT_EQ(bands->bandRows, c.bandRows);
        // Fatal, as the next line asks for the last band by the expected count.
        ASSERT_EQ(bands->bandCount, c.bandCount);
        EXPECT_EQ(bands->rows(c.bandCount - 1), c.lastBandRows);
        for (int band = 0; band < bands->bandCount; ++band)
            EXPECT_LE(bands->elements(band) * 4, c.maxStorageBlockBytes) << "band " << band;
        EXPECT_EQ(bands->elements(0), size_t(c.bandRows) * size_t(c.width) + 1);
    }
    // Four bands of 2048 rows take 2048 * 8192 * 4 bytes, exactly 64 MiB, so the sentinel's 4
    // bytes tip it over; no fifth band is tried and the plan is empty.
    EXPECT_FALSE(PlanStereoBands(8192, 4096, 64 * MiB)) << "a quarter of 256 MiB and its sentinel do not fit";
}

}  // namespace
}  // namespace QuorToolKit
