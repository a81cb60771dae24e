// A ride recorded for its ghost and its replay: the bike's pose at a fixed rate
// of the level clock, compact enough to keep one per level (about 11 KB a
// minute). Each sample holds the frame's move since the last sample in whole
// millimetres, its pitch, both wheels' spin and the rider's lean, quantised;
// positions are rebuilt by adding the moves to the recording's start, so
// rounding never accumulates.
//
// Poses between samples are interpolated, so a ghost moves smoothly at any
// frame rate; before the first sample it stands at the start, after the last
// at the finish.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The bike as a ghost shows it: in the riding plane, angles in degrees.
struct GhostPose {
    sl::Vec2 position{0.0f};  // the frame's centre, metres
    float pitch = 0.0f;       // the frame's turn about z
    float frontSpin = 0.0f;   // each wheel's turn about its axle, relative to the frame
    float rearSpin = 0.0f;
    float lean = 0.0f;        // the rider's hips offset along the frame, metres (back < 0)
};

// The pose `t` of the way from `a` to `b` (0 to 1), turning the shorter way.
GhostPose mixPoses(const GhostPose& a, const GhostPose& b, float t);

class GhostRecording {
public:
    static constexpr float kSampleSeconds = 0.05f;  // 20 samples a second of clock time
    // Ten minutes: longer rides stop recording rather than grow without end.
    static constexpr std::size_t kMaxSamples = 12000;

    GhostRecording() = default;
    // A recording whose first sample is taken at `startClock` seconds on the level clock.
    explicit GhostRecording(float startClock);

    // Reserves room for `seconds` of samples, so recording allocates up front.
    void reserve(float seconds);
    // Adds the next sample; false (nothing added) once the recording is full.
    bool append(const GhostPose& pose);

    bool empty() const { return samples_.empty(); }
    std::size_t size() const { return samples_.size(); }
    float startClock() const { return startClock_; }
    float endClock() const { return startClock_ + kSampleSeconds * static_cast<float>(size() > 0 ? size() - 1 : 0); }
    // The clock time at which the next sample is due.
    float nextSampleClock() const { return startClock_ + kSampleSeconds * static_cast<float>(size()); }

    // The pose at `clock` seconds on the level clock (held at the ends).
    GhostPose poseAt(float clock) const;
    // The pose of sample `index`, as stored (quantised).
    GhostPose sample(std::size_t index) const;

    // The samples as bytes (after a small fixed header of their own), and back;
    // bytes that are not a whole recording give nothing.
    std::vector<std::uint8_t> encode() const;
    static std::optional<GhostRecording> decode(std::span<const std::uint8_t> bytes);

private:
    struct Sample {
        std::int16_t dx, dy;  // millimetres moved since the previous sample
        std::uint16_t pitch;  // a whole turn is 65536
        std::uint8_t frontSpin, rearSpin;  // a whole turn is 256
        std::int8_t lean;     // millimetres x 2
    };
    static constexpr std::size_t kSampleBytes = 9;

    sl::Vec2 positionOf(std::size_t index) const;

    float startClock_ = 0.0f;
    sl::Vec2 origin_{0.0f};  // metres; the first sample moves from here
    std::vector<Sample> samples_;
    // Millimetres from the origin after each sample: the sums of the moves,
    // kept whole so a long ride loses nothing to rounding.
    std::vector<std::int32_t> xMm_, yMm_;
};
