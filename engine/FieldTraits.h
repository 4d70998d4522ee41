/*
 * Chooses by a field's C++ type how its JSON value is checked, converted and later copied to a
 * clone. Each FieldTraits specialisation offers typeName(), read() and copy(). Plain values share
 * an assigning copy(), while references and events go through a CloneMap, and lists hand each item
 * to the traits of their element type. Paths and names are resolved by the FieldReader, and a
 * value that does not fit throws FieldError. The CloneMap must hold the pairs of the copied tree
 * before references are copied, or they keep pointing at the originals.
 */
#pragma once
// How a designer field of each value type is read from a scene file and copied by clone().

#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Color.h"
#include "engine/Event.h"
#include "engine/JsonText.h"
#include "engine/MathTypes.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace engine {

using Json = nlohmann::json;

// A field value that does not fit its field; the loader adds the file, object and field names.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A file of the scene's assets, given in the scene file relative to the scenes folder.
struct AssetPath {
    std::filesystem::path path;  // resolved, absolute; empty when not set
    bool empty() const { return path.empty(); }
};

// What a field reader needs from the scene being loaded. Implemented by the scene loader.
class FieldReader {
public:
    virtual ~FieldReader() = default;
    virtual SceneObject& object(std::string_view path) = 0;                            // throws FieldError when absent
    virtual std::filesystem::path asset(std::string_view path) = 0;                    // throws FieldError when absent
    virtual Component& component(SceneObject& object, std::string_view typeName) = 0;  // throws FieldError
    virtual const OperationInfo& operation(Component& target, std::string_view name) = 0;  // throws too
};

// Where clone() redirects references that point inside the copied tree.
class CloneMap {
public:
    // Pairs are keyed by the original's address; adding the same original again replaces its copy.
    void add(const SceneObject& from, SceneObject& to) { objects_[&from] = &to; }
    void add(const Component& from, Component& to) { components_[&from] = &to; }
    // A target outside the copied tree has no entry and comes back unchanged, so original and
    // clone share it. Null comes back as null.
    SceneObject* map(SceneObject* target) const {
        auto it = objects_.find(target);
        return it == objects_.end() ? target : it->second;
    }
    Component* map(Component* target) const {
        auto it = components_.find(target);
        return it == components_.end() ? target : it->second;
    }

private:
    std::unordered_map<const SceneObject*, SceneObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

namespace detail {

// Being [[noreturn]], it lets a function that returns a value, such as readEnum(), end on this
// call.
[[noreturn]] inline void wrongType(const char* expected, const Json& value) {
    throw FieldError(std::string("expected ") + expected + ", found " + excerpt(value));
}

inline float readFloat(const Json& j) {
    if (!j.is_number()) wrongType("a number", j);
    const double v = j.get<double>();
    // The range is tested while the value is still a double: 1e39 is finite there but above the
    // largest float, about 3.4e38, and casting it would be undefined.
    if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max()) wrongType("a finite float", j);
    return static_cast<float>(v);
}

template <int N>
glm::vec<N, float> readVector(const Json& j) {
    // The length must match exactly, so [1, 2] for a three-part vector is refused, not padded with
    // a zero.
    if (!j.is_array() || j.size() != N) wrongType(N == 2 ? "[x, y]" : N == 3 ? "[x, y, z]" : "[x, y, z, w]", j);
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i) v[i] = readFloat(j[static_cast<size_t>(i)]);
    return v;
}

}  // namespace detail

// Left undefined, so using a field type without a specialisation is a compile error. `Enable` lets
// one specialisation cover a whole family, as the one for Ref<T> does for types derived from
// Component.
template <class T, class Enable = void>
struct FieldTraits;  // no field type of this kind

// Plain values copy as they are.
template <class T>
struct PlainField {
    // The map is ignored, so a type that holds references needs its own copy() instead of this
    // base.
    static void copy(const T& from, T& to, const CloneMap&) { to = from; }
};

template <>
struct FieldTraits<bool> : PlainField<bool> {
    static const char* typeName() { return "bool"; }
    static void read(const Json& j, bool& v, FieldReader&) {
        // Only JSON true and false pass; 0 and 1 are refused.
        if (!j.is_boolean()) detail::wrongType("true or false", j);
        v = j.get<bool>();
    }
};

