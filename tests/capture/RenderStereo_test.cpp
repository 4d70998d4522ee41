// The stereo kernel on the headless context, fed view by view through the ring of the camera pixel buffer as
// the capture pass feeds it: its picture is the CPU panorama's, in one band of rows or several, and without
// the camera pixel buffer's sentinel the read-back fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "capture/CaptureConfiguration.h"
#include "capture/PackedColor.h"
#include "capture/PanoramaSize.h"
#include "capture/StereoPanoramaMapping.h"
#include "capture/StereoResult.h"
#include "capture/StereoSchedule.h"
#include "engine/Log.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/ComputeShader.h"
#include "tests/capture/CaptureTestSupport.h"
#include "tests/render/HeadlessContext.h"

namespace QuorToolKit {
namespace {

using engine::render::ComputeBuffer;
using engine::render::ComputeShader;

// A ramp up and down between 0 and 255, so that a channel changes by the same step everywhere.
uint32_t triangle(int value) { return uint32_t(std::abs(value % 510 - 255)); }

// All 4P + 2 views of a capture in the CPU mapping's order, each its own pattern of ramps, steep enough that a
// sample a pixel off shows but with no jumps, where a hair's difference in where the two sides sample would.
std::vector<uint32_t> patternedViews(const CaptureConfiguration& config) {
    std::vector<uint32_t> words;
    for (int view = 0; view < config.numCameras; ++view)
        for (int y = 0; y < config.cameraHeight; ++y)
            for (int x = 0; x < config.cameraWidth; ++x)
                words.push_back(PackColor(triangle(8 * x + 37 * view), triangle(8 * y + 53 * view),
                                          triangle(5 * x + 3 * y + 71 * view)));
    return words;
}

struct RenderStereoTest : HeadlessContextTest {
    ComputeShader shader = loadShader("ConvertPanoramaStereoShader");
    int kernel = shader.findKernel("RenderStereo");

    // The uniforms the configuration and the start of the capture pass set.
    void configure(const CaptureConfiguration& config, const ComputeBuffer& cameraPixels) {
        shader.setFloat(kernel, "tanHalfHFov", config.tanHalfHFov);
        shader.setFloat(kernel, "tanHalfVFov", config.tanHalfVFov);
        shader.setFloat(kernel, "hFovAdjust", config.hFovAdjust);
        shader.setFloat(kernel, "vFovAdjust", config.vFovAdjust);
        shader.setFloat(kernel, "interpupillaryDistance", config.snapshot.interpupillaryDistance);
        shader.setFloat(kernel, "circleRadius", config.circleRadius);
        shader.setInt(kernel, "numCirclePoints", config.snapshot.numCirclePoints);
        shader.setInt(kernel, "equirectangularWidth", config.snapshot.resolutionWidth);
        shader.setInt(kernel, "equirectangularHeight", config.panoramaHeight);
        shader.setInt(kernel, "cameraWidth", config.cameraWidth);
        shader.setInt(kernel, "cameraHeight", config.cameraHeight);
        shader.setInt(kernel, "ssaaFactor", config.snapshot.ssaaFactor);
        shader.setInt(kernel, "cameraPixelsSentinelIdx", int(cameraPixels.count()) - 1);
        shader.setInt(kernel, "circlePointCircularBufferSize", config.circleBufferSize);
        shader.setBuffer(kernel, "cameraPixels", cameraPixels);
    }

    void dispatch(const CaptureConfiguration& config, const StereoDispatch& d) {
        shader.setInt(kernel, "forceWaitValue", d.forceWaitValue);
        shader.setInt(kernel, "leftRightPass", d.leftRightPass ? 1 : 0);
        shader.setInt(kernel, "circlePointStart", d.circlePointStart);
        shader.setInt(kernel, "circlePointEnd", d.circlePointEnd);
        shader.setInt(kernel, "circlePointCircularBufferStart", d.circlePointCircularBufferStart);
        const StereoDispatchGroups groups = StereoDispatchGroupsOf(config, d);
        shader.dispatch(kernel, groups.x, groups.y, groups.z);
    }

