// Sits on the bike parts that hit scenery solidly. What it hits is sorted by tag:
// a "rigidon" prop is woken at once (it stops being kinematic, falls and
// tumbles), a "rigidon1" prop is woken 0.6 s of scaled time after the hit, and a
// "transparent" prop has its first two material slots replaced by `change`.
//
// Invariant: every "rigidon1" prop hit is released exactly once, 0.6 s after its
// own hit, however many are hit in that time. The props wait in hit order and
// each delayed soundcall releases the oldest; as every delay is the same, that is
// always the one whose time has come. A prop destroyed meanwhile is skipped.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/WeakRef.h"

#include <deque>
#include <memory>

namespace sl {
class GameObject;
struct Material;
}  // namespace sl

class SendCollisionToParent : public sl::Behaviour {
public:
    static constexpr float kDelayedWakeSeconds = 0.6f;

    std::shared_ptr<sl::Material> change;  // put on "transparent" props

    SendCollisionToParent();

    void onCollisionEnter(const sl::Collision& collision) override;
    // Wakes the oldest "rigidon1" prop still waiting; called by name after the delay.
    void soundcall();

private:
    std::deque<sl::WeakRef<sl::GameObject>> sound;  // "rigidon1" props waiting, oldest first
};
