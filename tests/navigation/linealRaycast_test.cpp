/*
 * Checks a component that, at a set interval, casts a ray from its object, looks for a shelf
 * tagged "lineal" and hands the hit to the cart as heatmap pixels. Two plain tests call the static
 * fraction calculation with hand-made boxes. The others share a fixture that builds a scene, steps
 * engine time and then counts the samples stored on the cart. Samples accumulate over a test, so
 * the tests with several steps compare against a count taken beforehand.
 */
#include "navigation/linealRaycast.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "navigation/DebugLine.h"
#include "tests/store/CartScene.h"

namespace {

using engine::Vec3;
using navigation::linealRaycast;

// A shelf 2 m wide and 1 m high from x = -1, y = 0.5, with its front face at z = 4.9.
const engine::Bounds kShelf{{0.0f, 1.0f, 5.0f}, {1.0f, 0.5f, 0.1f}};

// A world point on the shelf's front face and the fraction of width and height expected for it.
struct FractionCase {
    Vec3 hit;
    float x;
    float y;
};

TEST(linealRaycastFraction, MirroredAcrossTheWidthAndUpTheHeight) {
    // The fraction runs from the maximum-x side: x = -0.5 gives (1 - -0.5) / 2 = 0.75, and y =
    // 0.75 gives (0.75 - 0.5) / 1 = 0.25.
    const std::vector<FractionCase> cases = {
        {{-1.0f, 0.5f, 4.9f}, 1.0f, 0.0f},  // minimum-x side, bottom edge
        {{1.0f, 1.5f, 4.9f}, 0.0f, 1.0f},   // maximum-x side, top edge
        {{0.0f, 1.0f, 4.9f}, 0.5f, 0.5f},
        {{-0.5f, 0.75f, 4.9f}, 0.75f, 0.25f},
    };
    for (const FractionCase& c : cases) {
        const std::optional<Vec3> fraction = linealRaycast::shelfFraction(kShelf, c.hit);
        // Stops here on an empty result, because the lines below dereference the optional.
        ASSERT_TRUE(fraction) << c.hit.x << ", " << c.hit.y;
        EXPECT_FLOAT_EQ(fraction->x, c.x) << c.hit.x;
        EXPECT_FLOAT_EQ(fraction->y, c.y) << c.hit.y;
        EXPECT_EQ(fraction->z, 0.0f);
    }
}

TEST(linealRaycastFraction, AFlatShelfGivesNoFraction) {
    // The second triple holds half-sizes, so first the width and then the height is zero and
    // leaves no span to take a fraction of.
    EXPECT_FALSE(linealRaycast::shelfFraction({{0.0f, 1.0f, 5.0f}, {0.0f, 0.5f, 0.1f}}, {0.0f, 1.0f, 5.0f}));
    EXPECT_FALSE(linealRaycast::shelfFraction({{0.0f, 1.0f, 5.0f}, {1.0f, 0.0f, 0.1f}}, {0.0f, 1.0f, 5.0f}));
}

// The cart of CartScene in shelf mode, a shelf with a box collider as above and a sampler looking at
// it from z = 0, a quarter of the way in from the shelf's minimum-x side and a quarter of the way up.
struct linealRaycastTest : ::testing::Test {
    // Members initialise in this order, and each later one is made from an earlier one, so the
    // cart scene has to stay first.
    store::test::CartScene cart;
    engine::Scene& scene = cart.world.scene();
    engine::SceneObject& shelf = scene.createObject("Shelf lineal");
    engine::SceneObject& eye = scene.createObject("Eye");
    linealRaycast& sampler = eye.addComponent<linealRaycast>();

    linealRaycastTest() {
        shelf.setTag("lineal");
        shelf.transform().setPosition(kShelf.center);
        shelf.addComponent<engine::BoxCollider>().size = kShelf.size();
        // Unrotated, the eye looks along +z, so its ray meets the shelf at (-0.5, 0.75, 4.9).
        eye.transform().setPosition({-0.5f, 0.75f, 0.0f});
        sampler.Cart = cart.cart;
    }
    // The flag is static and outlives the fixture. Resetting it here covers tests that an ASSERT
    // ends early, so it can't leak into the next one.
    ~linealRaycastTest() override { navigation::DebugLine::developmentView = false; }

