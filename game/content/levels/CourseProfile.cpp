// Builds the stretches from the sections and answers height queries by binary
// search over the stretch points, or for a cursor by stepping along them.
#include "game/content/levels/CourseProfile.h"

#include "game/content/levels/LevelVocabulary.h"
#include "game/content/levels/SectionShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace levels {
namespace {

// A gap would count as ground here, so buildProfile deals with gaps before it asks.
StretchKind stretchKindOf(SectionType type) {
    if (type == SectionType::Bridge) return StretchKind::Bridge;
    if (type == SectionType::Platform) return StretchKind::Platform;
    return StretchKind::Ground;
}

// The segment of `points` under x: the first point right of x and the one before.
// Requires points.front().x <= x <= points.back().x.
size_t segmentEnd(const std::vector<Vec2>& points, float x) {
    // Points at exactly x are stepped over, so at a riser the segment after it is chosen: with
    // points at x = 0, 1, 1, 2 and x = 1 this gives index 3.
    const auto it = std::upper_bound(points.begin(), points.end(), x, [](float v, const Vec2& p) { return v < p.x; });
    size_t i = static_cast<size_t>(it - points.begin());
    // At the last point's x the search runs off the end, and the clamp brings it back to the last
    // segment.
    return std::clamp<size_t>(i, 1, points.size() - 1);
}

// Height of the segment from a to b at x; a riser (no width) counts at its top.
float heightOnSegment(Vec2 a, Vec2 b, float x) {
    // Also keeps the division below away from a zero width.
    if (b.x - a.x <= 1e-6f) return std::max(a.y, b.y);
    return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

}  // namespace

// Walks the sections in order with `at` as the running end point, so each section begins exactly
// where the one before it ended.
CourseProfile buildProfile(const LevelData& level) {
    CourseProfile profile;
    Vec2 at(level.courseBeginX, level.courseBeginY);
    profile.beginX = at.x;
    Stretch* open = nullptr;  // the stretch the next section may continue
    for (size_t i = 0; i < level.sections.size(); ++i) {
        const Section& section = level.sections[i];
        SectionSpan span{section.type, at, sectionEnd(section, at), -1};
        if (section.type == SectionType::Gap) {
            // Forces a new stretch after the gap, even when kind and look stay the same.
            open = nullptr;
        } else {
            const StretchKind kind = stretchKindOf(section.type);
            const Look look = section.look.value_or(level.groundLook);
            if (!open || open->kind != kind || open->look != look) {
                Stretch stretch;
                stretch.kind = kind;
                stretch.look = look;
                stretch.thickness = section.thickness;
                stretch.firstSection = static_cast<int>(i);
                stretch.points.push_back(at);
                profile.stretches.push_back(std::move(stretch));
                // Growing the vector may move its stretches, so the pointer is taken again after
                // every push.
                open = &profile.stretches.back();
            }
            appendSectionPoints(section, at, kMaxSegmentLength, open->points);
            // The last point made replaces the computed end, so the next section and a new stretch
            // start on the polyline itself.
            span.end = open->points.back();
            span.stretch = static_cast<int>(profile.stretches.size()) - 1;
        }
        if (section.type == SectionType::Finish) {
            profile.finishLineX = span.begin.x;
            profile.endMarkerX = span.begin.x + section.endMarker;
        }
        profile.spans.push_back(span);
        at = span.end;
    }
    profile.endX = at.x;
    // Starting from the course's begin height gives a floor even when there are no stretches.
    float lowest = level.courseBeginY;
    for (const Stretch& s : profile.stretches)
        for (const Vec2& p : s.points) lowest = std::min(lowest, p.y);
    profile.floorY = lowest - kPitDepth;
    return profile;
}

int CourseProfile::stretchAt(float x) const {
    // Finds the first stretch that does not end left of x. Where two stretches touch, the shared x
    // therefore belongs to the earlier one; if the stretch found begins right of x, x is over a
    // gap or before the course.
    const auto it = std::lower_bound(stretches.begin(), stretches.end(), x,
                                     [](const Stretch& s, float v) { return s.endX() < v; });
    if (it == stretches.end() || it->beginX() > x) return -1;
    return static_cast<int>(it - stretches.begin());
}

int CourseProfile::sectionAt(float x) const {
    // The same search over spans. Gaps have spans too, so an x inside a gap gives the gap's index
    // rather than -1.
    const auto it = std::lower_bound(spans.begin(), spans.end(), x,
                                     [](const SectionSpan& s, float v) { return s.end.x < v; });
    if (it == spans.end() || it->begin.x > x) return -1;
    return static_cast<int>(it - spans.begin());
}

std::optional<float> CourseProfile::surfaceHeightAt(float x) const {
    const int s = stretchAt(x);
    if (s < 0) return std::nullopt;
    const std::vector<Vec2>& p = stretches[static_cast<size_t>(s)].points;
    const size_t i = segmentEnd(p, x);
    return heightOnSegment(p[i - 1], p[i], x);
}

void SurfaceCursor::moveTo(float x) {
    // The same stretch as the search of CourseProfile::stretchAt, walked to from the last one.
    const std::vector<Stretch>& stretches = profile_.stretches;
    // Only the first query searches; later ones walk from stretch_, forwards or backwards, to the
    // same result.
    if (!placed_) {
        stretch_ = static_cast<size_t>(std::lower_bound(stretches.begin(), stretches.end(), x,
                                                        [](const Stretch& s, float v) { return s.endX() < v; }) -
                                       stretches.begin());
        placed_ = true;
    }
    while (stretch_ < stretches.size() && stretches[stretch_].endX() < x) ++stretch_;
    while (stretch_ > 0 && !(stretches[stretch_ - 1].endX() < x)) --stretch_;
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const bool past = stretch_ == stretches.size();
    // Past the last stretch, the infinite begin makes stretchAt answer -1, and the infinite end
    // lets further queries out there skip this walk.
    begin_ = past ? kInfinity : stretches[stretch_].beginX();
    end_ = past ? kInfinity : stretches[stretch_].endX();
    prevEnd_ = stretch_ == 0 ? -kInfinity : stretches[stretch_ - 1].endX();
}

std::optional<float> SurfaceCursor::heightAt(float x) {
    // This call also moves stretch_ to the stretch under x, so it must come before the points are
    // read.
    if (stretchAt(x) < 0) return std::nullopt;
    // The same segment as the search of surfaceHeightAt, walked to from the last one.
    const std::vector<Vec2>& p = profile_.stretches[stretch_].points;
    // point_ is an index into one stretch's points and means nothing in another, so a change of
    // stretch searches afresh. The initial pointsOf_ matches no stretch, which covers the first
    // query.
    if (pointsOf_ != stretch_) {
        point_ = static_cast<size_t>(
            std::upper_bound(p.begin(), p.end(), x, [](float v, const Vec2& q) { return v < q.x; }) - p.begin());
        pointsOf_ = stretch_;
    } else {
        while (point_ < p.size() && !(x < p[point_].x)) ++point_;
        while (point_ > 0 && x < p[point_ - 1].x) --point_;
    }
    // The same clamp as in segmentEnd, needed for equal answers at a stretch's last point.
    const size_t i = std::clamp<size_t>(point_, 1, p.size() - 1);
    return heightOnSegment(p[i - 1], p[i], x);
}

std::optional<float> CourseProfile::surfaceAngleAt(float x) const {
    const int s = stretchAt(x);
    if (s < 0) return std::nullopt;
    const std::vector<Vec2>& p = stretches[static_cast<size_t>(s)].points;
    const size_t i = segmentEnd(p, x);
    // The slope is that of the whole segment, so the angle jumps at points instead of blending: a
    // rise of 1 over a run of 1 gives 45 degrees all along it.
    const Vec2 d = p[i] - p[i - 1];
    return std::atan2(d.y, d.x) * sl::kRadToDeg;
}

float CourseProfile::ridingLineAt(float x) const {
    if (stretches.empty()) return 0.0f;
    if (auto y = surfaceHeightAt(x)) return *y;
    // With the surface and both ends ruled out, x lies strictly inside a gap, so the search below
    // always has a stretch on either side and the division has a positive width.
    if (x <= stretches.front().beginX()) return stretches.front().points.front().y;
    if (x >= stretches.back().endX()) return stretches.back().points.back().y;
    // Across a gap: from the lip of the stretch before to the edge of the one after.
    const auto after = std::lower_bound(stretches.begin(), stretches.end(), x,
                                        [](const Stretch& s, float v) { return s.beginX() < v; });
    const Vec2 lip = (after - 1)->points.back();
    const Vec2 edge = after->points.front();
    // From a lip at (10, 2) to an edge at (14, 4), x = 11 gives 2 + 2 * 1 / 4 = 2.5.
    return lip.y + (edge.y - lip.y) * (x - lip.x) / (edge.x - lip.x);
}

}  // namespace levels
