#pragma once
// Which objects the gaze is over, as their pointer enter and exit events tell them.
//
// A hover target is the first object from the hit one up through its parents that handles enter
// or exit. It gets enter when the gaze comes onto it or into its subtree, and exit once the hit
// is outside its subtree. A nearer target inside an entered one is entered as well, so a parent
// stays entered while the gaze moves between its children.

#include <vector>

#include "engine/Ref.h"
#include "platform/PointerEventData.h"

namespace engine {
class SceneObject;
}

namespace platform {

class GazeHover {
public:
    void update(engine::SceneObject* hit, const PointerEventData& data);  // the hit of this frame; null for none
    void clear(const PointerEventData& data) { update(nullptr, data); }   // exits every entered target

private:
    using Target = engine::Ref<engine::SceneObject>;

    void exitTargetsWithout(const engine::SceneObject* hit, const PointerEventData& data);  // hit outside their subtree
    void enterNearest(engine::SceneObject& hit, const PointerEventData& data);

    std::vector<Target> entered_;  // outermost first; each holds the last hit in its subtree
};

}  // namespace platform
