// The twenty level files as shipped: they load, keep the game's rules, can be
// ridden at riding speed and grow harder from the first to the last.
#include "game/content/levels/CourseGeometry.h"
#include "game/content/levels/LevelLoader.h"
#include "tests/game/levels/CourseFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

namespace {

using namespace levels;
using levels::testing::TopProbe;

// The repository's levels/: from STUNTLINE_SOURCE_DIR when ctest sets it, else
// found from where this file was compiled (tests/game/levels/ in the repository).
std::filesystem::path levelsDirectory() {
    // An empty variable counts as unset; otherwise the path would be just "levels" in the current
    // directory.
    if (const char* root = std::getenv("STUNTLINE_SOURCE_DIR"); root && *root)
        return std::filesystem::path(root) / "levels";
    // The four steps up remove the file name, then levels, game and tests. The count has to change
    // if this file moves to another depth.
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "levels";
}

// Loaded once for all tests of this file.
class LevelFiles : public ::testing::Test {
protected:
    // The two vectors run in parallel: courses[i] is built from levels[i].
    struct Loaded {
        std::vector<LevelData> levels;
        std::vector<CourseGeometry> courses;
    };

    // Runs once before the first test. When loading fails it returns with loaded_ still empty, and
    // SetUp then fails each test with the loader's message.
    static void SetUpTestSuite() {
        // Created before the load, because the loader writes its message through this pointer and
        // SetUp reads it afterwards.
        loadError_ = std::make_unique<std::string>();
        auto levels = loadAllLevels(levelsDirectory(), loadError_.get());
        if (!levels) return;
        loaded_ = std::make_unique<Loaded>();
        loaded_->levels = std::move(*levels);
        for (const LevelData& level : loaded_->levels) loaded_->courses.push_back(buildCourse(level));
        // These point into loaded_, so they are set only once both vectors are full and hold until
        // the suite is torn down.
        levels_ = &loaded_->levels;
        courses_ = &loaded_->courses;
    }
    static void TearDownTestSuite() {
        // Cleared before the data goes, so that neither pointer is left dangling.
        levels_ = nullptr;
        courses_ = nullptr;
        loaded_.reset();
    }
    // A fatal failure here keeps the test body from running, which is why the tests use levels_
    // and courses_ without checking them.
    void SetUp() override { ASSERT_TRUE(loaded_) << *loadError_; }

