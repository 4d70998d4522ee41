/*
 * Exercises render targets on a GL context that has no window: reading pixels back, clamping and
 * refusing sizes, the contents before the first draw, and the resolve of multisampled colour. A
 * test binds a target, directly or through a scoped RenderTargetBinding, draws with plain GL calls
 * into whatever is bound, and reads the result through Texture::readPixels() or straight from GL.
 * Bound targets form a stack shared through RenderTarget::active(), so unbinding one must bring
 * back the one below. Two tests narrow the context's limits first, so that clamping and refusal
 * can be provoked with small targets.
 */
#include <epoxy/gl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <vector>

#include "engine/Log.h"
#include "engine/paint/RenderError.h"
#include "engine/render/ExhaustedGraphicsMemory.h"
#include "engine/render/RenderLogTexts.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "tests/render/HeadlessContext.h"

using namespace engine::render;
using ::testing::HasSubstr;

namespace {

using RenderTargetTest = HeadlessContextTest;

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

// Clears the target blue, then its bottom-left quarter red through the scissor box.
void paintBottomLeftQuarter(RenderTarget& target) {
    // The clears go to the bound framebuffer; the target passed in only supplies the size, so the
    // caller must have bound it.
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // For an 8x4 target this is a 4x2 box, so columns 0 to 3 of rows 0 and 1 turn red.
    glScissor(0, 0, target.width() / 2, target.height() / 2);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Left on, the scissor box would also confine later clears.
    glDisable(GL_SCISSOR_TEST);
}

TEST_F(RenderTargetTest, ReadPixelsPutsTheBottomLeftPixelFirstWithOrWithoutMultisampling) {
    engine::Log log;
    // GL cannot read pixels straight from a multisampled framebuffer, so four samples take a path
    // through a resolve that one sample does not need.
    for (int samples : {1, 4}) {
        SCOPED_TRACE(fmt::format("{} samples", samples));
        RenderTarget target(8, 4, samples, log);
        Texture picture(8, 4);
        {
            RenderTargetBinding binding(target);
            paintBottomLeftQuarter(target);
            picture.readPixels({0, 0, 8, 4});
        }
        EXPECT_EQ(picture.getPixel(0, 0), kRed);
        // The last red pixel diagonally, followed by its right and upper neighbours, pins both
        // edges of the quarter. A picture upside down would be blue here.
        EXPECT_EQ(picture.getPixel(3, 1), kRed);
        EXPECT_EQ(picture.getPixel(4, 1), kBlue);
        EXPECT_EQ(picture.getPixel(3, 2), kBlue);
        EXPECT_EQ(picture.getPixel(7, 3), kBlue);
    }
}

TEST_F(RenderTargetTest, ReadPixelsPlacesTheRectangleAtTheDestinationAndLeavesTheRest) {
    RenderTarget target(8, 4);
    Texture picture(6, 6);
    RenderTargetBinding binding(target);
    paintBottomLeftQuarter(target);
    // The source covers columns 3 and 4 of rows 1 and 2, across the corner of the red quarter. It
    // lands on columns 1 and 2 of rows 4 and 5, ending exactly at the picture's top row.
    picture.readPixels({3, 1, 2, 2}, 1, 4);  // red, blue on the bottom row; blue, blue above
    EXPECT_EQ(picture.getPixel(1, 4), kRed);
    EXPECT_EQ(picture.getPixel(2, 4), kBlue);
    EXPECT_EQ(picture.getPixel(1, 5), kBlue);
    // The pixels left of and below the destination keep the zeros of a new texture.
    EXPECT_EQ(picture.getPixel(0, 4), Color32{});
    EXPECT_EQ(picture.getPixel(1, 3), Color32{});
}

TEST_F(RenderTargetTest, ReadPixelsRefusesRectanglesThatDoNotFit) {
    RenderTarget target(8, 4);
    Texture picture(4, 4);
    // This has to come before the binding, while no target is active.
    EXPECT_THROW(picture.readPixels({0, 0, 1, 1}), RenderError) << "a headless context has no screen to read";
    RenderTargetBinding binding(target);
    // Columns 6 to 8 pass the last column, 7.
    EXPECT_THROW(picture.readPixels({6, 0, 3, 1}), RenderError);
    EXPECT_THROW(picture.readPixels({0, -1, 1, 1}), RenderError);
    // The source fits the target here, but 3 + 2 = 5 exceeds the picture's width of 4.
    EXPECT_THROW(picture.readPixels({0, 0, 2, 2}, 3, 0), RenderError);
}

TEST_F(RenderTargetTest, SamplesAboveTheDeviceAreClampedWithOneWarning) {
    context().narrowLimits({.maxSamples = 4,
                            .maxTextureSize = 1 << 20,
                            .maxStorageBlockBytes = SIZE_MAX,
                            .graphicsMemoryBytes = SIZE_MAX});
    // Read back rather than taken as 4, since the device itself may offer fewer.
    const int offered = context().limits().maxSamples;
    engine::Log log;
    engine::LogCapture capture(log);
    RenderTarget target(4, 4, 16, log);
    EXPECT_EQ(target.samples(), offered);
    ASSERT_EQ(capture.texts(engine::LogLevel::Warning).size(), 1u);
    EXPECT_EQ(capture.texts().front(), fmt::format(log_text::kSamplesClamped, 16, offered, offered));
    EXPECT_THAT(capture.texts().front(), HasSubstr("16 samples"));

    RenderTarget fits(4, 4, offered, log);
    // Counting entries of every level shows that the second target logged nothing at all.
    EXPECT_EQ(capture.entries().size(), 1u) << "a count the device offers is no warning";
}

// Fresh GL storage reads as zeros here, so depth is what shows the clear: 0 would be the near plane.
TEST_F(RenderTargetTest, ANewTargetIsTransparentBlackAtTheFarPlaneWhenFirstUsed) {
    RenderTarget single(4, 2);
    single.bind();
    // Prefilled with the near plane's value, so a read that writes nothing fails the comparison.
    // The red prefill further down serves the same purpose.
    std::vector<float> depth(8, 0.0f);
    glReadPixels(0, 0, 4, 2, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    EXPECT_EQ(depth, std::vector<float>(8, 1.0f));
    single.unbind();

    engine::Log log;
    RenderTarget multisampled(4, 2, 4, log);
    std::vector<Color32> pixels(8, kRed);
    glGetTextureImage(multisampled.colorTexture(), 0, GL_RGBA, GL_UNSIGNED_BYTE, GLsizei(pixels.size() * 4),
                      pixels.data());
    EXPECT_EQ(pixels, std::vector<Color32>(8, Color32{})) << "sampled before it was ever bound";
}

TEST_F(RenderTargetTest, UnbindingResolvesMultisampledColourForSampling) {
    engine::Log log;
    RenderTarget target(4, 2, 4, log);
    target.bind();
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Unbinding moves the samples into the colour texture, so the texture is read after it.
    target.unbind();
    std::vector<Color32> pixels(8);
    glGetTextureImage(target.colorTexture(), 0, GL_RGBA, GL_UNSIGNED_BYTE, GLsizei(pixels.size() * 4), pixels.data());
    EXPECT_EQ(pixels, std::vector<Color32>(8, Color32{0, 255, 0, 255}));
}

TEST_F(RenderTargetTest, TargetsStackAndTheOneBelowComesBack) {
    RenderTarget below(8, 4);
    RenderTarget above(2, 2);
    GLint framebuffer = 0, viewport[4] = {};
    below.bind();
    above.bind();
    EXPECT_EQ(RenderTarget::active(), &above);
    above.unbind();
    EXPECT_EQ(RenderTarget::active(), &below);
    // GL's own state is queried as well, because active() could be right while the framebuffer or
    // the 2x2 viewport of the upper target stayed in place.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(GLuint(framebuffer), below.framebuffer());
    EXPECT_EQ(viewport[2], 8);
    EXPECT_EQ(viewport[3], 4);

    RenderTarget moved = std::move(below);
    EXPECT_EQ(RenderTarget::active(), &moved) << "a moved target stays active";
    moved.unbind();
    EXPECT_EQ(RenderTarget::active(), nullptr);
    {
        RenderTarget temporary(2, 2);
        // Left bound on purpose: the destructor has to take it off the stack.
        temporary.bind();
    }
    EXPECT_EQ(RenderTarget::active(), nullptr) << "a destroyed target leaves the stack";
}

TEST_F(RenderTargetTest, SizesAndSampleCountsOutsideTheDeviceAreRefused) {
    engine::Log log;
    EXPECT_THROW(RenderTarget(0, 4), RenderError);
    EXPECT_THROW(RenderTarget(4, context().limits().maxTextureSize + 1), RenderError);
    // Too many samples are clamped, but zero is refused.
    EXPECT_THROW(RenderTarget(4, 4, 0, log), RenderError);
    context().narrowLimits(
        {.maxSamples = 4, .maxTextureSize = 1 << 20, .maxStorageBlockBytes = SIZE_MAX, .graphicsMemoryBytes = 1000});
    try {
        RenderTarget target(10, 10, 4, log);
        ADD_FAILURE() << "no error";
    } catch (const ExhaustedGraphicsMemory& error) {
        // 10 x 10 pixels, each with 4 samples of 8 bytes plus 4 bytes for the resolve, make 3600
        // bytes, well over the limit of 1000.
        EXPECT_EQ(error.requestedBytes, 100u * (4u * 8u + 4u)) << "colour and depth per sample, and the resolve";
        EXPECT_EQ(error.limitBytes, 1000u);
    }
}

}  // namespace
