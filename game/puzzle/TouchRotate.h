// One tile of the picture puzzle: a touch turns it a further quarter turn
// about its own z axis, with its click, unless the puzzle is already won. The
// turn is shown over kTurnSeconds; when it ends the tile's rotation is set
// from the whole number of quarter turns, never summed from angles, so a tile
// brought back upright by quarter turns is upright exactly (the puzzle's
// upright test asks for a quaternion z of exactly 0), however often it turned.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEvents.h"
#include "game/state/SharedFields.h"

namespace sl {
class AudioSource;
}

class TouchRotate : public sl::Behaviour, public sl::PointerClickHandler, public SceneControlStatics {
public:
    static constexpr float kTurnSeconds = 0.24f;
    // A touch turns the tile clockwise on screen (about -z).
    static constexpr float kQuarterDegrees = -90.0f;

    sl::AudioSource* audioData = nullptr;  // the tile's click

    void start() override;
    void update() override;
    void onPointerClick(const sl::PointerEventData& event) override;

    // What a touch does: a quarter turn and the click, or nothing once won.
    void touched();
    // Puts the tile `quarters` quarter turns from upright at once (scene assembly).
    void setQuarterTurns(int quarters);
    // Quarter turns from upright the tile is at, or turning to: 0..3.
    int quarterTurns() const { return quarters_; }
    bool turning() const { return progress_ < 1.0f; }

    // The tile's exact rotation at `quarters` quarter turns (any whole number).
    static sl::Quat quarterRotation(int quarters);

private:
    void showAngle(float degrees);

    int quarters_ = 0;
    float fromDegrees_ = 0.0f;  // where the turn on show started
    float toDegrees_ = 0.0f;    // where it ends, unwrapped
    float progress_ = 1.0f;     // 0..1 through the turn on show
};
