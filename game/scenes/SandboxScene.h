// "Sandbox": a short test course for riding one bike, with no level logic. A
// flat run, a ramp up to a table and down again, a kicker that throws the bike
// high enough to flip, a landing slope, a long flat and a wall at the end to
// crash into; a wall behind the start keeps a reversing bike on the course.
// The ground is one static triangle mesh tagged "Ground"; the walls are
// untagged, like obstacles. The rider's sensor carries the game's crash
// handler, so hitting the ground or a wall with the body crashes him; the
// course restarts a few seconds after a crash, or at once on "r". A camera
// with CameraFollow, a sun, and the bike's two flip bursts complete it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "game/scenes/SceneServices.h"
#include "game/state/SceneNames.h"

#include <string_view>
#include <vector>

namespace sl {
class Engine;
}

namespace scenes {

inline constexpr std::string_view kSandboxSceneName = scene::kSandbox.name;
inline constexpr int kSandboxSceneIndex = scene::kSandbox.buildIndex;

// Where things are, for tests and scripted runs (metres along x).
struct SandboxCourse {
    static constexpr float kStartX = 0.0f;
    static constexpr float kBackWallX = -28.0f;
    static constexpr float kKickerLipX = 54.5f;
    static constexpr float kWallX = 95.0f;
    static constexpr float kEndX = 110.0f;
    static constexpr float kDepth = 16.0f;  // the ground's width across z, centred: room for a crash
    // The ground's top edge, left to right.
    static std::vector<sl::Vec2> profile();
};

// Restarts the course after a crash, or at once on the "r" key. Like the
// riding scene's level controller it lowers the crash signal once the bike has
// seen it.
class SandboxRestart : public sl::Behaviour {
public:
    float afterCrashSeconds = 3.0f;  // scaled time; 0 = never by itself
    void update() override;

private:
    float sinceCrash_ = 0.0f;
};

// Builds the course with garage bike `bikeIndex` at the start.
void buildSandboxScene(sl::Engine& engine, const Services& services, int bikeIndex);

// Registers "Sandbox"; it builds with the garage's selected bike.
void registerSandboxScene(sl::Engine& engine, const Services& services = {});

}  // namespace scenes
