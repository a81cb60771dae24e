// The rider's trigger volume, on the rider's body inside the bike's hierarchy.
// What enters it is sorted by tag: "EndRider" (the end marker) finishes the run,
// "Untagged", "Ground" and "transparent" crash the rider, "coin" is collected,
// "destroy" and "flame" props switch their looks, and crossing "Finish" without
// a crash cheers.
//
// Invariants:
// - A run starts with no finish, no crash and no coins (BodyTrigger::Coincount
//   = 0); BodyTrigger::failcrash counts crashes over the whole program run.
//   The run starts with the scene (beginRun, from the level controller's
//   start), not when the seated rider is switched on at the end of the
//   countdown: until then the overlay would show the last run's coins, and a
//   finish signalled meanwhile would be lost.
// - The rider crashes at most once per run: a second crash contact does nothing,
//   even after the level controller has lowered BikeController::crash.
// - Coins still count after a crash; a collected coin's collider is disabled, so
//   it is collected once. The balance itself is not raised here: the result
//   panels credit the run's coins, once per run (beginRun re-arms that).
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "game/ui/SceneLinks.h"
#include "game/state/GameCounts.h"
#include "game/state/SharedFields.h"

#include <string>

namespace sl {
class AudioSource;
class GameObject;
class Rigidbody;
class Text;
}  // namespace sl

class BodyTrigger : public sl::Behaviour, public BodyTriggerStatics {
public:
    static constexpr int kPointsPerCoin = counts::kCoinPickUpPoints;

    sl::AudioClipPtr bonesCrackSound;
    sl::AudioClipPtr hitSound;
    sl::AudioClipPtr oohCrowdSound;
    sl::GameObject* Cam = nullptr;            // the riding camera, off at the finish
    sl::GameObject* EndCam = nullptr;         // the finish camera, on at the finish
    sl::GameObject* CheeringSound = nullptr;  // the crowd, on when the finish line is crossed
    sl::GameObject* body = nullptr;           // the bike's body; frozen at the finish
    ObjectList Rider;                         // [0] riding rider, [1] finish rider
    sl::Text* Coins = nullptr;                // balance plus this run's coins

    // Made at start, one per crash sound.
    sl::AudioSource* bonesCrackSC = nullptr;
    sl::AudioSource* hitSC = nullptr;
    sl::AudioSource* oohCrowdSC = nullptr;
    bool failsound = false;  // this rider has crashed in this run

    // Clears the run's signals and counts (not failcrash) and re-arms the coin credit.
    static void beginRun();

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(sl::Collider& other) override;

private:
    sl::AudioSource& addCrashSource(const sl::AudioClipPtr& clip);
    void finishRun(sl::GameObject& marker);
    void crash(const std::string& tag);
    void collectCoin(sl::Collider& coin);

    sl::Rigidbody* ownBody_ = nullptr;
};
