// Amplitude shapes for notes and hits. Every envelope starts at 0 and returns to
// exactly 0 at its end, so nothing it shapes can click on or off.
#pragma once

namespace sounds {

// Attack, decay to a sustain level while held, then release. Times in seconds.
struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    float sustain = 0.7f;
    double release = 0.05;

    // Gain at `t` seconds after the note began, for a note held `held` seconds.
    float at(double t, double held) const;
    // Seconds until the gain is back to 0.
    double length(double held) const { return held + release; }
};

// A struck sound: a short linear rise then exponential fall with time constant
// `decay` seconds, faded to 0 over the last part of `length`.
struct Strike {
    double attack = 0.002;
    double decay = 0.1;
    double length = 0.5;

    float at(double t) const;
};

}  // namespace sounds
