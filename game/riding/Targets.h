// The targets of a run, on the result panel that shows them. The first time the
// panel opens it stops the level clock and fills in:
//   crash     crashes counted this program run (BodyTrigger::failcrash), then "/3"
//   coin      coins picked up this run (BodyTrigger::Coincount / 5), then "/30"
//   time      the stopped clock, one decimal
//   complete  verdicts, "Completed" or "Not Completed":
//             [0] crashes: none counted
//             [1] time: at most kTimeTarget seconds
//             [2] coins: at least kCoinPointsTarget points (when the panel has it)
// The crash count is never reset, so after the first crash of a program run the
// crash target stays "Not Completed".
#pragma once

#include "engine/core/Behaviour.h"
#include "game/state/GameCounts.h"

#include <vector>

namespace sl {
class Text;
}

class Targets : public sl::Behaviour {
public:
    static constexpr int kCoinPointsTarget = counts::kCoinsPerCourse * counts::kCoinPickUpPoints;
    static constexpr float kTimeTarget = 50.0f;    // seconds on the clock

    sl::Text* coin = nullptr;
    sl::Text* crash = nullptr;
    sl::Text* time = nullptr;
    std::vector<sl::Text*> complete;

    void start() override;
};
