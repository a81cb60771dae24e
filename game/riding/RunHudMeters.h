// Readouts of the run: on the in-play overlay the coins picked up in this run
// out of the course's thirty ("12/30", with a small pop as each is added), the
// level's best time beside the clock when one is stored, and how far along
// the course the bike is, as a bar from the start to the finish flag with a
// marker for the bike and one for the ghost of the best run.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/WeakRef.h"

#include <vector>

namespace sl {
class GameObject;
class Text;
}  // namespace sl

class RunCoinCounter : public sl::Behaviour {
public:
    sl::Text* label = nullptr;

    void start() override;
    void update() override;

private:
    int shown_ = -1;
    float pop_ = 0.0f;  // seconds left of the pop
    float restSize_ = 0.0f;
};

// "BEST 38.5": the ridden level's stored best time; hidden while there is none.
class StoredBestTime : public sl::Behaviour {
public:
    sl::GameObject* shown = nullptr;  // the badge, shown with a best
    sl::Text* label = nullptr;
    void start() override;
};

class CourseProgress : public sl::Behaviour {
public:
    std::vector<sl::WeakRef<sl::GameObject>> bikes;  // the bikes' bodies; the active one is measured
    sl::GameObject* fill = nullptr;                  // stretched from the bar's left end
    sl::GameObject* marker = nullptr;                // slid along the bar
    sl::WeakRef<sl::GameObject> ghost;               // the best run's ghost, when it rides
    sl::GameObject* ghostMarker = nullptr;           // slid along the bar with the ghost, hidden without one
    float startX = 0.0f;                             // world x of the start and of the finish line
    float finishX = 1.0f;
    float barWidth = 300.0f;  // canvas units

    void update() override;
};