    // Copies every view into its slot as the capture renders it, dispatching when the schedule says, and reads
    // the bands back into a BGRA image with rows `stride` bytes apart; none when the read-back fails.
    std::optional<std::vector<uint8_t>> capture(const CaptureConfiguration& config, const std::vector<uint32_t>& views,
                                                const StereoBands& bands, int stride,
                                                bool cameraPixelsSentinel = true) {
        ComputeBuffer cameraPixels(config.cameraPixelCount, sizeof(uint32_t));
        if (cameraPixelsSentinel)
            cameraPixels.setData(std::span<const uint32_t>(&BufferSentinelValue, 1), config.cameraPixelCount - 1);
        const ComputeBuffer forceWait(1, sizeof(uint32_t));
        const StereoResult result(bands);
        configure(config, cameraPixels);
        shader.setBuffer(kernel, "forceWaitResultBuffer", forceWait);
        result.bind(shader, kernel);

        const size_t viewWords = size_t(config.cameraWidth) * size_t(config.cameraHeight);
        StereoSchedule schedule(config);
        for (int view = 0; view < config.numViews; ++view) {
            const StereoViewPose pose = StereoViewPoseOf(config, view);
            const size_t stored = pose.kind < 0 ? size_t(view) : size_t(2 + 4 * pose.circlePoint + pose.kind);
            cameraPixels.setData(std::span(views).subspan(stored * viewWords, viewWords),
                                 size_t(schedule.slot()) * viewWords);
            const std::optional<StereoDispatch> due = schedule.viewRendered(view);
            if (!due) continue;
            dispatch(config, *due);
            uint32_t forceWaitValue = 0;
            forceWait.getData(std::span(&forceWaitValue, 1));
            EXPECT_EQ(forceWaitValue, uint32_t(due->forceWaitValue));
        }
        std::vector<uint8_t> pixelValues(size_t(stride) * size_t(ImageHeight(config.snapshot.resolutionWidth, true)));
        if (!result.read(pixelValues, stride)) return std::nullopt;
        return pixelValues;
    }
};

// The image's pixels as packed words, row after row; every alpha must be 255.
std::vector<uint32_t> packedPixels(const std::vector<uint8_t>& pixelValues, int width, int rows, int stride) {
    std::vector<uint32_t> words;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &pixelValues[size_t(y) * size_t(stride) + 4 * size_t(x)];
            EXPECT_EQ(p[3], 255) << "alpha of pixel " << x << ", row " << y;
            words.push_back(PackColor(p[2], p[1], p[0]));
        }
    return words;
}

TEST_F(RenderStereoTest, BothEyesAgreeWithTheCpuPanoramaWithinOnePerChannel) {
    const struct {
        const char* name;
        int ssaaFactor;
    } cases[] = {{"one circle point overlapping", 1}, {"2 x 2 supersampled views, two overlapping", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CaptureConfiguration config = stereoConfiguration(256, 8, c.ssaaFactor);
        const std::vector<uint32_t> views = patternedViews(config);
        const auto bands = PlanStereoBands(256, 128, context().limits().maxStorageBlockBytes);
        ASSERT_TRUE(bands && bands->bandCount == 1);
        const int stride = 256 * 4 + 12;
        const auto image = capture(config, views, *bands, stride);
        ASSERT_TRUE(image) << "every band has its sentinel";
        const std::vector<uint32_t> gpu = packedPixels(*image, 256, 256, stride);
        const std::vector<uint32_t> cpu =
            StereoPanorama({views, config.cameraWidth, config.cameraHeight}, StereoParametersOf(config));
        ASSERT_EQ(gpu.size(), cpu.size());
        EXPECT_LE(largestChannelDifference(gpu, cpu), 1);
    }
}

TEST_F(RenderStereoTest, SeveralBandsOfRowsMakeTheSamePicture) {
    const CaptureConfiguration config = stereoConfiguration(256, 8, 1);
    const std::vector<uint32_t> views = patternedViews(config);
    const int stride = 256 * 4;
    const auto whole = capture(config, views, *PlanStereoBands(256, 128, size_t(1) << 20), stride);
    ASSERT_TRUE(whole);
    for (const size_t blockBytes : {100000u, 70000u}) {
        const auto bands = PlanStereoBands(256, 128, blockBytes);
        ASSERT_TRUE(bands);
        SCOPED_TRACE(testing::Message() << bands->bandCount << " bands of " << bands->bandRows << " rows");
        const auto banded = capture(config, views, *bands, stride);
        ASSERT_TRUE(banded);
        EXPECT_EQ(*banded, *whole);
    }
}

TEST_F(RenderStereoTest, WithoutTheCameraPixelsSentinelTheReadBackFails) {
    const CaptureConfiguration config = stereoConfiguration(64, 8, 1);
    const auto bands = PlanStereoBands(64, 32, 6000);
    ASSERT_TRUE(bands && bands->bandCount == 3);
    EXPECT_FALSE(capture(config, patternedViews(config), *bands, 64 * 4, false));
}

}  // namespace
}  // namespace QuorToolKit
