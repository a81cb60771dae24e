/*
 * Uses onEnable for what must happen at each opening and start for what happens once in the
 * panel's life.
 */
#include "game/riding/GameplayAds.h"

#include "game/ads/ADManager.h"
#include "game/ui/SceneLinks.h"
#include "game/state/SharedFields.h"

void GameplayAds::onEnable() {
    if (ADManager* ads = ADManager::Instance()) {
        ads->GamePlay();
        ads->ShowBannerTopLeft();
        ads->ShowBannerTopRight();
    }
    setLinkActive(GameplayCanvas, false, "GameplayAds", "GameplayCanvas");
}

// Clears the same five flags that Gameplay clears when a run starts.
void GameplayAds::start() {
    BikeControllerStatics::accelerate = false;
    BikeControllerStatics::left = false;
    BikeControllerStatics::leftORright = false;
    BikeControllerStatics::right = false;
    BikeControllerStatics::brake = false;
}
