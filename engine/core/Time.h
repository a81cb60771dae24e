// Frame timing. All game timing is in scaled time: frame time, fixed steps,
// delayed calls and routines are multiplied by timeScale, so a pause at 0.01
// slows everything a hundredfold rather than freezing it.
#pragma once

#include <cstdint>

namespace sl {

struct Time {
    static constexpr float kDefaultFixedStep = 0.02f;

    float timeScale = 1.0f;
    float fixedDeltaTime = kDefaultFixedStep;  // seconds of scaled time per physics step
    // Seconds of scaled time of the current frame; inside fixedUpdate it is the fixed step.
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;          // scaled seconds since the engine started
    double unscaledTime = 0.0;  // real seconds since the engine started
    // How far scaled time has run past the last fixed step, in steps (0 to 1),
    // once this frame's steps are done: where drawing falls between two steps.
    float fixedStepFraction = 0.0f;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace sl
