/*
 * Turns a waypoint list into a smooth curve and moves an object along it by distance.
 * setWaypoints() rebuilds the merged points and a table from distance to curve parameter, which
 * pointAt() and directionAt() search. A step of advance() adds to the distance travelled, reports
 * the waypoints passed and then places the object. On a closed path that distance keeps growing
 * over the laps and is wrapped only to look up the curve.
 */
#include "engine/core/PathFollower.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace sl {

namespace {

// Points closer than this are one point.
constexpr float kSamePoint = 1e-4f;
// Curve samples per segment for the arc-length table.
constexpr int kSamplesPerSegment = 32;
// Half the span over which the direction is measured, metres.
constexpr float kDirectionSpan = 0.05f;

// The knot step is the square root of the chord, so points 4 m apart lie 2 apart in the parameter.
// The floor under the chord keeps the step above zero, since curvePoint() divides by it.
float knot(float previous, const Vec3& a, const Vec3& b) {
    return previous + std::sqrt(std::max(glm::length(b - a), kSamePoint));
}

}  // namespace

void PathFollower::setWaypoints(std::vector<Vec3> waypoints, bool closed) {
    waypoints_ = std::move(waypoints);
    closed_ = closed;
    rebuild();
}

void PathFollower::rebuild() {
    points_.clear();
    firstIndex_.clear();
    pointIndex_.clear();
    for (int i = 0; i < static_cast<int>(waypoints_.size()); ++i) {
        // Repeats in a row collapse into one point with an index range: waypoints A, A, B give
        // points A, B with firstIndex_ 0, 2 and pointIndex_ 1, 2.
        if (!points_.empty() && glm::length(waypoints_[i] - points_.back()) <= kSamePoint) {
            pointIndex_.back() = i;
            continue;
        }
        points_.push_back(waypoints_[i]);
        firstIndex_.push_back(i);
        pointIndex_.push_back(i);
    }
    // A closed path written with its first point again at the end: that end is
    // the lap's close, not a segment of its own.
    lapCloseFirst_ = -1;
    if (closed_ && points_.size() > 1 && glm::length(points_.back() - points_.front()) <= kSamePoint) {
        lapCloseFirst_ = firstIndex_.back();
        lapCloseLast_ = pointIndex_.back();
        points_.pop_back();
        firstIndex_.pop_back();
        pointIndex_.pop_back();
    }

    samples_.clear();
    pointDistance_.assign(points_.size(), 0.0f);
    const int n = static_cast<int>(points_.size());
    // With 4 points an open path has 3 segments and a closed one 4, the last leading back to point
    // 0.
    const int segments = n < 2 ? 0 : (closed_ ? n : n - 1);
    float distance = 0.0f;
    for (int s = 0; s < segments; ++s) {
        pointDistance_[s] = distance;
        Vec3 previous = curvePoint(s, 0.0f);
        // A segment opens with a sample at the distance where the one before ended, so locate()
        // does not interpolate t across two segments.
        samples_.push_back({distance, s, 0.0f});
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            const float t = static_cast<float>(k) / kSamplesPerSegment;
            const Vec3 p = curvePoint(s, t);
            distance += glm::length(p - previous);
            previous = p;
            samples_.push_back({distance, s, t});
        }
    }
    if (!closed_ && n >= 2) pointDistance_[n - 1] = distance;
    length_ = distance;
    travelled_ = 0.0f;
    lastWaypoint_ = -1;
    placed_ = false;
}

Vec3 PathFollower::curvePoint(int segment, float t) const {
    const int n = static_cast<int>(points_.size());
    auto at = [&](int i) -> Vec3 {
        // The remainder of a negative index is negative in C++, hence the added n: with 3 points,
        // -1 becomes 2.
        if (closed_) return points_[static_cast<size_t>(((i % n) + n) % n)];
        // Past an open end the curve goes straight on: the end point mirrored.
        if (i < 0) return 2.0f * points_[0] - points_[1];
        if (i >= n) return 2.0f * points_[n - 1] - points_[n - 2];
        return points_[static_cast<size_t>(i)];
    };
    const Vec3 p0 = at(segment - 1), p1 = at(segment), p2 = at(segment + 1), p3 = at(segment + 2);
    const float t0 = 0.0f;
    const float t1 = knot(t0, p0, p1);
    const float t2 = knot(t1, p1, p2);
    const float t3 = knot(t2, p2, p3);
    const float u = t1 + (t2 - t1) * t;
    // Blends in three rounds: neighbouring points, then those results, then the last pair in the
    // return. As u runs only from t1 to t2, the curve goes from p1 to p2, while p0 and p3 just
    // shape its bends.
    const Vec3 a1 = ((t1 - u) * p0 + (u - t0) * p1) / (t1 - t0);
    const Vec3 a2 = ((t2 - u) * p1 + (u - t1) * p2) / (t2 - t1);
    const Vec3 a3 = ((t3 - u) * p2 + (u - t2) * p3) / (t3 - t2);
    const Vec3 b1 = ((t2 - u) * a1 + (u - t0) * a2) / (t2 - t0);
    const Vec3 b2 = ((t3 - u) * a2 + (u - t1) * a3) / (t3 - t1);
    // The ends exactly: a waypoint is reached, not nearly reached.
    if (t <= 0.0f) return p1;
    if (t >= 1.0f) return p2;
    return ((t2 - u) * b1 + (u - t1) * b2) / (t2 - t1);
}

