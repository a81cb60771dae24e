// A covering panel asks for ads, hides the overlay and lets go of the inputs.
#include "RecordingAds.h"
#include "RunWorld.h"

#include "game/riding/GameplayAds.h"

#include <gtest/gtest.h>

namespace {

using runtest::RecordingAds;
using runtest::RunWorld;

void holdEveryInput() {
    BikeControllerStatics::accelerate = true;
    BikeControllerStatics::brake = true;
    BikeControllerStatics::left = true;
    BikeControllerStatics::right = true;
    BikeControllerStatics::leftORright = true;
}

bool anyInputHeld() {
    return BikeControllerStatics::accelerate || BikeControllerStatics::brake || BikeControllerStatics::left ||
           BikeControllerStatics::right || BikeControllerStatics::leftORright;
}

TEST(GameplayAds, EveryOpeningShowsAdsAndHidesTheOverlayTheFirstAlsoReleasesInput) {
    RunWorld w;
    auto& ads = w.object("ADManager").addComponent<RecordingAds>();
    sl::GameObject& overlay = w.object("GameplayCanvas");
    sl::GameObject& panel = w.object("PausePanel", false);
    panel.addComponent<GameplayAds>().GameplayCanvas = &overlay;
    w.frames(1);

    holdEveryInput();
    panel.setActive(true);
    w.frames(1);
    const std::vector<std::string> onePanelOpening{"load interstitial", "load interstitial", "show TopLeft",
                                                   "show TopRight"};
    EXPECT_EQ(ads.calls, onePanelOpening) << "GamePlay with nothing ready, then both top banners";
    EXPECT_FALSE(overlay.activeSelf());
    EXPECT_FALSE(anyInputHeld());

    panel.setActive(false);
    overlay.setActive(true);
    holdEveryInput();
    ads.calls.clear();
    panel.setActive(true);
    w.frames(1);
    EXPECT_EQ(ads.calls, onePanelOpening);
    EXPECT_FALSE(overlay.activeSelf());
    EXPECT_TRUE(anyInputHeld()) << "inputs are released on the first opening only";
}

TEST(GameplayAds, WithoutAnAdManagerThePanelStillDoesItsOtherWork) {
    RunWorld w;
    sl::GameObject& overlay = w.object("GameplayCanvas");
    sl::GameObject& panel = w.object("FailPanel", false);
    panel.addComponent<GameplayAds>().GameplayCanvas = &overlay;
    holdEveryInput();
    panel.setActive(true);
    w.frames(1);
    EXPECT_FALSE(overlay.activeSelf());
    EXPECT_FALSE(anyInputHeld());
}

}  // namespace
