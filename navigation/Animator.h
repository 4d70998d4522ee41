#pragma once
// The least animation layer the scene behaviours need: an animator with a root-motion flag, whose
// layers each stand in one named state at a time, and state behaviours told when their state is
// entered and left.
//
// A state behaviour is a component on the animator's object; its `state` names the state that carries
// it. play() leaves the layer's current state (its behaviours hear onStateExit) and enters the new one
// (onStateEnter), in the order the behaviours were added.

#include <map>
#include <string>

#include "engine/Component.h"

namespace navigation {

class Animator;

// What a state hook learns about the state.
struct AnimatorStateInfo {
    std::string name;
};

class StateMachineBehaviour : public engine::Component {
public:
    std::string state;  // the name of the animation state that carries this behaviour

    virtual void onStateEnter(Animator& animator, const AnimatorStateInfo& info, int layerIndex);  // entered
    virtual void onStateExit(Animator& animator, const AnimatorStateInfo& info, int layerIndex);   // left
};

class Animator : public engine::Component {
public:
    bool applyRootMotion = true;  // whether the animation's own motion moves the object

    void play(const std::string& stateName, int layerIndex = 0);  // leaves the layer's state, enters this one
    const std::string* currentState(int layerIndex = 0) const;    // null before the layer's first state

private:
    template <class Hook>
    void notify(const std::string& stateName, int layerIndex, Hook hook);

    std::map<int, std::string> states_;
};

}  // namespace navigation
