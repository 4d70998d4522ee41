#pragma once
// Position, rotation and scale of a SceneObject relative to its parent, and the hierarchy.
//
// World = parent world x local. Rotations read back as Euler angles follow MathTypes.h.
//
// The world matrix and rotation are kept once worked out, until the local pose of the transform or of one of
// its parents changes, or its parent does: every such change marks the transform and all below it, which
// work theirs out again when next asked. A transform marked has all below it marked too.

#include <string_view>
#include <vector>

#include "engine/MathTypes.h"
#include "engine/Ref.h"

namespace engine {

class SceneObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return *owner_; }  // the object this transform places
    const Lifetime& lifetime() const;                // the owner's, so Ref<Transform> works

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(const Vec3& degrees);

    Vec3 position() const;  // world position
    void setPosition(const Vec3& world);
    Quat rotation() const;  // world rotation
    void setRotation(const Quat& world);
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }  // world Euler angles, [0, 360)
    void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }
    Vec3 lossyScale() const;  // world scale, ignoring skew

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }  // world +z of the object
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    void translate(const Vec3& v, Space space = Space::Self);         // own axes: position += rotation * v
    void rotate(const Vec3& degrees, Space space = Space::Self);      // by Euler angles
    void lookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));  // forward onto the target

    Mat4 localMatrix() const;
    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    Vec3 transformPoint(const Vec3& local) const;         // local point to world
    Vec3 inverseTransformPoint(const Vec3& world) const;  // world point to local
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(const Vec3& world) const;

    Transform* parent() const { return parent_; }
    void setParent(Transform* parent, bool keepWorldPose = true);  // null makes it a root
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const { return children_.at(static_cast<size_t>(index)); }
    Transform* find(std::string_view path) const;     // a descendant by "A/B/C" names
    bool isChildOf(const Transform& ancestor) const;  // true for itself too
    Transform& root();

private:
    friend class SceneObject;
    friend class Scene;
    void detachFromParent();
    void moved();               // the world pose of this transform and all below it is to be worked out again
    void workOutWorld() const;  // when marked: the world matrix and rotation, the parent's first

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    mutable bool worldMarked_ = true;  // the two below are out of date
    mutable Mat4 worldMatrix_{1.0f};
    mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
