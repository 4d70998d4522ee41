/*
 * Runs compute kernels on the headless context and compares what they wrote, read back to the CPU,
 * with values computed here. A GPU test finds a kernel's index by name, binds buffers, textures
 * and uniforms to that index, dispatches a number of groups and then reads the result. Other tests
 * check that requests which can't be met throw errors carrying the sizes, file or line concerned.
 * The kernel source tests at the end work on text alone and need no context.
 */
#include <gmock/gmock.h>

#include <cstdint>
#include <limits>
#include <numeric>
#include <thread>
#include <vector>

#include "engine/paint/RenderError.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/ComputeKernelSource.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/ExhaustedGraphicsMemory.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "tests/render/HeadlessContext.h"

using namespace engine::render;
using ::testing::AllOf;
using ::testing::HasSubstr;

namespace {

// Relative to the working folder, so the GPU tests that load kernels must be started where this
// path resolves.
const std::filesystem::path kComputeShaders = "tests/render/shaders";

using ComputeTest = HeadlessContextTest;

TEST_F(ComputeTest, AKernelFillsABufferThatReadsBackExactly) {
    ComputeShader shader("kernels", kComputeShaders);
    const int fill = shader.findKernel("fill");
    constexpr int count = 3000;  // not a whole number of groups
    ComputeBuffer buffer(count, sizeof(int32_t));
    shader.setBuffer(fill, "Values", buffer);
    shader.setInt(fill, "width", 64);
    shader.setInt(fill, "offset", 11);
    // Dispatch counts groups, not elements. With groups of 32, 64 columns take 2; 3000 values fill
    // 46 whole rows and part of a 47th, and (46 + 32) / 32 = 2 groups cover them. Dividing 46
    // without the added size would give 1 group, only 32 rows.
    shader.dispatch(fill, 64 / kKernelGroupSize, (count / 64 + kKernelGroupSize) / kKernelGroupSize);

    std::vector<int32_t> values(count);
    buffer.getData(std::span(values));
    std::vector<int32_t> expected(count);
    // The 3 comes from the kernel and the 11 is the offset set above, so element 65 must hold 206.
    for (int i = 0; i < count; ++i) expected[size_t(i)] = i * 3 + 11;
    EXPECT_EQ(values, expected);
}

TEST_F(ComputeTest, ArrayUniformsAndDataWrittenFromTheCpuReachTheKernel) {
    ComputeShader shader("kernels", kComputeShaders);
    const int sum = shader.findKernel("sumArrays");
    ComputeBuffer buffer(4, sizeof(int32_t));
    // The -1 entries would show up if the kernel skipped them, and 42 marks the one entry it must
    // not write, though a single group has far more invocations than the buffer has values.
    std::vector<int32_t> values{-1, -1, -1, 42};
    buffer.setData(std::span(values));
    shader.setBuffer(sum, "Values", buffer);
    shader.setInts(sum, "ints", std::vector<int>{1, 2, 3});
    shader.setFloats(sum, "floats", std::vector<float>{0.5f, 0.25f, 0.75f});
    shader.dispatch(sum, 1, 1);
    buffer.getData(std::span(values));
    EXPECT_EQ(values, (std::vector<int32_t>{105, 202, 307, 42})) << "the kernel leaves the fourth value alone";
}

TEST_F(ComputeTest, DataWrittenFromAnElementOnLeavesTheElementsBeforeAndAfter) {
    ComputeBuffer buffer(6, sizeof(int32_t));
    const std::vector<int32_t> ones(6, 1);
    buffer.setData(std::span(ones));
    const std::vector<int32_t> two{7, 8};
    // The start is counted in elements, not bytes: 7 and 8 go to elements 3 and 4.
    buffer.setData(std::span(two), 3);
    const std::vector<int32_t> last{9};
    buffer.setData(std::span(last), 5);
    std::vector<int32_t> values(6);
    buffer.getData(std::span(values));
    EXPECT_EQ(values, (std::vector<int32_t>{1, 1, 1, 7, 8, 9}));

    EXPECT_THROW(buffer.setData(std::span(two), 5), RenderError) << "one element past the end";
    EXPECT_THROW(buffer.setData(std::span(last), 7), RenderError) << "starts past the end";
    // The rule is start plus count at most the size: 6 + 0 fits in 6, while 5 + 2 above doesn't.
    EXPECT_NO_THROW(buffer.setData(std::span<const int32_t>(), 6)) << "nothing, at the end";
}

TEST_F(ComputeTest, AKernelSamplesATextureAndWritesARenderTargetImage) {
    ComputeShader shader("kernels", kComputeShaders);
    const int copy = shader.findKernel("copy");
    Texture source(40, 33);  // wider and taller than one group, in neither case by a whole group
    // Each pixel's colour encodes its own position, (5, 3) holding 5, 3, 6, 255, so a shifted,
    // flipped or transposed copy can't match.
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) source.setPixel(x, y, {uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255});
    source.apply();
    RenderTarget target(40, 33);
    shader.setTexture(copy, "source", source);
    shader.setTexture(copy, "target", target);
    // Two groups of 32 each way reach 64 x 64 and so cover 40 x 33; one group would leave the last
    // 8 columns and the last row unwritten.
    shader.dispatch(copy, 2, 2);

