/*
 * Looks up component types, their fields and operations, and the sources that build scenes.
 * byType_ owns the TypeInfo entries and byName_ points to them, so an entry made by ensure() alone
 * is found by its type but not by name until add() names it. Failed lookups give null.
 */
#include "engine/TypeRegistry.h"

#include <algorithm>

#include "engine/Component.h"

namespace engine {

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    auto it = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == fieldName; });
    // The pointer leads into the vector, so it may dangle once another field is added to this
    // type.
    return it == fields.end() ? nullptr : &*it;
}

const OperationInfo* TypeInfo::operation(std::string_view operationName) const {
    auto it = std::find_if(operations.begin(), operations.end(),
                           [&](const OperationInfo& o) { return o.name == operationName; });
    return it == operations.end() ? nullptr : &*it;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(const std::type_info& type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second.get();
}

TypeInfo& TypeRegistry::entry(const std::type_info& type) {
    auto& slot = byType_[type];
    if (!slot) {
        // The TypeInfo stays at one address while byType_ grows, which the pointers in byName_ and
        // the references in type builders rely on.
        slot = std::make_unique<TypeInfo>();
        slot->type = type;
        slot->name = type.name();
    }
    return *slot;
}

const TypeInfo& TypeRegistry::ensure(const std::type_info& type, std::unique_ptr<Component> (*make)()) {
    TypeInfo& info = entry(type);
    // A maker set earlier by add() or ensure() is kept.
    if (!info.make && make) info.make = make;
    return info;
}

void TypeRegistry::addSceneSource(std::string key, SceneSource source) { sources_[std::move(key)] = std::move(source); }

void TypeRegistry::addSceneAddition(SceneSource source) { additions_.push_back(std::move(source)); }

const SceneSource* TypeRegistry::sceneSource(std::string_view key) const {
    auto it = sources_.find(std::string(key));
    return it == sources_.end() ? nullptr : &it->second;
}

}  // namespace engine
