// Lets the renderer leave out a frame that would draw exactly the pixels already
// on screen: a still menu then costs no rasterising and no swap. The signature
// is a hash of everything a frame is drawn from (the camera, sun, sky and grade,
// every drawn mesh with its world matrix, version and materials, the living
// particles, the interface quads, the window size and the quality); an equal
// signature draws an equal frame.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>

namespace sl {
class Engine;
class Overlay;
struct QualityLevel;
}  // namespace sl

namespace sl::detail {

std::uint64_t frameSignature(Engine& engine, const Overlay& overlay, const Vec2& windowSize,
                             const QualityLevel& quality, float shadowDistance);

class FrameSkip {
public:
    // A full redraw at least this often (ten seconds at 60 Hz), in case a
    // window system lost the picture without an expose event; rarely, since a
    // still menu's frame costs as much as a ride's.
    static constexpr int kRefreshEveryFrames = 600;

    // True when the frame with `signature` may be left out: the last drawn frame
    // had the same one, the window was not exposed since, and no refresh is due.
    // A frame that is not left out becomes the last drawn frame.
    bool unchanged(std::uint64_t signature, bool exposed);

    int skipped() const { return skipped_; }

private:
    std::uint64_t last_ = 0;
    bool drawn_ = false;
    int sinceDrawn_ = 0;
    int skipped_ = 0;
};

}  // namespace sl::detail
