// The course seen side-on: the sections of a level turned into stretches of
// riding surface, each a polyline in the x–y plane. A stretch is a maximal run
// of sections of one kind (ground, bridge deck, platform deck) and one look with
// no gap inside; gaps separate stretches, and a change of kind or look starts a
// new stretch at the very point where the last one ended.
//
// Invariants: within a stretch x never decreases (stair risers are the only
// vertical segments) and no segment is longer than kMaxSegmentLength; stretches
// are ordered along x and do not overlap; `floorY` lies kPitDepth below the
// lowest point of the course (the bottom of pits and of the ground's front face).
#pragma once

#include "engine/math/Math.h"
#include "game/content/levels/LevelData.h"

#include <optional>
#include <vector>

namespace levels {

inline constexpr float kMaxSegmentLength = 0.5f;
inline constexpr float kPitDepth = 8.0f;

enum class StretchKind { Ground, Bridge, Platform };

struct Stretch {
    StretchKind kind = StretchKind::Ground;
    Look look = Look::Sand;
    float thickness = 0.0f;   // decks only
    std::vector<Vec2> points; // at least two
    int firstSection = 0;     // index of the first section it was made from

    float beginX() const { return points.front().x; }
    float endX() const { return points.back().x; }
};

// Where one section lies along the course.
struct SectionSpan {
    SectionType type = SectionType::Flat;
    Vec2 begin{0.0f};
    Vec2 end{0.0f};
    int stretch = -1;  // -1 for a gap
};

struct CourseProfile {
    std::vector<Stretch> stretches;
    std::vector<SectionSpan> spans;  // one per section, in file order
    float beginX = 0.0f;
    float endX = 0.0f;
    float floorY = 0.0f;
    float finishLineX = 0.0f;  // start of the finish section
    float endMarkerX = 0.0f;

    // Height of the riding surface, or nothing over a gap or off the course.
    std::optional<float> surfaceHeightAt(float x) const;
    // Angle of the riding surface in degrees (positive climbs), or nothing.
    std::optional<float> surfaceAngleAt(float x) const;
    // The surface, or the straight line from lip to far edge across a gap;
    // clamped to the end heights beyond the course.
    float ridingLineAt(float x) const;
    // The stretch under x, or -1.
    int stretchAt(float x) const;
    // The section whose span holds x, or -1.
    int sectionAt(float x) const;
};

// Height queries for a caller that moves along the course a little at a time
// (a flight stepped forward, a probe walking ahead): exactly the answers of
// surfaceHeightAt, found by stepping from the last query's segment instead of
// searching the whole course. The profile must outlive the cursor unchanged.
class SurfaceCursor {
public:
    explicit SurfaceCursor(const CourseProfile& profile) : profile_(profile) {}
    // The stretch under x, or -1, as CourseProfile::stretchAt finds it.
    int stretchAt(float x) {
        // Most queries stay between the ends of the stretch before and this one.
        if (!(placed_ && !(end_ < x) && prevEnd_ < x)) moveTo(x);
        return begin_ > x ? -1 : static_cast<int>(stretch_);
    }
    // The height of the riding surface, or nothing, as surfaceHeightAt finds it.
    std::optional<float> heightAt(float x);

private:
    void moveTo(float x);

    const CourseProfile& profile_;
    size_t stretch_ = 0;  // the first stretch not ending left of the last x
    // That stretch's ends and the end of the one before; infinite past the course's ends.
    float begin_ = 0.0f;
    float end_ = 0.0f;
    float prevEnd_ = 0.0f;
    size_t point_ = 0;    // the first point right of the last x in stretch pointsOf_
    size_t pointsOf_ = static_cast<size_t>(-1);
    bool placed_ = false;
};

// Builds the profile of a level whose sections passed the loader's field checks.
CourseProfile buildProfile(const LevelData& level);

}  // namespace levels
