// Section shapes and height queries of the course profile.
#include "game/content/levels/CourseProfile.h"

#include "game/content/levels/SectionShape.h"
#include "tests/game/levels/CourseFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using namespace levels;
using namespace levels::testing;

// One row of the table below: a section and the angles its surface should have at both ends.
// Angles are signed, positive where the course climbs in the direction of travel.
struct ShapeCase {
    const char* name;
    Section section;
    float startAngle;  // degrees, just after the section begins
    float endAngle;    // degrees, just before it ends
};

// GoogleTest finds this by argument type and prints the case's name in messages, instead of a dump
// of the struct's bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class SectionShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(SectionShapes, EndWhereTheySayWithTheRightAnglesAndShortSegments) {
    const ShapeCase& c = GetParam();
    const CourseProfile profile = buildProfile(courseOf({c.section}));
    // Span 0 is the lead-in that courseOf adds, so the section under test is span 1 and begins at
    // x = 10, height 0.
    const SectionSpan& span = profile.spans[1];
    const Vec2 expectedEnd = sectionEnd(c.section, span.begin);
    EXPECT_NEAR(span.end.x, expectedEnd.x, 1e-3f);
    EXPECT_NEAR(span.end.y, expectedEnd.y, 1e-3f);
    // Slightly inside the section, away from the joins.
    const float inset = std::min(0.2f, 0.02f * (span.end.x - span.begin.x));
    // The inset is 2 % of the length, at most 0.2 m: 0.16 m for the 8 m kicker, 0.2 m for the 30 m
    // slope. The tolerance of 2.5 degrees is there because curves are made of straight segments,
    // whose angle lags behind that of the true curve.
    EXPECT_NEAR(*profile.surfaceAngleAt(span.begin.x + inset), c.startAngle, 2.5f);
    EXPECT_NEAR(*profile.surfaceAngleAt(span.end.x - inset), c.endAngle, 2.5f);
    for (const Stretch& s : profile.stretches)
        for (size_t i = 1; i < s.points.size(); ++i) {
            EXPECT_LE(glm::distance(s.points[i - 1], s.points[i]), kMaxSegmentLength + 1e-4f);
            // Equal x is allowed, as a stair riser goes straight up; going back is not, since
            // height queries look the surface up by x.
            EXPECT_GE(s.points[i].x, s.points[i - 1].x);
        }
}

