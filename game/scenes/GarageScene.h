// The scene "Garage": the store where coins become bikes, paint jobs, helmets
// and rider suits. A lit showroom with the bike on a turntable under an orbit
// camera (drag to turn it; it turns slowly by itself), the bikes, helmet and
// rider pages with their lock overlays and prices, the coins page with the six
// rewarded-video offers, and the three message panels. One Garage object
// drives it (game/garage/Garage.h gives the object lists' index meanings).
#pragma once

namespace sl {
class Engine;
}

namespace scenes {

inline constexpr const char* kGarageSceneName = "Garage";
inline constexpr int kGarageSceneIndex = 1;

void buildGarageScene(sl::Engine& engine);

}  // namespace scenes