template <>
struct FieldTraits<int> : PlainField<int> {
    static const char* typeName() { return "int"; }
    static void read(const Json& j, int& v, FieldReader&) {
        // A number written as 1.0 is refused too, because the JSON parser stores it as floating
        // point.
        if (!j.is_number_integer()) detail::wrongType("an integer", j);
        // Unsigned JSON numbers above the signed range would wrap in get<long long>().
        if (j.is_number_unsigned() && j.get<unsigned long long>() > std::numeric_limits<int>::max())
            detail::wrongType("a 32-bit integer", j);
        const auto wide = j.get<long long>();
        // Large unsigned values were stopped above; this also stops negative ones such as
        // -2147483649, one below the 32-bit minimum.
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
            detail::wrongType("a 32-bit integer", j);
        v = static_cast<int>(wide);
    }
};

template <>
struct FieldTraits<float> : PlainField<float> {
    static const char* typeName() { return "float"; }
    static void read(const Json& j, float& v, FieldReader&) { v = detail::readFloat(j); }
};

template <>
struct FieldTraits<double> : PlainField<double> {
    static const char* typeName() { return "double"; }
    static void read(const Json& j, double& v, FieldReader&) {
        // The kind is tested first, since get<double>() on a string would throw the JSON library's
        // own exception and not a FieldError.
        if (!j.is_number() || !std::isfinite(j.get<double>())) detail::wrongType("a finite number", j);
        v = j.get<double>();
    }
};

template <>
struct FieldTraits<std::string> : PlainField<std::string> {
    static const char* typeName() { return "string"; }
    static void read(const Json& j, std::string& v, FieldReader&) {
        if (!j.is_string()) detail::wrongType("a string", j);
        v = j.get<std::string>();
    }
};

template <>
struct FieldTraits<Vec2> : PlainField<Vec2> {
    static const char* typeName() { return "vector2"; }
    static void read(const Json& j, Vec2& v, FieldReader&) { v = detail::readVector<2>(j); }
};

template <>
struct FieldTraits<Vec3> : PlainField<Vec3> {
    static const char* typeName() { return "vector3"; }
    static void read(const Json& j, Vec3& v, FieldReader&) { v = detail::readVector<3>(j); }
};

template <>
struct FieldTraits<Vec4> : PlainField<Vec4> {
    static const char* typeName() { return "vector4"; }
    static void read(const Json& j, Vec4& v, FieldReader&) { v = detail::readVector<4>(j); }
};

// A rotation is written as Euler angles in degrees.
template <>
struct FieldTraits<Quat> : PlainField<Quat> {
    static const char* typeName() { return "rotation"; }
    // Exactly three numbers are accepted, so a quaternion's four components cannot be written here
    // directly.
    static void read(const Json& j, Quat& v, FieldReader&) { v = quatFromEuler(detail::readVector<3>(j)); }
};

// A colour is [r, g, b] or [r, g, b, a], or a "#rrggbb" / "#rrggbbaa" string.
template <>
struct FieldTraits<Color> : PlainField<Color> {
    static const char* typeName() { return "colour"; }
    static void read(const Json& j, Color& v, FieldReader&);
};

template <>
struct FieldTraits<AssetPath> : PlainField<AssetPath> {
    static const char* typeName() { return "asset path"; }
    static void read(const Json& j, AssetPath& v, FieldReader& reader) {
        // Null clears the path, after which empty() is true. When the reader throws instead, `v`
        // keeps the path it had.
        if (j.is_null()) {
            v = {};
            return;
        }
        if (!j.is_string()) detail::wrongType("an asset path", j);
        v.path = reader.asset(j.get<std::string>());
    }
};

// References are object paths ("Cart/Dest", "./Child", "../Sibling") or null.
template <>
struct FieldTraits<Ref<SceneObject>> {
    static const char* typeName() { return "object reference"; }
    static void read(const Json& j, Ref<SceneObject>& v, FieldReader& reader) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!j.is_string()) detail::wrongType("an object path or null", j);
        v = Ref<SceneObject>(reader.object(j.get<std::string>()));
    }
    static void copy(const Ref<SceneObject>& from, Ref<SceneObject>& to, const CloneMap& map) {
        // A reference within the copied tree moves to the matching copy, so the clone does not
        // reach back into the original.
        to = Ref<SceneObject>(map.map(from.get()));
    }
};

