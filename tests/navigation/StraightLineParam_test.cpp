// The guide-line generators: StraightLineParam and the curves derived from it.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/LineRenderer.h"
#include "navigation/NavigationLogTexts.h"
#include "navigation/ParabLineParam.h"
#include "navigation/SinLineParam.h"
#include "navigation/StraightLineParam.h"
#include "tests/ExpectNear.h"

namespace {

using engine::Vec3;
using navigation::ParabLineParam;
using navigation::SinLineParam;
using navigation::StraightLineParam;

// Holds one guide object with one line renderer, which the generators of a test draw into in turn.
struct LineGenerators : ::testing::Test {
    engine::World world{{.consoleLog = false}};
    engine::SceneObject& guide = world.scene().createObject("Guide");
    engine::render::LineRenderer& line = guide.addComponent<engine::render::LineRenderer>();

    template <class T>
    T& generator() {
        // Each call adds another component to the same guide, so a test that loops destroys its
        // generator before it makes the next.
        T& g = guide.addComponent<T>();
        g.line = line;
        return g;
    }
};

// The start lies high above the end, so a curve measured from the start's height would show.
constexpr Vec3 kStart{0.0f, 5.0f, 0.0f};
// From start to end is (10, -4, 20). Ten points divide that by ten, not nine, so each step is (1,
// -0.4, 2): point 5 is (5, 3, 10) and point 9 stops at (9, 1.4, 18).
constexpr Vec3 kEnd{10.0f, 1.0f, 20.0f};

// Returns the base type, so generators of different classes fit one table and are called alike.
template <class T>
StraightLineParam& withDefaults(LineGenerators& t) {
    return t.generator<T>();
}

struct PointCase {
    const char* name;
    // A function rather than a generator, because the table is built before any fixture exists and
    // the component must go onto the running test's guide.
    std::function<StraightLineParam&(LineGenerators&)> make;
    int index;
    Vec3 expected;
};

// The default parabola's values fit u = 0.04 i - 1 and a height of 1 - u² above the end: point 0
// has u = -1 and height 0, point 5 has u = -0.8 and height 0.36.
const PointCase kPointCases[] = {
    {"straight, first point is the start", withDefaults<StraightLineParam>, 0, kStart},
    {"straight, middle point", withDefaults<StraightLineParam>, 5, {5.0f, 3.0f, 10.0f}},
    {"straight, last point one step short of the end", withDefaults<StraightLineParam>, 9, {9.0f, 1.4f, 18.0f}},
    {"parabola, first point at the end's height", withDefaults<ParabLineParam>, 0, {0.0f, 1.0f, 0.0f}},
    {"parabola, middle point", withDefaults<ParabLineParam>, 5, {5.0f, 1.0f + 1.0f - 0.8f * 0.8f, 10.0f}},
    {"parabola, last point", withDefaults<ParabLineParam>, 9, {9.0f, 1.0f + 1.0f - 0.64f * 0.64f, 18.0f}},
    {"parabola, every coefficient set",
     [](LineGenerators& t) -> StraightLineParam& {
         auto& g = t.generator<ParabLineParam>();
         g.offY = 2.0f;
         g.offX = 0.2f;
         g.slopeIntensity = 5.0f;
         g.window = 2.0f;
         g.windowWidth = 0.5f;
         g.int2 = -0.25f;
         g.b = 0.5f;
         return g;
     },
     2,
     {2.0f, 1.0f + 2.9375f, 4.0f}},  // u = 2 / 5 * 2 - 0.5 + 0.2 = 0.5; h = -0.25 u² + 0.5 * 2 + 2
    {"sine, first point at the end's height", withDefaults<SinLineParam>, 0, {0.0f, 1.0f, 0.0f}},
    {"sine, middle point", withDefaults<SinLineParam>, 5, {5.0f, 1.0f + std::sin(5.0f), 10.0f}},
    {"sine, scaled and offset",
     [](LineGenerators& t) -> StraightLineParam& {
         // The offset is added before the scale: 0.5 * (9 + 1) = 5, so the height above the end is
         // 2 sin 5.
         auto& g = t.generator<SinLineParam>();
         g.xScale = 0.5f;
         g.yScale = 2.0f;
         g.offset = 1.0f;
         return g;
     },
     9,
     {9.0f, 1.0f + 2.0f * std::sin(5.0f), 18.0f}},
};

TEST_F(LineGenerators, PointsAtChosenIndices) {
    for (const PointCase& c : kPointCases) {
        SCOPED_TRACE(c.name);
        StraightLineParam& g = c.make(*this);
        g.genLine(kStart, kEnd);
        // Ends the test before getPosition could be asked for an index that the line does not
        // have.
        ASSERT_EQ(line.positionCount(), 10);
        expectNear(line.getPosition(c.index), c.expected, 1e-5f);
        // Leaves the guide with only its line renderer, so the next case adds its generator to the
        // same state.
        world.scene().destroyImmediate(g);
    }
}

TEST_F(LineGenerators, NoPositiveCountLeavesTheLineEmpty) {
    for (int num : {0, -3}) {
        SCOPED_TRACE(num);
        // Two points are put in first, so a count of zero proves that genLine cleared the line and
        // did not just return early.
        line.positions = {kStart, kEnd};
        StraightLineParam& g = generator<ParabLineParam>();
        g.num = num;
        g.genLine(kStart, kEnd);
        EXPECT_EQ(line.positionCount(), 0);
        world.scene().destroyImmediate(g);
    }
}

TEST_F(LineGenerators, CountFollowsNum) {
    StraightLineParam& g = generator<StraightLineParam>();
    g.num = 3;
    g.genLine(kStart, kEnd);
    EXPECT_EQ(line.positionCount(), 3);
    // The same generator grows from 3 points to 7, so the count is read at each call and not fixed
    // by the first.
    g.num = 7;
    g.genLine(kStart, kEnd);
    EXPECT_EQ(line.positionCount(), 7);
}

TEST_F(LineGenerators, AGeneratorWithoutALineIsReportedOnceAndDrawsNothing) {
    engine::LogCapture log(world.log());
    // Added directly, not through generator(), which would link the line. The guide does carry a
    // renderer, but the generator must not pick it up by itself.
    StraightLineParam& g = guide.addComponent<SinLineParam>();
    world.step(0.02);
    world.step(0.02);
    // Neither the second frame nor this call may add to the single message from the start.
    g.genLine(kStart, kEnd);
    EXPECT_EQ(log.texts(engine::LogLevel::Error),
              std::vector<std::string>{navigation::log_texts::kGeneratorWithoutLine});
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].context, "Guide");
    EXPECT_EQ(line.positionCount(), 0);
}

TEST(SinLineParam, SinIsInRadians) {
    // A bare object outside any scene is enough, as sin needs only the three numbers: 2 * (0.5 +
    // 0.25) = 1.5, and the sine of that is scaled by 3.
    SinLineParam g;
    g.xScale = 2.0f;
    g.yScale = 3.0f;
    g.offset = 0.25f;
    EXPECT_FLOAT_EQ(g.sin(0.5f), 3.0f * std::sin(1.5f));
}

}  // namespace
