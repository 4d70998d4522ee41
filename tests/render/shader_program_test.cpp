/*
 * Builds shader programs from files and checks two things: uniforms set by name affect what is
 * drawn, and a failed build throws an error holding the file's path and the reason. The drawing
 * test sends a two-pixel picture through a program into an offscreen target of the same size, then
 * reads the target back into a texture to compare single pixels.
 */
#include <epoxy/gl.h>
#include <gmock/gmock.h>

#include "engine/paint/RenderError.h"
#include "engine/render/GlHandle.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"
#include "tests/render/HeadlessContext.h"

using namespace engine::render;
using ::testing::AllOf;
using ::testing::HasSubstr;

namespace {

const std::filesystem::path kTestShaders = "tests/render/shaders";

using ShaderProgramTest = HeadlessContextTest;

TEST_F(ShaderProgramTest, UniformsSetByNameReachTheDraw) {
    ShaderProgram program("mirrored_texture", kTestShaders);
    Texture picture(2, 1);
    picture.setPixels(std::vector<Color32>{{255, 0, 0, 255}, {0, 0, 255, 255}});
    picture.setFilterMode(FilterMode::Point);
    picture.apply();
    RenderTarget target(2, 1);
    // The draw supplies no vertex attributes, yet a core profile context still needs a vertex
    // array bound to draw at all.
    const GlVertexArray noVertices = GlVertexArray::create();

    program.setMat4("transform", glm::scale(engine::Mat4(1.0f), engine::Vec3(-1.0f, 1.0f, 1.0f)));
    program.setVec4("tint", {1.0f, 1.0f, 1.0f, 0.6f});
    program.setTexture("picture", 3, picture);
    program.setFloat("noSuchUniform", 1.0f);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "an unknown uniform is silently ignored";

    Texture result(2, 1);
    {
        RenderTargetBinding binding(target);
        program.use();
        glBindVertexArray(noVertices.get());
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        // Reads the framebuffer that is bound, so it has to run before the binding's scope ends.
        result.readPixels({0, 0, 2, 1});
    }
    // Red was set at x 0 and blue at x 1; scaling x by -1 swaps them, and the tint's alpha gives
    // 0.6 * 255 = 153.
    EXPECT_EQ(result.getPixel(0, 0), (Color32{0, 0, 255, 153})) << "the matrix mirrors the picture";
    EXPECT_EQ(result.getPixel(1, 0), (Color32{255, 0, 0, 153}));
}

TEST_F(ShaderProgramTest, ErrorsNameTheFile) {
    const struct {
        const char* name;
        const char* shader;
        const char* file;
        const char* reason;
    } cases[] = {
        {"compile error", "broken", "tests/render/shaders/broken.frag", "undeclaredColour"},
        {"missing file", "absent", "tests/render/shaders/absent.vert", "cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ShaderProgram program(c.shader, kTestShaders);
            // Without this, a constructor that did not throw would let the case pass.
            ADD_FAILURE() << "no error";
        } catch (const RenderError& error) {
            EXPECT_THAT(error.what(), AllOf(HasSubstr(c.file), HasSubstr(c.reason)));
        }
    }
}

}  // namespace
