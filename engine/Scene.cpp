/*
 * Owns a scene's objects, lists their components, and carries out lookup, start-up, cloning and
 * destruction on them. Cached lists are stamped with componentsVersion_, which componentsChanged()
 * raises, so a stale one is rebuilt on its next use. Deferred destroys are marked at once and
 * queued, and flushDestroys() carries them out together with those their hooks add. Destroyed
 * components leave null slots in the component list until compactComponents() closes the gaps, so
 * that walks by index keep their place.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <unordered_set>

#include <fmt/format.h>

#include "engine/EngineLogTexts.h"
#include "engine/FieldTraits.h"
#include "engine/TypeRegistry.h"
#include "engine/World.h"

namespace engine {
namespace {}  // namespace

Scene::Scene(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

// Takes the same path as other destroys, so hooks run and routines stop while the scene's members
// still exist.
Scene::~Scene() { destroyTrees(roots()); }

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    // The object sits behind a unique_ptr, so this reference stays good when the vector grows.
    SceneObject& object = *objects_.back();
    if (parent)
        object.transform().setParent(&parent->transform(), false);
    else
        object.refreshActive(true);
    return object;
}

void Scene::registerComponent(Component& component) {
    components_.push_back(&component);
    componentsChanged();
}

// The result refers to the cached list, which a later lookup of the same type may refill after a
// change. Each pointer has already been cast to the type looked up, so callers can cast it back
// from void* directly.
const std::vector<void*>& Scene::lookUp(const std::type_info& type, Match matches) const {
    Lookup& lookup = lookups_[std::type_index(type)];
    // A new entry has version 0 while the scene starts at 1, so the first lookup of a type fills
    // the list.
    if (lookup.version == componentsVersion_) return lookup.found;
    lookup.version = componentsVersion_;
    lookup.found.clear();
    for (Component* c : components_)
        if (c && c->isActiveAndEnabled())
            if (void* typed = matches(*c)) lookup.found.push_back(typed);
    return lookup.found;
}

void Scene::endLoading() {
    loading_ = false;
    // roots() returns a separate list, so objects created while these wake do not disturb the
    // walk.
    for (SceneObject* root : roots()) root->refreshActive(true);
}

std::vector<SceneObject*> Scene::roots() const {
    std::vector<SceneObject*> found;
    for (const auto& object : objects_)
        if (!object->parent()) found.push_back(object.get());
    return found;
}

std::vector<SceneObject*> Scene::listedRoots() const {
    std::vector<SceneObject*> found;
    for (const auto& object : objects_)
        if (!object->parent() && !object->hiddenAndUnsaved()) found.push_back(object.get());
    return found;
}

size_t Scene::listedObjectCount() const {
    return size_t(std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->listed(); }));
}

SceneObject* Scene::find(std::string_view path) const {
    const size_t slash = path.find('/');
    // "Shelf/Box" gives the root name "Shelf" and leaves "Box" for Transform::find(). Without a
    // slash the position is npos, and substr() takes the whole path.
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& object : objects_) {
        if (object->parent() || object->name() != rootName || object->isBeingDestroyed()) continue;
        if (slash == std::string_view::npos) return object.get();
        // A root with the right name but no such child does not end the search: a later root of
        // the same name may have it.
        if (Transform* found = object->transform().find(path.substr(slash + 1))) return &found->object();
    }
    return nullptr;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    for (const auto& object : objects_)
        if (object->compareTag(tag) && object->activeInHierarchy()) return object.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (const auto& object : objects_)
        if (object->compareTag(tag) && object->activeInHierarchy()) found.push_back(object.get());
    return found;
}

// A component becomes one to start only through a change of the components, so a walk that ends with no
// change since it began leaves none behind until the next change.
void Scene::startPending() {
    if (allStartedAt_ == componentsVersion_) return;
    const uint64_t version = componentsVersion_;
    // Fixed before the walk, so components added by a start() are left for a later call. Slots are
    // read by index because such an addition can reallocate the vector.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && !ComponentSteps::started(*c) && c->isActiveAndEnabled()) ComponentSteps::start(*c);
    }
    // If a start() changed the components, the old stamp stays and the next call walks again.
    if (componentsVersion_ == version) allStartedAt_ = version;
}

// Cloning ------------------------------------------------------------------------------------------

namespace {

struct CopyPair {
    const Component* from;
    Component* to;
};

}  // namespace

SceneObject& Scene::clone(const SceneObject& original, SceneObject* parent) {
    return clone(original, original.transform().position(), original.transform().rotation(), parent);
}

// Builds the whole tree first, then copies fields, then runs the cloned() hooks, and last places
// and activates the root. Fields must wait for the tree, as only then does the map hold the pair
// for each copied object and component.
SceneObject& Scene::clone(const SceneObject& original, const Vec3& position, const Quat& rotation,
                          SceneObject* parent) {
    CloneMap map;
    std::vector<CopyPair> pairs;
    // The copy is built inactive so that nothing wakes before every field is in place.
    std::function<SceneObject&(const SceneObject&, SceneObject*)> copyTree = [&](const SceneObject& from,
                                                                                 SceneObject* under) -> SceneObject& {
        SceneObject& to = createObject(from.name(), under);
        if (!under) to.setActive(false);
        to.setTag(from.tag());
        to.setHiddenAndUnsaved(from.hiddenAndUnsaved());
        to.transform().setLocalPosition(from.transform().localPosition());
        to.transform().setLocalRotation(from.transform().localRotation());
        to.transform().setLocalScale(from.transform().localScale());
        map.add(from, to);
        for (const auto& component : from.components()) {
            const TypeInfo& type = component->type();
            // A type that cannot be made is left out with an error, and the rest of the object is
            // still copied.
            if (!type.make) {
                world_->log().error(fmt::format(log_texts::kNotCopied, type.name, from.path()), &from);
                continue;
            }
            Component& copy = to.addComponent(type.make(), type);
            copy.setEnabled(component->isEnabled());
            map.add(*component, copy);
            pairs.push_back({component.get(), &copy});
        }
        for (const Transform* child : from.transform().children()) {
            SceneObject& childCopy = copyTree(child->object(), &to);
            // The child's own flag can be set already, because the root above it is still
            // inactive.
            childCopy.setActive(child->object().activeSelf());
        }
        return to;
    };
    SceneObject& root = copyTree(original, nullptr);
    for (const CopyPair& pair : pairs)
        for (const FieldInfo& field : pair.from->type().fields) field.copy(*pair.from, *pair.to, map);
    // A separate walk after the fields, so a hook finds the other copied components of the tree
    // filled in too.
    for (const CopyPair& pair : pairs) ComponentSteps::cloned(*pair.to, *pair.from);
    // Cloning "Box" gives "Box(Clone)", and cloning that gives "Box(Clone)(Clone)". Children keep
    // their names.
    root.setName(original.name() + "(Clone)");
    root.transform().setLocalScale(original.transform().localScale());
    if (parent) root.transform().setParent(&parent->transform(), false);
    // Position and rotation are world values, so they are set once the parent is in place.
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    // Comes last, so the copy becomes active with its fields and pose set; an inactive original
    // gives an inactive copy.
    root.setActive(original.activeSelf());
    return root;
}

// Destroying ---------------------------------------------------------------------------------------

void Scene::destroy(SceneObject& object) {
    if (object.isBeingDestroyed()) return;
    markDestroyPending(object);
    componentsChanged();
    // Queued as a Ref, so an object destroyed immediately before the flush is skipped there.
    pendingObjects_.push_back(Ref<SceneObject>(object));
}

void Scene::destroy(Component& component) {
    if (ComponentSteps::destroyPending(component)) return;
    ComponentSteps::markDestroyPending(component);
    componentsChanged();
    pendingComponents_.push_back(Ref<Component>(component));
}

void Scene::flushDestroys() {
    // destroyed() hooks may destroy more; go on until nothing is left.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        // Taking the lists leaves the members empty, so destroys requested by hooks collect there
        // for the next turn of the loop.
        auto objects = std::exchange(pendingObjects_, {});
        auto components = std::exchange(pendingComponents_, {});
        std::vector<SceneObject*> roots;
        for (auto& object : objects)
            if (object) roots.push_back(object.get());
        destroyTrees(roots);
        // Objects went first, so a component that belonged to one of them now tests false and is
        // not destroyed twice.
        for (auto& component : components)
            if (component) destroyImmediate(*component);
    }
    compactComponents();
}

void Scene::destroyImmediate(SceneObject& object) { destroyTrees({&object}); }

void Scene::markDestroyPending(SceneObject& object) {
    object.destroyPending_ = true;
    for (const auto& c : object.components()) ComponentSteps::markDestroyPending(*c);
    for (Transform* child : object.transform().children()) markDestroyPending(child->object());
}

// Lists parents before their children: a root with children Left and Right, where Left holds Cup,
// gives root, Left, Cup, Right. The dying mark keeps an object from being collected again by a
// nested call.
void Scene::collectForDestroy(SceneObject& root, std::vector<SceneObject*>& out) {
    root.dying_ = true;
    out.push_back(&root);
    // A copy, because detaching a child changes the parent's own list.
    const std::vector<Transform*> children = root.transform().children();
    for (Transform* child : children) {
        // A child already going (destroyed from a hook while its own batch runs) must not keep a
        // pointer to this parent, which is freed first.
        if (child->object().dying_)
            child->detachFromParent();
        else
            collectForDestroy(child->object(), out);
    }
}

// Goes through all the trees phase by phase, and frees the objects in the last step. Hooks
// therefore run while the other objects of the batch still exist.
void Scene::destroyTrees(const std::vector<SceneObject*>& roots) {
    std::vector<SceneObject*> tree;
    std::vector<SceneObject*> treeRoots;
    for (SceneObject* root : roots) {
        if (root->dying_) continue;  // inside an earlier root's tree, or already going
        treeRoots.push_back(root);
        collectForDestroy(*root, tree);
    }
    if (tree.empty()) return;
    for (SceneObject* o : tree) {
        o->destroyPending_ = true;
        for (const auto& c : o->components()) ComponentSteps::markDestroyPending(*c);
    }
    componentsChanged();
    // First every component is disabled and every routine stopped, then each is told it goes.
    for (SceneObject* o : tree) {
        o->activeInHierarchy_ = false;
        for (const auto& c : o->components()) ComponentSteps::refreshEnabled(*c);
        world_->routines().stopOnObject(*o);
    }
    for (SceneObject* o : tree)
        for (const auto& c : o->components()) {
            ComponentSteps::destroyed(*c);
            // Catches routines started since the stop above, for example by the destroyed() hook
            // that has just run.
            world_->routines().stopOwnedBy(*c);
            ComponentSteps::endLifetime(*c);
        }
    // Gathering the components in a set lets one pass over the scene's list clear them, instead of
    // one search for each.
    std::unordered_set<const Component*> gone;
    for (SceneObject* o : tree) {
        for (const auto& c : o->components()) gone.insert(c.get());
        o->lifetime_.end();
    }
    // Slots are nulled rather than erased because a frame step may be walking this list by index.
    for (Component*& c : components_)
        if (gone.count(c)) c = nullptr;
    componentsDirty_ = true;
    // Only the tops of the trees can hang from a parent that survives; links inside a tree go with
    // it.
    for (SceneObject* root : treeRoots) root->transform().detachFromParent();
    const std::unordered_set<const SceneObject*> doomed(tree.begin(), tree.end());
    std::erase_if(objects_, [&](const auto& o) { return doomed.count(o.get()) > 0; });
}

void Scene::destroyImmediate(Component& component) {
    // An ended lifetime means the component has already been through these steps.
    if (!component.lifetime().alive()) return;
    ComponentSteps::markDestroyPending(component);
    componentsChanged();
    ComponentSteps::refreshEnabled(component);
    ComponentSteps::destroyed(component);
    world_->routines().stopOwnedBy(component);
    ComponentSteps::endLifetime(component);
    std::replace(components_.begin(), components_.end(), &component, static_cast<Component*>(nullptr));
    componentsDirty_ = true;
    auto& owned = component.object().components_;
    // Dropped last, since the component may be freed here and the reference must not be used
    // afterwards.
    std::erase_if(owned, [&](const auto& c) { return c.get() == &component; });
}

void Scene::compactComponents() {
    if (!componentsDirty_) return;
    std::erase(components_, nullptr);
    componentsDirty_ = false;
    componentsChanged();  // the live walk's indices point into the list
}

// Keeps positions rather than pointers, so that forEachLiveComponent() can continue from the
// following slot when a step changes the components. Slots holding an active, a null, a disabled
// and an active component give 0 and 3.
const std::vector<size_t>& Scene::liveIndices() {
    if (liveVersion_ == componentsVersion_) return liveIndices_;
    liveVersion_ = componentsVersion_;
    liveIndices_.clear();
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i] && components_[i]->isActiveAndEnabled()) liveIndices_.push_back(i);
    return liveIndices_;
}

}  // namespace engine
