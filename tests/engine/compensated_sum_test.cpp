/*
 * Checks that CompensatedSum recovers the low-order bits that plain double addition loses.
 */
#include "engine/CompensatedSum.h"

#include <gtest/gtest.h>

namespace {

TEST(CompensatedSum, FrameTimesAddUpToTheDecimalTheyMakeTogether) {
    engine::CompensatedSum frames;
    double naive = 0.0;
    for (int i = 0; i < 67; ++i) {
        frames.add(0.1);
        naive += 0.1;
    }
    EXPECT_NE(naive, 6.7);
    EXPECT_EQ(frames.value(), 6.7);
}

TEST(CompensatedSum, KeepsSmallTermsBesideALargeOne) {
    engine::CompensatedSum sum;
    // Plain addition would absorb both ones into 1e100 and end at 0.
    for (double term : {1.0, 1e100, 1.0, -1e100}) sum.add(term);
    EXPECT_EQ(sum.value(), 2.0);
}

}  // namespace
