#pragma once
// A scene owns its objects and keeps its components in creation order for the frame steps.
//
// Objects created while the scene loads wake together when the load ends (set-up, then enable);
// objects created later wake at once.
//
// A lookup of components by type walks the scene once and is kept until the scene's components change: one
// is added, set up, enabled or disabled, activated or deactivated, or marked for destruction
// (componentsChanged()). Frames that change nothing look their components up without a walk.
//
// The engine writes no scene files; a user is shown the scene through listedRoots() and
// listedObjectCount(), which leave out hidden and unsaved objects (SceneObject.h) and their children.
// A scene writer would start from listedRoots() too.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/MathTypes.h"
#include "engine/SceneObject.h"

namespace engine {

class World;

class Scene {
public:
    Scene(World& world, std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();  // destroys every object at once

    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return file_; }  // the scene file, if loaded from one
    void setFile(std::filesystem::path file) { file_ = std::move(file); }
    // The files its scene sources read (a planogram), in the order they were read.
    const std::vector<std::filesystem::path>& sourceFiles() const { return sourceFiles_; }
    void addSourceFile(std::filesystem::path file) { sourceFiles_.push_back(std::move(file)); }

    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    SceneObject& clone(const SceneObject& original, SceneObject* parent = nullptr);  // keeps the world pose
    SceneObject& clone(const SceneObject& original, const Vec3& position, const Quat& rotation,
                       SceneObject* parent = nullptr);  // world pose given
    void destroy(SceneObject& object);                  // at the end of the frame
    void destroy(Component& component);
    void destroyImmediate(SceneObject& object);  // now
    void destroyImmediate(Component& component);

    SceneObject* find(std::string_view path) const;        // "Root/Child" from a root
    SceneObject* findWithTag(std::string_view tag) const;  // the first active object with the tag
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findComponent() const;  // the first enabled one on an active object
    template <class T>
    std::vector<T*> findComponents() const;         // every enabled one on active objects
    std::vector<SceneObject*> roots() const;        // root objects in creation order
    std::vector<SceneObject*> listedRoots() const;  // the roots that are not hidden, in creation order
    size_t objectCount() const { return objects_.size(); }
    size_t listedObjectCount() const;  // objects neither hidden nor under a hidden parent

    // Steps of the world's frame.
    template <class F>
    void forEachLiveComponent(uint8_t hook, F&& step);  // enabled, active, not being destroyed, with the hook
    void startPending();                                // start() of components not yet started
    void flushDestroys();                               // deferred destroys of this frame

    // The object model tells of every change to a component's enabled-and-active state: lookups go stale.
    void componentsChanged() { ++componentsVersion_; }

    // Loading: objects created between the two calls wake together in creation order.
    void beginLoading() { loading_ = true; }
    void endLoading();
    bool isLoading() const { return loading_; }

private:
    friend class SceneObject;

    // Every enabled component on an active object that `matches` takes, as the pointer it gives, in creation
    // order; kept per type until the components change.
    using Match = void* (*)(Component&);
    const std::vector<void*>& lookUp(const std::type_info& type, Match matches) const;
    template <class T>
    static void* match(Component& c) {
        return dynamic_cast<T*>(&c);
    }
    void registerComponent(Component& component);
    // Destroys the trees of the given roots in one pass over the scene, so tearing down many
    // objects costs time in proportion to their number.
    void destroyTrees(const std::vector<SceneObject*>& roots);
    static void markDestroyPending(SceneObject& object);  // with its whole tree
    static void collectForDestroy(SceneObject& root, std::vector<SceneObject*>& out);
    void compactComponents();
    const std::vector<size_t>& liveIndices();  // rebuilt after a change of the components

    World* world_;
    std::string name_;
    std::filesystem::path file_;
    std::vector<std::filesystem::path> sourceFiles_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;  // creation order; null once destroyed
    std::vector<Ref<SceneObject>> pendingObjects_;
    std::vector<Ref<Component>> pendingComponents_;
    bool loading_ = false;
    bool componentsDirty_ = false;
    struct Lookup {
        uint64_t version = 0;
        std::vector<void*> found;
    };
    uint64_t componentsVersion_ = 1;
    uint64_t allStartedAt_ = 0;        // the version at which startPending() left no component to start
    std::vector<size_t> liveIndices_;  // of the components enabled and active at liveVersion_
    uint64_t liveVersion_ = 0;
    mutable std::unordered_map<std::type_index, Lookup> lookups_;  // by the type looked up
};

template <class T>
T* Scene::findComponent() const {
    const std::vector<void*>& found = lookUp(typeid(T), &match<T>);
    return found.empty() ? nullptr : static_cast<T*>(found.front());
}

template <class T>
std::vector<T*> Scene::findComponents() const {
    const std::vector<void*>& found = lookUp(typeid(T), &match<T>);
    std::vector<T*> typed;
    typed.reserve(found.size());
    for (void* c : found) typed.push_back(static_cast<T*>(c));
    return typed;
}

template <class F>
void Scene::forEachLiveComponent(uint8_t hook, F&& step) {
    // Components added during the walk are left for the next frame.
    const size_t count = components_.size();
    const auto stepIfLive = [&](size_t i) {
        Component* c = components_[i];
        if (c && !ComponentSteps::lacks(*c, hook) && ComponentSteps::started(*c) && c->isActiveAndEnabled() &&
            !ComponentSteps::destroyPending(*c))
            step(*c);
    };
    // None becomes enabled and active without a change of the components, so until a step makes one the
    // walk need only visit those that were at the last change; after it, it visits every one left.
    const uint64_t version = componentsVersion_;
    const std::vector<size_t>& live = liveIndices();
    for (size_t k = 0; k < live.size(); ++k) {
        const size_t i = live[k];
        stepIfLive(i);
        if (componentsVersion_ == version) continue;
        for (size_t j = i + 1; j < count; ++j) stepIfLive(j);
        return;
    }
}

}  // namespace engine
