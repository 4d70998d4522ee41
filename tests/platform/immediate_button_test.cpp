/*
 * Renders an immediate-mode button to an image and works it with simulated mouse input, to check
 * that its label shows and that a release counts as one click.
 */
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "platform/ImmediateButton.h"
#include "tests/render/SceneRenderTest.h"

using engine::render::Color32;
using engine::render::GuiRect;

namespace {

struct ImmediateButtonTest : SceneRenderTest {
    platform::ImmediateButton button;
    // The rect's y and the image rows count from opposite edges: in 256 rows, 256 - 5 - 30 = 221
    // is the first row covered.
    static constexpr GuiRect kRect{5, 5, 100, 30};  // screen rows 221 to 250

    ImmediateButtonTest() { addCamera({0, 0, -3}, {0, 0, 0}).backgroundColor = engine::Color::black(); }

    // Pixels of the button's area bright enough to be its label, after a frame that drew it.
    int labelPixels(const std::string& label) {
        // show() has to come before frame(), so that the button is part of the image read back.
        button.show(world, kRect, label);
        frame();
        const engine::render::Texture image = screenImage();
        int bright = 0;
        for (int y = 221; y <= 250; ++y)
            for (int x = 5; x <= 105; ++x) bright += image.getPixel(x, y).r > 160 ? 1 : 0;
        return bright;
    }
};

}  // namespace

TEST_F(ImmediateButtonTest, TheLabelIsDrawnOnTheButton) {
    EXPECT_EQ(labelPixels(""), 0) << "the button alone is dark";
    EXPECT_GT(labelPixels("Reset"), 40);
    EXPECT_GT(labelPixels("Screenshot"), labelPixels("Reset")) << "a longer label has more glyphs";
}

TEST_F(ImmediateButtonTest, AReleaseOverTheButtonIsOneClickInItsFrame) {
    world.input().next().mousePosition = {50, 235};
    world.input().next().mouseButtons[0] = true;
    frame();
    EXPECT_FALSE(button.show(world, kRect, "Reset")) << "pressed, not yet released";
    // A click needs a frame with the button down followed by one with it up. The first show()
    // after that uses it up.
    world.input().next().mouseButtons[0] = false;
    frame();
    EXPECT_TRUE(button.show(world, kRect, "Reset"));
    EXPECT_FALSE(button.show(world, kRect, "Reset")) << "a second pass of the same frame";
}
