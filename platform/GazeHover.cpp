#include "platform/GazeHover.h"

#include "engine/SceneObject.h"
#include "platform/EventSystem.h"

namespace platform {
namespace {

engine::SceneObject* hoverTargetOf(engine::SceneObject& hit) {
    for (engine::SceneObject* o = &hit; o; o = o->parent())
        if (EventSystem::handles(*o, PointerEventKind::Enter) || EventSystem::handles(*o, PointerEventKind::Exit))
            return o;
    return nullptr;
}

bool contains(const engine::SceneObject& target, const engine::SceneObject* hit) {
    return hit && hit->transform().isChildOf(target.transform());
}

}  // namespace

void GazeHover::update(engine::SceneObject* hit, const PointerEventData& data) {
    // Targets nest, so once one holds the hit every outer one does too.
    while (!entered_.empty()) {
        const engine::Ref<engine::SceneObject> target = entered_.back();
        if (target && contains(*target, hit)) break;
        entered_.pop_back();
        if (target) EventSystem::execute(*target, PointerEventKind::Exit, data);
    }
    if (!hit) return;
    engine::SceneObject* nearest = hoverTargetOf(*hit);
    if (!nearest || (!entered_.empty() && entered_.back().get() == nearest)) return;
    entered_.emplace_back(nearest);
    EventSystem::execute(*nearest, PointerEventKind::Enter, data);
}

}  // namespace platform
