#pragma once
// Builds the objects and components a scene file describes into a loading scene, then reads their
// designer fields, so that a reference may point at any object of the scene.
//
// An object description has the keys below, each optional; any other key is an error. With
// templates, the layers of a description (SceneTemplates.h) combine key by key:
//   name                    the last layer's; else the name of the template the object uses; else "Object"
//   tag, active, position,  the last layer's (position and scale [x, y, z], rotation as Euler angles
//   rotation, scale           in degrees, all local)
//   components              the n-th entry of a type in a layer merges into the n-th component of that
//                           type from the layers before it ("enabled" and each field it gives replace
//                           theirs); entries beyond those add components
//   children                every layer's, in layer order, so a template's come first
//   template                the template the description instantiates
// A component entry is {"type": NAME, "enabled": true|false, FIELD: value, ...}.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/FieldTraits.h"
#include "engine/detail/SceneLimits.h"
#include "engine/detail/SceneTemplates.h"

namespace engine {
class Scene;
struct FieldInfo;
struct TypeInfo;
}  // namespace engine

namespace engine::detail {

class SceneBuilder final : public FieldReader {
public:
    // Builds into `scene`, which is loading; asset paths resolve under `scenesDirectory`.
    SceneBuilder(Scene& scene, const TemplateLibrary& templates, std::filesystem::path scenesDirectory);

    void buildObjects(const Json& objects, const std::string& file);  // the root objects and their trees
    // The objects a scene source made from `madeFrom`, counted apart, against kMaxSourcedParts.
    void buildSourcedObjects(const Json& objects, const std::string& file, const std::string& madeFrom);
    void readFields();  // every designer field, in order

    SceneObject& object(std::string_view path) override;
    std::filesystem::path asset(std::string_view path) override;
    Component& component(SceneObject& target, std::string_view typeName) override;
    const OperationInfo& operation(Component& target, std::string_view name) override;

private:
    struct FieldValue {
        const FieldInfo* field;
        const Json* value;
        const std::string* file;
    };
    struct PlannedComponent {
        const TypeInfo* type;
        bool enabled = true;
        std::vector<FieldValue> fields;
    };
    struct ComponentPlan {
        std::vector<PlannedComponent> components;
        std::unordered_map<const TypeInfo*, std::vector<size_t>> ofType;  // indices, in order
    };
    struct PendingFields {
        Component* component;
        std::vector<FieldValue> fields;
    };

    void build(const Json& description, const DescriptionSite& site, SceneObject* parent);
    std::string objectName(const std::vector<DescriptionLayer>& layers, const std::string& where) const;
    void applyKeys(SceneObject& object, const DescriptionLayer& layer, const std::string& path);
    ComponentPlan planComponents(const std::vector<DescriptionLayer>& layers, const std::string& path);
    const TypeInfo& componentType(const Json& entry, const std::string& file, const std::string& path) const;
    void mergeComponent(ComponentPlan& plan, const TypeInfo& type, size_t occurrence, const Json& entry,
                        const std::string& file, const std::string& path);
    void addComponents(SceneObject& object, ComponentPlan plan);
    void buildChildren(SceneObject& object, const std::vector<DescriptionLayer>& layers, int level);
    void readField(Component& component, const FieldValue& value);
    void spend(size_t parts, const std::string& file);

    Scene& scene_;
    const TemplateLibrary& templates_;
    std::filesystem::path scenesDirectory_;
    std::deque<TemplateScope> scopes_;
    std::vector<PendingFields> pending_;
    SceneObject* reading_ = nullptr;  // the object whose fields are being read
    size_t parts_ = 0;                // see kMaxParts
    size_t maxParts_ = kMaxParts;
    std::string madeFrom_;  // while building a source's objects: what it made them from
};

}  // namespace engine::detail
