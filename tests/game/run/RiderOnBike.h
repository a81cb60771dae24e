// A bike with its controller on the root and the rider's trigger inside it, with
// the cameras, finish rider, cheering crowd and coin label the trigger switches.
#pragma once

#include "RunWorld.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/riding/BikeController.h"
#include "game/riding/BodyTrigger.h"

namespace runtest {

// Assembles a bike, its controller and a rider's trigger in a RunWorld, and supplies coins for
// that trigger to meet. Construction wires the controller and trigger first and then runs one
// frame, so a test receives parts that have already been through an update. From there a test
// passes colliders straight to the trigger's handler and reads the outcome from the public
// pointers. The clips hold nothing but zero samples, so playback can be checked without anything
// audible.
inline sl::AudioClipPtr silence(const char* name) {
    return sl::AudioClip::fromFloats(name, 8000, std::vector<float>(8000, 0.0f));
}

struct RiderOnBike {
    sl::GameObject* bike;
    sl::Rigidbody* rearWheel;
    // The Rigidbody on the "body" object, which the controller knows as body; the trigger's field
    // of the same name takes the GameObject instead.
    sl::Rigidbody* frame;
    BodyTrigger* trigger;
    sl::GameObject *cam, *endCam, *cheering;
    ObjectList riders;
    sl::Text* coins;

    explicit RiderOnBike(RunWorld& w) {
        bike = &w.object("Bike");
        auto& controller = bike->addComponent<BikeController>();
        sl::GameObject& body = w.object("body", true, bike);
        frame = &body.addComponent<sl::Rigidbody>();
        rearWheel = &w.object("rear wheel", true, bike).addComponent<sl::Rigidbody>();
        controller.body = frame;
        controller.rearWheel = rearWheel;
        controller.frontWheel = &w.object("front wheel", true, bike).addComponent<sl::Rigidbody>();
        sl::GameObject& riderBody = w.object("rider body", true, &body);
        riderBody.addComponent<sl::Rigidbody>();
        riderBody.addComponent<sl::BoxCollider>().setTrigger(true);
        trigger = &riderBody.addComponent<BodyTrigger>();
        cam = &w.object("Camera");
        endCam = &w.object("EndCam", false);
        cheering = &w.object("Cheering", false);
        // Entry 0 starts active and entry 1 inactive, so a swap at the finish shows in both.
        riders = {&w.object("riding rider", true, bike), &w.object("finish rider", false, bike)};
        coins = &w.object("Coins").addComponent<sl::Text>();
        BodyTrigger& t = *trigger;
        t.bonesCrackSound = silence("bones crack");
        t.hitSound = silence("hit");
        t.oohCrowdSound = silence("ooh");
        t.Cam = cam;
        t.EndCam = endCam;
        t.CheeringSound = cheering;
        t.body = &body;
        t.Rider = riders;
        t.Coins = coins;
        w.frames(1);
    }

    // Calls the handler directly, so the contact needs no overlap and no physics step, and its
    // immediate effects can be read before the next frame.
    void touch(sl::Collider& other) { trigger->onTriggerEnter(other); }
    bool anyCrashSoundPlaying() const {
        // These three sources are not wired by the constructor above, which gives the trigger just
        // the clips.
        return trigger->bonesCrackSC->isPlaying() || trigger->hitSC->isPlaying() || trigger->oohCrowdSC->isPlaying();
    }
};

// A coin as the courses carry it: a box, a pick-up sound (off) and a visible child.
inline sl::BoxCollider& makeCoin(RunWorld& w) {
    // The tagged helper puts the coin at x = 1000 or beyond, so it is collected when a test passes
    // it to touch and not by chance contact.
    sl::BoxCollider& box = w.tagged("coin", "coin");
    auto& sound = box.gameObject().addComponent<sl::AudioSource>();
    sound.setClip(silence("pick-up"));
    sound.setEnabled(false);
    w.object("coin look", true, &box.gameObject());
    return box;
}

}  // namespace runtest
