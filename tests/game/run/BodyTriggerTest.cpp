// The rider's trigger: finish, crash, coins and props, one run at a time.
#include "RiderOnBike.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/riding/BikeController.h"
#include "game/riding/BodyTrigger.h"
#include "game/riding/failcompleteCoins.h"
#include "game/state/Keys.h"

#include <gtest/gtest.h>

namespace {

using runtest::RiderOnBike;
using runtest::RunWorld;
using runtest::makeCoin;
using runtest::silence;

// The shared fields are dirtied first, so each expectation below sees a real reset and not a value
// that was never changed. The crash count is the exception: its 4 has to come through untouched.
TEST(BodyTrigger, ARunStartsWithNoFinishNoCrashAndNoCoinsButKeepsTheCrashCount) {
    RunWorld w;
    BodyTriggerStatics::finish = true;
    BodyTriggerStatics::mycrash = true;
    BodyTriggerStatics::Coincount = 35;
    BodyTriggerStatics::failcrash = 4;
    RunStatics::coinsCredited = true;
    BodyTrigger::beginRun();  // as the level controller's start does
    RiderOnBike rider(w);
    EXPECT_FALSE(BodyTriggerStatics::finish);
    EXPECT_FALSE(BodyTriggerStatics::mycrash);
    EXPECT_EQ(BodyTriggerStatics::Coincount, 0);
    EXPECT_EQ(BodyTriggerStatics::failcrash, 4);
    EXPECT_FALSE(RunStatics::coinsCredited) << "the new run may credit its coins";
    EXPECT_FALSE(rider.trigger->failsound);
    for (sl::AudioSource* s : {rider.trigger->bonesCrackSC, rider.trigger->hitSC, rider.trigger->oohCrowdSC}) {
        // A null source ends the test here, before the lines below dereference it.
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->playOnEnable());
        EXPECT_TRUE(s->spatial());
        EXPECT_FALSE(s->isPlaying());
    }
    EXPECT_EQ(rider.trigger->bonesCrackSC->clip(), rider.trigger->bonesCrackSound);
    EXPECT_EQ(rider.trigger->oohCrowdSC->clip(), rider.trigger->oohCrowdSound);
}

TEST(BodyTrigger, TheEndMarkerFinishesTheRunAndFreezesTheBike) {
    RunWorld w;
    RiderOnBike rider(w);
    sl::BoxCollider& marker = w.tagged("end", "EndRider");
    rider.touch(marker);
    EXPECT_TRUE(BodyTriggerStatics::finish);
    EXPECT_FALSE(BikeControllerStatics::crash) << "the end marker is no crash";
    EXPECT_FALSE(BikeControllerStatics::isControllable);
    EXPECT_TRUE(sl::hasAll(rider.rearWheel->constraints(), sl::RigidbodyConstraints::FreezeRotation));
    EXPECT_TRUE(rider.frame->isKinematic());
    EXPECT_FALSE(rider.cam->activeSelf());
    EXPECT_TRUE(rider.endCam->activeSelf());
    EXPECT_FALSE(rider.riders[0]->activeSelf());
    EXPECT_TRUE(rider.riders[1]->activeSelf());
    // The marker is looked up only after a frame has run. The search includes inactive objects, so
    // a marker that was merely switched off would still be found and fail the test.
    w.frames(1);
    EXPECT_EQ(w.engine.findIncludingInactive("end"), nullptr) << "the marker is destroyed";
}

