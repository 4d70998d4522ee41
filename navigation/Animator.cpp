/*
 * One map from layer index to state name holds what is playing; each change looks the object's
 * behaviours up afresh.
 */
#include "navigation/Animator.h"

#include "engine/SceneObject.h"

namespace navigation {

void StateMachineBehaviour::onStateEnter(Animator&, const AnimatorStateInfo&, int) {}

void StateMachineBehaviour::onStateExit(Animator&, const AnimatorStateInfo&, int) {}

void Animator::play(const std::string& stateName, int layerIndex) {
    if (const auto current = states_.find(layerIndex); current != states_.end()) {
        // Copied because an exit hook gets this animator and may call play(), which would
        // overwrite the map's string during notify().
        const std::string left = current->second;
        notify(left, layerIndex, &StateMachineBehaviour::onStateExit);
    }
    // Stored between the two notifications: currentState() gives the old name in exit hooks and
    // the new one in enter hooks.
    states_[layerIndex] = stateName;
    notify(stateName, layerIndex, &StateMachineBehaviour::onStateEnter);
}

const std::string* Animator::currentState(int layerIndex) const {
    const auto current = states_.find(layerIndex);
    return current == states_.end() ? nullptr : &current->second;
}

template <class Hook>
void Animator::notify(const std::string& stateName, int layerIndex, Hook hook) {
    const AnimatorStateInfo info{stateName};
    for (StateMachineBehaviour* behaviour : object().getComponents<StateMachineBehaviour>())
        if (behaviour->state == stateName) (behaviour->*hook)(*this, info, layerIndex);
}

}  // namespace navigation
