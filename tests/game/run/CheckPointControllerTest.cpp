// Checkpoint markers: the last one entered is stored; the animation trigger
// switches the marker's look and sounds while the bike is inside.
#include "RunWorld.h"

#include "engine/audio/AudioSource.h"
#include "game/riding/CheckPointController.h"
#include "game/state/Keys.h"

#include <gtest/gtest.h>

namespace {

using runtest::RunWorld;

// Drives a CheckPointController by calling its trigger handlers directly, so no test has to ride a
// bike into a marker. makeBike puts the controller and its sound on one object and runs a frame;
// the tests then compare the stored preferences and TempPos with the marker they passed in. A
// checkpoint that a restart should find has to be in the preferences before makeBike runs that
// frame.
struct Bike {
    CheckPointController* controller;
    sl::AudioSource* sound;
};

Bike makeBike(RunWorld& w) {
    sl::GameObject& bike = w.object("Bike");
    auto& sound = bike.addComponent<sl::AudioSource>();
    sound.setClip(sl::AudioClip::fromFloats("checkpoint", 8000, std::vector<float>(8000, 0.0f)));
    // Starts disabled, so a later enabled() shows that a trigger turned the sound on.
    sound.setEnabled(false);
    auto& controller = bike.addComponent<CheckPointController>();
    w.frames(1);
    return {&controller, &sound};
}

sl::Vec3 storedCheckpoint(sl::Prefs& prefs) {
    return {keys::CheckPointX.get(prefs), keys::CheckPointY.get(prefs), keys::CheckPointZ.get(prefs)};
}

TEST(CheckPointController, TheMarkerEnteredLastIsStoredLaterOrEarlier) {
    RunWorld w;
    Bike bike = makeBike(w);
    sl::BoxCollider& first = w.tagged("marker 1", "Checkpoint");
    first.transform().setPosition({40.0f, 2.0f, 0.5f});
    sl::BoxCollider& second = w.tagged("marker 2", "Checkpoint");
    second.transform().setPosition({95.0f, -3.0f, 0.0f});
    EXPECT_FALSE(bike.controller->TempPos) << "no marker yet in this run";

    bike.controller->onTriggerEnter(first);
    EXPECT_EQ(keys::CheckPoint.get(w.prefs()), 1.0f);
    bike.controller->onTriggerEnter(second);
    EXPECT_EQ(storedCheckpoint(w.prefs()), sl::Vec3(95.0f, -3.0f, 0.0f));
    EXPECT_EQ(bike.controller->TempPos.get(), &second.gameObject());
    // Going from x = 95 back to x = 40 must overwrite the stored place: the rule is the last
    // marker entered, not the furthest.
    bike.controller->onTriggerEnter(first);  // rode back
    EXPECT_EQ(storedCheckpoint(w.prefs()), sl::Vec3(40.0f, 2.0f, 0.5f));
    EXPECT_EQ(bike.controller->TempPos.get(), &first.gameObject());
    EXPECT_FALSE(bike.sound->enabled()) << "a plain marker plays nothing";
}

TEST(CheckPointController, TheMarkerARestartPlacesTheBikeInIsNotEnteredUntilRiddenIntoAgain) {
    RunWorld w;
    sl::BoxCollider& resumedAt = w.tagged("marker 1", "Checkpoint");
    sl::BoxCollider& further = w.tagged("marker 2", "Checkpoint");
    keys::CheckPoint.set(w.prefs(), 1.0f);
    // The stored place is read from the marker itself, so the bike resumes exactly where this
    // marker stands.
    const sl::Vec3 at = resumedAt.transform().position();
    keys::CheckPointX.set(w.prefs(), at.x);
    keys::CheckPointY.set(w.prefs(), at.y);
    keys::CheckPointZ.set(w.prefs(), at.z);
    Bike bike = makeBike(w);

    // This enter is ignored and leaves TempPos empty. The exit that follows ends the exception, so
    // the next enter of the same marker counts.
    bike.controller->onTriggerEnter(resumedAt);  // the first step after placing the bike
    EXPECT_FALSE(bike.controller->TempPos) << "standing in the marker is not reaching it";
    bike.controller->onTriggerExit(resumedAt);
    bike.controller->onTriggerEnter(resumedAt);  // rode back into it
    EXPECT_EQ(bike.controller->TempPos.get(), &resumedAt.gameObject());
    bike.controller->onTriggerEnter(further);
    EXPECT_EQ(bike.controller->TempPos.get(), &further.gameObject());
}

TEST(CheckPointController, TheAnimationTriggerSwitchesTheLookAndSoundsWhileInside) {
    RunWorld w;
    Bike bike = makeBike(w);
    sl::BoxCollider& anim = w.tagged("marker anim", "CheckpointAnim");
    // One look starts on and the other off, so entering has to flip both for the checks to hold.
    sl::GameObject& before = w.object("before", true, &anim.gameObject());
    sl::GameObject& after = w.object("after", false, &anim.gameObject());

    bike.controller->onTriggerEnter(anim);
    EXPECT_FALSE(before.activeSelf());
    EXPECT_TRUE(after.activeSelf());
    EXPECT_TRUE(bike.sound->enabled());
    EXPECT_TRUE(bike.sound->isPlaying());
    EXPECT_EQ(keys::CheckPoint.get(w.prefs()), 0.0f) << "the animation trigger stores nothing";

    bike.controller->onTriggerExit(anim);
    EXPECT_FALSE(bike.sound->enabled());
}

TEST(CheckPointController, InstanceIsTheControllerOfTheCurrentRunAndEmptyAfterIt) {
    RunWorld w;
    Bike bike = makeBike(w);
    EXPECT_EQ(CheckPointController::Instance.get(), bike.controller);
    // The load destroys the controller, so from here on bike.controller is a dangling pointer;
    // only the Instance handle may still be asked.
    w.duringFrame([&] { w.engine.loadScene("Game"); });
    EXPECT_FALSE(CheckPointController::Instance) << "a destroyed controller counts as absent";
}

}  // namespace
