// Small filters for shaping synthesised sounds: a one-pole low/high pass and an
// RBJ biquad (low pass, high pass, band pass). Each filter keeps its own state and
// handles one sample at a time.
#pragma once

namespace sounds {

class OnePole {
public:
    OnePole(double cutoffHz, int sampleRate);
    float lowPass(float x) {
        state_ += a_ * (x - state_);
        return state_;
    }
    float highPass(float x) { return x - lowPass(x); }

private:
    float a_;
    float state_ = 0.0f;
};

class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };
    Biquad(Kind kind, double hz, double q, int sampleRate);
    // Retunes without clearing the state (for sweeps).
    void tune(double hz, double q);

    float process(float x) {
        const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    Kind kind_;
    int rate_;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace sounds
