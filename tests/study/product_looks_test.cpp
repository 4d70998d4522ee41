// study/ProductLooks.h: a look is an uninterrupted gaze of at least the minimum, frame times summed.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "study/ProductLooks.h"

namespace {

constexpr double kFrame = 1.0 / 30.0;

// Gazes frame by frame: each entry is the product hit in one 1/30 s frame, -1 for none.
study::ProductLooks gazeFrames(const std::vector<int>& frames, double minimum = 0.1) {
    study::ProductLooks looks(minimum);
    double now = 0.0;
    for (const int product : frames) {
        // Time advances before the gaze, so the entry at index i is seen at (i + 1) * kFrame and
        // the first one at kFrame, not 0.
        now += kFrame;
        looks.gaze(now, product < 0 ? std::nullopt : std::optional<size_t>(static_cast<size_t>(product)));
    }
    // Ends one frame after the last gaze so that the last frame counts in full: {0, 0, 0, 0} runs
    // from kFrame to 5 * kFrame, a dwell of 4 * kFrame.
    looks.end(now + kFrame);
    return looks;
}

// Expectations are for product 0 only. In the last case its first frame is a glance that adds
// neither dwell nor a first-look time; the look starts at the fifth entry, 5 * kFrame, and lasts
// four frames.
TEST(ProductLooks, CountsGazesOfAtLeastTheMinimum) {
    const struct {
        const char* name;
        std::vector<int> frames;
        int looks;
        double dwell;
        std::optional<double> first;
    } cases[] = {
        {"never looked at", {-1, 1, 1, 1, -1}, 0, 0.0, std::nullopt},
        {"a glance of two frames", {-1, 0, 0, -1}, 0, 0.0, std::nullopt},
        {"three frames are 0.1 s", {-1, 0, 0, 0, -1}, 1, 0.1, 2 * kFrame},
        {"a gaze to the end of the visit", {0, 0, 0, 0}, 1, 4 * kFrame, kFrame},
        {"interrupted: two looks", {0, 0, 0, 1, 0, 0, 0, -1}, 2, 0.2, kFrame},
        {"a glance then a look", {0, 1, 1, 1, 0, 0, 0, 0, -1}, 1, 4 * kFrame, 5 * kFrame},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const study::ProductLooks looks = gazeFrames(c.frames);
        const study::LookTally& tally = looks.tally(0);
        EXPECT_EQ(tally.looks, c.looks);
        EXPECT_NEAR(tally.dwellSeconds, c.dwell, 1e-9);
        // An ASSERT, since the dereference below needs the tally to hold a value whenever the case
        // does.
        ASSERT_EQ(tally.firstLookSeconds.has_value(), c.first.has_value());
        if (c.first) {
            EXPECT_NEAR(*tally.firstLookSeconds, *c.first, 1e-9);
        }
    }
}

TEST(ProductLooks, TheLongestLookIsKept) {
    // The five-frame look comes before the three-frame one, so a tally that merely kept the latest
    // look would fail.
    const study::ProductLooks looks = gazeFrames({0, 0, 0, 0, 0, -1, 0, 0, 0, -1});
    EXPECT_EQ(looks.tally(0).looks, 2);
    EXPECT_NEAR(looks.tally(0).longestSeconds, 5 * kFrame, 1e-9);
    EXPECT_EQ(looks.tally(7).looks, 0) << "a product never seen";
}

}  // namespace
