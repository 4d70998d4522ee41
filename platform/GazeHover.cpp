/*
 * Keeps a nested list of the objects under the gaze and sends enter and exit as the hit changes.
 * Each update first drops targets from the innermost outwards until one contains the hit, then
 * adds the nearest target if it is new. Moving between two children of an entered parent thus
 * exits one child and enters the other, while the parent stays.
 */
#include "platform/GazeHover.h"

#include <algorithm>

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

// A null hit is inside no target, which is how clear() exits them all.
bool contains(const engine::SceneObject& target, const engine::SceneObject* hit) {
    return hit && hit->transform().isChildOf(target.transform());
}

}  // namespace

void GazeHover::update(engine::SceneObject* hit, const PointerEventData& data) {
    exitTargetsWithout(hit, data);
    if (hit) enterNearest(*hit, data);
}

void GazeHover::exitTargetsWithout(const engine::SceneObject* hit, const PointerEventData& data) {
    // Targets nest, so once one holds the hit every outer one does too.
    while (!entered_.empty()) {
        const Target target = entered_.back();
        if (target && contains(*target, hit)) return;
        // Removed before the event goes out, so the list is already up to date while the handler
        // runs; a destroyed target is dropped without an event.
        entered_.pop_back();
        if (target) EventSystem::execute(*target, PointerEventKind::Exit, data);
    }
}

void GazeHover::enterNearest(engine::SceneObject& hit, const PointerEventData& data) {
    engine::SceneObject* nearest = hoverTargetOf(hit);
    const auto isNearest = [nearest](const Target& t) { return t.get() == nearest; };
    if (!nearest || std::any_of(entered_.begin(), entered_.end(), isNearest)) return;
    // An entered target inside it may have stopped handling hover; keep the outermost first.
    const auto isInside = [nearest](const Target& t) { return t && t->transform().isChildOf(nearest->transform()); };
    // With A and C entered and B between them newly handling hover, the list becomes A, B, C.
    entered_.emplace(std::find_if(entered_.begin(), entered_.end(), isInside), nearest);
    EventSystem::execute(*nearest, PointerEventKind::Enter, data);
}

}  // namespace platform