TEST(BodyTrigger, OnlyGroundUntaggedAndTransparentCrashTheRider) {
    struct Case {
        const char* tag;
        bool crashes;
    };
    // The lower-case "ground" row pins the tag match as case-sensitive. "EndRider" is the one row
    // that also sets the finish flag, which the last expectation in the loop checks.
    const Case cases[] = {{"Ground", true},     {"Untagged", true},  {"transparent", true}, {"EndRider", false},
                          {"Finish", false},    {"coin", false},     {"destroy", false},    {"flame", false},
                          {"ground", false},    {"Checkpoint", false}};
    for (const Case& c : cases) {
        // Each row needs its own world and rider, because a run counts only its first crash and a
        // crash in one row would hide the next.
        RunWorld w;
        // Starting from 2 shows that a crash adds one to the count, giving 3, and does not simply
        // set it to 1.
        BodyTriggerStatics::failcrash = 2;
        RiderOnBike rider(w);
        sl::BoxCollider& other = w.tagged("thing", c.tag);
        // Every row gets three children because the prop tags switch child objects: in the props
        // test below the crate has three and the barrel one.
        w.object("a", true, &other.gameObject());
        w.object("b", true, &other.gameObject());
        w.object("c", true, &other.gameObject());
        rider.touch(other);
        EXPECT_EQ(BikeControllerStatics::crash, c.crashes) << c.tag;
        EXPECT_EQ(BodyTriggerStatics::mycrash, c.crashes) << c.tag;
        EXPECT_EQ(BodyTriggerStatics::failcrash, c.crashes ? 3 : 2) << c.tag;
        EXPECT_EQ(rider.anyCrashSoundPlaying(), c.crashes) << c.tag;
        // The tag is a C string, so it is wrapped in std::string to compare the text and not the
        // pointers.
        EXPECT_EQ(BodyTriggerStatics::finish, std::string(c.tag) == "EndRider") << c.tag;
    }
}

TEST(BodyTrigger, ASecondCrashContactInTheSameRunDoesNothing) {
    RunWorld w;
    RiderOnBike rider(w);
    sl::BoxCollider& ground = w.tagged("ground", "Ground");
    sl::BoxCollider& rock = w.tagged("rock", "Untagged");
    rider.touch(ground);
    ASSERT_EQ(BodyTriggerStatics::failcrash, 1);
    // Both flags are lowered by hand so that a second crash would show by raising them again. It
    // also means that the refusal of later contacts cannot rest on these two flags.
    BikeControllerStatics::crash = false;  // the level controller's poll
    BodyTriggerStatics::mycrash = false;
    // The first crash's sounds are stopped, so one heard at the end could only come from the later
    // contacts.
    for (sl::AudioSource* s : {rider.trigger->bonesCrackSC, rider.trigger->hitSC, rider.trigger->oohCrowdSC}) {
        s->stop();
    }
    // The rock is a collider not met before and the ground is a repeat; neither may count.
    rider.touch(rock);
    rider.touch(ground);
    EXPECT_FALSE(BikeControllerStatics::crash);
    EXPECT_FALSE(BodyTriggerStatics::mycrash);
    EXPECT_EQ(BodyTriggerStatics::failcrash, 1);
    EXPECT_FALSE(rider.anyCrashSoundPlaying());
}

TEST(BodyTrigger, CoinsCountBeforeAndAfterACrashAndEachCoinOnce) {
    RunWorld w;
    // The label shows the stored score plus the run's coins, so 200 and a first coin worth 5 read
    // "205".
    keys::highscore.set(w.prefs(), 200.0f);
    RiderOnBike rider(w);
    sl::BoxCollider& first = makeCoin(w);
    sl::BoxCollider& second = makeCoin(w);
    rider.touch(first);
    EXPECT_EQ(BodyTriggerStatics::Coincount, 5);
    EXPECT_EQ(rider.coins->text(), "205");
    EXPECT_FALSE(first.enabled()) << "collected once: its box stops touching";
    EXPECT_TRUE(first.gameObject().getComponent<sl::AudioSource>()->enabled());

    rider.touch(w.tagged("ground", "Ground"));
    // Changing the stored score between the coins shows that it is read again at each pickup: 260
    // + 10 gives "270", where the old 200 would give "210".
    keys::highscore.set(w.prefs(), 260.0f);  // a flip bonus paid meanwhile
    rider.touch(second);
    EXPECT_EQ(BodyTriggerStatics::Coincount, 10);
    EXPECT_EQ(GameplayStatics::s, 260.0f) << "reloaded, not raised: the panels credit the run";
    EXPECT_EQ(rider.coins->text(), "270");
    w.frames(1);
    EXPECT_EQ(first.gameObject().childCount(), 0) << "the visible coin is gone";
}