template <>
struct FieldTraits<Ref<Transform>> {
    static const char* typeName() { return "transform reference"; }
    static void read(const Json& j, Ref<Transform>& v, FieldReader& reader) {
        // A transform is named by its object's path, so the object reader does the parsing and its
        // checks. Null passes through as an empty reference.
        Ref<SceneObject> object;
        FieldTraits<Ref<SceneObject>>::read(j, object, reader);
        v = object ? Ref<Transform>(object->transform()) : Ref<Transform>();
    }
    static void copy(const Ref<Transform>& from, Ref<Transform>& to, const CloneMap& map) {
        // The map holds no transforms, so the lookup goes through the owning object and then takes
        // the transform of whatever object comes back.
        SceneObject* target = from ? map.map(&from->object()) : nullptr;
        to = target ? Ref<Transform>(target->transform()) : Ref<Transform>();
    }
};

// A reference to a component: the path of the object that carries it.
template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static const char* typeName() { return "component reference"; }
    static void read(const Json& j, Ref<T>& v, FieldReader& reader) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!j.is_string()) detail::wrongType("an object path or null", j);
        SceneObject& object = reader.object(j.get<std::string>());
        // The path names just the object; the field's type T decides which component is looked
        // for. An object without one is an error, while null is the way to leave the reference
        // unset.
        T* component = object.getComponent<T>();
        if (!component) throw FieldError("object " + quote(object.path()) + " has no component of the field's type");
        v = Ref<T>(component);
    }
    static void copy(const Ref<T>& from, Ref<T>& to, const CloneMap& map) {
        // The map works with Component pointers, hence the cast up, the lookup and the cast back
        // down. Should the mapped component not be a T, dynamic_cast gives null instead of a
        // pointer of the wrong type.
        to = Ref<T>(from ? dynamic_cast<T*>(map.map(static_cast<Component*>(from.get()))) : nullptr);
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    // Returns a std::string where the simple types return a literal, because the text is put
    // together: a list of lists of int reads "list of list of int".
    static std::string typeName() { return std::string("list of ") + FieldTraits<T>::typeName(); }
    static void read(const Json& j, std::vector<T>& v, FieldReader& reader) {
        if (!j.is_array()) detail::wrongType("a list", j);
        // Items are read into a separate list, so a bad one leaves `v` untouched.
        std::vector<T> values(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                FieldTraits<T>::read(j[i], values[i], reader);
            } catch (const FieldError& e) {
                // Each level puts its zero-based index in front, so a bad second entry in the
                // first inner list reads "item 0: item 1: expected ...".
                throw FieldError("item " + std::to_string(i) + ": " + e.what());
            }
        }
        v = std::move(values);
    }
    static void copy(const std::vector<T>& from, std::vector<T>& to, const CloneMap& map) {
        to.resize(from.size());
        // Items are copied through their own traits, not by assigning the whole vector, so that
        // references inside a list are redirected as well.
        for (size_t i = 0; i < from.size(); ++i) FieldTraits<T>::copy(from[i], to[i], map);
    }
};

// An event is a list of {"target": object path, "component": type name, "operation": name}.
template <>
struct FieldTraits<Event> {
    static const char* typeName() { return "event"; }
    static void read(const Json& j, Event& v, FieldReader& reader);
    // Bindings refer to components, so an event needs the map and cannot use PlainField.
    static void copy(const Event& from, Event& to, const CloneMap& map);
};

template <class E>
E readEnum(const Json& j, const std::vector<std::pair<std::string, E>>& names) {
    // Names must match exactly, case included, and the first match wins. A number is refused even
    // when it equals one of the enum's values.
    if (j.is_string()) {
        for (const auto& [name, value] : names)
            if (name == j.get<std::string>()) return value;
    }
    // Unknown names and values that are not strings both end here. With the names Left and Right
    // the message begins: expected one of "Left" "Right", found.
    std::string expected = "one of";
    for (const auto& entry : names) expected += " \"" + entry.first + "\"";
    detail::wrongType(expected.c_str(), j);
}

}  // namespace engine
