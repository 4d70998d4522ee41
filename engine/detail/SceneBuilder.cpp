/*
 * Turns JSON object descriptions into live scene objects in two passes. The build calls walk each
 * tree depth first: a description is split into layers, an object is created, the layers' keys and
 * merged components are applied, then the children follow. Field values are only queued on that
 * walk, as pointers to the JSON and the file name, so both must outlive readFields. That second
 * pass reads them, and the readers call back into object(), asset(), component() and operation()
 * to resolve what a value names.
 */
#include "engine/detail/SceneBuilder.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <exception>
#include <utility>

#include "engine/Scene.h"
#include "engine/TypeRegistry.h"
#include "engine/World.h"
#include "engine/detail/SceneError.h"
#include "engine/detail/SceneLimits.h"
#include "engine/detail/ScenePaths.h"

namespace engine::detail {
namespace {

// Keep in step with the keys read below. "template" is listed although only
// TemplateLibrary::layers reads it, since checkKeys rejects whatever is missing here.
constexpr std::array<std::string_view, 9> kObjectKeys = {"name",  "tag",        "active",   "position", "rotation",
                                                         "scale", "components", "children", "template"};

const Json* member(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

void checkKeys(const DescriptionLayer& layer, const std::string& where) {
    for (const auto& [key, value] : layer.description->items())
        if (std::ranges::find(kObjectKeys, key) == kObjectKeys.end())
            fail(*layer.file, where, "unknown key " + quote(key));
}

// A FieldError carries no place, so this adds the file and path. reading_ is null during building,
// so a type read here must not look up objects through the reader.
template <class T>
T readValue(const Json& value, FieldReader& reader, const std::string& file, const std::string& where) {
    T read{};
    try {
        FieldTraits<T>::read(value, read, reader);
    } catch (const FieldError& e) {
        fail(file, where, e.what());
    }
    return read;
}

}  // namespace

SceneBuilder::SceneBuilder(Scene& scene, const TemplateLibrary& templates, std::filesystem::path scenesDirectory)
    : scene_(scene), templates_(templates), scenesDirectory_(std::move(scenesDirectory)) {}

void SceneBuilder::buildObjects(const Json& objects, const std::string& file) {
    if (!objects.is_array()) fail(file, "objects", "expected a list of objects, found " + excerpt(objects));
    for (size_t i = 0; i < objects.size(); ++i)
        build(objects[i], {&file, "objects[" + std::to_string(i) + "]", nullptr, 1}, nullptr);
}

// The running count is set aside so that neither side uses up the other's allowance: with 60,000
// parts spent by the scene, a source's 1,000,000 are measured alone against 2,500,000, and the
// scene then goes on from 60,000 against 100,000.
void SceneBuilder::buildSourcedObjects(const Json& objects, const std::string& file, const std::string& madeFrom) {
    const size_t spent = std::exchange(parts_, 0);
    maxParts_ = kMaxSourcedParts;
    madeFrom_ = madeFrom;
    buildObjects(objects, file);
    parts_ = spent;
    maxParts_ = kMaxParts;
    madeFrom_.clear();
}

void SceneBuilder::build(const Json& description, const DescriptionSite& site, SceneObject* parent) {
    if (site.level > kMaxNesting) fail(*site.file, site.where, nestingTooDeep());
    if (!description.is_object()) fail(*site.file, site.where, "expected an object, found " + excerpt(description));
    const std::vector<DescriptionLayer> layers = templates_.layers(description, site, scopes_);
    // An object costs one part per layer: one that uses a template which itself uses another costs
    // 3.
    spend(layers.size(), *site.file);
    SceneObject& object = scene_.createObject(objectName(layers, site.where), parent);
    const std::string path = object.path();
    for (const DescriptionLayer& layer : layers) checkKeys(layer, path);
    for (const DescriptionLayer& layer : layers) applyKeys(object, layer, path);
    addComponents(object, planComponents(layers, path));
    // Each layer counts as a level: a root object at level 1 with one template has two layers, so
    // its children are at level 3.
    buildChildren(object, layers, site.level + static_cast<int>(layers.size()));
}

std::string SceneBuilder::objectName(const std::vector<DescriptionLayer>& layers, const std::string& where) const {
    // Searched from the object's own description back through its templates. An unusable name is
    // an error even if a template further back has a good one.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        const Json* name = member(*layer->description, "name");
        if (!name) continue;
        if (!name->is_string() || !isObjectName(name->get_ref<const std::string&>()))
            fail(*layer->file, where, "name: not usable as an object name: " + excerpt(*name));
        return name->get<std::string>();
    }
    // The layer before the object's own is the template it names; its scope carries that name.
    if (layers.size() > 1) return std::string(layers[layers.size() - 2].childScope->name);
    return "Object";
}

// Called once per layer, innermost template first, so a later layer overwrites what it gives and a
// key it omits keeps the earlier value.
void SceneBuilder::applyKeys(SceneObject& object, const DescriptionLayer& layer, const std::string& path) {
    const Json& keys = *layer.description;
    const std::string& file = *layer.file;
    if (const Json* tag = member(keys, "tag")) object.setTag(readValue<std::string>(*tag, *this, file, path + ": tag"));
    if (const Json* active = member(keys, "active"))
        object.setActive(readValue<bool>(*active, *this, file, path + ": active"));
    Transform& transform = object.transform();
    if (const Json* position = member(keys, "position"))
        transform.setLocalPosition(readValue<Vec3>(*position, *this, file, path + ": position"));
    if (const Json* rotation = member(keys, "rotation"))
        transform.setLocalRotation(readValue<Quat>(*rotation, *this, file, path + ": rotation"));
    if (const Json* scale = member(keys, "scale"))
        transform.setLocalScale(readValue<Vec3>(*scale, *this, file, path + ": scale"));
}

SceneBuilder::ComponentPlan SceneBuilder::planComponents(const std::vector<DescriptionLayer>& layers,
                                                         const std::string& path) {
    ComponentPlan plan;
    for (const DescriptionLayer& layer : layers) {
        const Json* entries = member(*layer.description, "components");
        if (!entries) continue;
        if (!entries->is_array())
            fail(*layer.file, path + ": components", "expected a list of components, found " + excerpt(*entries));
        // Made anew for each layer, so counting restarts at 0. If a template has two entries of a
        // type and the object three, the object's first two merge into the template's and its
        // third adds a component.
        std::unordered_map<const TypeInfo*, size_t> occurrences;
        for (const Json& entry : *entries) {
            const TypeInfo& type = componentType(entry, *layer.file, path);
            mergeComponent(plan, type, occurrences[&type]++, entry, *layer.file, path);
        }
    }
    return plan;
}

const TypeInfo& SceneBuilder::componentType(const Json& entry, const std::string& file, const std::string& path) const {
    if (!entry.is_object()) fail(file, path + ": components", "expected a component, found " + excerpt(entry));
    const Json* name = member(entry, "type");
    if (!name || !name->is_string()) fail(file, path, "a component needs a \"type\" name, found " + excerpt(entry));
    const std::string& typeName = name->get_ref<const std::string&>();
    const TypeInfo* type = scene_.world().types().find(typeName);
    if (!type) fail(file, path, "unknown component type " + quote(typeName));
    // A type may be registered without a make function. addComponents calls it unchecked, so such
    // a type has to stop here.
    if (!type->make) fail(file, path, "component type " + quote(typeName) + " cannot be made from a scene file");
    return *type;
}

void SceneBuilder::mergeComponent(ComponentPlan& plan, const TypeInfo& type, size_t occurrence, const Json& entry,
                                  const std::string& file, const std::string& path) {
    // Occurrences run 0, 1, 2… within a layer, so one past the known ones is a new component.
    std::vector<size_t>& ofType = plan.ofType[&type];
    if (occurrence == ofType.size()) {
        spend(1, file);
        ofType.push_back(plan.components.size());
        plan.components.push_back({&type, true, {}});
    }
    PlannedComponent& planned = plan.components[ofType[occurrence]];
    for (const auto& [key, value] : entry.items()) {
        if (key == "type") continue;
        // Handled before the field lookup, so a type's own field of this name could not be set
        // from a scene file. It is read at once and not counted as a part.
        if (key == "enabled") {
            planned.enabled = readValue<bool>(value, *this, file, path + ": " + type.name + ".enabled");
            continue;
        }
        const FieldInfo* field = type.field(key);
        if (!field) fail(file, path + ": " + type.name, "unknown field " + quote(key));
        // Charged even when it replaces an earlier layer's value, so a field given by both a
        // template and the object costs 2.
        spend(1, file);
        const FieldValue given{field, &value, &file};
        // Fields are matched by FieldInfo address. A replacement keeps the earlier one's place in
        // the list, and the replaced value is never read, so it cannot cause an error.
        auto same = std::ranges::find(planned.fields, field, &FieldValue::field);
        if (same == planned.fields.end())
            planned.fields.push_back(given);
        else
            *same = given;
    }
}

// pending_ keeps the component's address, so the component must stay in place until readFields.
// This runs before buildChildren, so a parent's fields are queued and read ahead of its
// children's.
void SceneBuilder::addComponents(SceneObject& object, ComponentPlan plan) {
    for (PlannedComponent& planned : plan.components) {
        Component& component = object.addComponent(planned.type->make(), *planned.type);
        component.setEnabled(planned.enabled);
        pending_.push_back({&component, std::move(planned.fields)});
    }
}

void SceneBuilder::buildChildren(SceneObject& object, const std::vector<DescriptionLayer>& layers, int level) {
    const std::string path = object.path();
    for (const DescriptionLayer& layer : layers) {
        const Json* children = member(*layer.description, "children");
        if (!children) continue;
        if (!children->is_array())
            fail(*layer.file, path + ": children", "expected a list of objects, found " + excerpt(*children));
        for (size_t i = 0; i < children->size(); ++i) {
            const std::string where = path + "/children[" + std::to_string(i) + "]";
            // Each child takes the file and scope of the layer that lists it: a template's child
            // may not use that template again, but a child listed by the object itself may.
            build((*children)[i], {layer.file, where, layer.childScope, level}, &object);
        }
    }
}

// Run this after the last build call, since a value may name an object from any of them. reading_
// follows the component's owner, the starting point for relative paths.
void SceneBuilder::readFields() {
    for (const PendingFields& pending : pending_) {
        reading_ = &pending.component->object();
        for (const FieldValue& value : pending.fields) readField(*pending.component, value);
    }
    reading_ = nullptr;
}

void SceneBuilder::readField(Component& component, const FieldValue& value) {
    try {
        value.field->read(component, *value.value, *this);
    } catch (const std::exception& e) {
        // FieldError as a rule; anything else a reader lets out is still this field's fault.
        fail(*value.file, component.object().path() + ": " + component.type().name + "." + value.field->name, e.what());
    }
}

// Reaching maxParts_ exactly passes and one more fails. Callers charge before they create or store
// the part.
void SceneBuilder::spend(size_t parts, const std::string& file) {
    parts_ += parts;
    if (parts_ <= maxParts_) return;
    const std::string most = std::to_string(maxParts_) + " objects, components and fields";
    fail(file, "",
         madeFrom_.empty() ? "the scene has more than " + most
                           : "the objects made from " + madeFrom_ + " are more than " + most);
}

// Throws FieldError without a place, as do the lookups below; readField catches it and adds the
// file, object path and field.
SceneObject& SceneBuilder::object(std::string_view path) {
    assert(reading_ && "engine::detail::SceneBuilder::object(): no field is being read");
    SceneObject* found = findObject(scene_, *reading_, path);
    if (!found) throw FieldError("no object " + quote(path));
    return *found;
}

std::filesystem::path SceneBuilder::asset(std::string_view path) {
    return std::filesystem::absolute(resolveSceneFile(scenesDirectory_, path));
}

Component& SceneBuilder::component(SceneObject& target, std::string_view typeName) {
    const TypeInfo* type = scene_.world().types().find(typeName);
    if (!type) throw FieldError("unknown component type " + quote(typeName));
    // Types are compared by address, so only the exact type matches, not one derived from it. With
    // several, the first in the object's list wins.
    for (const auto& candidate : target.components())
        if (&candidate->type() == type) return *candidate;
    throw FieldError("object " + quote(target.path()) + " has no " + type->name + " component");
}

const OperationInfo& SceneBuilder::operation(Component& target, std::string_view name) {
    if (const OperationInfo* found = target.type().operation(name)) return *found;
    throw FieldError(target.type().name + " has no operation " + quote(name));
}

}  // namespace engine::detail
