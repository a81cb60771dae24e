// The garage's ad manager over fake networks whose rewarded video is a script:
// a video is ready or not, and one that plays ends as the test says a few
// frames later, the way a real network reports back while the game goes on.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/ads/ADManager.h"
#include "game/ads/FakeAdNetworks.h"

#include <algorithm>

class FakeVideoNetwork : public sl::Behaviour {
public:
    bool ready = true;
    ADManager::ShowResult outcome = ADManager::ShowResult::Finished;
    int framesToPlay = 3;
    int played = 0;  // rewarded videos started
    ads::FakeAdNetworks* fake = nullptr;

    void update() override {
        if (!fake) return;
        fake->rewardedVideoReady = ready;
        const auto calls = fake->calls();
        const int shown = static_cast<int>(std::ranges::count(calls, std::string("video: show placement=rewardedVideo")));
        if (shown > played) {
            played = shown;
            playing_ = framesToPlay;
        }
        if (playing_ > 0 && --playing_ == 0) fake->endRewardedVideo(outcome);
    }

private:
    int playing_ = 0;
};

// Installs the fake networks and places the manager with its script beside it.
inline FakeVideoNetwork& placeFakeVideoNetwork(sl::Engine& engine) {
    ads::FakeAdNetworks& fake = ads::FakeAdNetworks::install(engine);
    sl::GameObject& object = engine.createObject("ADManager");
    object.addComponent<ADManager>();
    auto& network = object.addComponent<FakeVideoNetwork>();
    network.fake = &fake;
    return network;
}
