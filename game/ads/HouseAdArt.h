// The pictures of the house ads, painted with interface images in the game's
// flat, saturated look: a level as a side view of its canyon or yard with a
// jump, coins and a flying bike; a garage bike on its turntable. Every piece is
// placed in the art box's own units, so the same ad paints at a banner's
// thumbnail size and at full screen.
#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/Widgets.h"
#include "game/ads/HouseAds.h"

#include <memory>
#include <string>

namespace ads {

// Textures the pictures share, made once per provider.
struct AdArtTextures {
    std::shared_ptr<const sl::Texture> canyonSky, yardSky, sand, yardFloor, checks, showroom;
    // `drawn` false (a run that draws nothing): one plain texel for each, the
    // art's pieces all still made.
    explicit AdArtTextures(bool drawn = true);
};

struct AdArt {
    sl::GameObject* root = nullptr;  // the art box
    sl::GameObject* bike = nullptr;  // the bike with its rider (a video moves it)
};

// Paints `ad` into a new element `name` under `parent`, placed by `box`.
AdArt paintHouseAdArt(sl::Engine& engine, sl::GameObject& parent, const std::string& name, const sl::ui::Box& box,
                      const HouseAd& ad, const AdArtTextures& textures);

}  // namespace ads
