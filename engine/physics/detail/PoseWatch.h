// Tells cheaply whether an object's world pose may have changed since the last
// snapshot, without computing it: it remembers the pose version and parent of
// the object and each of its ancestors (Transform::poseVersion moves on at every
// set, so a pose set to what it was counts as a change). Only engine/physics
// .cpp files include this.
#pragma once

#include "engine/core/Transform.h"

#include <cstdint>
#include <vector>

namespace sl::detail {

class PoseWatch {
public:
    // Remembers the current local poses of `t` and its ancestors.
    void snapshot(const Transform& t) {
        links_.clear();
        for (const Transform* link = &t; link; link = link->parent()) {
            links_.push_back({link, link->parent(), link->poseVersion()});
        }
    }
    // True when a local pose, a scale or a parent in the chain was set since the snapshot.
    bool changed() const {
        if (links_.empty()) return true;
        for (const Link& l : links_) {
            if (l.transform->poseVersion() != l.version || l.transform->parent() != l.parent) return true;
        }
        return false;
    }
    void clear() { links_.clear(); }

private:
    struct Link {
        const Transform* transform;
        const Transform* parent;
        std::uint64_t version;
    };
    std::vector<Link> links_;
};

}  // namespace sl::detail
