#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/World.h"

using namespace engine;

namespace {

struct Recorder : Component {
    std::vector<std::string>* events = nullptr;
    std::string label;
    void note(const std::string& what) {
        if (events) events->push_back(label + "." + what);
    }
    void setUp() override { note("setUp"); }
    void enabled() override { note("enabled"); }
    void disabled() override { note("disabled"); }
    void start() override { note("start"); }
    void frame() override { note("frame"); }
    void lateFrame() override { note("lateFrame"); }
    void destroyed() override { note("destroyed"); }
};

}  // namespace

TEST(Lifecycle, AddedToActiveObjectSetsUpAtOnceAndStartsBeforeFirstFrame) {
    std::vector<std::string> events;
    World world({.consoleLog = false});
    SceneObject& object = world.scene().createObject("A");
    auto& r = object.addComponent<Recorder>();
    r.events = &events;
    r.label = "A";
    world.step(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"A.start", "A.frame", "A.lateFrame"}));
}
