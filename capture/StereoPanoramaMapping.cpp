#include "capture/StereoPanoramaMapping.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>

#include "capture/CaptureConfiguration.h"
#include "capture/KernelAngles.h"
#include "capture/MonoPanoramaMapping.h"
#include "capture/PackedColor.h"
#include "capture/PanoramaSize.h"

namespace QuorToolKit {

namespace {

constexpr float kPi = TwoPi / 2.0f;
constexpr int DownView = 0;
constexpr int UpView = 1;

// Each channel as a fraction of 255, blended, and truncated back to a byte.
uint32_t blend(uint32_t p, uint32_t q, float t) {
    const auto channel = [&](int shift) {
        const float value = ClampedLerp(float((p >> shift) & 255u) / 255.0f, float((q >> shift) & 255u) / 255.0f, t);
        return uint32_t(std::trunc(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return PackColor(channel(16), channel(8), channel(0));
}

// A projected coordinate in [−1, 1] as a view coordinate in [0, 1]. Limiting it reads the same edge pixel the
// sampling rule would, and keeps a direction far outside the view (a tilted view seen from behind) finite.
float viewCoordinate(float projected) { return std::fmin(std::fmax((projected + 1.0f) / 2.0f, 0.0f), 1.0f); }

struct CircleView {
    int kind = 0;
    float u = 0.0f;  // projected, in [−1, 1] inside the view
    float v = 0.0f;
    bool covers = false;  // a side view that may be used
};

CircleView project(const StereoParameters& stereo, int kind, float dx, float dy, float dz) {
    CircleView view{kind, dx / (dz * stereo.tanHalfHFov), dy / (dz * stereo.tanHalfVFov), false};
    view.covers = view.u * view.u <= 1.0f && dz > 0.0f && view.v * view.v <= 0.9f;
    return view;
}

// The view of circle point v that direction (e, λ) is taken from: its side view where that covers it, else the
// view tilted towards the direction's hemisphere.
CircleView circleView(const StereoParameters& stereo, float e, float lambda, int v) {
    const float beta = float(v) * TwoPi / float(stereo.numCirclePoints);
    const float sinDelta = std::cos(beta) * std::sin(lambda) - std::sin(beta) * std::cos(lambda);
    const float cosDelta = std::cos(beta) * std::cos(lambda) + std::sin(beta) * std::sin(lambda);
    // Rounding can put the cosine a hair past ±1, where acos has no value.
    const float delta = (sinDelta >= 0.0f ? 1.0f : -1.0f) * std::acos(std::clamp(cosDelta, -1.0f, 1.0f));
    const bool right = delta >= 0.0f;
    const float turned = right ? delta - stereo.hFovAdjust : delta + stereo.hFovAdjust;
    const CircleView side =
        project(stereo, right ? 1 : 0, std::cos(e) * std::sin(turned), std::sin(e), std::cos(e) * std::cos(turned));
    if (side.covers) return side;
    const bool down = e <= 0.0f;
    const float gamma = down ? stereo.vFovAdjust : -stereo.vFovAdjust;
    return project(stereo, down ? 3 : 2, std::cos(e) * std::sin(delta),
                   std::sin(e) * std::cos(gamma) + std::cos(e) * std::cos(delta) * std::sin(gamma),
                   std::cos(e) * std::cos(delta) * std::cos(gamma) - std::sin(e) * std::sin(gamma));
}

uint32_t sampleCircleView(const CameraPixels& views, int v, const CircleView& view) {
    return SampleView(views, 2 + CamerasPerCirclePoint * v + view.kind, viewCoordinate(view.u), viewCoordinate(view.v));
}

// The straight down or up view's sample where w > 0 and the direction lies within that view.
std::optional<uint32_t> topBottomColour(const CameraPixels& views, float e, float lambda, float w) {
    if (w <= 0.0f) return std::nullopt;
    const engine::Vec3 d = PanoramaDirection(e, lambda);
    const MonoView view = ChooseMonoView(d);
    if (view != MonoView::down && view != MonoView::up) return std::nullopt;
    const ViewCoordinates at = MonoViewCoordinates(view, d);
    return SampleView(views, view == MonoView::down ? DownView : UpView, at.u, at.v);
}

}  // namespace

StereoParameters StereoParametersOf(const CaptureConfiguration& config) {
    assert(config.circleBufferSize > 0 && "QuorToolKit::StereoParametersOf(): the configuration is not stereo");
    return {config.snapshot.resolutionWidth,
            config.panoramaHeight,
            config.snapshot.numCirclePoints,
            config.tanHalfHFov,
            config.tanHalfVFov,
            config.hFovAdjust,
            config.vFovAdjust,
            config.snapshot.interpupillaryDistance,
            config.circleRadius};
}

uint32_t StereoPanoramaPixel(const CameraPixels& views, const StereoParameters& stereo, int eye, int x, int r) {
    const int numCirclePoints = stereo.numCirclePoints;
    assert(views.words.size() >=
               size_t(CamerasPerCirclePoint * numCirclePoints + 2) * size_t(views.width) * size_t(views.height) &&
           "QuorToolKit::StereoPanoramaPixel(): every view of the capture is needed");
    const float e = (0.5f - float(r) / float(stereo.height)) * kPi;
    const float lambda = (float(x) / float(stereo.width) * 2.0f - 1.0f) * kPi;
    const float a = IpdScaleFunction(e / HalfPi);
    const float w = 1.0f - 5.0f * a;

    const float alpha =
        std::acos(std::clamp((a * stereo.interpupillaryDistance * 0.5f) / stereo.circleRadius, -1.0f, 1.0f));
    float theta = eye == 0 ? lambda - (HalfPi - alpha) : lambda + (HalfPi - alpha);
    if (theta < 0.0f) theta += TwoPi;
    if (theta >= TwoPi) theta -= TwoPi;
    const float t = theta / TwoPi * float(numCirclePoints);
    const int lower = int(std::floor(t)) % numCirclePoints;
    const int upper = (lower + 1) % numCirclePoints;
    const float f = t - std::floor(t);

    const uint32_t lowerSample = sampleCircleView(views, lower, circleView(stereo, e, lambda, lower));
    const uint32_t upperSample = sampleCircleView(views, upper, circleView(stereo, e, lambda, upper));
    uint32_t colour = blend(lowerSample, upperSample, f);
    if (const std::optional<uint32_t> topBottom = topBottomColour(views, e, lambda, w))
        colour = blend(colour, *topBottom, w);
    return colour;
}

std::vector<uint32_t> StereoPanorama(const CameraPixels& views, const StereoParameters& stereo) {
    std::vector<uint32_t> image;
    image.reserve(size_t(stereo.width) * size_t(stereo.height) * StereoEyes);
    for (int eye = 0; eye < StereoEyes; ++eye)
        for (int r = 0; r < stereo.height; ++r)
            for (int x = 0; x < stereo.width; ++x) image.push_back(StereoPanoramaPixel(views, stereo, eye, x, r));
    return image;
}

}  // namespace QuorToolKit