    size_t samples() const { return cart.cart->samples().size(); }
};

TEST_F(linealRaycastTest, AShelfHitReachesTheCartAsHeatmapPixels) {
    cart.step();
    ASSERT_EQ(samples(), 1u);
    expectNear(cart.cart->samples()[0], {1440.0f, 270.0f, 0.0f});  // 0.75 x 1920, 0.25 x 1080
}

TEST_F(linealRaycastTest, AProductInFrontOfTheShelfDoesNotHideIt) {
    engine::SceneObject& product = scene.createObject("Product");
    // The product spans x -0.6 to -0.4, y 0.6 to 0.9 and z 4.4 to 4.6, so the ray crosses it
    // before it reaches the shelf at 4.9.
    product.transform().setPosition({-0.5f, 0.75f, 4.5f});
    product.addComponent<engine::BoxCollider>().size = {0.2f, 0.3f, 0.2f};
    cart.step();
    ASSERT_EQ(samples(), 1u);
    expectNear(cart.cart->samples()[0], {1440.0f, 270.0f, 0.0f});
}

TEST_F(linealRaycastTest, SamplesWhenTheIntervalHasPassedExactly) {
    struct Case {
        float timeLapse;
        std::vector<double> frames;
        std::vector<size_t> samplesAfter;
    };
    // In the first case 0.125 s is too short, but the next 0.125 s completes 0.25 s and samples.
    // In the second, 0.1f is slightly more than the double 0.1, so a plain comparison would skip
    // frames of 0.1 s; the final 0.05 s must add nothing.
    const std::vector<Case> cases = {
        {0.25f, {0.25, 0.125, 0.125, 0.25}, {1, 1, 2, 3}},
        {0.1f, {0.1, 0.1, 0.1, 0.05}, {1, 2, 3, 3}},  // the float interval against double engine time
    };
    for (const Case& c : cases) {
        sampler.timeLapse = c.timeLapse;
        cart.step();  // an attempt that restarts the interval
        // Counted after the step above, so its own sample stays out of the expected numbers.
        const size_t before = samples();
        for (size_t i = 0; i < c.frames.size(); ++i) {
            cart.world.step(c.frames[i]);
            EXPECT_EQ(samples() - before, c.samplesAfter[i]) << "timeLapse " << c.timeLapse << ", frame " << i;
        }
    }
}

TEST_F(linealRaycastTest, AnAttemptWithoutASampleStillRestartsTheInterval) {
    sampler.timeLapse = 0.3f;
    // An attempt can come to nothing in two ways: no cart to receive the sample, or a hit on a
    // shelf without the tag.
    for (const bool withCart : {false, true}) {
        const size_t before = samples();
        sampler.Cart = withCart ? engine::Ref<store::shoppingCart>(cart.cart) : nullptr;
        shelf.setTag(withCart ? "Untagged" : "lineal");
        // 0.5 s exceeds the 0.3 s interval, so an attempt is due. The next step reaches only 0.25
        // s and the one after it 0.5 s, which samples again.
        cart.world.step(0.5);  // an attempt that records nothing
        // Cart and tag are both restored, so only the interval can hold back the next sample.
        sampler.Cart = cart.cart;
        shelf.setTag("lineal");
        cart.step();  // 0.25 s later: too soon
        EXPECT_EQ(samples() - before, 0u) << (withCart ? "untagged shelf" : "no cart");
        cart.step();
        EXPECT_EQ(samples() - before, 1u) << (withCart ? "untagged shelf" : "no cart");
    }
}

TEST_F(linealRaycastTest, AMissDrawsNothingAndRecordsNothing) {
    navigation::DebugLine::developmentView = true;
    // Half a turn about y points the ray along -z, away from the shelf.
    eye.transform().setEulerAngles({0.0f, 180.0f, 0.0f});
    cart.step();
    EXPECT_EQ(samples(), 0u);
    EXPECT_TRUE(scene.findComponents<engine::render::LineRenderer>().empty());
}

TEST_F(linealRaycastTest, TheDebugLineShowsTheHitUntilTheSamplerIsDisabled) {
    navigation::DebugLine::developmentView = true;
    cart.step();
    const std::vector<engine::render::LineRenderer*> lines = scene.findComponents<engine::render::LineRenderer>();
    // Both counts are asserted before the line and its second point are indexed.
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0]->positionCount(), 2);
    expectNear(lines[0]->getPosition(1), {-0.5f, 0.75f, 4.9f});
    sampler.setEnabled(false);
    // The line is looked for after one more step, by which time disabling the sampler must have
    // removed it.
    cart.step();
    EXPECT_TRUE(scene.findComponents<engine::render::LineRenderer>().empty());
}

}  // namespace
