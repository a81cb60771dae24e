// An ad manager over the scriptable fake networks: the fake says what is loaded
// and ready and writes down every call the manager makes.
#pragma once

#include "RunWorld.h"

#include "game/ads/ADManager.h"
#include "game/ads/FakeAdNetworks.h"

namespace runtest {

struct FakeAds {
    ads::FakeAdNetworks& fake;
    ADManager& manager;
};

// Installs the fake and places a manager object; it starts with the next frame.
inline FakeAds placeFakeAds(RunWorld& w) {
    ads::FakeAdNetworks& fake = ads::FakeAdNetworks::install(w.engine);
    ADManager& manager = w.object("ADManager").addComponent<ADManager>();
    return {fake, manager};
}

}  // namespace runtest