TEST(BodyTrigger, ACoinTheRiderRidesThroughCountsOnceThroughThePhysicsWorld) {
    RunWorld w;
    RiderOnBike rider(w);
    sl::BoxCollider& coin = makeCoin(w);
    // The box is large enough to keep the rider inside for the whole half second: at about 1 m/s
    // along each axis he drifts some 0.5 m, and the box reaches 2 m from its centre. A coin
    // counted at every step would end far above 5.
    coin.size = sl::Vec3(4.0f);
    coin.transform().setPosition(rider.trigger->transform().position());
    w.run(0.5f);
    EXPECT_EQ(BodyTriggerStatics::Coincount, 5);
    EXPECT_FALSE(coin.enabled());
}

TEST(BodyTrigger, CrossingTheFinishLineCheersUnlessACrashIsBeingSignalled) {
    struct Case {
        const char* what;
        bool crashedEarlier, crashSignalRaised, cheers;
    };
    // The last two rows differ only in the signal, so it is the raised signal that silences the
    // cheering, not the crash itself.
    const Case cases[] = {
        {"clean run", false, false, true},
        {"crashed this very step", true, true, false},
        {"crashed earlier, signal already lowered", true, false, true},
    };
    for (const Case& c : cases) {
        RunWorld w;
        RiderOnBike rider(w);
        if (c.crashedEarlier) rider.touch(w.tagged("ground", "Ground"));
        // This has to follow the ground contact, which raises the signal itself; the third row
        // lowers it again.
        BikeControllerStatics::crash = c.crashSignalRaised;
        rider.touch(w.tagged("line", "Finish"));
        EXPECT_EQ(rider.cheering->activeSelf(), c.cheers) << c.what;
        EXPECT_FALSE(BodyTriggerStatics::finish) << c.what << ": the line is not the end marker";
    }
}

TEST(BodyTrigger, SetsTheRidersBodyVelocityBeforeEveryPhysicsStep) {
    RunWorld w;
    RiderOnBike rider(w);
    auto* body = rider.trigger->gameObject().getComponent<sl::Rigidbody>();
    // The start value is far from the expected one. Left alone, the body would be falling at about
    // 12.9 m/s after half a second.
    body->setVelocity({0.0f, -8.0f, 0.0f});
    w.run(0.5f);
    // Each step starts from (1, 1, 1) and gravity takes one step's worth off y.
    const float oneStepOfGravity = 9.81f * w.engine.time().fixedDeltaTime;
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().y, 1.0f - oneStepOfGravity, 1e-3f);
    EXPECT_NEAR(body->velocity().z, 1.0f, 1e-4f);
}

TEST(BodyTrigger, PropsSwitchToTheirHitLooks) {
    RunWorld w;
    RiderOnBike rider(w);
    sl::BoxCollider& crate = w.tagged("crate", "destroy");
    sl::GameObject& whole = w.object("whole", true, &crate.gameObject());
    sl::GameObject& shadow = w.object("shadow", true, &crate.gameObject());
    // The broken look starts hidden and the other two shown, so all three expectations see a
    // change.
    sl::GameObject& broken = w.object("broken", false, &crate.gameObject());
    sl::BoxCollider& barrel = w.tagged("barrel", "flame");
    sl::GameObject& fire = w.object("fire", false, &barrel.gameObject());
    rider.touch(crate);
    rider.touch(barrel);
    EXPECT_FALSE(whole.activeSelf());
    EXPECT_FALSE(shadow.activeSelf());
    EXPECT_TRUE(broken.activeSelf());
    EXPECT_TRUE(fire.activeSelf());
    EXPECT_FALSE(BikeControllerStatics::crash);
}

}  // namespace
