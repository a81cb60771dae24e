/*
 * Records poses as small quantised moves and plays them back by clock. append measures each pose
 * against the sum of the moves already stored, not against the previous pose, so what rounding or
 * clamping left out goes into the next move. xMm_ and yMm_ hold those sums and must grow in step
 * with samples_, since positionOf uses one index for all. poseAt turns a clock into an index and
 * blends two neighbours with mixPoses. encode writes the moves without the sums, and decode adds
 * them up again.
 */
#include "game/ghost/GhostRecording.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr std::uint8_t kMagic[4] = {'S', 'L', 'G', 'R'};
constexpr std::uint8_t kVersion = 1;
// 21 bytes: decode finds the count at 5, the start clock at 9 and the origin at 13 and 17, with
// the samples after them.
constexpr std::size_t kHeaderBytes = 4 + 1 + 4 + 3 * 4;  // magic, version, count, start clock, origin

// Rounds, then holds the value at the type's limits instead of letting it wrap: 200 becomes 127 in
// an int8_t.
template <class Int>
Int clampTo(double value) {
    return static_cast<Int>(std::clamp(std::lround(value), static_cast<long>(std::numeric_limits<Int>::min()),
                                       static_cast<long>(std::numeric_limits<Int>::max())));
}

// Degrees to a fraction of a turn in `steps` steps, wrapped.
std::uint32_t turnSteps(float degrees, std::uint32_t steps) {
    const double turns = static_cast<double>(degrees) / 360.0;
    const double wrapped = turns - std::floor(turns);
    // The remainder is needed because rounding can reach a full turn: with 256 steps, 359.9
    // degrees rounds to 256 and must become 0. Negative angles were wrapped by the floor above, so
    // -90 gives 0.75 of a turn, step 192.
    return static_cast<std::uint32_t>(std::lround(wrapped * steps)) % steps;
}

float degreesOf(std::uint32_t value, std::uint32_t steps) {
    return static_cast<float>(value) * 360.0f / static_cast<float>(steps);
}

// The turn from `from` to `to` along the shorter way, degrees.
float shortestTurn(float from, float to) {
    // fmod leaves a value between -360 and 360, so one correction is enough: from 350 to 10 gives
    // -340, then 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

void put(std::vector<std::uint8_t>& out, const void* data, std::size_t size) {
    const std::size_t at = out.size();
    out.resize(at + size);
    std::memcpy(out.data() + at, data, size);
}

template <class T>
void putLittle(std::vector<std::uint8_t>& out, T value) {
    put(out, &value, sizeof(T));  // the game runs on little-endian machines only
}

template <class T>
T getLittle(const std::uint8_t* at) {
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
}

}  // namespace

GhostRecording::GhostRecording(float startClock) : startClock_(startClock) {}

void GhostRecording::reserve(float seconds) {
    // The extra one is the sample at time zero; negative seconds count as none.
    const auto count = std::min(kMaxSamples, static_cast<std::size_t>(std::max(0.0f, seconds) / kSampleSeconds) + 1);
    samples_.reserve(count);
    xMm_.reserve(count);
    yMm_.reserve(count);
}

bool GhostRecording::append(const GhostPose& pose) {
    if (samples_.size() >= kMaxSamples) return false;
    // The first pose becomes the origin, so its own move is zero.
    if (samples_.empty()) origin_ = pose.position;
    const std::int32_t lastX = xMm_.empty() ? 0 : xMm_.back();
    const std::int32_t lastY = yMm_.empty() ? 0 : yMm_.back();
    // Worked in double from the origin. A jump of 40 m stores 32767 mm, the most a move can hold,
    // and leaves 7233 mm for the next sample.
    const double wantX = (static_cast<double>(pose.position.x) - origin_.x) * 1000.0;
    const double wantY = (static_cast<double>(pose.position.y) - origin_.y) * 1000.0;
    Sample s{};
    // A move too long for one sample is caught up by the next ones.
    s.dx = clampTo<std::int16_t>(wantX - lastX);
    s.dy = clampTo<std::int16_t>(wantY - lastY);
    s.pitch = static_cast<std::uint16_t>(turnSteps(pose.pitch, 65536));
    s.frontSpin = static_cast<std::uint8_t>(turnSteps(pose.frontSpin, 256));
    s.rearSpin = static_cast<std::uint8_t>(turnSteps(pose.rearSpin, 256));
    // One step is 2 mm, so a lean beyond about a quarter of a metre is held at the limit.
    s.lean = clampTo<std::int8_t>(static_cast<double>(pose.lean) * 500.0);
    samples_.push_back(s);
    xMm_.push_back(lastX + s.dx);
    yMm_.push_back(lastY + s.dy);
    return true;
}

