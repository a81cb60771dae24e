// A recorded ride: compact, exact to its quantisation over a long ride, smooth
// between samples, and never trusted when its bytes are not a whole recording.
#include "game/ghost/GhostRecording.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// A minute of lively riding: fast, up and down, flipping, wheels spinning.
GhostPose ridden(int i) {
    // Everything is computed from the sample's index alone, so a test can work out the expected
    // pose again instead of keeping the ones it recorded.
    const float t = static_cast<float>(i) * GhostRecording::kSampleSeconds;
    GhostPose p;
    p.position = {25.0f * t, 3.0f * std::sin(0.7f * t) + 0.6f};
    p.pitch = std::fmod(220.0f * t, 360.0f);
    p.frontSpin = std::fmod(1700.0f * t, 360.0f);
    // The angle falls below zero after about 2.2 s, and fmod keeps the sign, so this covers
    // negative angles too.
    p.rearSpin = std::fmod(-1650.0f * t + 3600.0f, 360.0f);
    p.lean = 0.12f * std::sin(2.0f * t);
    return p;
}

// The smaller angle between two headings, whatever turn each is given in: 359 and 1 differ by 358,
// and 360 - 358 gives 2. Comparing the plain values would fail wherever an angle wraps.
float turnError(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

// The count goes back through the parameter so that callers can check it against the size that was
// decoded. The recording's clock starts at 1 second, not 0, so a lost start time would show.
GhostRecording aMinute(int& count) {
    GhostRecording r(1.0f);
    count = static_cast<int>(60.0f / GhostRecording::kSampleSeconds);
    r.reserve(60.0f);
    for (int i = 0; i < count; ++i) EXPECT_TRUE(r.append(ridden(i)));
    return r;
}

TEST(GhostRecording, AMinuteIsSmallAndEverySampleComesBackWithinItsQuantisation) {
    int count = 0;
    const GhostRecording live = aMinute(count);
    const std::vector<std::uint8_t> bytes = live.encode();
    EXPECT_LT(bytes.size(), 64u * 1024u);
    const auto read = GhostRecording::decode(bytes);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), static_cast<std::size_t>(count));
    EXPECT_FLOAT_EQ(read->startClock(), 1.0f);
    // Every seventh sample is compared, spread over the whole minute, so an error that builds up
    // along the recording would show in the later ones.
    for (int i = 0; i < count; i += 7) {
        const GhostPose want = ridden(i);
        const GhostPose got = read->sample(static_cast<std::size_t>(i));
        EXPECT_NEAR(got.position.x, want.position.x, 0.0011f) << i;  // whole millimetres, never drifting
        EXPECT_NEAR(got.position.y, want.position.y, 0.0011f) << i;
        EXPECT_LT(turnError(got.pitch, want.pitch), 0.01f) << i;
        // The wheels' spin is allowed a far coarser error than the pitch, 0.71 of a degree against
        // 0.01.
        EXPECT_LT(turnError(got.frontSpin, want.frontSpin), 0.71f) << i;
        EXPECT_LT(turnError(got.rearSpin, want.rearSpin), 0.71f) << i;
        EXPECT_NEAR(got.lean, want.lean, 0.0011f) << i;
    }
}

TEST(GhostRecording, BetweenSamplesItMovesSmoothlyAndTurnsTheShortWay) {
    GhostRecording r(2.0f);
    GhostPose a;
    a.position = {10.0f, 1.0f};
    a.pitch = 358.0f;
    GhostPose b = a;
    b.position = {11.0f, 2.0f};
    b.pitch = 4.0f;
    r.append(a);
    r.append(b);
    // Times are on the ride's clock, so halfway between the samples is half a step after the start
    // at 2 seconds.
    const GhostPose mid = r.poseAt(2.0f + 0.5f * GhostRecording::kSampleSeconds);
    EXPECT_NEAR(mid.position.x, 10.5f, 1e-3f);
    EXPECT_NEAR(mid.position.y, 1.5f, 1e-3f);
    // From 358 to 4 the short way is 6 degrees, so the middle is 358 + 3 = 361, or 1. Plain
    // averaging would give 181.
    EXPECT_LT(turnError(mid.pitch, 1.0f), 0.02f) << "through 0, not round by 180";
    EXPECT_NEAR(r.poseAt(0.0f).position.x, 10.0f, 1e-3f) << "before the start: at the start";
    EXPECT_NEAR(r.poseAt(99.0f).position.x, 11.0f, 1e-3f) << "after the end: at the line";
}

TEST(GhostRecording, AJumpTooLongForOneSampleIsCaughtUpByTheNext) {
    GhostRecording r(0.0f);
    GhostPose p;
    r.append(p);
    p.position = {100.0f, -20.0f};  // a reset across the course
    // The pose stays the same while the recording catches up, and sample 5 is the last of these
    // five. What one sample cannot hold must be carried on, or the ghost would stay off course by
    // that much.
    for (int i = 0; i < 5; ++i) r.append(p);
    EXPECT_NEAR(r.sample(5).position.x, 100.0f, 0.001f);
    EXPECT_NEAR(r.sample(5).position.y, -20.0f, 0.001f);
}

TEST(GhostRecording, BytesThatAreNotAWholeRecordingAreRefused) {
    int count = 0;
    const std::vector<std::uint8_t> good = aMinute(count).encode();
    // Each change is made to a fresh copy of the good bytes, and the result tells whether they
    // still decode.
    auto changed = [&](auto change) {
        std::vector<std::uint8_t> bytes = good;
        change(bytes);
        return GhostRecording::decode(bytes).has_value();
    };
    // The control case: untouched bytes must decode, or the refusals below would prove nothing.
    EXPECT_TRUE(changed([](auto&) {}));
    EXPECT_FALSE(changed([](auto& b) { b.pop_back(); })) << "cut short";
    EXPECT_FALSE(changed([](auto& b) { b.push_back(0); })) << "a byte too many";
    EXPECT_FALSE(changed([](auto& b) { b[0] = 'X'; })) << "not a recording";
    EXPECT_FALSE(changed([](auto& b) { b[4] = 9; })) << "another version";
    EXPECT_FALSE(changed([](auto& b) { std::memset(&b[5], 0xFF, 4); })) << "an absurd count";
    EXPECT_FALSE(changed([](auto& b) {
        // Copied in bytewise because offset 9 need not be aligned for a float.
        const float nan = std::numeric_limits<float>::quiet_NaN();
        std::memcpy(&b[9], &nan, 4);
    })) << "a start that is not a time";
    EXPECT_FALSE(GhostRecording::decode({}).has_value());
}

TEST(GhostRecording, StopsAtItsLimitInsteadOfGrowing) {
    GhostRecording r(0.0f);
    for (std::size_t i = 0; i < GhostRecording::kMaxSamples; ++i) ASSERT_TRUE(r.append({}));
    // A full recording turns the sample down and keeps its size, and the caller learns of it from
    // the return value.
    EXPECT_FALSE(r.append({}));
    EXPECT_EQ(r.size(), GhostRecording::kMaxSamples);
}

}  // namespace
