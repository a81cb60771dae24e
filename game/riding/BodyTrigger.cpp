/*
 * Sorts what the rider's trigger touches by tag and turns it into run events: finish, crash, coin
 * or a change of a prop's look. Results leave through shared statics, which the bike controller
 * reads in its own steps, so a crash here only raises a flag and plays sounds while the bike is
 * taken apart there. The run's signals are cleared by beginRun, separately from start, which
 * prepares this rider's sounds and its own crash latch. Missing scene links are logged and the
 * remaining steps still run.
 */
#include "game/riding/BodyTrigger.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/ui/Text.h"
#include "game/riding/BikeController.h"
#include "game/riding/failcompleteCoins.h"
#include "game/state/Keys.h"
#include "game/state/Wallet.h"
#include "game/state/NumberFormat.h"
#include "game/content/levels/Tags.h"

namespace {

constexpr const char* kOwner = "BodyTrigger";

// Props are addressed by child position, so the order of a prop's children in the scene matters. A
// missing child is logged and the others still switch.
void setChildActive(sl::GameObject& prop, int index, bool active) {
    if (sl::GameObject* child = prop.child(index)) {
        child->setActive(active);
    } else {
        sl::logWarn("{}: prop '{}' ({}) has no child {}", kOwner, prop.name(), prop.tag(), index);
    }
}

bool isCrashTag(std::string_view tag) { return tag == tags::kGround || tags::isCrashProp(tag); }

}  // namespace

void BodyTrigger::beginRun() {
    finish = false;
    Coincount = 0;
    mycrash = false;
    // A new run may credit its coins again.
    RunStatics::coinsCredited = false;
}

void BodyTrigger::start() {
    // This latch belongs to the rider and is not cleared by beginRun.
    failsound = false;
    bonesCrackSC = &addCrashSource(bonesCrackSound);
    hitSC = &addCrashSource(hitSound);
    oohCrowdSC = &addCrashSource(oohCrowdSound);
    ownBody_ = gameObject().getComponent<sl::Rigidbody>();
}

sl::AudioSource& BodyTrigger::addCrashSource(const sl::AudioClipPtr& clip) {
    auto& source = gameObject().addComponent<sl::AudioSource>();
    // Keeps the new source silent until crash plays it.
    source.setPlayOnEnable(false);
    source.setSpatial(true);  // fades linearly with distance
    source.setClip(clip);
    return source;
}

void BodyTrigger::fixedUpdate() {
    // Overwrites the velocity with 1 on each of the three axes every physics step, discarding what
    // gravity or contacts gave this body.
    if (ownBody_) ownBody_->setVelocity(sl::Vec3(1.0f));
}

void BodyTrigger::onTriggerEnter(sl::Collider& other) {
    sl::GameObject& object = other.gameObject();
    // A copy, because finishRun destroys the marker while the coin check at the end still reads
    // the tag.
    const std::string tag = object.tag();
    // Tested apart from the chain below: this tag only starts the cheering, while the end marker
    // is what finishes the run.
    if (tag == tags::kFinish && !BikeControllerStatics::crash) {
        setLinkActive(CheeringSound, true, kOwner, "CheeringSound");
    }
    if (tag == tags::kEndRider) {
        finishRun(object);
    } else if (isCrashTag(tag)) {
        crash(tag);
    } else if (tag == tags::kDestroy) {
        setChildActive(object, 0, false);
        setChildActive(object, 1, false);
        setChildActive(object, 2, true);
    } else if (tag == tags::kFlame) {
        setChildActive(object, 0, true);
    }
    if (tag == tags::kCoin) collectCoin(other);
}

void BodyTrigger::finishRun(sl::GameObject& marker) {
    finish = true;
    // The run's time is the time to the line, not to the panel three seconds later.
    timerStatics::tmeroff = true;
    marker.destroy();
    // Has to go with the wheel lock below: with control on, the bike's next physics step would set
    // the wheel's constraints again and free it.
    BikeControllerStatics::isControllable = false;
    auto* bike = transform().root().gameObject().getComponent<BikeController>();
    if (bike && bike->rearWheel) {
        // Adds to the present constraints, so the wheel also stays in the riding plane.
        bike->rearWheel->setConstraints(bike->rearWheel->constraints() | sl::RigidbodyConstraints::FreezeRotation);
    } else {
        sl::logWarn("{}: no bike controller with a rear wheel at the root of '{}'", kOwner, gameObject().name());
    }
    if (sl::Rigidbody* frame = body ? body->getComponent<sl::Rigidbody>() : nullptr) {
        frame->setKinematic(true);
    } else {
        sl::logWarn("{}: body is not set up with a rigid body; the bike is not frozen", kOwner);
    }
    setLinkActive(Cam, false, kOwner, "Cam");
    setLinkActive(EndCam, true, kOwner, "EndCam");
    setLinkActive(Rider, 0, false, kOwner, "Rider");
    setLinkActive(Rider, 1, true, kOwner, "Rider");
}

void BodyTrigger::crash(const std::string& tag) {
    sl::logDebug(" Crashed With {}", tag);
    // The shared flag can be lowered again during the run, so the rider's own latch is tested too.
    // Only the first contact passes, which keeps the sounds and the crash count to one each.
    if (BikeControllerStatics::crash || failsound) return;
    BikeControllerStatics::crash = true;
    mycrash = true;
    for (sl::AudioSource* sound : {bonesCrackSC, hitSC, oohCrowdSC}) {
        if (sound) sound->play();
    }
    failsound = true;
    failcrash += 1;
}

void BodyTrigger::collectCoin(sl::Collider& coin) {
    sl::GameObject& object = coin.gameObject();
    if (auto* pickUp = object.getComponent<sl::AudioSource>()) {
        pickUp->setEnabled(true);
    } else {
        sl::logWarn("{}: coin '{}' has no pick-up sound", kOwner, object.name());
    }
    // The collider that touched the rider is the coin's box: off, so it counts once.
    coin.setEnabled(false);
    Coincount += kPointsPerCoin;
    const float balance = Wallet(sl::storedSettings(engine())).reload();
    if (Coins) {
        // The stored balance does not yet hold this run's coins, so the label adds the whole run
        // count each time: after three coins it shows the balance plus 3 * kPointsPerCoin. The sum
        // is made in double because a float drops small steps on large balances, such as 16777216
        // + 1.
        Coins->setText(formatGeneral(static_cast<double>(balance) + Coincount));
    } else {
        sl::logWarn("{}: Coins label is not set up in the scene", kOwner);
    }
    // Only the visible child goes; the coin object itself stays, since it carries the pick-up
    // sound.
    if (sl::GameObject* look = object.child(0)) {
        look->destroy();
    } else {
        sl::logWarn("{}: coin '{}' has no visible child", kOwner, object.name());
    }
}