sl::Vec2 GhostRecording::positionOf(std::size_t index) const {
    return origin_ + sl::Vec2(static_cast<float>(xMm_[index]), static_cast<float>(yMm_[index])) * 0.001f;
}

GhostPose GhostRecording::sample(std::size_t index) const {
    const Sample& s = samples_[index];
    GhostPose pose;
    pose.position = positionOf(index);
    pose.pitch = degreesOf(s.pitch, 65536);
    pose.frontSpin = degreesOf(s.frontSpin, 256);
    pose.rearSpin = degreesOf(s.rearSpin, 256);
    pose.lean = static_cast<float>(s.lean) / 500.0f;
    return pose;
}

GhostPose GhostRecording::poseAt(float clock) const {
    if (samples_.empty()) return {};
    const float at = (clock - startClock_) / kSampleSeconds;
    // Written as a negation so that a NaN clock also gives the first sample and never reaches the
    // cast to an index.
    if (!(at > 0.0f)) return sample(0);
    const auto index = static_cast<std::size_t>(at);
    // Holds the last pose and keeps index + 1 valid below. With a start clock of 2.0, clock 2.12
    // gives 2.4: samples 2 and 3, blended at 0.4.
    if (index + 1 >= samples_.size()) return sample(samples_.size() - 1);
    const float t = at - static_cast<float>(index);
    return mixPoses(sample(index), sample(index + 1), t);
}

// Angles are not wrapped afterwards: halfway from 350 to 10 is 360, which is the same turn as 0.
GhostPose mixPoses(const GhostPose& a, const GhostPose& b, float t) {
    GhostPose pose;
    pose.position = glm::mix(a.position, b.position, t);
    pose.pitch = a.pitch + shortestTurn(a.pitch, b.pitch) * t;
    pose.frontSpin = a.frontSpin + shortestTurn(a.frontSpin, b.frontSpin) * t;
    pose.rearSpin = a.rearSpin + shortestTurn(a.rearSpin, b.rearSpin) * t;
    pose.lean = a.lean + (b.lean - a.lean) * t;
    return pose;
}

std::vector<std::uint8_t> GhostRecording::encode() const {
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderBytes + samples_.size() * kSampleBytes);
    put(out, kMagic, sizeof(kMagic));
    out.push_back(kVersion);
    putLittle<std::uint32_t>(out, static_cast<std::uint32_t>(samples_.size()));
    putLittle<float>(out, startClock_);
    putLittle<float>(out, origin_.x);
    putLittle<float>(out, origin_.y);
    // Written field by field, nine bytes a sample, so the struct's padding stays out of the file.
    // decode reads the same order.
    for (const Sample& s : samples_) {
        putLittle(out, s.dx);
        putLittle(out, s.dy);
        putLittle(out, s.pitch);
        out.push_back(s.frontSpin);
        out.push_back(s.rearSpin);
        out.push_back(static_cast<std::uint8_t>(s.lean));
    }
    return out;
}

std::optional<GhostRecording> GhostRecording::decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) return std::nullopt;
    if (bytes[4] != kVersion) return std::nullopt;
    const auto count = getLittle<std::uint32_t>(&bytes[5]);
    // The count is limited before it sizes anything, and the byte count must match exactly, so the
    // loop below cannot read past the end.
    if (count == 0 || count > kMaxSamples || bytes.size() != kHeaderBytes + count * kSampleBytes) return std::nullopt;
    GhostRecording r(getLittle<float>(&bytes[9]));
    const sl::Vec2 origin(getLittle<float>(&bytes[13]), getLittle<float>(&bytes[17]));
    if (!std::isfinite(r.startClock_) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return std::nullopt;
    r.origin_ = origin;
    r.reserve(static_cast<float>(count) * kSampleSeconds);
    const std::uint8_t* at = bytes.data() + kHeaderBytes;
    // Starts from zero as append does, which rebuilds the same sums. 12000 moves of at most 32768
    // mm stay near 393 million, well within 32 bits.
    std::int32_t x = 0, y = 0;
    for (std::uint32_t i = 0; i < count; ++i, at += kSampleBytes) {
        Sample s{};
        s.dx = getLittle<std::int16_t>(at);
        s.dy = getLittle<std::int16_t>(at + 2);
        s.pitch = getLittle<std::uint16_t>(at + 4);
        s.frontSpin = at[6];
        s.rearSpin = at[7];
        s.lean = static_cast<std::int8_t>(at[8]);
        x += s.dx;
        y += s.dy;
        r.samples_.push_back(s);
        r.xMm_.push_back(x);
        r.yMm_.push_back(y);
    }
    return r;
}
