#pragma once
// Builds the objects and components a scene file describes into a loading scene, then reads their
// designer fields, so that a reference may point at any object of the scene.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FieldTraits.h"
#include "engine/detail/SceneTemplates.h"

namespace engine {
class Scene;
struct FieldInfo;
struct TypeInfo;
}  // namespace engine

namespace engine::detail {

class SceneBuilder final : public FieldReader {
public:
    SceneBuilder(Scene& scene, const TemplateLibrary& templates) : scene_(scene), templates_(templates) {}

    void buildObjects(const Json& objects, const std::string& file);  // the root objects and their trees
    void readFields();                                                 // every designer field, in order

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
    struct PendingFields {
        Component* component;
        std::vector<FieldValue> fields;
    };
    struct Site {  // where an object description sits, for messages before it has a name
        const std::string* file;
        SceneObject* parent;
        std::string position;  // "objects[2]", "children[0]"
        const TemplateScope* scope;
        int depth;
    };

    SceneObject& build(const Json& description, const Site& site);
    std::string objectName(const std::vector<DescriptionLayer>& layers, const Json& description, const std::string& where) const;
    void applyKeys(SceneObject& object, const DescriptionLayer& layer);
    std::vector<PlannedComponent> planComponents(const std::vector<DescriptionLayer>& layers, const std::string& path) const;
    void mergeComponent(std::vector<PlannedComponent>& plan, const Json& entry, int occurrence,
                        const DescriptionLayer& layer, const std::string& path) const;
    void addComponents(SceneObject& object, std::vector<PlannedComponent> plan, const std::string& path);
    void buildChildren(SceneObject& object, const std::vector<DescriptionLayer>& layers, int depth);
    void spend(size_t parts, const std::string& file);

    Scene& scene_;
    const TemplateLibrary& templates_;
    std::vector<PendingFields> pending_;
    SceneObject* reading_ = nullptr;  // the object whose fields are being read
    size_t parts_ = 0;                // objects, components and fields so far
};

}  // namespace engine::detail
