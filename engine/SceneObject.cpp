/*
 * Keeps an object's activeInHierarchy_ in step with its own flag, its parents, the scene's loading
 * state and pending destruction. setActive() and hierarchyChanged() lead to refreshActive(), which
 * runs the components' steps and then goes down to the children, while addComponent() brings a new
 * component to the state its object already has.
 */
#include "engine/SceneObject.h"

#include "engine/Scene.h"
#include "engine/TypeRegistry.h"
#include "engine/World.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

World& SceneObject::world() const { return scene_->world(); }

SceneObject* SceneObject::parent() const { return transform_.parent() ? &transform_.parent()->object() : nullptr; }

std::string SceneObject::path() const { return parent() ? parent()->path() + "/" + name_ : name_; }

bool SceneObject::listed() const {
    for (const SceneObject* o = this; o; o = o->parent())
        if (o->hiddenAndUnsaved_) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    refreshActive(parent() ? parent()->activeInHierarchy_ : true);
}

void SceneObject::hierarchyChanged() { refreshActive(parent() ? parent()->activeInHierarchy_ : true); }

void SceneObject::refreshActive(bool parentActive) {
    const bool now = parentActive && active_ && !scene_->isLoading() && !destroyPending_;
    // A child's state depends on its parent's only through `now`, so an unchanged value needs no
    // walk of the subtree: switching on a child of an inactive parent stops here.
    if (now == activeInHierarchy_) return;
    // Stored before the hooks run, so a component that one of them adds is set up at once by
    // addComponent(); the loop below then reaches it again.
    activeInHierarchy_ = now;
    // Hooks may add components; walk by index.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (now) ComponentSteps::setUp(c);
        ComponentSteps::refreshEnabled(c);
    }
    if (!now) world().routines().stopOnObject(*this);
    for (size_t i = 0; i < transform_.children().size(); ++i) transform_.children()[i]->object().refreshActive(now);
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component, const TypeInfo& type) {
    Component& c = *component;
    ComponentSteps::attach(c, *this, type);
    components_.push_back(std::move(component));
    // Comes before set-up, so the scene already knows the component when its hooks run.
    scene_->registerComponent(c);
    if (activeInHierarchy_) {
        ComponentSteps::setUp(c);
        ComponentSteps::refreshEnabled(c);
    }
    return c;
}

const TypeInfo& typeInfoFor(World& world, const std::type_info& type, std::unique_ptr<Component> (*make)()) {
    return world.types().ensure(type, make);
}

}  // namespace engine
