// Buffer operations shared by the sound and music synthesis: mixing a rendered
// piece in at an offset, level and edge shaping, and running a stateful effect
// over a loop so that its end flows into its start.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

namespace sounds {

using Samples = std::vector<float>;

// Adds `piece` times `gain` into `into` from sample `offset` on. Past the end it
// wraps round to the start when `wrap` (loops), otherwise it is cut off.
void mixInto(Samples& into, std::span<const float> piece, long offset, float gain, bool wrap);

float peakOf(std::span<const float> samples);
double rmsOf(std::span<const float> samples);
// Scales the whole buffer so its largest magnitude is `target` (silence stays silence).
void scaleToPeak(Samples& samples, float target);
// Raised-cosine fades at the start and end.
void fadeEdges(Samples& samples, double fadeInSeconds, double fadeOutSeconds, int sampleRate);

// Runs `process` (one sample in, one out, with its own state) over a looping
// buffer. The last `settle` samples of the loop first fill the effect's state,
// as if the loop had already played once, so the output joins its own start
// without a seam. `settle` must cover the time the effect takes to die away.
template <class Process>
void processLooped(Samples& samples, std::size_t settle, Process&& process) {
    const std::size_t n = samples.size();
    for (std::size_t i = n - std::min(settle, n); i < n; ++i) process(samples[i]);
    for (float& x : samples) x = process(x);
}

// A looped 15 Hz high pass: takes out any offset without a seam.
void removeOffsetLooped(Samples& samples, int sampleRate);

}  // namespace sounds
