#pragma once
// Pointer events bound in the scene file to operations of components. Each entry names a kind and
// the operations it calls, in the engine's event form:
//   {"type": "EventTrigger", "triggers": [
//       {"event": "PointerClick",
//        "calls": [{"target": ".", "component": "productSelect", "operation": "OnGazeTrigger"}]}]}
// An entry makes its object handle that kind of event, even when it calls nothing, so the event
// stops here instead of going on to a parent.

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/FieldTraits.h"
#include "platform/PointerEventKind.h"

namespace platform {

struct EventTriggerEntry {
    PointerEventKind event = PointerEventKind::Click;
    engine::Event calls;
};

class EventTrigger final : public engine::Component {
public:
    std::vector<EventTriggerEntry> triggers;

    bool handles(PointerEventKind kind) const;  // an entry of this kind exists
    void invoke(PointerEventKind kind) const;   // calls the operations of every entry of this kind, in order
};

}  // namespace platform

namespace engine {

template <>
struct FieldTraits<platform::EventTriggerEntry> {
    static const char* typeName() { return "event trigger entry"; }
    static void read(const Json& j, platform::EventTriggerEntry& v, FieldReader& reader);
    static void copy(const platform::EventTriggerEntry& from, platform::EventTriggerEntry& to, const CloneMap& map);
};

}  // namespace engine
