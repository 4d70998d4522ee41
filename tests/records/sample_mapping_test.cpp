// records/SampleMapping.h: where a sample of points.txt lands on the heatmap's picture.

#include "records/SampleMapping.h"

#include <gtest/gtest.h>

using engine::Vec3;
using records::heatmapPixel;

// In store mode x 12 lands on pixel 0 and x 0 on 960, 80 pixels a unit, so x 12.01 gives -0.8.
// That is rounded down to -1; cutting toward zero would give 0 and put the sample on the picture.
// In shelf mode x and y are fractions: 0.25 of 1920 is 480.
TEST(SampleMapping, MapsBothModesOntoPixelsWithoutClamping) {
    const struct {
        const char* name;
        bool shelfMode;
        Vec3 sample;
        Vec3 pixel;
    } cases[] = {
        {"store: corner of the plan", false, {12.0f, 0.0f, -45.0f}, {0.0f, 0.0f, -45.0f}},
        {"store: centre of the plan", false, {0.0f, 1.7f, -21.0f}, {960.0f, 540.0f, -21.0f}},
        {"store: off the plan", false, {-13.0f, 0.0f, 4.0f}, {1960.0f, 1125.0f, 4.0f}},
        {"store: rounded down below zero", false, {12.01f, 0.0f, -45.01f}, {-1.0f, -1.0f, -45.01f}},
        {"shelf: fractions of the image", true, {0.25f, 0.75f, 0.0f}, {480.0f, 810.0f, 0.0f}},
        {"shelf: z kept", true, {0.5f, 0.5f, 3.0f}, {960.0f, 540.0f, 3.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(heatmapPixel(c.sample, c.shelfMode, 1920, 1080), c.pixel);
    }
}
