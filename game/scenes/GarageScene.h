// The scene "Garage": the store where coins become bikes, paint jobs, helmets
// and rider suits. A lit showroom with the bike on a turntable under an orbit
// camera (drag to turn it; it turns slowly by itself), the bikes, helmet and
// rider pages with their lock overlays and prices, the coins page with the six
// rewarded-video offers, and the three message panels. One Garage object
// drives it (game/garage/Garage.h gives the object lists' index meanings).
#pragma once

#include "game/state/SceneNames.h"
#include "game/state/ShopItems.h"

#include <string_view>

namespace sl {
class Engine;
}

namespace scenes {

inline constexpr std::string_view kGarageSceneName = scene::kGarage.name;
inline constexpr int kGarageSceneIndex = scene::kGarage.buildIndex;

void buildGarageScene(sl::Engine& engine);
// The garage selling `items` instead of the program's own rows; they must
// outlive the scene. A new item can be tried so before it gets its row.
void buildGarageSceneSelling(sl::Engine& engine, shop::Items items);

}  // namespace scenes
