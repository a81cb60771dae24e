// The fields all scripts share: one value per field for the whole program,
// kept across scene loads, back to the start values below only when the
// program restarts. Each game class inherits its struct, so the fields read
// as its own statics (class BikeController : public sl::Behaviour, public
// BikeControllerStatics makes BikeController::crash). There are no accessors
// or locks: all game code runs on the main thread, except the two reward flags
// that ad callbacks raise from their own threads, which are atomic.
//
// Several fields are one-shot signals (BodyTrigger finish/mycrash,
// BikeController crash, Garage RewardedAd/RewardedAdfail): one script raises
// the flag, another acts once and lowers it.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GameplayStatics {
  static inline float s = 0;  // the coin balance; written back to "highscore" whenever it changes
};

struct MenuStatics {
  static inline int LevelNo = 0;  // the chosen level, 0..19 (20 after "Next" from the last level)
};

struct GarageStatics {
  static inline int bikeIndex = 0;  // the selected bike, 0..3; not stored between runs
  static inline std::atomic<bool> RewardedAd{false};
  static inline std::atomic<bool> RewardedAdfail{false};
};

struct BikeControllerStatics {
  static inline bool accelerate = false;
  static inline bool brake = false;
  static inline bool left = false;
  static inline bool right = false;
  static inline bool leftORright = false;
  static inline bool crash = false;    // one-frame signal from the rider trigger
  static inline bool crashed = false;  // the rag-doll has been released
  static inline bool isControllable = true;
};

struct BodyTriggerStatics {
  static inline bool finish = false;
  static inline bool mycrash = false;
  static inline int Coincount = 0;  // coins picked up this run (5 each)
  static inline int failcrash = 0;  // crashes since the program started; never reset
};

struct timerStatics {
  static inline float tmer = 0;  // the level clock, seconds of scaled time
  static inline bool tmeroff = false;
};

struct buttonIndexStatics {
  static inline int i = 0;  // the control button picked in the layout editor
};

struct buttonsetStatics {
  static inline bool move = false;  // a control button is being dragged
};

struct SceneControlStatics {
  static inline bool youWin = false;  // the picture puzzle is solved
};

struct RG_RotateAroundStatics {
  static inline bool isDrag = false;
};

// Not read across scripts: a run's own bookkeeping, kept with the fields so the
// registry and the reset know it.
struct RunStatics {
  // This run's picked-up coins are in the balance; the rider trigger's start
  // lowers it, so a crash followed by the finish cannot pay the run twice.
  static inline bool coinsCredited = false;
  // Set at the finish: this run beat the level's best time, and the best it
  // beat (0 when there was none). The complete panel shows them.
  static inline bool newBest = false;
  static inline float bestBefore = 0;
};

// Each field is declared once, above, with its program-start value; the
// registry below lists it once more by name (C++ cannot list members), and the
// reset takes the start values the program began with, never retyped.

// Puts every field back to its program-start value. Tests only: the game
// itself never resets fields this way.
void resetSharedFieldsForTests();

// The current value of a field named "<Class>.<field>" ("Gameplay.s",
// "BikeController.crash") as text: bools "true"/"false", ints in decimal,
// floats in the general number form. Nothing for an unknown name.
std::optional<std::string> readSharedField(std::string_view name);

// Sets the field named as for readSharedField from text in the same forms
// ("true"/"false", a whole number, a finite number). An unknown name or a
// value of the wrong type changes nothing, returns false and says why in
// `error` (when given). With `apply` false it only checks.
bool writeSharedField(std::string_view name, std::string_view text, std::string* error = nullptr, bool apply = true);

// Every name readSharedField accepts, in catalogue order.
std::vector<std::string> sharedFieldNames();
