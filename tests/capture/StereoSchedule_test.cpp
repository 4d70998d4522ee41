// The order of a stereo capture's views, when the stereo kernel runs among them and what each dispatch owns:
// the capture pass's numbers for the default and the supersampled circle, the ring slots every owned pair reads,
// and every pair of a pass owned by exactly one dispatch.

#include "capture/StereoSchedule.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "capture/CaptureConfiguration.h"
#include "engine/Log.h"
#include "tests/capture/CaptureTestSupport.h"

namespace QuorToolKit {
namespace {

// Runs the schedule over every view as the capture pass does: slot() before each view, then viewRendered.
struct ScheduleRun {
    std::vector<int> slotOfView;
    std::map<int, StereoDispatch> dispatchAfterView;
};

ScheduleRun run(const CaptureConfiguration& config) {
    ScheduleRun result;
    StereoSchedule schedule(config);
    for (int view = 0; view < config.numViews; ++view) {
        result.slotOfView.push_back(schedule.slot());
        if (const auto dispatch = schedule.viewRendered(view)) result.dispatchAfterView[view] = *dispatch;
    }
    return result;
}

TEST(StereoSchedule, DispatchesFollowTheSecondViewOfEachCirclePointOnceTheRingIsFull) {
    const struct {
        const char* name;
        int ssaaFactor;
        // With overlap o the ring holds o + 1 points, the slots are 2 for the down and up views
        // plus 2 per ring point, and the views are 2 + 4 * (P + o). For P 128 and o 1 that gives
        // 2, 6 and 2 + 4 * 129 = 518.
        int overlapTextures, circleBufferSize, cameraSlots, numViews;
        // A pass has P + o points and its first dispatch waits for o + 1 of them, which leaves P
        // dispatches a pass: 130 - 3 + 1 = 128 with supersampling, 256 in both passes. The first
        // comes after view 2 + 2 * 3 - 1 = 7.
        int firstDispatchView, dispatches;
        // The ring start runs on from one pass to the next instead of going back to 0. In the
        // first case the second pass begins with the 130th point rendered, so its point 0 lands at
        // 129 % 2 = 1, as after view 263.
        std::map<int, StereoDispatch> someDispatches;  // after view: force-wait, pass, start, end, ring start
    } cases[] = {
        {"P 128",
         1,
         1,
         2,
         6,
         518,
         5,
         256,
         {{5, {2000005, true, 0, 2, 0}},
          {7, {2000007, true, 1, 3, 1}},
          {259, {2000259, true, 127, 129, 1}},
          {263, {2000263, false, 0, 2, 1}},
          {517, {2000517, false, 127, 129, 0}}}},
        {"P 128, 2 x 2 supersampling",
         2,
         2,
         3,
         8,
         522,
         7,
         256,
         {{7, {2000007, true, 0, 3, 0}},
          {9, {2000009, true, 1, 4, 1}},
          {261, {2000261, true, 127, 130, 1}},
          {267, {2000267, false, 0, 3, 1}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CaptureConfiguration config = stereoConfiguration(8192, 128, c.ssaaFactor);
        EXPECT_EQ(config.overlapTextures, c.overlapTextures);
        EXPECT_EQ(config.circleBufferSize, c.circleBufferSize);
        EXPECT_EQ(config.cameraSlots, c.cameraSlots);
        ASSERT_EQ(config.numViews, c.numViews);
        const ScheduleRun schedule = run(config);
        // Half of the views after the down and up ones belong to each pass: 518 gives 258, so the
        // first pass is views 2 to 259.
        const int lastOfFirstPass = (c.numViews - 2) / 2 + 1;  // A + 1
        EXPECT_EQ(int(schedule.dispatchAfterView.size()), c.dispatches);
        // Every odd view from the first dispatch to the end of each pass, none other.
        for (int view = 0; view < c.numViews; ++view) {
            // firstDispatchView counts from view 0 and so includes the down and up views, hence
            // the - 1 for a pass that starts at view 260: 259 + 5 - 1 = 263.
            const int passFirst =
                view <= lastOfFirstPass ? c.firstDispatchView : lastOfFirstPass + c.firstDispatchView - 1;
            EXPECT_EQ(schedule.dispatchAfterView.count(view), size_t(view % 2 == 1 && view >= passFirst))
                << "after view " << view;
        }
        for (const auto& [view, expected] : c.someDispatches)
            EXPECT_EQ(schedule.dispatchAfterView.at(view), expected) << "after view " << view;
    }
}

TEST(StereoSchedule, EveryPairOfAPassIsOwnedOnceAndReadFromTheSlotsHoldingItsViews) {
    const struct {
        const char* name;
        int numCirclePoints, ssaaFactor;
    } cases[] = {{"P 8, overlap 1", 8, 1}, {"P 8, overlap 2", 8, 2}, {"P 5, overlap 2", 5, 2}, {"P 128", 128, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CaptureConfiguration config = stereoConfiguration(256, c.numCirclePoints, c.ssaaFactor);
        const int P = c.numCirclePoints;
        StereoSchedule schedule(config);
        // The view last rendered into each slot, -1 while it has had none.
        std::vector<int> viewInSlot(size_t(config.cameraSlots), -1);
        std::map<int, int> ownersOfPair[2];  // per pass: lower point → dispatches owning it
        for (int view = 0; view < config.numViews; ++view) {
            // Noted before viewRendered, since the dispatch it returns already reads the view just
            // rendered. Overwriting the old entry makes a slot reused too early show up below as a
            // wrong circle point.
            viewInSlot[size_t(schedule.slot())] = view;
            const auto dispatch = schedule.viewRendered(view);
            if (!dispatch) continue;
            EXPECT_EQ(viewInSlot[0], 0) << "the down view stays in slot 0";
            EXPECT_EQ(viewInSlot[1], 1) << "the up view stays in slot 1";
            const OwnedPairs owned = StereoOwnedPairs(*dispatch, config.overlapTextures, P);
            // Pair n joins points n and n + 1, and the range is half open. It may be empty: with
            // overlap 2 the last dispatch of a pass has no new pair below P.
            for (int n = owned.first; n < owned.end; ++n) {
                SCOPED_TRACE(testing::Message() << "after view " << view << ", pair " << n);
                ++ownersOfPair[dispatch->leftRightPass ? 0 : 1][n];
                for (const int point : {n, n + 1}) {
                    ASSERT_GE(point, dispatch->circlePointStart);
                    ASSERT_LT(point, dispatch->circlePointEnd);
                    // Position in the ring, wrapped at its end: in a ring of 3, start point 0 at
                    // position 1 puts point 1 at 2 and point 2 at 0.
                    const int q = (dispatch->circlePointCircularBufferStart + point - dispatch->circlePointStart) %
                                  config.circleBufferSize;
                    for (const int second : {0, 1}) {
                        // Slots 0 and 1 belong to the down and up views, so ring position q has
                        // slots 2 + 2q and 3 + 2q for the two views of its point.
                        const StereoViewPose pose = StereoViewPoseOf(config, viewInSlot[size_t(2 + 2 * q + second)]);
                        // The overlap renders the first points again, numbered from P, so pair P -
                        // 1 closes the circle with point 0.
                        EXPECT_EQ(pose.circlePoint, point % P);
                        EXPECT_EQ(pose.kind, second + (dispatch->leftRightPass ? 0 : 2));
                    }
                }
            }
        }
        // A missing pair shows in the size of the map, a pair with two owners in its count.
        for (const auto& owners : ownersOfPair) {
            ASSERT_EQ(int(owners.size()), P) << "pairs 0 to P - 1, each once";
            for (const auto& [n, count] : owners) EXPECT_EQ(count, 1) << "pair " << n;
        }
    }
}

TEST(StereoSchedule, ViewPosesGoRoundTheCircleOncePerPassAndAgainForTheOverlap) {
    const CaptureConfiguration config = stereoConfiguration(256, 8, 1);  // hFov 135.001, A = 18
    const float turn = config.hFovAdjustDegrees;
    const float radius = config.circleRadius;
    const struct {
        const char* name;
        int view;
        engine::Vec3 position, angles;
        // The down and up views have no point and give -1. After them a pass takes 18 views here,
        // two a point: view 33 is 33 - 2 - 18 = 13 into the second pass, so point 13 / 2 = 6 and
        // the second view of its two, kind 3.
        int circlePoint, kind;
    } cases[] = {
        {"down", 0, {0, 0, 0}, {90, 0, 0}, -1, -1},
        {"up", 1, {0, 0, 0}, {-90, 0, 0}, -1, -1},
        {"point 0 turned left", 2, {0, 0, radius}, {0, -turn, 0}, 0, 0},
        {"point 0 turned right", 3, {0, 0, radius}, {0, turn, 0}, 0, 1},
        {"point 2 turned left", 6, {radius, 0, 0}, {0, 90 - turn, 0}, 2, 0},
        {"point 5 turned right", 13, {-0.70710677f * radius, 0, -0.70710677f * radius}, {0, 225 + turn, 0}, 5, 1},
        {"overlap: point 0 again", 18, {0, 0, radius}, {0, -turn, 0}, 0, 0},
        {"last of the first pass", 19, {0, 0, radius}, {0, turn, 0}, 0, 1},
        {"point 0 tilted up", 20, {0, 0, radius}, {-45, 0, 0}, 0, 2},
        {"point 6 tilted down", 33, {-radius, 0, 0}, {45, 270, 0}, 6, 3},
        {"last view", 37, {0, 0, radius}, {45, 0, 0}, 0, 3},
    };
    ASSERT_EQ(config.numViews, 38);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StereoViewPose pose = StereoViewPoseOf(config, c.view);
        for (int axis = 0; axis < 3; ++axis) {
            // An absolute tolerance, as a sine or cosine that should be 0 may come out as a tiny
            // value, which EXPECT_FLOAT_EQ would not take for 0.
            EXPECT_NEAR(pose.localPosition[axis], c.position[axis], 1e-6f) << "axis " << axis;
            EXPECT_FLOAT_EQ(pose.eulerAngles[axis], c.angles[axis]) << "axis " << axis;
        }
        EXPECT_EQ(pose.circlePoint, c.circlePoint);
        EXPECT_EQ(pose.kind, c.kind);
    }
}

TEST(StereoSchedule, DispatchGroupsCoverTheOwnedBandOfColumnsEveryRowAndBothEyes) {
    const CaptureConfiguration config = stereoConfiguration(8192, 128, 1);  // H 4096
    const struct {
        const char* name;
        StereoDispatch dispatch;
        int columns;
        // Groups work out at 32 columns by 32 rows: 69 columns round up to 3 groups, 4096 rows
        // make 128.
        StereoDispatchGroups groups;
    } cases[] = {
        {"first of a pass: one pair", {2000005, true, 0, 2, 0}, 64 + 5, {3, 128, 2}},
        {"one new pair", {2000007, true, 1, 3, 1}, 64 + 5, {3, 128, 2}},
        {"last pair of the pass", {2000259, true, 127, 129, 1}, 64 + 5, {3, 128, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int owned = StereoOwnedPairs(c.dispatch, config.overlapTextures, 128).count();
        EXPECT_EQ(StereoBandColumns(8192, 128, owned), c.columns);
        EXPECT_EQ(StereoDispatchGroupsOf(config, c.dispatch), c.groups);
    }
    // 8 pairs of 32 columns and the 5 extra would be 261.
    EXPECT_EQ(StereoBandColumns(256, 8, 8), 256) << "at most the whole width";
    // Without a pair the 5 extra columns are not added either.
    EXPECT_EQ(StereoBandColumns(256, 8, 0), 0);
    const CaptureConfiguration supersampled = stereoConfiguration(8192, 128, 2);
    EXPECT_EQ(StereoDispatchGroupsOf(supersampled, {2000007, true, 0, 3, 0}), (StereoDispatchGroups{5, 128, 2}))
        << "two pairs: 128 + 5 columns";
    EXPECT_EQ(StereoDispatchGroupsOf(supersampled, {2000261, true, 127, 130, 1}), (StereoDispatchGroups{1, 128, 2}))
        << "past the last pair: one group for the force-wait word and the sentinels";
}

}  // namespace
}  // namespace QuorToolKit
