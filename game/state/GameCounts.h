// The numbers the whole game agrees on: how many levels, driving buttons and
// garage items there are, and what things cost and pay, in coins. Every screen
// that shows a price and every rule that charges or pays one reads it here (or,
// for what the garage sells, in its rows: game/state/ShopItems.h), so a label
// and the charge behind it can never disagree.
#pragma once

#include "game/state/ShopItems.h"

#include <array>

namespace counts {

inline constexpr int kLevels = 20;          // Menu.LevelNo 0..19; unlock keys "lvl1".."lvl20"
inline constexpr int kAlwaysOpenLevels = 1;  // playable without an unlock key
inline constexpr int kDrivingButtons = 9;   // the on-screen controls, 0..8
inline constexpr int kBikes = 4;            // bike 0 is owned from the start
static_assert(shop::rowCount(shop::Kind::Bike) == kBikes && shop::soldCount(shop::Kind::Bike) == kBikes - 1,
              "every bike but bike 0 is sold in the garage");
// The items the garage sells, as many as its rows: "c1".."c12", "h1".."h3", "o1".."o3".
inline constexpr int kColours = shop::soldCount(shop::Kind::Paint);
inline constexpr int kHelmets = shop::soldCount(shop::Kind::Helmet);
inline constexpr int kOutfits = shop::soldCount(shop::Kind::Outfit);
inline constexpr int kRewardDays = 5;       // daily reward days that pay

// The riding scene.
inline constexpr int kCheckpointPrice = 50;  // restart from the last checkpoint entered
inline constexpr int kSkipPrice = 500;       // skip to the next level
inline constexpr int kCoinPickUpPoints = 5;  // per coin on the course
inline constexpr int kCoinsPerCourse = 30;
inline constexpr float kBackFlipBonus = 100.0f;
inline constexpr float kFrontFlipBonus = 150.0f;

// Rewarded-video offers of the garage: the balance needed to start the video
// and what it pays when it completes, by offer code 1..6.
struct VideoOffer {
    const char* button;
    int code;
    int balanceNeeded;
    int pays;
};
inline constexpr std::array<VideoOffer, 6> kVideoOffers{{
    {"free", 1, 0, 100},
    {"coin100", 2, 100, 500},
    {"coin200", 3, 200, 800},
    {"coin500", 4, 500, 1000},
    {"coin1000", 5, 1000, 2000},
    {"coin2000", 6, 2000, 3500},
}};

// What the stored "TotalCoin" gains each time the rewarded-video client pays out.
inline constexpr int kRewardBasedVideoCoins = 500;

// Coins the daily reward pays on reward days 1..5; later days pay nothing.
inline constexpr std::array<int, kRewardDays> kDailyRewards{200, 300, 400, 500, 600};

}  // namespace counts
