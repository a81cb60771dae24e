// Sits on every panel that covers the ride (pause, complete, fail). Each time the
// panel opens it asks for a full-screen ad and the two top banners (when there is
// an ad manager) and hides the in-play overlay; the first time, it also lets go of
// every driving input, so a button held while the panel opened does not keep the
// bike going. The pause panel's "Resume" undoes the overlay and banner part.
#pragma once

#include "engine/core/Behaviour.h"

namespace sl {
class GameObject;
}

class GameplayAds : public sl::Behaviour {
public:
    sl::GameObject* GameplayCanvas = nullptr;  // the in-play overlay

    void onEnable() override;
    void start() override;
};
