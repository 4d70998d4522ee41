/*
 * Keeps no record of the earlier setting, so leaving the state turns root motion on even if it was
 * off before entry.
 */
#include "navigation/RootMotionOff.h"

namespace navigation {

void RootMotionOff::onStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    animator.applyRootMotion = false;
}

void RootMotionOff::onStateExit(Animator& animator, const AnimatorStateInfo&, int) { animator.applyRootMotion = true; }

}  // namespace navigation