    inline static std::unique_ptr<Loaded> loaded_;
    inline static std::unique_ptr<std::string> loadError_;
    inline static const std::vector<LevelData>* levels_ = nullptr;
    inline static const std::vector<CourseGeometry>* courses_ = nullptr;
};

// What makes a course hard: metres of gap, floating platforms, quarter pipes,
// bridges and stair steps.
float difficulty(const LevelData& level) {
    // Only the kinds below add to the sum; heights, speeds and plain ground do not. Gaps of 5 and
    // 4 m, a platform, a bridge and four stair steps give 9 + 4 + 2 + 1.2 = 16.2.
    float d = 0.0f;
    for (const Section& s : level.sections) {
        if (s.type == SectionType::Gap) d += s.length;
        if (s.type == SectionType::Platform || s.type == SectionType::Quarter) d += 4.0f;
        if (s.type == SectionType::Bridge) d += 2.0f;
        if (s.type == SectionType::Stairs) d += 0.3f * static_cast<float>(s.steps);
    }
    return d;
}

TEST_F(LevelFiles, TwentyLevelsInOrderWithTheirThemes) {
    ASSERT_EQ(levels_->size(), static_cast<size_t>(kLevelCount));
    for (int n = 0; n < kLevelCount; ++n) {
        const LevelData& level = (*levels_)[static_cast<size_t>(n)];
        // Numbers start at 0 and equal the index. The tests below rely on this when they look up a
        // course's level by its number.
        EXPECT_EQ(level.number, n);
        EXPECT_EQ(level.theme, n < kFirstYardLevel ? Theme::Canyon : Theme::Yard) << n;
        EXPECT_FALSE(level.name.empty());
    }
}

TEST_F(LevelFiles, EachKeepsTheRulesOfARun) {
    for (const CourseGeometry& course : *courses_) {
        SCOPED_TRACE("level " + std::to_string(course.number));
        const LevelData& level = (*levels_)[static_cast<size_t>(course.number)];
        EXPECT_FLOAT_EQ(level.timeTarget, 50.0f);
        ASSERT_TRUE(level.medals.has_value()) << "every shipped level has medals to win";
        // Medals are won by time, so the better one has the smaller limit. The assertion before
        // this protects the access.
        EXPECT_LT(level.medals->gold, level.medals->silver);
        EXPECT_LT(level.medals->silver, level.medals->bronze);
        EXPECT_EQ(course.coins.size(), static_cast<size_t>(kCoinsPerLevel));
        // Fatal because front() and back() are used next and need at least one checkpoint.
        ASSERT_GE(course.checkpoints.size(), 2u);
        EXPECT_GT(course.endMarker.x, course.checkpoints.back().marker.x);
        EXPECT_GT(course.endMarker.x, course.finishLine.x);
        EXPECT_GT(course.checkpoints.front().marker.x, course.motorcyclePoint.x);
        // A good ride is 30 to 45 seconds at riding speed.
        const float ride = course.endMarker.x - course.motorcyclePoint.x;
        // These bounds match the times above at about 12 to 13 m/s: 350 m in 30 s is 11.7 m/s, and
        // 600 m in 45 s is 13.3 m/s.
        EXPECT_GE(ride, 350.0f);
        EXPECT_LE(ride, 600.0f);
        for (const Vec3& coin : course.coins) {
            const auto ground = course.surfaceHeightAt(coin.x);
            // Over a gap there is no surface, so the coin's height is measured from the pit floor
            // instead.
            EXPECT_GT(coin.y - ground.value_or(course.profile.floorY), 0.45f) << "coin at x = " << coin.x;
        }
        for (const CheckpointPlacement& c : course.checkpoints) {
            const auto ground = course.surfaceHeightAt(c.marker.x);
            // Fatal, as the next line dereferences the height. A checkpoint must stand on ground,
            // unlike a coin, which may hang over a gap.
            ASSERT_TRUE(ground) << "checkpoint over a gap at x = " << c.marker.x;
            EXPECT_GE(c.marker.y, *ground);
        }
        EXPECT_TRUE(course.surfaceHeightAt(course.motorcyclePoint.x));
        EXPECT_TRUE(course.surfaceHeightAt(course.endMarker.x));
    }
}

TEST_F(LevelFiles, RidingLineIsContinuousAndNeverTurnsBack) {
    for (const CourseGeometry& course : *courses_) {
        SCOPED_TRACE("level " + std::to_string(course.number));
        const CourseProfile& p = course.profile;
        for (size_t s = 0; s < p.stretches.size(); ++s) {
            const auto& points = p.stretches[s].points;
            for (size_t i = 1; i < points.size(); ++i) {
                EXPECT_GE(points[i].x, points[i - 1].x);
                EXPECT_LE(glm::distance(points[i], points[i - 1]), kMaxSegmentLength + 1e-4f);
            }
            // The first stretch has no neighbour before it to join.
            if (s == 0) continue;
            // Consecutive stretches touch, unless a gap lies between them.
            const Vec2 end = p.stretches[s - 1].points.back();
            const Vec2 begin = points.front();
            // The midpoint picks the section between the two ends. With stretches ending at 10 and
            // beginning at 14 it is 12, inside the gap. Where they touch it is the join itself,
            // and the distance check decides.
            const int between = p.sectionAt(0.5f * (end.x + begin.x));
            const bool gap = between >= 0 && p.spans[static_cast<size_t>(between)].type == SectionType::Gap;
            EXPECT_TRUE(gap || glm::distance(end, begin) < 1e-3f) << "break at x = " << end.x;
        }
    }
}

TEST_F(LevelFiles, NoClimbTooSteepOrWallTooTall) {
    for (const CourseGeometry& course : *courses_) {
        SCOPED_TRACE("level " + std::to_string(course.number));
        const LevelData& level = (*levels_)[static_cast<size_t>(course.number)];
        for (const Stretch& s : course.profile.stretches)
            for (size_t i = 1; i < s.points.size(); ++i) {
                const Vec2 d = s.points[i] - s.points[i - 1];
                // Upright steps are handled apart, because their angle of 90 degrees would break
                // every limit below. Only the climb is bounded: a step down has a negative d.y and
                // passes.
                if (d.x < 1e-5f) {
                    EXPECT_LE(d.y, 0.3f) << "riser at x = " << s.points[i].x;
                    continue;
                }
                const float angle = std::atan2(d.y, d.x) * sl::kRadToDeg;
                // Half a segment back from its end is its middle, so the section found is the
                // segment's own and not the neighbour that begins at a join.
                const int section = course.profile.sectionAt(s.points[i].x - 0.5f * d.x);
                const SectionType type = level.sections[static_cast<size_t>(section)].type;
                // Launch ramps may be steep; the ground in between may not.
                if (type != SectionType::Quarter && type != SectionType::Kicker) {
                    EXPECT_LE(angle, 26.0f);
                }
                // This limit and the next apply to launch ramps too, so a quarter or kicker may
                // climb at 40 degrees but not at 60.
                EXPECT_LE(angle, 55.0f);
                EXPECT_GE(angle, -45.0f);
            }
    }
}

TEST_F(LevelFiles, EveryJumpCanBeMadeAtRidingSpeed) {
    for (const CourseGeometry& course : *courses_) {
        SCOPED_TRACE("level " + std::to_string(course.number));
        const LevelData& level = (*levels_)[static_cast<size_t>(course.number)];
        for (const Jump& jump : course.jumps) {
            SCOPED_TRACE("gap at x = " + std::to_string(jump.gapBeginX));
            ASSERT_TRUE(jump.minSpeed && jump.maxSpeed);
            EXPECT_LE(*jump.minSpeed, 12.0f);
            // The slow end must be within riding speed, and the window at least 3 m/s wide, so a
            // small error in speed does not miss the landing.
            EXPECT_GE(*jump.maxSpeed - *jump.minSpeed, 3.0f);
            EXPECT_LE(jump.gapEndX - jump.gapBeginX, 8.0f);
            // Where full throttle would overshoot, the take-off carries a speed that lands.
            if (*jump.maxSpeed < 17.0f) {
                // The section just before the gap is the take-off. This needs a gap that is not
                // the first section, or the index would wrap around.
                const Section& takeoff = level.sections[static_cast<size_t>(jump.gapSection) - 1];
                // With a window from 9 to 14 m/s, for example, the take-off has to name a speed in
                // that range and may not ask for full throttle.
                ASSERT_TRUE(takeoff.speed);
                EXPECT_NE(takeoff.hint, RideHint::Throttle);
                EXPECT_GE(*takeoff.speed, *jump.minSpeed);
                EXPECT_LE(*takeoff.speed, *jump.maxSpeed);
            }
        }
    }
}

TEST_F(LevelFiles, CollidersMeetTheRidingLineWhereItIsDrawn) {
    for (const CourseGeometry& course : *courses_) {
        SCOPED_TRACE("level " + std::to_string(course.number));
        std::vector<TopProbe> drawn;
        std::vector<TopProbe> collision;
        for (const CoursePiece& piece : course.pieces) {
            drawn.emplace_back(piece.mesh.positions, piece.mesh.indices);
            collision.emplace_back(piece.collision.positions, piece.collision.indices);
        }
        // The highest hit over all pieces, or nothing when none lies under the point.
        const auto top = [](const std::vector<TopProbe>& pieces, float x, float z) {
            std::optional<float> best;
            for (const auto& piece : pieces)
                if (auto y = piece.at(x, z); y && (!best || *y > *best)) best = y;
            return best;
        };
        const CourseProfile& p = course.profile;
        for (float x = p.beginX + 0.11f; x < p.endX; x += 0.53f) {
            const std::optional<float> hit = top(collision, x, 0.0f);
            // Holds over gaps as well, where the pit floor is what the ray meets.
            ASSERT_TRUE(hit) << "nothing under x = " << x;
            EXPECT_NEAR(*hit, p.surfaceHeightAt(x).value_or(p.floorY), 0.02f) << "x = " << x;
            // Compared exactly, and off the centre line too: both meshes must give the same height
            // to the last bit.
            for (const float z : {-1.5f, 0.0f, 1.0f}) EXPECT_EQ(top(collision, x, z), top(drawn, x, z)) << "x = " << x;
        }
    }
}

TEST_F(LevelFiles, DifficultyRisesFromFirstToLast) {
    std::vector<float> d;
    for (const LevelData& level : *levels_) d.push_back(difficulty(level));
    // Each quarter of the list is harder on average than the one before.
    const auto average = [&](int first) { return std::accumulate(d.begin() + first, d.begin() + first + 5, 0.0f) / 5; };
    // Each group is five levels, so this compares 5-9 with 0-4, then 10-14 with 5-9, and so on.
    // The average reads five entries from its start, so the level count has to be a multiple of
    // five.
    for (int q = 5; q < kLevelCount; q += 5) EXPECT_GT(average(q), average(q - 5)) << "levels " << q << "-" << q + 4;
    // And no level is much easier than the one before it.
    for (size_t i = 1; i < d.size(); ++i) EXPECT_GE(d[i], 0.9f * d[i - 1]) << "level " << i;
    // Guards the overall spread, which small rises from group to group would not: a first level of
    // 4 needs a last one above 20.
    EXPECT_GT(d.back(), 5.0f * d.front());
}

}  // namespace
