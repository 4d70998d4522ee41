// The stereo panorama on the CPU: which kind of view each eye sees where, with every view of one kind a single
// colour, so a pixel shows the kind it was taken from.

#include "capture/StereoPanoramaMapping.h"

#include <gtest/gtest.h>

#include <vector>

#include "capture/CaptureConfiguration.h"
#include "capture/PackedColor.h"
#include "engine/Log.h"

namespace QuorToolKit {
namespace {

// Six distinct colours, one for each kind of view. Blending samples of a single colour gives that
// colour back, so the tests can compare exactly; any mixture would mean that two kinds were
// sampled.
constexpr uint32_t Down = PackColor(0, 0, 255);
constexpr uint32_t Up = PackColor(255, 255, 255);
constexpr uint32_t TurnedLeft = PackColor(255, 0, 0);    // kind 0
constexpr uint32_t TurnedRight = PackColor(0, 255, 0);   // kind 1
constexpr uint32_t TiltedUp = PackColor(255, 0, 255);    // kind 2
constexpr uint32_t TiltedDown = PackColor(0, 255, 255);  // kind 3

TEST(StereoPanoramaMapping, EachEyeSeesTheSideViewsAtTheHorizonTheTiltedOnesAboveAndBelowAndMeetsAtThePoles) {
    CaptureShape shape;
    shape.captureStereoscopic = true;
    shape.resolutionWidth = 256;
    shape.numCirclePoints = 8;
    engine::Log log;
    const auto config = Configure(
        shape,
        {.maxSamples = 1, .maxTextureSize = 4096, .maxStorageBlockBytes = size_t(1) << 31, .computeShaders = true},
        log);
    ASSERT_TRUE(config.has_value());
    // Every view is one flat colour, so 16 pixels are enough whatever camera size the
    // configuration chose.
    constexpr int side = 4;
    // The views lie in the order the mapping reads them: down, up, then four kinds for each circle
    // point, 2 + 4 * 8 = 34 in all. Kind k of point p is view 2 + 4p + k, so point 3 tilted up is
    // view 16 and starts at word 256.
    std::vector<uint32_t> words(size_t(2 * side * side), Down);
    std::fill(words.begin() + side * side, words.end(), Up);
    // The inner list must stay in the order of the kind numbers, because position alone tells the
    // mapping which kind a view is.
    for (int point = 0; point < 8; ++point)
        for (const uint32_t colour : {TurnedLeft, TurnedRight, TiltedUp, TiltedDown})
            words.insert(words.end(), size_t(side * side), colour);
    const CameraPixels views{words, side, side};
    const StereoParameters stereo = StereoParametersOf(*config);

    // Rows of H = 128: 64 is the horizon, 21 and 107 about 60 degrees up and down.
    const struct {
        const char* name;
        // Eye 0 is the left. The 256 columns span the full turn, with 0 behind, 64 to the left and
        // 128 forward; r counts rows within one eye's 128.
        int eye, x, r;
        uint32_t colour;
    } cases[] = {
        {"left eye, horizon, forward: the points on the left, turned right", 0, 128, 64, TurnedRight},
        {"right eye, horizon, forward: the points on the right, turned left", 1, 128, 64, TurnedLeft},
        {"left eye, horizon, behind", 0, 0, 64, TurnedRight},
        {"right eye, horizon, to the left", 1, 64, 64, TurnedLeft},
        {"left eye, 60 degrees up", 0, 200, 21, TiltedUp},
        {"right eye, 60 degrees down", 1, 30, 107, TiltedDown},
        {"left eye, straight up", 0, 17, 0, Up},
        {"right eye, straight up", 1, 17, 0, Up},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StereoPanoramaPixel(views, stereo, c.eye, c.x, c.r), c.colour);
    }

    // Both eyes are stacked in one image of 256 rows, so the same horizon pixel is found at row 64
    // for the left eye and at row 192 for the right.
    const std::vector<uint32_t> image = StereoPanorama(views, stereo);
    ASSERT_EQ(image.size(), size_t(256 * 256));
    EXPECT_EQ(image[size_t(64 * 256 + 128)], TurnedRight) << "the left eye's rows come first";
    EXPECT_EQ(image[size_t((128 + 64) * 256 + 128)], TurnedLeft) << "the right eye's rows below";
}

}  // namespace
}  // namespace QuorToolKit
