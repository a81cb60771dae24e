// The garage's panels, by the index the scene builds Garage.Panels in.
#pragma once

#include "game/state/GameCounts.h"

#include <cstddef>

enum class GaragePanel : std::size_t {
    StoreCanvas = 0,  // the scene's own: the top bar and the store pages' canvas
    OrbitCanvas = 1,  // the scene's own: the drag surface under every button
    BikesPage = 2,
    HelmetPage = 3,
    RiderPage = 4,
    FirstPaints = 5,    // bike n's paint buttons are FirstPaints + n
    MessageCanvas = 9,  // the scene's own: under the three message panels
    CantBuy = 10,       // not enough coins, or nothing to buy
    CoinsPage = 11,
    NoVideo = 12,       // no rewarded video ready
    BuyBikeFirst = 13,  // a paint of a bike not owned
};
inline constexpr std::size_t kGaragePanels = 14;

constexpr std::size_t index(GaragePanel panel) { return static_cast<std::size_t>(panel); }
// The panel of bike n's (0..3) paint buttons.
constexpr GaragePanel paintsOf(int bike) {
    return static_cast<GaragePanel>(index(GaragePanel::FirstPaints) + static_cast<std::size_t>(bike));
}
static_assert(index(paintsOf(counts::kBikes - 1)) < index(GaragePanel::MessageCanvas), "every bike's paints have a panel");
