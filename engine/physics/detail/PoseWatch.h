// Tells cheaply whether an object's world pose may have changed since the last
// snapshot, without computing it: it remembers the local pose and parent of the
// object and each of its ancestors. Only engine/physics .cpp files include this.
#pragma once

#include "engine/core/Transform.h"

#include <vector>

namespace sl::detail {

class PoseWatch {
public:
    // Remembers the current local poses of `t` and its ancestors.
    void snapshot(const Transform& t) {
        links_.clear();
        for (const Transform* link = &t; link; link = link->parent()) {
            links_.push_back({link, link->parent(), link->localPosition(), link->localRotation(), link->localScale()});
        }
    }
    // True when a local pose, a scale or a parent in the chain differs from the snapshot.
    bool changed() const {
        if (links_.empty()) return true;
        for (const Link& l : links_) {
            if (l.transform->parent() != l.parent || l.transform->localPosition() != l.position ||
                l.transform->localRotation() != l.rotation || l.transform->localScale() != l.scale) {
                return true;
            }
        }
        return false;
    }
    void clear() { links_.clear(); }

private:
    struct Link {
        const Transform* transform;
        const Transform* parent;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    std::vector<Link> links_;
};

}  // namespace sl::detail
