#pragma once
// The registry of component types: their names, designer fields and callable operations.
//
// A component module registers its types once per world:
//   types.add<shoppingCart>("shoppingCart")
//       .field("timeLapse", &shoppingCart::timeLapse)
//       .operation("ShowInfo", &shoppingCart::ShowInfo);
// The scene loader sets fields by name, clone() copies them, and events call operations by name.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/FieldTraits.h"
#include "engine/SceneSource.h"

namespace engine {

class Component;

struct FieldInfo {
    std::string name;
    std::string typeName;                                             // for messages
    std::function<void(Component&, const Json&, FieldReader&)> read;  // throws FieldError
    std::function<void(const Component&, Component&, const CloneMap&)> copy;
};

struct OperationInfo {
    std::string name;
    std::function<void(Component&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> make;  // null: not constructible by name
    std::vector<FieldInfo> fields;                     // in registration order
    std::vector<OperationInfo> operations;

    const FieldInfo* field(std::string_view fieldName) const;
    const OperationInfo* operation(std::string_view operationName) const;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    TypeBuilder& field(std::string name, M T::*member) {  // a designer field
        info_.fields.push_back({std::move(name), FieldTraits<M>::typeName(),
                                [member](Component& c, const Json& j, FieldReader& r) {
                                    FieldTraits<M>::read(j, static_cast<T&>(c).*member, r);
                                },
                                [member](const Component& from, Component& to, const CloneMap& map) {
                                    FieldTraits<M>::copy(static_cast<const T&>(from).*member,
                                                         static_cast<T&>(to).*member, map);
                                }});
        return *this;
    }

    template <class E>
    TypeBuilder& enumField(std::string name, E T::*member, std::vector<std::pair<std::string, E>> names) {
        info_.fields.push_back({std::move(name), "enumeration",
                                [member, names](Component& c, const Json& j, FieldReader&) {
                                    static_cast<T&>(c).*member = readEnum(j, names);
                                },
                                [member](const Component& from, Component& to, const CloneMap&) {
                                    static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
                                }});
        return *this;
    }

    TypeBuilder& operation(std::string name, void (T::*method)()) {  // callable from events
        info_.operations.push_back({std::move(name), [method](Component& c) { (static_cast<T&>(c).*method)(); }});
        return *this;
    }

private:
    TypeInfo& info_;
};

class TypeRegistry {
public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    template <class T>
    TypeBuilder<T> add(std::string name) {  // registers T under a name
        TypeInfo& info = entry(typeid(T));
        info.name = std::move(name);
        if constexpr (std::is_default_constructible_v<T>)
            info.make = [] { return std::unique_ptr<Component>(new T()); };
        byName_[info.name] = &info;
        return TypeBuilder<T>(info);
    }

    const TypeInfo* find(std::string_view name) const;  // null when unknown
    const TypeInfo* find(const std::type_info& type) const;
    const TypeInfo& ensure(const std::type_info& type, std::unique_ptr<Component> (*make)());  // unnamed entry

    void addSceneSource(std::string key, SceneSource source);    // the scene-file key `key`; replaces one of that key
    const SceneSource* sceneSource(std::string_view key) const;  // null when no source has that key
    // A source every scene is built with, after its keys' sources, given a null value (a study's trial panels).
    void addSceneAddition(SceneSource source);
    const std::vector<SceneSource>& sceneAdditions() const { return additions_; }

private:
    TypeInfo& entry(const std::type_info& type);

    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::string, SceneSource> sources_;
    std::vector<SceneSource> additions_;
};

}  // namespace engine
