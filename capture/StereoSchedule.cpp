#include "capture/StereoSchedule.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "capture/CaptureConfiguration.h"
#include "capture/KernelAngles.h"
#include "engine/render/ComputeKernelSource.h"

namespace QuorToolKit {

namespace {

constexpr int ForceWaitOffset = 2000000;

// A circle view's place within its pass: j counts the pass's views from 0, so j / 2 is the circle point's
// number in the pass and j % 2 says which of its two views this is.
struct PassView {
    bool leftRightPass = true;
    int j = 0;
};

// Both passes render 2 × (P + overlapTextures) views, so the first pass is views 2 to A + 1 with A that count.
int viewsPerPass(const CaptureConfiguration& config) { return (config.numViews - 2) / 2; }

PassView passView(const CaptureConfiguration& config, int view) {
    const int perPass = viewsPerPass(config);
    if (view < perPass + 2) return {true, view - 2};
    return {false, view - (perPass + 2)};
}

}  // namespace

StereoViewPose StereoViewPoseOf(const CaptureConfiguration& config, int view) {
    assert(config.circleBufferSize > 0 && "QuorToolKit::StereoViewPoseOf(): the configuration is not stereo");
    assert(view >= 0 && view < config.numViews && "QuorToolKit::StereoViewPoseOf(): no such view");
    if (view < 2) return {engine::Vec3(0.0f), {view == 0 ? 90.0f : -90.0f, 0.0f, 0.0f}, -1, -1};
    const int numCirclePoints = config.snapshot.numCirclePoints;
    const PassView at = passView(config, view);
    const int circlePoint = (at.j / 2) % numCirclePoints;
    const int kind = at.j % 2 + (at.leftRightPass ? 0 : 2);
    const float yaw = float(circlePoint) * 360.0f / float(numCirclePoints);
    const float radians = yaw * TwoPi / 360.0f;
    StereoViewPose pose;
    pose.localPosition = config.circleRadius * engine::Vec3(std::sin(radians), 0.0f, std::cos(radians));
    pose.circlePoint = circlePoint;
    pose.kind = kind;
    switch (kind) {
        case 0: pose.eulerAngles = {0.0f, yaw - config.hFovAdjustDegrees, 0.0f}; break;
        case 1: pose.eulerAngles = {0.0f, yaw + config.hFovAdjustDegrees, 0.0f}; break;
        case 2: pose.eulerAngles = {-config.vFovAdjustDegrees, yaw, 0.0f}; break;
        default: pose.eulerAngles = {config.vFovAdjustDegrees, yaw, 0.0f}; break;
    }
    return pose;
}

OwnedPairs StereoOwnedPairs(const StereoDispatch& dispatch, int overlapTextures, int numCirclePoints) {
    // Pairs by their upper point u: those below start + overlap belong to the previous dispatch, which held them
    // whole; the pass's first dispatch owns every pair it holds.
    const int firstUpper = dispatch.circlePointStart == 0 ? 1 : dispatch.circlePointStart + overlapTextures;
    const int endUpper = std::min(dispatch.circlePointEnd, numCirclePoints + 1);
    return {firstUpper - 1, endUpper - 1};
}

int StereoBandColumns(int panoramaWidth, int numCirclePoints, int ownedPairs) {
    if (ownedPairs <= 0) return 0;
    const long long span = (static_cast<long long>(ownedPairs) * panoramaWidth + numCirclePoints - 1) / numCirclePoints;
    return int(std::min<long long>(panoramaWidth, span + 2 * StereoBandMargin + 1));
}

StereoDispatchGroups StereoDispatchGroupsOf(const CaptureConfiguration& config, const StereoDispatch& dispatch) {
    const int numCirclePoints = config.snapshot.numCirclePoints;
    const int owned = StereoOwnedPairs(dispatch, config.overlapTextures, numCirclePoints).count();
    const int columns = StereoBandColumns(config.snapshot.resolutionWidth, numCirclePoints, owned);
    // One group at least, so that the first thread writes the force-wait word and the sentinels.
    return {std::max(1, engine::render::kernelGroups(columns)), engine::render::kernelGroups(config.panoramaHeight), 2};
}

StereoSchedule::StereoSchedule(const CaptureConfiguration& config)
    : numCameras_(config.numCameras),
      cameraSlots_(config.cameraSlots),
      circleBufferSize_(config.circleBufferSize),
      overlapTextures_(config.overlapTextures),
      lastViewOfFirstPass_(viewsPerPass(config) + 1),
      lastView_(config.numViews - 1) {
    assert(config.circleBufferSize > 0 && "QuorToolKit::StereoSchedule(): the configuration is not stereo");
}

std::optional<StereoDispatch> StereoSchedule::viewRendered(int view) {
    assert(view == nextView_ && view <= lastView_ &&
           "QuorToolKit::StereoSchedule::viewRendered(): views come in order, each once");
    ++nextView_;
    // Both passes start at an even view, so a circle point's second view is an odd one.
    const bool secondOfPoint = view >= 2 && view % 2 == 1;
    if (secondOfPoint) ++completed_;
    slot_ = slot_ + 1 < cameraSlots_ ? slot_ + 1 : 2;
    if (!secondOfPoint) return std::nullopt;
    const bool endOfFirstPass = view == lastViewOfFirstPass_;
    if (completed_ - dispatchStart_ < circleBufferSize_ && !endOfFirstPass && view != lastView_) return std::nullopt;

    StereoDispatch dispatch;
    dispatch.forceWaitValue = view + ForceWaitOffset;
    dispatch.leftRightPass = view <= lastViewOfFirstPass_;
    dispatch.circlePointStart = dispatchStart_;
    dispatch.circlePointEnd = completed_ + (cameraSlots_ >= numCameras_ ? 1 : 0);
    dispatch.circlePointCircularBufferStart = ringStart_;
    if (endOfFirstPass) {
        completed_ = 0;
        dispatchStart_ = 0;
        ringStart_ = (ringStart_ + circleBufferSize_) % circleBufferSize_;
    } else {
        dispatchStart_ = completed_ - overlapTextures_;
        ringStart_ = (ringStart_ + circleBufferSize_ - overlapTextures_) % circleBufferSize_;
    }
    return dispatch;
}

}  // namespace QuorToolKit
