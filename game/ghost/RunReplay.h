// The complete panel's replay: plays this run's recording from its start at
// normal speed on a copy of the bike, followed by its own camera, while the
// panel steps aside; "ReplayBack" (or the end of the ride) brings the panel and
// the finish camera back. The real bike, frozen at the line, is hidden while
// the replay runs so the copy never rides through it. While it plays, its
// overlay shows the run's clock and how far along the run it is, and
// "ReplayRestart" plays it again from its start.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/WeakRef.h"
#include "game/content/DisplayBike.h"

#include <vector>

namespace sl {
class GameObject;
class MeshRenderer;
class RectTransform;
class Text;
}  // namespace sl

class GhostRider;

class RunReplay : public sl::Behaviour {
public:
    // Seconds the finished replay holds at the line before the panel returns.
    static constexpr float kHoldAtEnd = 1.5f;

    sl::WeakRef<sl::GameObject> completePanel;
    sl::WeakRef<sl::GameObject> finishCamera;
    sl::WeakRef<sl::GameObject> replayCamera;
    sl::WeakRef<sl::GameObject> overlay;  // the replay's own title and back button
    sl::WeakRef<sl::Text> clock;                 // the run's clock, as the ride showed it
    sl::WeakRef<sl::RectTransform> progressFill;  // stretched from its bar's left end
    float progressWidth = 300.0f;                 // canvas units of the whole bar

    void begin();
    // From the run's start again; begins the replay if it is not playing.
    void restart();
    void end();
    bool playing() const { return playing_; }

    void update() override;

private:
    void showRealBike(bool shown);
    void showProgress();

    bool playing_ = false;
    float heldSeconds_ = 0.0f;
    DisplayBike model_;
    GhostRider* rider_ = nullptr;
    std::vector<sl::WeakRef<sl::MeshRenderer>> hidden_;
};
