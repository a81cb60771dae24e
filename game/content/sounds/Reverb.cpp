/*
 * Builds reverberation and echo out of circular delay lines, one sample in and one out. A room
 * feeds its input to parallel combs, sums them and passes the sum through allpasses in series, and
 * addRoom applies such a room to a one-shot buffer. The lines keep ringing between calls, so
 * samples must arrive in order and a separate sound needs a fresh object.
 */
#include "game/content/sounds/Reverb.h"

#include <algorithm>

namespace sounds {

namespace {
// Mutually prime delays (in samples at 44.1 kHz) so the echoes never line up.
constexpr int kCombDelays[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassDelays[] = {556, 441, 341, 225};
// Input level that gives the room about a third of the dry level on broadband sound.
constexpr float kInputGain = 0.015f;

std::vector<float> delayLine(int samplesAt44k, int sampleRate) {
    // Rounds down, so 1116 becomes 558 at 22050 Hz. The minimum of one sample keeps index 0 valid.
    return std::vector<float>(static_cast<std::size_t>(std::max(1, samplesAt44k * sampleRate / 44100)), 0.0f);
}
}  // namespace

// Feedback stays within 0.7 to 0.98, below 1, so the combs die away; size 0.75 gives 0.91.
Reverb::Reverb(int sampleRate, float size, float damping)
    : feedback_(0.7f + 0.28f * std::clamp(size, 0.0f, 1.0f)), damping_(std::clamp(damping, 0.0f, 1.0f)) {
    for (int d : kCombDelays) combs_.push_back(Comb{delayLine(d, sampleRate)});
    for (int d : kAllpassDelays) allpasses_.push_back(Allpass{delayLine(d, sampleRate)});
}

float Reverb::process(float x) {
    const float in = x * kInputGain;
    float sum = 0.0f;
    for (Comb& c : combs_) {
        const float out = c.line[c.at];
        c.store = out * (1.0f - damping_) + c.store * damping_;
        c.line[c.at] = in + c.store * feedback_;
        if (++c.at == c.line.size()) c.at = 0;
        sum += out;
    }
    for (Allpass& a : allpasses_) {
        const float delayed = a.line[a.at];
        // Must come before sum is replaced, since both results need the incoming value.
        a.line[a.at] = sum + delayed * 0.5f;
        if (++a.at == a.line.size()) a.at = 0;
        sum = delayed - sum;
    }
    return sum;
}

Echo::Echo(double delaySeconds, float feedback, int sampleRate)
    : line_(static_cast<std::size_t>(std::max(1.0, delaySeconds * sampleRate)), 0.0f),
      feedback_(std::clamp(feedback, 0.0f, 0.95f)) {}

float Echo::process(float x) {
    const float out = line_[at_];
    tone_ += 0.45f * (out - tone_);  // each repeat a little darker
    // With feedback 0.35, an impulse of 1 first returns as 1, then one round later as 0.45 * 0.35
    // = 0.1575 with a short trail.
    line_[at_] = x + tone_ * feedback_;
    if (++at_ == line_.size()) at_ = 0;
    return out;
}

void addRoom(Samples& samples, int sampleRate, float wet, double tailSeconds, float size) {
    samples.resize(samples.size() + static_cast<std::size_t>(tailSeconds * sampleRate), 0.0f);
    Reverb room(sampleRate, size);
    for (float& s : samples) s += wet * room.process(s);
    fadeEdges(samples, 0.0, std::min(tailSeconds, 0.25), sampleRate);
}

}  // namespace sounds
