// Position, rotation and scale of a GameObject, local to its parent, and the
// parent/children links of the hierarchy. World values are computed from the
// chain of parents on demand (hierarchies here are a few levels deep).
#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace sl {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Hierarchy
    Transform* parent() const { return parent_; }
    // Re-parents; by default the world pose is kept.
    void setParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;
    // Direct child by name, or nullptr.
    Transform* find(std::string_view name) const;
    Transform& root();

    // Local pose
    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p) {
        localPosition_ = p;
        ++poseVersion_;
    }
    const Quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q) {
        localRotation_ = glm::normalize(q);
        ++poseVersion_;
    }
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        ++poseVersion_;
    }
    // Moves on whenever the local pose, scale or parent is set (to a new value
    // or not): a watcher of a chain compares these instead of the poses.
    std::uint64_t poseVersion() const { return poseVersion_; }
    // Sets the local pose without moving poseVersion. Only for a pose that is
    // put back before anyone watching the chain looks again: the physics world
    // draws a simulated body between its last two steps and restores the
    // simulated pose before the next step.
    void setLocalPoseUnwatched(const Vec3& p, const Quat& q) {
        localPosition_ = p;
        localRotation_ = q;
    }
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(const Vec3& degrees);

    // World pose
    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const;  // degrees, each in [0, 360)
    void setEulerAngles(const Vec3& degrees);
    void setPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }

    Mat4 localMatrix() const;
    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 transformDirection(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;

    void translate(const Vec3& delta, Space space = Space::Self);
    // Rotates by Euler angles (degrees); Space::Self applies in the local frame.
    void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    // Turns so forward (+z) points at `target`, with `worldUp` as the up hint.
    void lookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));

private:
    friend class GameObject;
    friend class Engine;
    void detachChild(Transform* child);

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    std::uint64_t poseVersion_ = 0;
};

}  // namespace sl
