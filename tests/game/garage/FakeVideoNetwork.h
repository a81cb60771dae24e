// An ad manager whose video network is a script: a rewarded video is ready or
// not, and one that plays ends as the test says a few frames later, the way a
// real network reports back while the game goes on.
#pragma once

#include "game/ads/ADManager.h"

class FakeVideoNetwork : public ADManager {
public:
    bool ready = true;
    ShowResult outcome = ShowResult::Finished;
    int framesToPlay = 3;
    int played = 0;  // videos started

    void update() override {
        if (playing_ > 0 && --playing_ == 0) RewardedVideoEvent(outcome);
    }

protected:
    bool rewardedVideoReady() const override { return ready; }
    void showRewardedVideo() override {
        ++played;
        playing_ = framesToPlay;
    }

private:
    int playing_ = 0;
};
