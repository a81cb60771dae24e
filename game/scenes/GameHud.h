// The riding scene's interface: the in-play overlay (clock, coins, balance,
// the nine driving buttons), the countdown graphics, and the pause, complete
// and fail panels with their buttons and result components. Every button that
// passes a name to `Gameplay::GamePlayButtons` is an object of that name.
#pragma once

#include "game/scenes/SceneServices.h"
#include "game/state/GameCounts.h"

#include <array>

class CourseProgress;
class Gameplay;
class RidePopUps;

namespace sl {
class Engine;
class GameObject;
class Text;
}  // namespace sl

namespace scenes {

struct GameHud {
    sl::GameObject* gameplayCanvas = nullptr;    // "GameplayCanvas"
    sl::GameObject* controllerCanvas = nullptr;  // "ControllerCanvas", inside the overlay
    sl::GameObject* pausePanel = nullptr;
    sl::GameObject* completePanel = nullptr;
    sl::GameObject* failPanel = nullptr;
    std::array<sl::GameObject*, 2> countLetters{};
    sl::Text* highscoretext = nullptr;  // the balance
    sl::Text* runCoins = nullptr;       // balance plus this run's coins (kept out of view)
    CourseProgress* progress = nullptr; // the bar along the top; the scene gives it the bikes and the course
    RidePopUps* popUps = nullptr;       // the words that rise from the bike; the scene gives it the bikes
    sl::Text* checkSkip = nullptr;      // refusals of "Checkpoint" and "Skiplevel"
    std::array<sl::GameObject*, counts::kDrivingButtons> drivingButtons{};  // in the layout editor's order
};

// Driving button order: lean back, lean forward, throttle, brake, jump, forward,
// reverse, pause, instant restart.
GameHud buildGameHud(sl::Engine& engine, Gameplay& gameplay, const Services& services);

}  // namespace scenes
