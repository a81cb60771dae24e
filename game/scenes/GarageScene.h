// The scene "Garage": the store where coins become bikes, paint jobs, helmets
// and rider suits. A lit showroom with the bike on a turntable under an orbit
// camera (drag to turn it; it turns slowly by itself), the bikes, helmet and
// rider pages with their lock overlays and prices, the coins page with the six
// rewarded-video offers, and the three message panels. One Garage object
// drives it (game/garage/Garage.h gives the object lists' index meanings).
#pragma once

#include "game/scenes/SceneServices.h"
#include "game/state/SceneNames.h"
#include "game/state/ShopItems.h"

#include <string_view>

namespace sl {
class Engine;
}

namespace scenes {

inline constexpr std::string_view kGarageSceneName = scene::kGarage.name;
inline constexpr int kGarageSceneIndex = scene::kGarage.buildIndex;

// Selling `items`, the program's own rows unless given; they must outlive the
// scene (a new item can be tried so before it gets its row).
void buildGarageScene(sl::Engine& engine, const Services& services, shop::Items items = shop::kItems);

}  // namespace scenes
