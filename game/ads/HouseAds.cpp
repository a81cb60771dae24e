/*
 * Builds a fixed rotation of level and bike slots and turns each slot into finished ad texts when
 * next() reaches it. The texts are made late because a level's name is looked up only then.
 */
#include "game/ads/HouseAds.h"

#include "game/content/BikeSpecs.h"
#include "game/state/GameCounts.h"
#include "game/state/ShopItems.h"
#include "game/state/NumberFormat.h"

#include <cctype>

namespace ads {

namespace {

// Levels in a stride that visits all twenty and alternates canyon and yard
// often, each followed by one of the bikes for sale (bike 0 is free).
constexpr int kLevelStride = 7;
constexpr int kFirstFeaturedLevel = 3;

}  // namespace

HouseAds::HouseAds(LevelNames levelNames) : levelNames_(std::move(levelNames)) {
    int bike = 1;
    auto addBike = [&] {
        rotation_.push_back({HouseAd::Kind::Bike, bike});
        // Counts from 1 to kBikes - 1 and wraps: with five bikes, 1, 2, 3, 4, then 1 again.
        bike = bike % (counts::kBikes - 1) + 1;
    };
    if (!levelNames_) {
        for (int i = 1; i < counts::kBikes; ++i) addBike();
        return;
    }
    for (int i = 0; i < counts::kLevels; ++i) {
        // Gives 3, 10, 17, 4, 11 and so on; 7 shares no factor with twenty, so no level repeats
        // within a turn.
        rotation_.push_back({HouseAd::Kind::Level, (kFirstFeaturedLevel + i * kLevelStride) % counts::kLevels});
        addBike();
    }
}

HouseAd HouseAds::next() {
    // A level without a name is skipped, since position_ has already moved on to the bike behind
    // it. One full turn is the limit.
    for (size_t tries = 0; tries < rotation_.size(); ++tries) {
        const Slot slot = rotation_[position_];
        position_ = (position_ + 1) % rotation_.size();
        if (slot.kind == HouseAd::Kind::Bike) return bikeAd(slot.index);
        if (auto name = levelNames_(slot.index)) return levelAd(slot.index, *name);
    }
    return bikeAd(1);
}

HouseAd HouseAds::bikeAd(int bike) {
    HouseAd ad;
    ad.kind = HouseAd::Kind::Bike;
    ad.bike = bike;
    ad.title = upperCase(bikeSpec(bike).name);
    const shop::Item* sold = shop::bike(bike);
    ad.price = sold ? sold->price : 0;
    ad.tagline = "New in the garage: " + std::to_string(ad.price) + " coins";
    ad.shortLine = "Garage: " + std::to_string(ad.price) + " coins";
    ad.action = "GET IT";
    return ad;
}

HouseAd HouseAds::levelAd(int level, const std::string& name) {
    HouseAd ad;
    ad.kind = HouseAd::Kind::Level;
    ad.level = level;
    // Levels name no bike of their own, so the picture's bike follows from the level number.
    ad.bike = level % counts::kBikes;
    ad.title = upperCase(name);
    const bool yard = level >= counts::kLevels / 2;
    ad.tagline = "Level " + std::to_string(level + 1) + (yard ? " in the dusk yard" : " in the red canyon");
    ad.shortLine = "Level " + std::to_string(level + 1) + (yard ? " \u00b7 Yard" : " \u00b7 Canyon");
    ad.action = "RIDE";
    return ad;
}

}  // namespace ads
