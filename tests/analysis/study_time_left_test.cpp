/*
 * Checks the estimate of a study's remaining wall time, where the pace of the visits already
 * played turns script seconds into wall seconds.
 */
#include "analysis/StudyTimeLeft.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace {

using analysis::PlayedPace;
using analysis::RunningVisit;

TEST(StudyTimeLeft, WeighsTheVisitsByTheirScriptsLengths) {
    const PlayedPace twoPerSecond{10.0, 5.0};  // 10 s of wall time for 5 simulated seconds played
    const struct {
        const char* name;
        std::vector<RunningVisit> running;
        double waiting;
        unsigned jobs;
        // The larger of the longest running visit's remainder and all remaining work divided by
        // the jobs: (20 + 10 + 60) / 2 = 45, but 200 where (200 + 80) / 4 is only 70.
        std::optional<double> left;
    } cases[] = {
        {"one long visit running, nothing waiting", {{600.0, 30.0}}, 0.0, 4, 1170.0},
        {"short visits done, the long one keeps the estimate up", {{600.0, 1150.0}}, 0.0, 4, 50.0},
        {"waiting visits shared among the jobs", {}, 100.0, 4, 50.0},
        {"a running visit longer than the shared rest", {{100.0, 0.0}}, 40.0, 4, 200.0},
        {"the running and the waiting shared", {{10.0, 0.0}, {10.0, 10.0}}, 30.0, 2, 45.0},
        {"a visit overdue says a second, not none", {{1.0, 60.0}}, 0.0, 1, 1.0},
        {"nothing left", {}, 0.0, 2, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<double> left = analysis::studySecondsLeft(twoPerSecond, c.running, c.waiting, c.jobs);
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(left.has_value());
        EXPECT_DOUBLE_EQ(*left, *c.left);
    }
}

TEST(StudyTimeLeft, HasNoEstimateBeforeAVisitHasBeenPlayed) {
    // Running and waiting work alone give no number without a pace to convert it.
    EXPECT_EQ(analysis::studySecondsLeft({}, {{60.0, 5.0}}, 120.0, 2), std::nullopt);
}

}  // namespace