    Texture result(40, 33);
    {
        // readPixels takes its pixels from the bound target, so the binding must be alive during
        // the call; the block ends it before the comparison.
        RenderTargetBinding binding(target);
        result.readPixels({0, 0, 40, 33});
    }
    EXPECT_EQ(std::vector<Color32>(result.getPixels().begin(), result.getPixels().end()),
              std::vector<Color32>(source.getPixels().begin(), source.getPixels().end()));
}

TEST_F(ComputeTest, BuffersTheDeviceCannotHoldAreExhaustedGraphicsMemory) {
    const size_t limit = context().limits().maxStorageBlockBytes;
    const struct {
        const char* name;
        // The bytes the error must report. Where count times stride doesn't fit in size_t, that is
        // the largest size_t, not the wrapped product.
        size_t count, stride, requested;
    } cases[] = {
        {"one element above the block size", limit / 4 + 1, 4, (limit / 4 + 1) * 4},
        {"a size that overflows", std::numeric_limits<size_t>::max() / 2, 4, std::numeric_limits<size_t>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ComputeBuffer buffer(c.count, c.stride);
            ADD_FAILURE() << "no error";
        } catch (const ExhaustedGraphicsMemory& error) {
            EXPECT_EQ(error.requestedBytes, c.requested);
            EXPECT_EQ(error.limitBytes, limit);
        }
    }
    EXPECT_THROW(ComputeBuffer(0, 4), RenderError);
    EXPECT_THROW(ComputeBuffer(4, 0), RenderError);
}

TEST_F(ComputeTest, KernelsAreSupportedWhereAContextRunsThemAndNowhereElse) {
    EXPECT_TRUE(context().deviceLimits().computeShaders) << "llvmpipe's OpenGL 4.5 runs compute kernels";
    EXPECT_TRUE(ComputeShader::supported());
    // Starts as true, so that the false expected below can only come from the thread. The join
    // makes the value ready to read.
    bool elsewhere = true;
    std::thread([&] { elsewhere = ComputeShader::supported(); }).join();
    EXPECT_FALSE(elsewhere) << "no context is current on a new thread";
    DeviceLimits without = context().deviceLimits();
    without.computeShaders = false;
    // supported() has to follow the narrowed limits, not those of the device. The fixture's
    // TearDown puts the device's limits back for the next test.
    context().narrowLimits(without);
    EXPECT_FALSE(ComputeShader::supported());
}

TEST_F(ComputeTest, MisuseIsARenderErrorNamingTheFile) {
    ComputeShader shader("kernels", kComputeShaders);
    try {
        shader.findKernel("blur");
        ADD_FAILURE() << "no error";
    } catch (const RenderError& error) {
        EXPECT_THAT(error.what(), AllOf(HasSubstr("tests/render/shaders/kernels.comp"), HasSubstr("blur")));
    }
    EXPECT_THROW(shader.dispatch(7, 1, 1), RenderError);
    EXPECT_THROW(shader.dispatch(0, -1, 1), RenderError);
    ComputeBuffer small(2, 4);
    std::vector<int32_t> tooMany(3);
    EXPECT_THROW(small.setData(std::span(tooMany)), RenderError);
    EXPECT_THROW(ComputeShader("absent", kComputeShaders), RenderError);
}

TEST(ComputeKernelSourceTest, KernelsAreDeclaredByPragmaLines) {
    // Kernel b is declared with leading blanks, extra spaces and a trailing comment, all of which
    // the parser must accept without making them part of the name.
    const ComputeKernelSource source("#version 450\n#pragma kernel a\n  #pragma   kernel b // why\nvoid a() {}\n",
                                     "k.comp");
    EXPECT_EQ(source.kernels(), (std::vector<std::string>{"a", "b"}));
    EXPECT_THAT(source.programSource("b"),
                AllOf(HasSubstr("#version 450\n\n\nvoid a() {}\n"), HasSubstr("local_size_x = 32, local_size_y = 32"),
                      HasSubstr("void main() { b(); }")))
        << "pragma lines are blanked so driver line numbers still match the file";
}

TEST(ComputeKernelSourceTest, MalformedDeclarationsNameTheFileAndLine) {
    const struct {
        const char* name;
        const char* source;
        const char* message;
    } cases[] = {
        {"no kernels", "#version 450\nvoid a() {}\n", "k.comp declares no kernels"},
        {"no name", "#version 450\n#pragma kernel\n", "k.comp:2: #pragma kernel needs a kernel name"},
        {"twice", "#pragma kernel a\n#pragma kernel a\n", "k.comp:2: kernel a is declared twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The second argument only labels the messages; the source is the text itself. For a
            // repeated kernel the line named is that of the second declaration.
            ComputeKernelSource source(c.source, "k.comp");
            ADD_FAILURE() << "no error";
        } catch (const RenderError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

}  // namespace
