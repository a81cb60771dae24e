// The program-wide materials the garage dresses and the riding scene draws
// with, declared once by name (engine/render/MaterialRegistry holds them).
#pragma once

#include "game/state/GameCounts.h"

#include <array>
#include <string_view>

namespace materials {

inline constexpr std::string_view kHelmet = "Helmet";
inline constexpr std::string_view kDress = "Dress";
// Each garage bike's paint; the first two bikes' handlebars have their own.
inline constexpr std::array<std::string_view, counts::kBikes> kBikePaint{"Bike_1", "Bike_2", "Bike_3", "Bike_4"};
inline constexpr std::array<std::string_view, counts::kBikes> kBikeHandlebar{"Bike_1Handle", "Bike_2Handle", "", ""};

}  // namespace materials
