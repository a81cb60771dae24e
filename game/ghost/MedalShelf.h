// Shows the medals on the level select whenever its panel opens: a badge in
// the medal's colour on each level button that holds one, the level's best
// time under its number ("BEST 24.6"), a "NEW" mark on the newest level open
// and not yet finished, and for a world the count of its thirty medals held.
// Best times and unlocks change only during rides, so the panel reads them
// afresh each time it is shown, never per frame.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/ghost/Medals.h"

#include <memory>
#include <utility>
#include <vector>

namespace sl {
class Image;
class Text;
}  // namespace sl

class MedalShelf : public sl::Behaviour {
public:
    static constexpr sl::Vec4 kGold{1.0f, 0.8f, 0.15f, 1.0f};
    static constexpr sl::Vec4 kSilver{0.82f, 0.86f, 0.92f, 1.0f};
    static constexpr sl::Vec4 kBronze{0.85f, 0.52f, 0.28f, 1.0f};

    std::shared_ptr<MedalBook> book;
    std::vector<std::pair<int, sl::Image*>> badges;   // level, its badge's face (shown with its parent ring)
    std::vector<std::pair<int, sl::Text*>> counters;  // a world's first level, its label
    std::vector<std::pair<int, sl::Text*>> times;     // level, the label of its best time
    // The levels of a set in order, each with its "NEW" mark; the first is always open.
    std::vector<std::pair<int, sl::GameObject*>> newMarks;

    void onEnable() override;
};
