/*
 * Stores each pose relative to the parent and works out world values by recursing up the parent
 * chain on every call, with nothing cached. World setters go the other way: they undo the parent's
 * pose and store the local result. A change advances poseVersion_ on this transform alone,
 * although its descendants move in the world too.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Euler.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace sl {

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    // The world pose has to be read before parent_ changes, since these getters go through the old
    // parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) parent_->detachChild(this);
    parent_ = parent;
    // Counted here because without worldPositionStays no setter runs, yet the world pose can still
    // change under the new parent.
    ++poseVersion_;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        // Per-axis division undoes the product in lossyScale(): world scale 2 under a parent of
        // scale 4 becomes local scale 0.5.
        localScale_ = worldScale / parentScale;
    }
    // Comes last so that the owner sees the new links and the final pose.
    owner_.onParentChanged();
}

// Drops just this side of the link; setParent() updates the child's own parent_. Erasing shifts
// the later children, which would upset a loop over children_ in progress.
void Transform::detachChild(Transform* child) {
    owner_.engine().assertNotWalkingHierarchy("re-parenting an object");
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// With duplicate names the earliest in child order wins.
Transform* Transform::find(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->gameObject().name() == name) return c;
    }
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Vec3 Transform::localEulerAngles() const { return eulerFromQuat(localRotation_); }
void Transform::setLocalEulerAngles(const Vec3& degrees) {
    localRotation_ = quatFromEuler(degrees);
    ++poseVersion_;
}

Vec3 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const Vec3& p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    ++poseVersion_;
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const Quat& q) {
    // The parent's inverse cancels the factor that rotation() puts in front. Normalizing keeps
    // rounding errors from building up over repeated turns.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    ++poseVersion_;
}

Vec3 Transform::eulerAngles() const { return eulerFromQuat(rotation()); }
void Transform::setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    setPosition(p);
    setRotation(q);
}

// A plain per-axis product that ignores rotations between the levels, so it cannot express the
// skew a rotated child gets under an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Mat4 Transform::localMatrix() const {
    // Applied to a point, scale acts first, then rotation, then translation: x = 1 with scale 2,
    // no rotation and offset 5 ends at 7.
    Mat4 m = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

Mat4 Transform::localToWorldMatrix() const {
    return parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::transformPoint(const Vec3& local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::transformDirection(const Vec3& local) const { return rotation() * local; }

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}

void Transform::translate(const Vec3& delta, Space space) {
    // setPosition(position() + step), with the parent's matrix made once for both.
    const Vec3 step = space == Space::World ? delta : transformDirection(delta);
    ++poseVersion_;
    if (!parent_) {
        localPosition_ = localPosition_ + step;
        return;
    }
    const Mat4 parentToWorld = parent_->localToWorldMatrix();
    const Vec3 world = Vec3(parentToWorld * Vec4(localPosition_, 1.0f)) + step;
    localPosition_ = Vec3(glm::inverse(parentToWorld) * Vec4(world, 1.0f));
}

void Transform::rotate(const Vec3& eulerDegrees, Space space) {
    const Quat q = quatFromEuler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    // The World branch needs no version step of its own because setRotation() makes it.
    if (space == Space::Self) {
        localRotation_ = glm::normalize(localRotation_ * q);
        ++poseVersion_;
    } else {
        setRotation(q * rotation());
    }
}

void Transform::rotate(const Vec3& axis, float degrees, Space space) {
    const Quat q = angleAxis(degrees, axis);
    if (space == Space::Self) {
        localRotation_ = glm::normalize(localRotation_ * q);
        ++poseVersion_;
    } else {
        setRotation(q * rotation());
    }
}

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
    const Vec3 dir = target - position();
    // A target within about a millionth of a unit gives no usable direction, so the rotation stays
    // as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    Vec3 up = worldUp;
    // An up hint almost parallel to the view leaves the sideways axis undefined. Looking straight
    // up with the default hint gives a dot product of 1, so z takes over as the hint.
    if (std::abs(glm::dot(glm::normalize(dir), glm::normalize(up))) > 0.9999f) up = Vec3(0, 0, 1);
    setRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

}  // namespace sl
