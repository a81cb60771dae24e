// The desktop build's ads are house ads: the game advertising its own levels and
// its garage's bikes, with its own names, prices and look. The catalogue hands
// them out in a fixed rotation, so two runs show the same ads in the same order.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ads {

struct HouseAd {
    enum class Kind { Level, Bike };
    Kind kind = Kind::Level;
    std::string title;    // the level's or the bike's name
    std::string tagline;  // one line under it, on full-screen cards
    std::string shortLine;  // what fits under the title of a banner
    std::string action;   // the words on its call-to-action pill
    int level = 0;        // Level: 0..19; levels from 10 on ride in the dusk yard
    int bike = 0;         // the garage bike drawn (and sold, for Kind::Bike)
    int price = 0;        // coins, Kind::Bike
};

class HouseAds {
public:
    // A level's name, or nothing when its file cannot be read.
    using LevelNames = std::function<std::optional<std::string>(int level)>;

    // Without level names, only the garage's bikes are advertised.
    explicit HouseAds(LevelNames levelNames = {});

    // The next ad of the rotation.
    HouseAd next();

    static HouseAd bikeAd(int bike);
    static HouseAd levelAd(int level, const std::string& name);

private:
    struct Slot {
        HouseAd::Kind kind;
        int index;
    };
    LevelNames levelNames_;
    std::vector<Slot> rotation_;
    size_t position_ = 0;
};

}  // namespace ads
