// The level controller of the riding scene "Game": one per scene, one run per
// life of the scene. It builds the chosen level with the chosen bike, runs the
// start countdown or resumes at the stored checkpoint, turns the rider trigger's
// finish and crash signals into the complete and fail panels, answers the pause
// and result panel buttons, and relays the driving buttons to the bike.
//
// Invariants:
// - Every way out of the scene is a whole scene load ("Game" again or "Menu");
//   nothing is reset in place. Only the shared statics and stored keys outlive it.
// - Each raise of BodyTrigger::finish schedules the complete panel once (3 s);
//   each crash with BodyTrigger::mycrash schedules the fail panel once (1 s).
//   BikeController::crash is lowered in this update, so the bike's own update,
//   which turns the rider into a rag-doll on it, must run first: this class runs
//   after every behaviour of default or lower order.
// - Every balance change is stored in "highscore" at once and shown on
//   highscoretext as read back from the store.
//
// Object lists keep the index meanings the scene is built to:
//   PosPoint    filled at start (levels 0-9): [0] "MotorcyclePoint", [1] "StartPoint"
//   PosObjects  [1] moved to PosPoint[1] at start (levels 0-9)
//   CountLetters [0] shown at 0.8 s, [1] at 4 s of a fresh start
//   Rider       [0], [5] start-sequence riders; [1..4] the rider seated on bike 0..3
//   Cameras     [0] riding camera; [1], [2] start-sequence cameras
//   Effects     colour effects; "effect" 1..4 picks [0..3], anything else [0]
//   Levels      one course per level 0..19     Bikes  one per garage bike 0..3
//   Env         [0] scenery of levels 10-19, [1] of levels 0-9
//   sounds      music tracks [0..2], one chosen at random
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/WeakRef.h"
#include "game/ui/SceneLinks.h"
#include "game/state/GameCounts.h"
#include "game/state/SharedFields.h"

#include <string_view>

namespace sl {
class GameObject;
class Text;
}  // namespace sl

class BikeController;

class Gameplay : public sl::Behaviour, public GameplayStatics {
public:
    // After the bike controller (negative order) and every default-order behaviour.
    static constexpr int kExecutionOrder = 100;
    static constexpr int kCheckpointCost = counts::kCheckpointPrice;
    // No course reaches farther from the origin than this, in metres.
    static constexpr float kFarthestCoursePoint = 100000.0f;
    static constexpr int kSkipCost = counts::kSkipPrice;
    static constexpr float kPausedTimeScale = 0.01f;
    // The start sequence, seconds of scaled time from the scene's start.
    static constexpr float kReadyWordAt = 0.8f;   // CountingStart
    static constexpr float kGetOnBikeAt = 3.4f;   // GettingOnBike
    static constexpr float kGoWordAt = 4.0f;      // CountingStart1

    ObjectList PosPoint;
    ObjectList PosObjects;
    ObjectList CountLetters;
    ObjectList Rider;
    ObjectList Cameras;
    ObjectList Effects;
    ObjectList Levels;
    ObjectList Bikes;
    ObjectList Env;
    ObjectList sounds;
    sl::Text* CkeckSkip = nullptr;       // refusals of "Checkpoint" and "Skiplevel"
    sl::Text* highscoretext = nullptr;   // the coin balance
    sl::GameObject* ControllerCanvas = nullptr;
    sl::GameObject* CompletePanel = nullptr;
    sl::GameObject* FailPanel = nullptr;
    sl::GameObject* PausePanel = nullptr;
    sl::GameObject* GameplayCanvas = nullptr;
    int RandonmChange = 0;                // the music track chosen at start
    sl::WeakRef<BikeController> BK;       // the active bike's controller, found at start

    Gameplay();
    int executionOrder() const override { return kExecutionOrder; }
    void start() override;
    void update() override;

    // The pause and result panel buttons: "Pause", "Resume", "Restart",
    // "Checkpoint", "Skiplevel", "Next", "Home"; any other name does nothing.
    void GamePlayButtons(std::string_view button);

    // Driving button relays.
    void RightDown();
    void RightUp();
    void LeftDown();
    void LeftUp();
    void RaceDown();
    void RaceUp();
    void BrakeDown();
    void BrakeUp();
    void JumpClick();
    void ForwardDown();
    void ForwardUp();
    void BackDown();
    void BackUp();

    // Cross-promotion store pages.
    void CarAd();
    void TruckAd();
    void zombieAd();

    // Start sequence steps, called by name after their delays.
    void CountingStart();
    void GettingOnBike();
    void CountingStart1();
    void GameComplete();
    void GameFail();
    // Moves the selected bike to the stored checkpoint position.
    void OnCheckPoint();

private:
    bool firstLevelGroup() const;
    void placeLevelGroup();
    void chooseEffect();
    void chooseMusic();
    void showBalance();
    // Takes `coins` from the balance when it covers them; false (nothing taken) otherwise.
    bool spend(int coins);
    // False when the stored checkpoint position was edited into one no course has.
    bool storedCheckpointIsOnACourse() const;
    void restartFromCheckpoint();
    void skipLevel();
    // Moves on to the level after the current one: "Menu" after the last.
    void loadFollowingLevel();
    BikeController* bike() const;
    void openPromo(const char* link);
};