float PathFollower::wrapped(float metres) const {
    if (length_ <= 0.0f) return 0.0f;
    if (!closed_) return std::clamp(metres, 0.0f, length_);
    const float m = std::fmod(metres, length_);
    // fmod keeps the sign: on a 10 m lap, -2 stays -2 and becomes 8 here.
    return m < 0.0f ? m + length_ : m;
}

Vec3 PathFollower::locate(float metres, int* segment, float* t) const {
    const auto next = std::upper_bound(samples_.begin(), samples_.end(), metres,
                                       [](float m, const Sample& s) { return m < s.distance; });
    if (next == samples_.end()) {
        const Sample& last = samples_.back();
        *segment = last.segment;
        *t = last.t;
        return curvePoint(last.segment, last.t);
    }
    const Sample& before = next == samples_.begin() ? *next : *(next - 1);
    const float span = next->distance - before.distance;
    // t is taken linearly between samples: 2.2 m between samples at 2.0 and 2.5 gives f = 0.4.
    const float f = span > 0.0f && before.segment == next->segment ? (metres - before.distance) / span : 0.0f;
    *segment = before.segment;
    *t = before.t + (next->t - before.t) * f;
    return curvePoint(*segment, *t);
}

Vec3 PathFollower::pointAt(float metres) const {
    if (points_.empty()) return transform().position();
    if (samples_.empty()) return points_.front();
    int segment = 0;
    float t = 0.0f;
    return locate(wrapped(metres), &segment, &t);
}

Vec3 PathFollower::directionAt(float metres) const {
    if (samples_.empty() || length_ <= 0.0f) return Vec3(0.0f);
    // The direction is that of a short chord centred on the spot, measured from two looked-up
    // points rather than from the curve's derivative.
    float from = metres - kDirectionSpan;
    float to = metres + kDirectionSpan;
    if (!closed_) {
        from = std::clamp(from, 0.0f, length_ - 2.0f * kDirectionSpan);
        to = std::clamp(to, 2.0f * kDirectionSpan, length_);
    }
    const Vec3 d = pointAt(to) - pointAt(from);
    const float l = glm::length(d);
    return l > 1e-6f ? d / l : Vec3(0.0f);
}

// placed_ keeps a path of zero length from counting as finished before its first step.
bool PathFollower::finished() const { return !closed_ && placed_ && travelled_ >= length_; }

// Covers the distances after `from` up to and including `to`, so a point exactly at the end of one
// step is not reported again by the next. Point 0 at distance 0 is thus left to advance(), which
// reports it on the first step.
void PathFollower::reportPassed(float from, float to) {
    auto report = [&](int first, int last) {
        for (int i = first; i <= last; ++i) {
            lastWaypoint_ = i;
            if (onWaypointReached) onWaypointReached(i);
        }
    };
    const int n = static_cast<int>(points_.size());
    if (length_ <= 0.0f) return;
    if (!closed_) {
        for (int i = 1; i < n; ++i) {
            if (pointDistance_[i] > from && pointDistance_[i] <= to) report(firstIndex_[i], pointIndex_[i]);
        }
        return;
    }
    // Each lap passes every point once; its close passes the repeated first point, then point 0.
    for (int lap = static_cast<int>(std::floor(from / length_)); lap * length_ <= to; ++lap) {
        // On a 10 m lap with points at 0 and 4, a step from 9 to 15 reports point 0 at 10 and
        // point 1 at 14.
        for (int i = 0; i < n; ++i) {
            const float d = lap * length_ + pointDistance_[i];
            if (d <= from || d > to) continue;
            if (i == 0 && lapCloseFirst_ >= 0) report(lapCloseFirst_, lapCloseLast_);
            report(firstIndex_[i], pointIndex_[i]);
        }
    }
}

void PathFollower::place() {
    const Vec3 position = pointAt(travelled_);
    transform().setPosition(position);
    if (!faceAlongPath) return;
    const Vec3 direction = directionAt(wrapped(travelled_));
    if (glm::length(glm::cross(direction, up)) < 1e-3f) return;  // none, or straight up
    transform().lookAt(position + direction, up);
}

void PathFollower::advance(float seconds) {
    if (points_.empty()) return;
    if (!placed_) {
        placed_ = true;
        lastWaypoint_ = pointIndex_.front();
        for (int i = firstIndex_.front(); i <= pointIndex_.front(); ++i) {
            if (onWaypointReached) onWaypointReached(i);
        }
        if (points_.size() == 1) {
            transform().setPosition(points_.front());
            return;
        }
    }
    const float from = travelled_;
    // A negative speed or time means no movement, as reportPassed() only looks forwards.
    float to = from + std::max(0.0f, speed * seconds);
    if (!closed_) to = std::min(to, length_);
    // Set before the callbacks run: they see the new distance while the object still stands where
    // it was, until place() moves it.
    travelled_ = to;
    reportPassed(from, to);
    place();
}

void PathFollower::update() { advance(time().deltaTime); }

}  // namespace sl
