/*
 * Checks a texture's two copies of its pixels, the one on the CPU that single-pixel calls work on
 * and the one on the GPU, against each other. Edits are made through the texture's methods, and
 * the GPU copy is then fetched directly from GL, so a missing, early or misplaced upload shows up
 * as a difference. Further tests cover textures that gave up their CPU copy, sizes and memory
 * demands that are refused, and the sampler settings GL ends up with.
 */
#include <epoxy/gl.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/paint/RenderError.h"
#include "engine/render/ExhaustedGraphicsMemory.h"
#include "engine/render/Texture.h"
#include "tests/render/HeadlessContext.h"

using namespace engine::render;
using ::testing::HasSubstr;

namespace {

using TextureTest = HeadlessContextTest;

// Asks GL for mipmap level 0 instead of going through the texture's own getters, so it also works
// once the CPU copy is dropped. Four bytes a pixel keep each row aligned to GL's default packing
// of 4, so the rows arrive without padding.
std::vector<Color32> gpuPixels(const Texture& texture) {
    std::vector<Color32> pixels(size_t(texture.width()) * size_t(texture.height()));
    glGetTextureImage(texture.glName(), 0, GL_RGBA, GL_UNSIGNED_BYTE, GLsizei(pixels.size() * sizeof(Color32)),
                      pixels.data());
    return pixels;
}

// Row by row from y = 0, the order setPixels takes. Red tells the columns apart and green the
// rows, as long as the bytes do not wrap: up to 13 columns (12 * 20 = 240) and 7 rows (6 * 40 =
// 240).
std::vector<Color32> gradient(int width, int height) {
    std::vector<Color32> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back({uint8_t(x * 20), uint8_t(y * 40), 7, 255});
    return pixels;
}

TEST_F(TextureTest, TheGpuCopyChangesOnlyOnApply) {
    Texture texture(5, 3);
    const std::vector<Color32> blank(15, Color32{});
    EXPECT_EQ(gpuPixels(texture), blank) << "a new texture is transparent black on the GPU too";

    texture.setPixels(gradient(5, 3));
    // The new pixels are still on the CPU alone; the upload waits for apply.
    EXPECT_EQ(gpuPixels(texture), blank);
    texture.apply();
    EXPECT_EQ(gpuPixels(texture), gradient(5, 3));
    EXPECT_EQ(texture.getPixel(4, 2), (Color32{80, 80, 7, 255})) << "row y = 2 is the top one";
}

TEST_F(TextureTest, ApplyUploadsEveryPixelChangedSinceTheLastApply) {
    Texture texture(7, 6);
    texture.setPixels(gradient(7, 6));
    texture.apply();
    // Scattered edits: the uploaded rectangle must span all of them, wherever it starts.
    texture.setPixel(5, 1, {1, 2, 3, 4});
    // Together the three edits span x 2..6 and y 1..5: five columns out of rows seven pixels wide,
    // so an upload that took the rectangle's width as the row length would shift the later rows.
    texture.setPixel(2, 4, {5, 6, 7, 8});
    texture.setPixel(6, 5, {9, 9, 9, 9});
    texture.apply();
    EXPECT_EQ(gpuPixels(texture), std::vector<Color32>(texture.getPixels().begin(), texture.getPixels().end()));
    EXPECT_EQ(texture.getPixel(2, 4), (Color32{5, 6, 7, 8}));
}

// A texture only drawn holds its pixels once, on the GPU: what was set before the drop is uploaded, later
// pixels go straight there, and reading or editing single pixels is refused instead of reading nothing.
TEST_F(TextureTest, ATextureWithoutItsCpuCopyIsWrittenOnTheGpuOnly) {
    Texture edited(5, 3);
    edited.setPixel(1, 2, {9, 8, 7, 6});
    edited.dropCpuCopy();
    std::vector<Color32> expected(15, Color32{});
    // Pixel (1, 2) in rows of five: 2 * 5 + 1 = 11.
    expected[2 * 5 + 1] = {9, 8, 7, 6};
    EXPECT_EQ(gpuPixels(edited), expected) << "the change not yet applied is not lost";
    // No apply follows: without a CPU copy, setPixels writes to the GPU at once.
    edited.setPixels(gradient(5, 3));
    EXPECT_EQ(gpuPixels(edited), gradient(5, 3));

    Texture made({5, 3}, gradient(5, 3), CpuCopy::Dropped);
    EXPECT_EQ(gpuPixels(made), gradient(5, 3));
    // Both ways of losing the CPU copy, dropping it later or never keeping it, must refuse the
    // same calls.
    for (Texture* texture : {&edited, &made}) {
        EXPECT_FALSE(texture->hasCpuCopy());
        EXPECT_THAT([&] { texture->getPixel(0, 0); }, ::testing::ThrowsMessage<RenderError>(HasSubstr("no CPU copy")));
        EXPECT_THROW(texture->getPixels(), RenderError);
        EXPECT_THROW(texture->setPixel(0, 0, {}), RenderError);
        EXPECT_THROW(texture->readPixels({0, 0, 1, 1}), RenderError);
        // Four pixels for a texture of 15: the count is still checked when the pixels would go
        // straight to the GPU.
        EXPECT_THROW(texture->setPixels(gradient(2, 2)), RenderError);
    }
}

TEST_F(TextureTest, PixelAccessOutsideTheTextureIsAnError) {
    Texture texture(4, 2);
    EXPECT_THROW(texture.getPixel(4, 0), RenderError);
    EXPECT_THROW(texture.getPixel(0, -1), RenderError);
    EXPECT_THROW(texture.setPixel(0, 2, {}), RenderError);
    // One short of the 4 * 2 = 8 pixels needed.
    EXPECT_THROW(texture.setPixels(std::vector<Color32>(7)), RenderError);
}

TEST_F(TextureTest, SizesOutsideTheDeviceAreRefusedNamingTheSize) {
    // Taken from the device, so that one more is too wide wherever the test runs.
    const int max = context().limits().maxTextureSize;
    const struct {
        const char* name;
        int width, height;
    } cases[] = {{"zero width", 0, 16}, {"zero height", 16, 0}, {"negative", -3, 4}, {"too wide", max + 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Texture texture(c.width, c.height);
            ADD_FAILURE() << "no error";
        } catch (const RenderError& error) {
            EXPECT_THAT(error.what(), HasSubstr(std::to_string(c.width) + " by " + std::to_string(c.height)));
        }
    }
}

TEST_F(TextureTest, ATextureTheDeviceCannotHoldIsExhaustedGraphicsMemory) {
    // The size limit is raised far above 1024, so that the memory limit of 1 MiB is what refuses
    // the texture: 1024 * 512 pixels of 4 bytes are 2 MiB.
    context().narrowLimits({.maxSamples = 64,
                            .maxTextureSize = 1 << 20,
                            .maxStorageBlockBytes = SIZE_MAX,
                            .graphicsMemoryBytes = 1 << 20});
    try {
        Texture texture(1024, 512);
        ADD_FAILURE() << "no error";
    } catch (const ExhaustedGraphicsMemory& error) {
        EXPECT_EQ(error.requestedBytes, 1024u * 512u * 4u);
        EXPECT_EQ(error.limitBytes, 1u << 20);
        EXPECT_THAT(error.what(), HasSubstr("texture of 1024 by 512"));
    }
}

TEST_F(TextureTest, FilterAndWrapModesReachTheSampler) {
    const struct {
        WrapMode mode;
        GLint gl;
    } wraps[] = {{WrapMode::Repeat, GL_REPEAT},
                 {WrapMode::Clamp, GL_CLAMP_TO_EDGE},
                 {WrapMode::Mirror, GL_MIRRORED_REPEAT}};
    Texture texture(2, 2);
    for (const auto& wrap : wraps) {
        texture.setWrapMode(wrap.mode);
        GLint s = 0, t = 0;
        glGetTextureParameteriv(texture.glName(), GL_TEXTURE_WRAP_S, &s);
        glGetTextureParameteriv(texture.glName(), GL_TEXTURE_WRAP_T, &t);
        EXPECT_EQ(s, wrap.gl);
        EXPECT_EQ(t, wrap.gl);
    }
    texture.setFilterMode(FilterMode::Point);
    GLint minFilter = 0, magFilter = 0;
    glGetTextureParameteriv(texture.glName(), GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTextureParameteriv(texture.glName(), GL_TEXTURE_MAG_FILTER, &magFilter);
    // GL's default minifying filter reads mipmaps, and a texture lacking them would count as
    // incomplete.
    EXPECT_EQ(minFilter, GL_NEAREST) << "a texture without mipmaps must not ask for them";
    EXPECT_EQ(magFilter, GL_NEAREST);
}

}  // namespace
