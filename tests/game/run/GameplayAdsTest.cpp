// A covering panel asks for ads, hides the overlay and lets go of the inputs.
#include "FakeAds.h"
#include "RunWorld.h"

#include "game/riding/GameplayAds.h"

#include <gtest/gtest.h>

namespace {

using runtest::placeFakeAds;
using runtest::RunWorld;

// Opens panels that carry GameplayAds and checks the ad calls, the hidden overlay and the released
// inputs. The panels are created inactive, so setActive(true) and one frame make up the opening
// under test. The input flags are statics, so holdEveryInput raises all five beforehand and
// anyInputHeld looks for any that stayed up.
void holdEveryInput() {
    BikeControllerStatics::accelerate = true;
    BikeControllerStatics::brake = true;
    BikeControllerStatics::left = true;
    BikeControllerStatics::right = true;
    BikeControllerStatics::leftORright = true;
}

// One raised flag is enough for true, so a false result means that all five were released.
bool anyInputHeld() {
    return BikeControllerStatics::accelerate || BikeControllerStatics::brake || BikeControllerStatics::left ||
           BikeControllerStatics::right || BikeControllerStatics::leftORright;
}

TEST(GameplayAds, EveryOpeningShowsAdsAndHidesTheOverlayTheFirstAlsoReleasesInput) {
    RunWorld w;
    ads::FakeAdNetworks& fake = placeFakeAds(w).fake;
    sl::GameObject& overlay = w.object("GameplayCanvas");
    sl::GameObject& panel = w.object("PausePanel", false);
    panel.addComponent<GameplayAds>().GameplayCanvas = &overlay;
    w.frames(1);
    // The manager makes calls of its own when it starts in the frame above; dropping them leaves
    // just those of the opening.
    fake.clearCalls();

    holdEveryInput();
    panel.setActive(true);
    w.frames(1);
    const std::vector<std::string> onePanelOpening{"interstitial: loadAd", "interstitial: loadAd",
                                                   "banner TopLeft 320x50: show", "banner TopRight 320x50: show"};
    EXPECT_EQ(fake.actions(), onePanelOpening) << "GamePlay with nothing ready, then both top banners";
    EXPECT_FALSE(overlay.activeSelf());
    EXPECT_FALSE(anyInputHeld());

    panel.setActive(false);
    // The first opening hid the overlay and released the inputs. Both are put back, or the second
    // round would only see what the first one left.
    overlay.setActive(true);
    holdEveryInput();
    fake.clearCalls();
    panel.setActive(true);
    w.frames(1);
    EXPECT_EQ(fake.actions(), onePanelOpening);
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
