/*
 * Keeps each transform's local pose as the stored truth and derives the world matrix and rotation
 * from it on demand. Setters write the local fields and then call moved(), which marks the cached
 * world values here and below; readers go through workOutWorld(), which refreshes the parent
 * before itself. World-space setters convert into the parent's space first, so they end in the
 * same local fields. Code that writes a local field or parent_ directly has to call moved() as
 * well, or stale world values are returned.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/SceneObject.h"

namespace engine {

const Lifetime& Transform::lifetime() const { return owner_->lifetime(); }

// Translation times rotation times scale, so a point is scaled first and moved last. With scale 2,
// no rotation and position x = 5, local x = 1 becomes 7.
Mat4 Transform::localMatrix() const {
    Mat4 m = glm::translate(Mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    moved();
}

void Transform::setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    moved();
}

void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    moved();
}

void Transform::setLocalEulerAngles(const Vec3& degrees) {
    localRotation_ = quatFromEuler(degrees);
    moved();
}

void Transform::moved() {
    // Stopping here is sound only because workOutWorld() clears a parent's mark before a child's,
    // so an unmarked transform never sits below a marked one. Repeated changes between two reads
    // therefore cost no further walks of the subtree.
    if (worldMarked_) return;  // and so is everything below
    worldMarked_ = true;
    for (Transform* child : children_) child->moved();
}

void Transform::workOutWorld() const {
    if (!worldMarked_) return;
    if (parent_) {
        // Asking the parent recurses up to the nearest unmarked ancestor and clears the marks on
        // the way back down.
        worldMatrix_ = parent_->localToWorldMatrix() * localMatrix();
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
        worldMatrix_ = localMatrix();
        worldRotation_ = localRotation_;
    }
    worldMarked_ = false;
}

Mat4 Transform::localToWorldMatrix() const {
    workOutWorld();
    return worldMatrix_;
}

// Uses only the parent's matrix, since a transform's own rotation and scale do not move its
// origin. This transform's mark stays as it was.
Vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void Transform::setPosition(const Vec3& world) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
    moved();
}

Quat Transform::rotation() const {
    workOutWorld();
    return worldRotation_;
}

void Transform::setRotation(const Quat& world) {
    const Quat q = glm::normalize(world);
    // World rotation is parent times local, so the local one is the parent's inverse times the
    // world one.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
    moved();
}

// Multiplies the scales component by component up to the root: 2 under a parent of 3 gives 6.
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::translate(const Vec3& v, Space space) {
    // Own-axis movement is rotated but not scaled, so v keeps its length in world units.
    setPosition(position() + (space == Space::Self ? rotation() * v : v));
}

void Transform::rotate(const Vec3& degrees, Space space) {
    const Quat q = quatFromEuler(degrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
    const Vec3 direction = target - position();
    // A target practically at this position gives no usable direction, so the rotation is left
    // alone.
    if (glm::length(direction) < 1e-6f) return;
    setRotation(lookRotation(direction, up));
}

Vec3 Transform::transformPoint(const Vec3& local) const { return Vec3(localToWorldMatrix() * Vec4(local, 1.0f)); }

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}

Vec3 Transform::inverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // The remaining siblings keep their order, which find() and child() depend on.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    moved();
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    assert((!parent || !parent->isChildOf(*this)) &&
           "engine::Transform::setParent(): the parent is this transform or one of its children");
    assert((!parent || &parent->object().scene() == &owner_->scene()) &&
           "engine::Transform::setParent(): the parent is in another scene");
    // The world pose has to be read before detaching, because afterwards the same calls would
    // answer for a transform without a parent.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();
    detachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Needed when there was no old parent, as detachFromParent() then returns without marking
    // anything.
    moved();
    if (keepWorldPose) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        // Dividing by the new parent's scale keeps the world scale: 6 under a parent of 2 becomes
        // 3 locally. An axis where the parent's scale is zero cannot be divided, so it takes the
        // world value as it is.
        for (int i = 0; i < 3; ++i)
            localScale_[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
        moved();
    }
    owner_->hierarchyChanged();
}

Transform* Transform::find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        // Takes one name per pass: "A/B" gives "A" and leaves "B". An empty path returns this
        // transform, and a trailing slash changes nothing.
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const auto& kids = current->children_;
        // The first child with the name is followed, without going back to try a later one of the
        // same name.
        auto it =
            std::find_if(kids.begin(), kids.end(), [&](const Transform* t) { return t->object().name() == name; });
        if (it == kids.end()) return nullptr;
        current = *it;
    }
    return const_cast<Transform*>(current);
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace engine
