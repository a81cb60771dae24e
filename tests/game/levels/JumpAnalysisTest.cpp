// Jump speed windows against flights worked out by hand.
#include "game/content/levels/JumpAnalysis.h"

#include "tests/game/levels/CourseFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

using namespace levels;
using namespace levels::testing;

TEST(JumpAnalysis, DropOffNeedsTheSpeedToCoverTheGapInItsFallTime) {
    // Falling 4.905 m takes one second, so the bike needs (width + margin) m/s.
    const CourseProfile profile = buildProfile(courseOf({gap(6.0f, -4.905f), flat(40.0f)}));
    const auto jumps = analyseJumps(profile);
    // Everything below reads jumps[0], so the count has to stop the test when it is wrong.
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_NEAR(jumps[0].takeoffAngle, 0.0f, 1e-3f);
    ASSERT_TRUE(jumps[0].minSpeed);
    EXPECT_NEAR(*jumps[0].minSpeed, 6.0f + kLandingMargin, 0.15f);
    // The flat and the finish offer 70 m to land on, so no speed overshoots and the window ends at
    // the fastest approach considered.
    EXPECT_FLOAT_EQ(*jumps[0].maxSpeed, kFastestApproach);
}

TEST(JumpAnalysis, KickerSpeedFollowsTheRangeOfAThrow) {
    const float lip = 20.0f;
    const float climb = 1.2f;
    const float width = 8.0f;
    const CourseProfile profile = buildProfile(courseOf({kicker(7.0f, climb, lip), gap(width), flat(40.0f)}));
    const auto jumps = analyseJumps(profile);
    ASSERT_EQ(jumps.size(), 1u);
    // The lip's last segment is a little shallower than the curve's end.
    EXPECT_NEAR(jumps[0].takeoffAngle, lip, 1.0f);
    EXPECT_FLOAT_EQ(jumps[0].climb, climb);
    // Uses the measured take-off angle and not the nominal lip, because the flight leaves along
    // the last straight segment.
    const float angle = jumps[0].takeoffAngle * sl::kDegToRad;
    // The range of a throw between equal heights is v^2 sin(2a) / g, solved here for v. It applies
    // because this gap has no height difference.
    const float lipSpeed = std::sqrt(kGravity * (width + kLandingMargin) / std::sin(2.0f * angle));
    // The speed at the foot of the kicker, before the climb costs some of it: v0^2 = v^2 + 2 g h.
    const float approach = std::sqrt(lipSpeed * lipSpeed + 2.0f * kGravity * climb);
    ASSERT_TRUE(jumps[0].minSpeed);
    EXPECT_NEAR(*jumps[0].minSpeed, approach, 0.2f);
    EXPECT_TRUE(jumps[0].recommendedSpeed());
}

TEST(JumpAnalysis, AShortPlatformCapsTheSpeed) {
    const CourseProfile profile =
        buildProfile(courseOf({kicker(6.0f, 1.0f, 20.0f), gap(4.0f), platform(8.0f), gap(4.0f), flat(40.0f)}));
    const auto jumps = analyseJumps(profile);
    // One jump onto the platform and one off it; only the first is examined.
    ASSERT_EQ(jumps.size(), 2u);
    const Jump& onto = jumps[0];
    ASSERT_TRUE(onto.minSpeed && onto.maxSpeed);
    EXPECT_LT(*onto.maxSpeed, kFastestApproach);
    // Just too fast: the flight clears the platform and comes down in the next pit or beyond.
    const auto tooFar = landingX(profile, onto, *onto.maxSpeed + 0.5f);
    // The platform is 8 m long and begins where the gap ends, so gapEndX + 8 is its far edge. An
    // empty result means the flight found nothing to land on.
    EXPECT_TRUE(!tooFar || *tooFar > onto.gapEndX + 8.0f);
    const float recommended = *onto.recommendedSpeed();
    EXPECT_GE(recommended, *onto.minSpeed);
    EXPECT_LE(recommended, *onto.maxSpeed);
}

TEST(JumpAnalysis, AWallTooHighForAnySpeedHasNoWindow) {
    // The take-off is level, so the flight only falls and cannot reach a far side 4 m up.
    const CourseProfile profile = buildProfile(courseOf({gap(3.0f, 4.0f), flat(40.0f)}));
    const auto jumps = analyseJumps(profile);
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_FALSE(jumps[0].minSpeed);
    EXPECT_FALSE(jumps[0].recommendedSpeed());
}

// What the level check asks: the slowest landing up to a limit, the window's
// slow end when that is within the limit and nothing otherwise.
TEST(JumpAnalysis, SlowestLandingUpToALimitIsTheWindowsSlowEnd) {
    // The set includes a window open to the top speed, one capped by a short platform, and a jump
    // with no window at all, for which every limit must give nothing.
    const CourseProfile courses[] = {
        buildProfile(courseOf({gap(6.0f, -4.905f), flat(40.0f)})),
        buildProfile(courseOf({kicker(7.0f, 1.2f, 20.0f), gap(8.0f), flat(40.0f)})),
        buildProfile(courseOf({kicker(6.0f, 1.0f, 20.0f), gap(4.0f), platform(8.0f), gap(4.0f), flat(40.0f)})),
        buildProfile(courseOf({quarter(5.0f, 45.0f), gap(6.0f, -1.0f), landing(12.0f, -2.0f, 25.0f), flat(20.0f)})),
        buildProfile(courseOf({gap(3.0f, 4.0f), flat(40.0f)})),
    };
    for (const CourseProfile& profile : courses) {
        const std::vector<Jump> analysed = analyseJumps(profile);
        // The same jumps in the same order but with no speeds filled in, so slowestLanding cannot
        // simply read the answer from its argument.
        const std::vector<Jump> bare = takeoffs(profile);
        ASSERT_EQ(bare.size(), analysed.size());
        for (size_t i = 0; i < bare.size(); ++i) {
            EXPECT_FALSE(bare[i].minSpeed || bare[i].maxSpeed);
            EXPECT_EQ(bare[i].lip, analysed[i].lip);
            EXPECT_EQ(bare[i].gapEndX, analysed[i].gapEndX);
            const std::optional<float> slowEnd = analysed[i].minSpeed;
            for (const float limit : {5.0f, 7.0f, 10.0f, 12.0f, 18.0f, kFastestApproach}) {
                // For the first course, whose slow end is a little above 6 m/s, a limit of 5
                // expects nothing and the fastest approach expects the slow end itself. The match
                // is exact, so a higher limit must not shift the result.
                const std::optional<float> expected = slowEnd && *slowEnd <= limit ? slowEnd : std::nullopt;
                EXPECT_EQ(slowestLanding(profile, bare[i], limit), expected)
                    << "gap " << bare[i].gapSection << ", up to " << limit << " m/s";
            }
        }
    }
}

}  // namespace
