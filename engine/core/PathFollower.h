// Moves its object along a path of waypoints at a constant speed, facing the
// way it goes. The path is a centripetal Catmull-Rom curve through the
// waypoints: the object passes every waypoint exactly and turns smoothly at
// the corners, without the loops and cusps a uniform curve makes where
// waypoints bunch up. It is walked by arc length (a table per segment), so
// `speed` is the speed along the curve, not per segment.
//
// Invariants: a waypoint repeated in a row adds a segment of length zero that
// is passed at once (it is reported as reached with its twin); a path of one
// point, or of one point repeated, keeps the object there and never turns it.
// An open path ends at its last waypoint; a closed one runs on from the last
// back to the first, lap after lap. Disabled, the follower does nothing at all:
// its object holds still and keeps its place on the path for the next enable.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

#include <functional>
#include <vector>

namespace sl {

class PathFollower : public Behaviour {
public:
    float speed = 5.0f;         // metres per second of scaled time, along the curve
    bool faceAlongPath = true;  // turn forward (+z) along the path, `up` kept up
    Vec3 up{0.0f, 1.0f, 0.0f};
    // Called with a waypoint's index (into the list given) as it is passed, in order.
    std::function<void(int)> onWaypointReached;

    // World positions. Starts the path over: the object is put on waypoint 0 at
    // the next step.
    void setWaypoints(std::vector<Vec3> waypoints, bool closed);
    const std::vector<Vec3>& waypoints() const { return waypoints_; }
    bool closed() const { return closed_; }

    // Length of one run through the path (for a closed path, one lap), metres.
    float length() const { return length_; }
    // Metres travelled since the path was set (laps included).
    float travelled() const { return travelled_; }
    // An open path whose last waypoint has been reached.
    bool finished() const;
    // The last waypoint passed, or -1 before the first step.
    int lastWaypoint() const { return lastWaypoint_; }

    // The point and unit direction of the curve `metres` from its start
    // (wrapped on a closed path, clamped on an open one).
    Vec3 pointAt(float metres) const;
    Vec3 directionAt(float metres) const;

    // Moves on by `seconds` of travel; update() calls it with the frame's scaled time.
    void advance(float seconds);
    void update() override;

private:
    struct Sample {
        float distance;  // from the start of the path
        int segment;     // index into points_ of the segment's first point
        float t;         // curve parameter within the segment, 0..1
    };
    void rebuild();
    Vec3 curvePoint(int segment, float t) const;
    // The sample span holding `metres` (already wrapped or clamped) and the curve point there.
    Vec3 locate(float metres, int* segment, float* t) const;
    float wrapped(float metres) const;
    void reportPassed(float from, float to);
    void place();

    std::vector<Vec3> waypoints_;
    bool closed_ = false;
    // The waypoints with repeats in a row removed; for each point, the first
    // and last waypoint index it stands for.
    std::vector<Vec3> points_;
    std::vector<int> firstIndex_;
    std::vector<int> pointIndex_;
    // A closed path whose last waypoints repeat its first: their indices, passed at each lap's close.
    int lapCloseFirst_ = -1;
    int lapCloseLast_ = -1;
    std::vector<Sample> samples_;
    std::vector<float> pointDistance_;  // distance of each point from the start
    float length_ = 0.0f;
    float travelled_ = 0.0f;
    int lastWaypoint_ = -1;
    bool placed_ = false;
};

}  // namespace sl
