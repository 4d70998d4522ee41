/*
 * Reads colours and event bindings from JSON, and copies and runs events. Reading an event
 * resolves the target, component and operation of each binding through the FieldReader, so
 * invoke() needs no lookups and just skips targets that are gone.
 */
#include "engine/FieldTraits.h"

#include <cctype>

#include "engine/TypeRegistry.h"

namespace engine {
namespace {

// Turns the two hex digits from `at` on into a channel: "80" gives 8 * 16 + 0 = 128, and 128 / 255
// is about 0.502. The caller checks the length first, as the digits are read without a bounds
// check.
float hexChannel(const std::string& text, size_t at) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        // The cast is needed where char is signed, as tolower() is undefined for negative values
        // other than EOF.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    const int hi = digit(text[at]);
    const int lo = digit(text[at + 1]);
    if (hi < 0 || lo < 0)
        throw FieldError("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " + excerpt(Json(text)));
    return static_cast<float>(hi * 16 + lo) / 255.0f;
}

std::string requiredString(const Json& item, const char* key) {
    // contains() has to come before item[key]: on a const JSON object, indexing a missing key is
    // undefined.
    if (!item.is_object() || !item.contains(key) || !item[key].is_string())
        throw FieldError(std::string("an event binding needs a string \"") + key + "\"");
    return item[key].get<std::string>();
}

}  // namespace

void FieldTraits<Color>::read(const Json& j, Color& v, FieldReader&) {
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
            throw FieldError("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " + excerpt(j));
        v = {hexChannel(text, 1), hexChannel(text, 3), hexChannel(text, 5),
             text.size() == 9 ? hexChannel(text, 7) : 1.0f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) detail::wrongType("a colour [r, g, b] or [r, g, b, a]", j);
    v = {detail::readFloat(j[0]), detail::readFloat(j[1]), detail::readFloat(j[2]),
         j.size() == 4 ? detail::readFloat(j[3]) : 1.0f};
}

void FieldTraits<Event>::read(const Json& j, Event& v, FieldReader& reader) {
    if (!j.is_array()) detail::wrongType("a list of event bindings", j);
    // Filled aside, so a binding that cannot be resolved leaves `v` as it was.
    Event event;
    for (const Json& item : j) {
        SceneObject& target = reader.object(requiredString(item, "target"));
        Component& component = reader.component(target, requiredString(item, "component"));
        event.add(component, reader.operation(component, requiredString(item, "operation")));
    }
    v = std::move(event);
}

void FieldTraits<Event>::copy(const Event& from, Event& to, const CloneMap& map) {
    // Cleared first, because add() appends. Bindings whose target is gone are left out of the
    // copy.
    to = Event();
    for (const auto& binding : from.bindings())
        if (binding.target) to.add(*map.map(binding.target.get()), *binding.operation);
}

void Event::add(Component& target, const OperationInfo& operation) {
    // The operation is kept by address and must outlive the event.
    bindings_.push_back({Ref<Component>(target), &operation});
}

void Event::invoke() const {
    // An operation may change the bindings (a clone, a destroy); walk a copy.
    for (const auto& binding : std::vector(bindings_))
        if (binding.target) binding.operation->call(*binding.target);
}

}  // namespace engine
