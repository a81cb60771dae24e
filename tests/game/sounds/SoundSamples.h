// Reading a library's sounds back as the tests judge them: every sample of a
// clip as a float, read through the clip (a streamed track through its stream,
// once the library has made it).
#pragma once

#include "engine/audio/Pcm16.h"
#include "game/content/sounds/SoundLibrary.h"

#include <cstdint>
#include <vector>

namespace sounds::test {

inline std::vector<std::int16_t> int16Samples(SoundLibrary& library, SoundId id) {
    const sl::AudioClipPtr clip = library.clip(id);
    library.finishBackgroundWork();
    std::vector<std::int16_t> out(clip->frameCount());
    out.resize(clip->readInt16(0, out));
    return out;
}

inline std::vector<float> floatSamples(SoundLibrary& library, SoundId id) {
    std::vector<float> out;
    for (std::int16_t s : int16Samples(library, id)) out.push_back(sl::fromPcm16(s));
    return out;
}

// The left of interleaved stereo.
inline std::vector<float> leftChannel(const std::vector<float>& interleaved) {
    std::vector<float> out;
    for (std::size_t i = 0; i < interleaved.size(); i += 2) out.push_back(interleaved[i]);
    return out;
}

}  // namespace sounds::test
