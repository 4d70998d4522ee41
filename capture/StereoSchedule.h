#pragma once
// The order of a stereo capture's views and when the stereo kernel runs among them, without a GPU.
//
// A stereo capture renders the down view (0) and the up view (1), then two passes over the capture circle: the
// left-right pass renders each circle point's side views (kinds 0 and 1, turned left and right), the top-bottom
// pass its tilted views (kinds 2 and 3, up and down). Each pass goes round P + overlapTextures circle points, so
// it ends by rendering its first points again; a point's number within the pass runs from 0 to P + overlap − 1.
//
// The camera pixel buffer keeps the down and up views in slots 0 and 1 and a ring of R = overlapTextures + 1
// circle points, two views each, in slots 2 onward. Once R points of a pass are held (and at the end of each
// pass) the kernel runs over the points held; the next dispatch keeps the last overlapTextures of them.
//
// Each panorama pixel reads the pair of neighbouring circle points (L, L + 1) its eye ray falls between, with L
// its pass-local lower point n. A dispatch owns the pairs whose upper point lies in [start + overlapTextures,
// end), or [1, end) for the first dispatch of a pass, and not past P: so each pair of a pass is owned by exactly
// one dispatch, and a pixel is touched only by the dispatch that owns it.

#include <optional>

#include "engine/MathTypes.h"

namespace QuorToolKit {

struct CaptureConfiguration;

struct StereoViewPose {
    engine::Vec3 localPosition{0.0f};  // of the pivot, in the rig root's frame, metres
    engine::Vec3 eulerAngles{0.0f};    // (pitch, yaw, 0) in degrees; positive pitch looks down
    int circlePoint = -1;              // c, 0 to P − 1; −1 for the down and up views
    int kind = -1;                     // 0 turned left, 1 turned right, 2 tilted up, 3 tilted down; −1 down, up
};

// What one "RenderStereo" dispatch is given; circle points are numbered within the pass.
struct StereoDispatch {
    int forceWaitValue = 0;                  // the view index + 2000000, read back after the dispatch
    bool leftRightPass = true;               // the first pass (side views); false in the top-bottom pass
    int circlePointStart = 0;                // the ring holds the circle points from start ...
    int circlePointEnd = 0;                  // ... to end − 1
    int circlePointCircularBufferStart = 0;  // the ring position of circlePointStart

    friend bool operator==(const StereoDispatch&, const StereoDispatch&) = default;
};

// The lower points n of the pairs a dispatch owns: first to end − 1, none when end ≤ first.
struct OwnedPairs {
    int first = 0;
    int end = 0;

    int count() const { return end > first ? end - first : 0; }
};

// Thread groups of 32 × 32 to dispatch: the owned pairs' band of columns, every row, both eyes.
struct StereoDispatchGroups {
    int x = 0;
    int y = 0;
    int z = 0;

    friend bool operator==(const StereoDispatchGroups&, const StereoDispatchGroups&) = default;
};

inline constexpr int StereoBandMargin = 2;  // columns added on each side of a row's owned band

StereoViewPose StereoViewPoseOf(const CaptureConfiguration& config, int view);  // pose of view 0 to N − 1
// The pairs whose pixels a dispatch works on, and no other dispatch of its pass.
OwnedPairs StereoOwnedPairs(const StereoDispatch& dispatch, int overlapTextures, int numCirclePoints);
int StereoBandColumns(int panoramaWidth, int numCirclePoints, int ownedPairs);  // columns a row's band spans
// The groups to dispatch "RenderStereo" with; at least one, for the force-wait word and the sentinels.
StereoDispatchGroups StereoDispatchGroupsOf(const CaptureConfiguration& config, const StereoDispatch& dispatch);

// The capture pass's counters of a stereo capture, driven view by view in order 0 to N − 1.
class StereoSchedule {
public:
    explicit StereoSchedule(const CaptureConfiguration& config);  // config must be stereo

    int slot() const { return slot_; }  // the camera pixel buffer slot the next view's pixels go to
    // Takes view i as copied into slot(): advances the slot and, when due after it, gives the dispatch.
    std::optional<StereoDispatch> viewRendered(int view);

private:
    int numCameras_;
    int cameraSlots_;
    int circleBufferSize_;
    int overlapTextures_;
    int lastViewOfFirstPass_;
    int lastView_;
    int nextView_ = 0;
    int slot_ = 0;
    int completed_ = 0;
    int dispatchStart_ = 0;
    int ringStart_ = 0;
};

}  // namespace QuorToolKit
