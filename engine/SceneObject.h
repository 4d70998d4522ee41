#pragma once
// An object of a scene: a name, a tag, an active flag, a transform, components and children.
//
// activeInHierarchy is the object's own flag and all its parents'. Components are owned by the
// object and kept in the order they were added.
//
// An object hidden and unsaved (a tool's helper objects, such as a capture rig) takes part in every
// frame step and lookup like any other, but is left out, with its children, of what the scene shows
// a user or would write to a file: Scene::listedRoots() and Scene::listedObjectCount().

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace engine {

class Scene;
class World;

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    std::string path() const;  // "Root/Child/Object"

    bool hiddenAndUnsaved() const { return hiddenAndUnsaved_; }            // the object's own flag
    void setHiddenAndUnsaved(bool hidden) { hiddenAndUnsaved_ = hidden; }  // a clone keeps it
    bool listed() const;  // neither it nor a parent is hidden: a listing or a saved scene shows it

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);  // runs set-up, enable and disable steps

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SceneObject* parent() const;  // null for a root
    Scene& scene() const { return *scene_; }
    World& world() const;
    const Lifetime& lifetime() const { return lifetime_; }
    bool isBeingDestroyed() const { return destroyPending_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args);  // runs set-up now when active
    Component& addComponent(std::unique_ptr<Component> component, const struct TypeInfo& type);
    template <class T>
    T* getComponent() const;  // the first component of type T
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;  // itself first
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;  // in tree order
    template <class T>
    T* getComponentInParent() const;  // itself first, then its parents
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;

    void hierarchyChanged();  // after a change of parent
    void refreshActive(bool parentActive);
    template <class T>
    T* findInChildren(bool includeInactive) const;

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Lifetime lifetime_;
    bool active_ = true;
    bool hiddenAndUnsaved_ = false;
    bool activeInHierarchy_ = false;  // becomes true when the scene wakes the object
    bool destroyPending_ = false;
    bool dying_ = false;  // its destruction has begun: destroying it again does nothing
};

const TypeInfo& typeInfoFor(World& world, const std::type_info& type, std::unique_ptr<Component> (*make)());

template <class T, class... Args>
T& SceneObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "addComponent: T must derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    std::unique_ptr<Component> (*make)() = nullptr;
    if constexpr (std::is_default_constructible_v<T>) make = [] { return std::unique_ptr<Component>(new T()); };
    addComponent(std::move(component), typeInfoFor(world(), typeid(T), make));
    return ref;
}

template <class T>
T* SceneObject::getComponent() const {
    for (const auto& c : components_)
        if (auto* typed = dynamic_cast<T*>(c.get()); typed && !ComponentSteps::destroyPending(*c)) return typed;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (auto* typed = dynamic_cast<T*>(c.get()); typed && !ComponentSteps::destroyPending(*c))
            found.push_back(typed);
    return found;
}

template <class T>
T* SceneObject::findInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = getComponent<T>()) return own;
    for (const Transform* child : transform_.children())
        if (T* found = child->object().template findInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    return findInChildren<T>(includeInactive);
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) return found;
    found = getComponents<T>();
    for (const Transform* child : transform_.children())
        for (T* inChild : child->object().template getComponentsInChildren<T>(includeInactive))
            found.push_back(inChild);
    return found;
}

template <class T>
T* SceneObject::getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent())
        if (T* found = o->getComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* Component::getComponent() const {
    return object().getComponent<T>();
}

}  // namespace engine
