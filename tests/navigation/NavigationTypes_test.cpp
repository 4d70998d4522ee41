/*
 * Loads small scenes from JSON text and checks what the navigation components hold afterwards.
 * Types are registered first, then a text is loaded, then the components are looked up by object
 * name and compared field by field. One test sets the fields to values of its own, the other
 * leaves them out to see the defaults.
 */
#include "navigation/NavigationTypes.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/RenderTypes.h"
#include "navigation/ParabLineParam.h"
#include "navigation/PointerTeleport.h"
#include "navigation/SinLineParam.h"
#include "tests/LoadScene.h"

namespace {

using navigation::ParabLineParam;
using navigation::PointerTeleport;
using navigation::SinLineParam;

struct NavigationSceneFile : ::testing::Test {
    engine::World world{{.consoleLog = false}};

    // Both registrations must come before a load: the scene texts name Light and LineRenderer
    // beside the navigation components.
    NavigationSceneFile() {
        engine::render::registerRenderTypes(world.types());
        navigation::registerNavigationTypes(world.types());
    }
    std::string load(const std::string& text) { return loadScene(world, text, "scenes/Navigation.json"); }
};

TEST_F(NavigationSceneFile, EveryDesignerFieldIsRead) {
    // The load result is asserted, not just expected, because the lookups below dereference what
    // they find without a check. Nearly all values differ from the defaults tested further down,
    // such as num 12 against 10, so a field that was skipped while reading would show.
    ASSERT_EQ(load(R"({"objects": [
        {"name": "Rig"},
        {"name": "Marker", "components": [{"type": "Light"}]},
        {"name": "Curve", "components": [{"type": "LineRenderer"},
            {"type": "ParabLineParam", "line": "Curve", "num": 12, "offY": 2, "offX": 0.5, "slopeIntensity": 10,
             "window": 3, "windowWidth": 4, "int2": -2, "b": 0.25}]},
        {"name": "Wave", "components": [{"type": "LineRenderer"},
            {"type": "SinLineParam", "line": "Wave", "num": 3, "xScale": 2, "yScale": 0.5, "offset": 1}]},
        {"name": "Pointer", "components": [{"type": "PointerTeleport", "debugWithMouse": true,
            "debugNoJump": true, "useViewHeight": true, "debugLine": true, "viewHeight": 1.5,
            "line": "Curve", "parent": "Rig", "targetIndicator": "Marker", "genLine": "Curve"}]}]})"),
              "");
    const engine::Scene& scene = world.scene();
    const auto& parab = *scene.find("Curve")->getComponent<ParabLineParam>();
    // A reference is written as an object's name, and the field's type decides what it becomes:
    // here the LineRenderer on Curve, for parent and targetIndicator below the object itself.
    EXPECT_EQ(parab.line.get(), scene.find("Curve")->getComponent<engine::render::LineRenderer>());
    EXPECT_EQ(parab.num, 12);
    // Whole numbers in the text, such as 2, have to arrive in fractional fields too. Exact
    // comparison works since 0.5, 0.25 and 1.5 have exact binary forms.
    EXPECT_EQ(parab.offY, 2.0f);
    EXPECT_EQ(parab.offX, 0.5f);
    EXPECT_EQ(parab.slopeIntensity, 10.0f);
    EXPECT_EQ(parab.window, 3.0f);
    EXPECT_EQ(parab.windowWidth, 4.0f);
    EXPECT_EQ(parab.int2, -2.0f);
    EXPECT_EQ(parab.b, 0.25f);
    const auto& wave = *scene.find("Wave")->getComponent<SinLineParam>();
    EXPECT_EQ(wave.num, 3);
    EXPECT_EQ(wave.xScale, 2.0f);
    EXPECT_EQ(wave.yScale, 0.5f);
    EXPECT_EQ(wave.offset, 1.0f);
    const auto& teleport = *scene.find("Pointer")->getComponent<PointerTeleport>();
    EXPECT_TRUE(teleport.debugWithMouse);
    EXPECT_TRUE(teleport.debugNoJump);
    EXPECT_TRUE(teleport.useViewHeight);
    EXPECT_TRUE(teleport.debugLine);
    EXPECT_EQ(teleport.viewHeight, 1.5f);
    // line and genLine both name Curve, yet give two different components of that object.
    EXPECT_EQ(teleport.line.get(), parab.line.get());
    EXPECT_EQ(teleport.parent.get(), scene.find("Rig"));
    EXPECT_EQ(teleport.targetIndicator.get(), scene.find("Marker"));
    EXPECT_EQ(teleport.genLine.get(), &parab);  // a derived generator serves as the line generator
}

TEST_F(NavigationSceneFile, DefaultsOfANewComponent) {
    // The three components are listed with their type alone, so what is read below comes from the
    // components themselves.
    ASSERT_EQ(load(R"({"objects": [{"name": "Pointer", "components": [{"type": "PointerTeleport"},
        {"type": "ParabLineParam"}, {"type": "SinLineParam"}]}]})"),
              "");
    const engine::SceneObject& o = *world.scene().find("Pointer");
    const auto& teleport = *o.getComponent<PointerTeleport>();
    EXPECT_FALSE(teleport.debugWithMouse || teleport.debugNoJump || teleport.useViewHeight || teleport.debugLine);
    EXPECT_EQ(teleport.viewHeight, 7.0f);
    // A reference left out of the text stays empty and tests as false.
    EXPECT_FALSE(teleport.line || teleport.parent || teleport.targetIndicator || teleport.genLine);
    const auto& parab = *o.getComponent<ParabLineParam>();
    EXPECT_EQ(parab.num, 10);
    EXPECT_EQ(parab.offY, 1.0f);
    EXPECT_EQ(parab.offX, 0.0f);
    EXPECT_EQ(parab.slopeIntensity, 25.0f);
    EXPECT_EQ(parab.window, 1.0f);
    EXPECT_EQ(parab.windowWidth, 1.0f);
    EXPECT_EQ(parab.int2, -1.0f);
    EXPECT_EQ(parab.b, 0.0f);
    const auto& wave = *o.getComponent<SinLineParam>();
    EXPECT_EQ(wave.xScale, 1.0f);
    EXPECT_EQ(wave.yScale, 1.0f);
    EXPECT_EQ(wave.offset, 0.0f);
}

}  // namespace
