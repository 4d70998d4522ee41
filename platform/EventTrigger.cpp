/*
 * Lets entries from the scene file answer pointer events by calling the operations bound to them.
 * EventSystem asks handles() while looking for a receiver and then calls invoke(); the field
 * traits at the end read and clone the entries.
 */
#include "platform/EventTrigger.h"

#include <algorithm>

namespace platform {

bool EventTrigger::handles(PointerEventKind kind) const {
    const auto ofKind = [kind](const EventTriggerEntry& e) { return e.event == kind; };
    return std::any_of(triggers.begin(), triggers.end(), ofKind);
}

void EventTrigger::invoke(PointerEventKind kind) const {
    // An operation may destroy this trigger or change its entries; call from copies.
    std::vector<engine::Event> due;
    for (const EventTriggerEntry& entry : triggers)
        if (entry.event == kind) due.push_back(entry.calls);
    // Only the local copies are used from here on, so entries added or removed by an operation
    // take effect from the next event.
    for (const engine::Event& calls : due) calls.invoke();
}

}  // namespace platform

namespace engine {

void FieldTraits<platform::EventTriggerEntry>::read(const Json& j, platform::EventTriggerEntry& v,
                                                    FieldReader& reader) {
    // Both keys are required, though an entry may have an empty list of calls; additional keys are
    // ignored.
    if (!j.is_object() || !j.contains("event") || !j.contains("calls"))
        detail::wrongType("{\"event\": kind, \"calls\": [bindings]}", j);
    platform::EventTriggerEntry entry;
    entry.event = readEnum(j["event"], platform::pointerEventKindNames());
    FieldTraits<Event>::read(j["calls"], entry.calls, reader);
    v = std::move(entry);
}

void FieldTraits<platform::EventTriggerEntry>::copy(const platform::EventTriggerEntry& from,
                                                    platform::EventTriggerEntry& to, const CloneMap& map) {
    to.event = from.event;
    FieldTraits<Event>::copy(from.calls, to.calls, map);
}

}  // namespace engine