// The straight kicker rises 2 m over 6 m, and atan(2/6) is 18.435 degrees. With that lip angle the
// curve has no bend left, so both ends expect the same angle. The landing is given a positive 30
// but descends, hence -30 at its start.
INSTANTIATE_TEST_SUITE_P(
    Types, SectionShapes,
    ::testing::Values(ShapeCase{"flat", flat(12.0f), 0.0f, 0.0f},
                      ShapeCase{"slope up", slope(30.0f, 6.0f), 0.0f, 0.0f},
                      ShapeCase{"slope down", slope(20.0f, -5.0f), 0.0f, 0.0f},
                      ShapeCase{"kicker", kicker(8.0f, 1.5f, 25.0f), 0.0f, 25.0f},
                      ShapeCase{"straight kicker", kicker(6.0f, 2.0f, 18.435f), 18.4f, 18.4f},
                      ShapeCase{"landing", landing(10.0f, -3.0f, 30.0f), -30.0f, 0.0f},
                      ShapeCase{"bridge", bridge(20.0f, 1.0f), -8.9f, 8.9f},
                      ShapeCase{"quarter", quarter(6.0f, 60.0f), 0.0f, 60.0f}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "slope up"
        // becomes "slope_up".
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(CourseProfile, GapsHaveNoSurfaceButAStraightRidingLine) {
    const CourseProfile profile = buildProfile(courseOf({gap(4.0f, -1.0f), flat(20.0f)}));
    // Flat from -20 to 10, gap to 14, far side one metre lower.
    ASSERT_EQ(profile.stretches.size(), 2u);
    EXPECT_FALSE(profile.surfaceHeightAt(12.0f));
    EXPECT_FALSE(profile.surfaceAngleAt(12.0f));
    // -1 is the answer for no stretch, here and in the gap's own span below. The gap still counts
    // as a section, so sectionAt finds it.
    EXPECT_EQ(profile.stretchAt(12.0f), -1);
    // Halfway across, from 10 to 14, the line has dropped half of the one metre.
    EXPECT_FLOAT_EQ(profile.ridingLineAt(12.0f), -0.5f);
    // Both edges of the gap belong to the ground beside it, so a query exactly at 10 or 14 finds a
    // surface.
    EXPECT_FLOAT_EQ(*profile.surfaceHeightAt(10.0f), 0.0f);
    EXPECT_FLOAT_EQ(*profile.surfaceHeightAt(14.0f), -1.0f);
    EXPECT_EQ(profile.spans[1].stretch, -1);
    EXPECT_EQ(profile.sectionAt(12.0f), 1);
    // Beyond the ends the riding line keeps the end heights; the surface stops.
    EXPECT_FALSE(profile.surfaceHeightAt(-30.0f));
    EXPECT_FLOAT_EQ(profile.ridingLineAt(500.0f), -1.0f);
    EXPECT_FLOAT_EQ(profile.floorY, -1.0f - kPitDepth);
}

TEST(CourseProfile, StairsClimbByRisersAndTreads) {
    // Each riser stands at the start of its tread, so the full height of 0.75 is reached at 12.4
    // and the last tread runs level into the finish.
    const CourseProfile profile = buildProfile(courseOf({stairs(3, 0.25f, 1.2f)}));
    // Treads at 10..11.2, 11.2..12.4, 12.4..13.6.
    EXPECT_FLOAT_EQ(*profile.surfaceHeightAt(10.6f), 0.25f);
    EXPECT_FLOAT_EQ(*profile.surfaceHeightAt(11.8f), 0.5f);
    EXPECT_FLOAT_EQ(*profile.surfaceHeightAt(13.0f), 0.75f);
    EXPECT_FLOAT_EQ(*profile.surfaceHeightAt(20.0f), 0.75f);
    int risers = 0;
    const auto& points = profile.stretches[0].points;
    // A riser is a pair of points with exactly the same x; the comparison adds one for each.
    for (size_t i = 1; i < points.size(); ++i) risers += points[i].x == points[i - 1].x;
    EXPECT_EQ(risers, 3);
}

TEST(CourseProfile, KindsAndLooksSplitStretchesThatStillTouch) {
    Section rock = flat(10.0f);
    rock.look = Look::Rock;
    // The rock covers 10 to 20 and the bridge 20 to 35, which puts the middle of the bridge at
    // 27.5.
    const CourseProfile profile = buildProfile(courseOf({rock, bridge(15.0f, 0.5f), flat(10.0f)}));
    ASSERT_EQ(profile.stretches.size(), 4u);  // sand lead-in, rock, bridge, sand (flat and finish)
    EXPECT_EQ(profile.stretches[1].look, Look::Rock);
    EXPECT_EQ(profile.stretches[2].kind, StretchKind::Bridge);
    EXPECT_FLOAT_EQ(profile.stretches[2].thickness, 0.35f);
    // Neighbouring stretches repeat the joining point exactly, so no crack opens between them.
    for (size_t i = 1; i < profile.stretches.size(); ++i)
        EXPECT_EQ(profile.stretches[i - 1].points.back(), profile.stretches[i].points.front());
    // The sagging bridge is lowest in its middle.
    EXPECT_NEAR(*profile.surfaceHeightAt(27.5f), -0.5f, 1e-3f);
}

// A cursor answers every query exactly as stretchAt and surfaceHeightAt do, however it moves.
TEST(CourseProfile, CursorGivesTheSameAnswersAsTheSearch) {
    Section rock = flat(6.0f);
    rock.look = Look::Rock;
    const CourseProfile profile =
        buildProfile(courseOf({kicker(8.0f, 1.5f, 22.0f), gap(5.0f), platform(10.0f), gap(4.0f, -2.0f),
                               landing(10.0f, -2.0f, 20.0f), rock, stairs(4, 0.3f, 1.5f), bridge(12.0f, 0.6f),
                               stairs(3, -0.25f, 1.0f), quarter(5.0f, 45.0f), gap(6.0f, -1.0f), flat(10.0f)}));
    // Two metres beyond each end, so that queries off the course are compared as well.
    const float begin = profile.beginX - 2.0f;
    const float end = profile.endX + 2.0f;
    // These are the places where two answers are possible, such as the foot and top of a riser or
    // the end of one stretch and the start of the next. The cursor must settle them as the search
    // does.
    std::vector<float> points;  // every point's x: the edges of segments, stretches and risers
    for (const Stretch& st : profile.stretches)
        for (const Vec2& q : st.points) points.push_back(q.x);

    struct Walk {
        const char* name;
        std::vector<float> xs;
    };
    // The order matters: the lists are filled below by index, except the one at index 3, which
    // takes the points here.
    std::vector<Walk> walks{{"forward in flight steps", {}}, {"backward", {}}, {"to and fro", {}},
                            {"every point, in order", points}, {"every point, backwards", {}}};
    for (float x = begin; x < end; x += 0.047f) walks[0].xs.push_back(x);
    for (float x = end; x > begin; x -= 0.31f) walks[1].xs.push_back(x);
    std::uint32_t seed = 12345;  // a fixed scatter over the whole course and beyond its ends
    for (int i = 0; i < 2000; ++i) {
        // Unsigned arithmetic wraps, so the sequence is the same on every run. Dropping the low 8
        // bits leaves 24, which a float holds exactly, and dividing by 2^24 gives a fraction from
        // 0 up to but not including 1.
        seed = seed * 1664525u + 1013904223u;
        walks[2].xs.push_back(begin + (end - begin) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24));
    }
    walks[4].xs.assign(points.rbegin(), points.rend());

    for (const Walk& walk : walks) {
        // A fresh cursor for each walk, then kept through all of it, so every answer after the
        // first depends on where the cursor was left.
        SurfaceCursor cursor(profile);
        for (const float x : walk.xs) {
            ASSERT_EQ(cursor.stretchAt(x), profile.stretchAt(x)) << walk.name << ", x " << x;
            ASSERT_EQ(cursor.heightAt(x), profile.surfaceHeightAt(x)) << walk.name << ", x " << x;
        }
    }
}

}  // namespace
