#pragma once
// Switches root motion off for the time its animation state runs: the animator stops applying it on
// entering the state and applies it again on leaving.

#include "navigation/Animator.h"

namespace navigation {

class RootMotionOff : public StateMachineBehaviour {
public:
    void onStateEnter(Animator& animator, const AnimatorStateInfo& info, int layerIndex) override;  // off
    void onStateExit(Animator& animator, const AnimatorStateInfo& info, int layerIndex) override;   // back on
};

}  // namespace navigation
