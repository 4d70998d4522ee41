/*
 * Resolves a JSON field into a component reference paired with the image-effect method to call on
 * it, and copies such pairs when a tree is cloned. The object is looked up first, since the
 * component is searched for on it.
 */
#include "capture/InstanceMethodPairField.h"

#include <string>

namespace engine {
namespace {

std::string requiredString(const Json& item, const char* key) {
    // The presence test must precede item[key], which on a const Json may not be asked for a
    // missing key.
    if (!item.is_object() || !item.contains(key) || !item[key].is_string())
        throw FieldError(std::string("an image operation needs a string \"") + key + "\"");
    return item[key].get<std::string>();
}

}  // namespace

void FieldTraits<QuorToolKit::InstanceMethodPair>::read(const Json& j, QuorToolKit::InstanceMethodPair& v,
                                                        FieldReader& reader) {
    SceneObject& target = reader.object(requiredString(j, "target"));
    const std::string typeName = requiredString(j, "component");
    Component& component = reader.component(target, typeName);
    if (!dynamic_cast<render::ImageEffect*>(&component))
        throw FieldError("component " + quote(typeName) + " on object " + quote(target.path()) +
                         " has no image operation");
    v = {Ref<Component>(component), &render::ImageEffect::renderImage};
}

void FieldTraits<QuorToolKit::InstanceMethodPair>::copy(const QuorToolKit::InstanceMethodPair& from,
                                                        QuorToolKit::InstanceMethodPair& to, const CloneMap& map) {
    // The method is the same for the clone, so only the instance goes through the map.
    to = {Ref<Component>(map.map(from.Instance.get())), from.Method};
}

}  // namespace engine
