// A small mono room (parallel damped combs into allpasses) and a feedback echo,
// the two effects that give the synthesised sounds some space. Both return only
// the wet signal; the caller mixes it with the dry one. The room's wet level is
// about a third of its input on broadband sound (steady pure tones vary more, as
// in any room). Delay times scale with the sample rate, so a room sounds the same
// at 22050 and 44100 Hz.
#pragma once

#include "game/content/sounds/SampleOps.h"

#include <vector>

namespace sounds {

class Reverb {
public:
    // `size` 0..1 sets the decay time, `damping` 0..1 how fast the highs die.
    Reverb(int sampleRate, float size = 0.75f, float damping = 0.35f);
    float process(float x);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t at = 0;
        float store = 0.0f;
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t at = 0;
    };
    std::vector<Comb> combs_;
    std::vector<Allpass> allpasses_;
    float feedback_;
    float damping_;
};

class Echo {
public:
    // Repeats every `delaySeconds`, each repeat `feedback` times the last and a
    // little darker.
    Echo(double delaySeconds, float feedback, int sampleRate);
    float process(float x);

private:
    std::vector<float> line_;
    std::size_t at_ = 0;
    float feedback_;
    float tone_ = 0.0f;
};

// Adds `wet` of a room to a one-shot sound. The buffer grows by `tailSeconds` so
// the room can ring out, and the tail fades to silence.
void addRoom(Samples& samples, int sampleRate, float wet, double tailSeconds, float size = 0.6f);

}  // namespace sounds
