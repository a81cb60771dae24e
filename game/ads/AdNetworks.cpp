/*
 * Keeps one set of ad SDKs per engine: adNetworks() returns the set it finds or passes an offline
 * provider to installAdNetworks(), which drops a newcomer with a warning when a set is already
 * there.
 */
#include "game/ads/AdNetworks.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ads/OfflineAds.h"

namespace ads {

AdNetworks& installAdNetworks(sl::Engine& engine, std::unique_ptr<AdNetworks> networks) {
    if (AdNetworks* existing = engine.findSystem<AdNetworks>()) {
        sl::logWarn("Ads: the engine has its ad networks already; the new ones are not used");
        return *existing;
    }
    return engine.addSystem<AdNetworks>(std::move(networks));
}

AdNetworks& adNetworks(sl::Engine& engine) {
    if (AdNetworks* existing = engine.findSystem<AdNetworks>()) return *existing;
    return installAdNetworks(engine, std::make_unique<OfflineAds>(engine, HouseAds()));
}

}  // namespace ads
