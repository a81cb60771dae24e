// How the riding bike turns end over end. A damper acts on the pitch of the
// whole bike (frame, forks, wheels and the seated rider, turning as one about
// their common centre of mass): in the air it holds the spin that the lean
// gives to a steady rate, reached within a few tenths of a second, so a lean
// held from the lip turns the bike at about the same speed whenever it starts;
// while a wheel is on the ground a turn faster than riding over the course
// ever gives dies out within about a tenth of a second: a spin that lands
// stops instead of rolling the bike over, and a wheelie rises slowly enough
// to catch. Slower than that, on the ground the bike pitches freely as it
// always has. After the rider is thrown
// off or passes the finish the damper lets go, and after a crash the wreck also
// loses speed through the air and the scrape (kCrashDrag), so it comes to rest
// within metres.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/WeakRef.h"

#include <vector>

namespace sl {
class Rigidbody;
}

class SpinDamping : public sl::Behaviour {
public:
    sl::WeakRef<sl::Rigidbody> frame;              // the frame: the damper pushes on it
    std::vector<sl::WeakRef<sl::Rigidbody>> parts;  // every body of the bike and rider, the frame too
    std::vector<sl::WeakRef<sl::Rigidbody>> wheels;
    float wheelRadius = 0.34f;

    // Seconds in which the damper takes out most of a spin, by state.
    static constexpr float kAirSettle = 0.25f;
    static constexpr float kLandingSettle = 0.06f;
    static constexpr float kLandingSpin = 1.2f;  // radians per second: faster than riding over the course turns the bike
    static constexpr float kCrashDrag = 0.5f;    // fraction of the speed a wreck loses each second

    void fixedUpdate() override;

private:
    bool touchingDown() const;
    float pitchInertia() const;  // kg m^2 of everything that turns with the frame, about their centre of mass
    bool dragged_ = false;
};
