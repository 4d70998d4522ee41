/*
 * Checks that an animator tells the behaviours on its object when their state starts and ends, and
 * that root motion is switched off through those calls. Playing a state first leaves the one
 * running on the same layer and then enters the new one, while other layers go on undisturbed. A
 * recorder behaviour writes the calls into a list so their order can be compared.
 */
#include "navigation/RootMotionOff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/World.h"
#include "navigation/Animator.h"

namespace {

using navigation::Animator;
using navigation::AnimatorStateInfo;

// Notes every hook it hears as "enter <state> <layer>" or "exit <state> <layer>".
struct StateRecorder : navigation::StateMachineBehaviour {
    // Not owned. It has to be set before the animator plays the recorder's state, because the
    // hooks use it without a check.
    std::vector<std::string>* heard = nullptr;

    void onStateEnter(Animator&, const AnimatorStateInfo& info, int layerIndex) override {
        heard->push_back("enter " + info.name + " " + std::to_string(layerIndex));
    }
    void onStateExit(Animator&, const AnimatorStateInfo& info, int layerIndex) override {
        heard->push_back("exit " + info.name + " " + std::to_string(layerIndex));
    }
};

struct AnimatorTest : ::testing::Test {
    engine::World world{{.consoleLog = false}};
    engine::SceneObject& body = world.scene().createObject("Body");
    Animator& animator = body.addComponent<Animator>();
    std::vector<std::string> heard;

    // Adds one recorder per state, all writing to the same list, so the order of calls across
    // states is kept.
    void carry(const std::string& state) {
        auto& recorder = body.addComponent<StateRecorder>();
        recorder.state = state;
        recorder.heard = &heard;
    }
};

TEST_F(AnimatorTest, StatesAreLeftAndEnteredPerLayer) {
    carry("Idle");
    carry("Walk");
    // Before the first play the layer has no state, which shows as a null pointer.
    EXPECT_EQ(animator.currentState(), nullptr);
    animator.play("Idle");
    animator.play("Walk");
    // Layer 1 gets a state of its own, so Walk on layer 0 receives no exit here. It comes with the
    // next play on layer 0.
    animator.play("Idle", 1);
    animator.play("Idle");
    EXPECT_EQ(heard, (std::vector<std::string>{"enter Idle 0", "exit Idle 0", "enter Walk 0", "enter Idle 1",
                                               "exit Walk 0", "enter Idle 0"}));
    EXPECT_EQ(*animator.currentState(1), "Idle");
}

TEST_F(AnimatorTest, RootMotionIsOffWhileItsStateRuns) {
    body.addComponent<navigation::RootMotionOff>().state = "Sit";
    struct Play {
        const char* state;
        int layer;
        bool rootMotionAfter;
    };
    EXPECT_TRUE(animator.applyRootMotion);
    // Sit on layer 0 turns root motion off, and Wave on layer 1 leaves it off because Sit still
    // runs. Only Walk on layer 0 ends Sit and turns it on again. The last two plays repeat this on
    // layer 1, so the layer makes no difference.
    for (const Play& p : {Play{"Walk", 0, true}, Play{"Sit", 0, false}, Play{"Wave", 1, false}, Play{"Walk", 0, true},
                          Play{"Sit", 1, false}, Play{"Wave", 1, true}}) {
        // The plays build on each other; each expected value assumes the states left running by
        // those before it.
        animator.play(p.state, p.layer);
        EXPECT_EQ(animator.applyRootMotion, p.rootMotionAfter) << p.state << " on layer " << p.layer;
    }
}

}  // namespace
