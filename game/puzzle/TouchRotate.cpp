#include "game/puzzle/TouchRotate.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace {

// Quick out, a little past the mark and back: a tile that snaps into place.
float settle(float p) {
    constexpr float kOvershoot = 1.6f;
    const float q = p - 1.0f;
    return 1.0f + q * q * ((kOvershoot + 1.0f) * q + kOvershoot);
}

}  // namespace

sl::Quat TouchRotate::quarterRotation(int quarters) {
    // The four rotations written out: the identity for upright, no sines of multiples.
    constexpr float h = 0.70710678f;
    switch (((quarters % 4) + 4) % 4) {
        case 1: return sl::Quat(h, 0.0f, 0.0f, -h);
        case 2: return sl::Quat(0.0f, 0.0f, 0.0f, -1.0f);
        case 3: return sl::Quat(h, 0.0f, 0.0f, h);
        default: return sl::Quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
}

void TouchRotate::start() {
    if (audioData) audioData->play();
}

void TouchRotate::onPointerClick(const sl::PointerEventData& /*event*/) { touched(); }

void TouchRotate::touched() {
    if (youWin) return;
    if (audioData) audioData->play();
    const float shown = turning() ? fromDegrees_ + (toDegrees_ - fromDegrees_) * settle(progress_) : toDegrees_;
    quarters_ = (quarters_ + 1) % 4;
    fromDegrees_ = shown;
    toDegrees_ += kQuarterDegrees;
    progress_ = 0.0f;
}

void TouchRotate::setQuarterTurns(int quarters) {
    quarters_ = ((quarters % 4) + 4) % 4;
    toDegrees_ = fromDegrees_ = kQuarterDegrees * static_cast<float>(quarters_);
    progress_ = 1.0f;
    transform().setLocalRotation(quarterRotation(quarters_));
}

void TouchRotate::update() {
    if (!turning()) return;
    progress_ = std::min(1.0f, progress_ + time().deltaTime / kTurnSeconds);
    if (progress_ < 1.0f) {
        showAngle(fromDegrees_ + (toDegrees_ - fromDegrees_) * settle(progress_));
        return;
    }
    // At rest: the exact rotation, and the angles brought back into one turn.
    toDegrees_ = fromDegrees_ = kQuarterDegrees * static_cast<float>(quarters_);
    transform().setLocalRotation(quarterRotation(quarters_));
}

void TouchRotate::showAngle(float degrees) {
    transform().setLocalRotation(glm::angleAxis(degrees * sl::kDegToRad, sl::Vec3(0.0f, 0.0f, 1.0f)));
}
