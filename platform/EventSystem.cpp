/*
 * Finds which components of an object take a pointer event and calls them. componentHandles() is
 * the one test behind both lookup and delivery, so handlerOf() and execute() agree on what a
 * handler is. executeHierarchy() picks the nearest handling object and passes it to execute(),
 * which lists the receivers before calling the first. These functions are static and keep no
 * state; the instance only supplies the hit for new event data.
 */
#include "platform/EventSystem.h"

#include <vector>

#include "engine/SceneObject.h"
#include "platform/EventTrigger.h"
#include "platform/PointerHandlers.h"

namespace platform {
namespace {

bool componentHandles(const engine::Component& c, PointerEventKind kind) {
    if (!c.isActiveAndEnabled() || engine::ComponentSteps::destroyPending(c)) return false;
    // An EventTrigger is judged by its entries alone and never reaches the interface checks below.
    if (const auto* trigger = dynamic_cast<const EventTrigger*>(&c)) return trigger->handles(kind);
    switch (kind) {
        case PointerEventKind::Enter: return dynamic_cast<const PointerEnterHandler*>(&c) != nullptr;
        case PointerEventKind::Exit: return dynamic_cast<const PointerExitHandler*>(&c) != nullptr;
        case PointerEventKind::Down: return dynamic_cast<const PointerDownHandler*>(&c) != nullptr;
        case PointerEventKind::Click: return dynamic_cast<const PointerClickHandler*>(&c) != nullptr;
        case PointerEventKind::Up: return dynamic_cast<const PointerUpHandler*>(&c) != nullptr;
    }
    return false;
}

// Only for a component that handles the kind.
void deliver(engine::Component& c, PointerEventKind kind, const PointerEventData& data) {
    // Follows the same order as componentHandles(), whose yes is required first: the reference
    // casts below throw std::bad_cast when the interface is absent.
    if (auto* trigger = dynamic_cast<EventTrigger*>(&c)) return trigger->invoke(kind);
    switch (kind) {
        case PointerEventKind::Enter: return dynamic_cast<PointerEnterHandler&>(c).onPointerEnter(data);
        case PointerEventKind::Exit: return dynamic_cast<PointerExitHandler&>(c).onPointerExit(data);
        case PointerEventKind::Down: return dynamic_cast<PointerDownHandler&>(c).onPointerDown(data);
        case PointerEventKind::Click: return dynamic_cast<PointerClickHandler&>(c).onPointerClick(data);
        case PointerEventKind::Up: return dynamic_cast<PointerUpHandler&>(c).onPointerUp(data);
    }
}

}  // namespace

PointerEventData EventSystem::pointerEventData(PointerButton button) const {
    PointerEventData data;
    data.button = button;
    // This is the reticle's hit, not gazeRaycast_, which setEyeGazeRaycast() can make different.
    data.pointerCurrentRaycast = pointerRaycast_;
    return data;
}

bool EventSystem::handles(const engine::SceneObject& object, PointerEventKind kind) {
    for (const auto& c : object.components())
        if (componentHandles(*c, kind)) return true;
    return false;
}

engine::SceneObject* EventSystem::handlerOf(engine::SceneObject& start, PointerEventKind kind) {
    for (engine::SceneObject* o = &start; o; o = o->parent())
        if (handles(*o, kind)) return o;
    return nullptr;
}

bool EventSystem::execute(engine::SceneObject& target, PointerEventKind kind, const PointerEventData& data) {
    // A handler may add, remove or disable components of the target; each is checked again when its turn comes.
    std::vector<engine::Ref<engine::Component>> receivers;
    // The list is complete before the first handler runs, so changes to the components cannot
    // disturb this loop, and a component added by a handler misses this event.
    for (const auto& c : target.components())
        if (componentHandles(*c, kind)) receivers.emplace_back(c.get());
    for (const auto& receiver : receivers)
        if (receiver && componentHandles(*receiver, kind)) deliver(*receiver, kind, data);
    // True means a handler existed at the start, even if an earlier one disabled it before its
    // turn.
    return !receivers.empty();
}

engine::Ref<engine::SceneObject> EventSystem::executeHierarchy(engine::SceneObject& start, PointerEventKind kind,
                                                               const PointerEventData& data) {
    // A handler may destroy its own object; the reference tells the caller.
    engine::Ref<engine::SceneObject> handler(handlerOf(start, kind));
    // The result can be ignored, since handlerOf() has just applied the same test.
    if (handler) execute(*handler, kind, data);
    return handler;
}

}  // namespace platform
