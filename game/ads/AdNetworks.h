// The two ad SDKs the program runs with, as an engine system: whatever provides
// them (the offline provider of the desktop build, a fake in tests) is added to
// the engine once, and the ad manager reaches both through it.
#pragma once

#include "engine/core/System.h"
#include "game/ads/MobileAdsSdk.h"
#include "game/ads/VideoAdsSdk.h"

#include <memory>

namespace sl {
class Engine;
}

namespace ads {

class AdNetworks : public sl::System {
public:
    virtual MobileAdsSdk& mobileAds() = 0;
    virtual VideoAdsSdk& videoAds() = 0;
};

// Makes `networks` the engine's ad SDKs; an engine has one set for its lifetime.
AdNetworks& installAdNetworks(sl::Engine& engine, std::unique_ptr<AdNetworks> networks);
// The engine's ad SDKs. An engine set up without any gets the offline provider,
// with house ads for the garage's bikes, on first use.
AdNetworks& adNetworks(sl::Engine& engine);

}  // namespace ads
