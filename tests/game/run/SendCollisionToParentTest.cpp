// Bike parts wake "rigidon" props at once and "rigidon1" props 0.6 s after each
// one's own hit, and repaint "transparent" props.
#include "RunWorld.h"

#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/riding/SendCollisionToParent.h"

#include <gtest/gtest.h>

namespace {

using runtest::RunWorld;

// Feeds hand-made collisions to a bike part's handler and watches what happens to the props, with
// frames run just to let delays pass. Each collision is filled from the prop's own components, so
// the tag and the parts the prop carries decide the outcome. Props start kinematic, which makes
// the switch to non-kinematic the sign that one has been woken. Checks are placed 0.05 s either
// side of the 0.6 s delay, three frames at 60 per second, so rounding of frame times cannot tip
// them.
sl::Collision hitting(sl::GameObject& prop) {
    sl::Collision c;
    c.collider = prop.getComponent<sl::Collider>();
    c.gameObject = &prop;
    c.rigidbody = prop.getComponent<sl::Rigidbody>();
    return c;
}

// Uses the tagged helper, so props stand 100 units apart and one that has been woken does not run
// into the next.
sl::Rigidbody& kinematicProp(RunWorld& w, const char* name, const char* tag) {
    sl::BoxCollider& box = w.tagged(name, tag);
    auto& body = box.gameObject().addComponent<sl::Rigidbody>();
    body.setKinematic(true);
    return body;
}

SendCollisionToParent& bikePart(RunWorld& w) {
    return w.object("front wheel").addComponent<SendCollisionToParent>();
}

TEST(SendCollisionToParent, ARigidonPropFallsAtOnce) {
    RunWorld w;
    auto& part = bikePart(w);
    sl::Rigidbody& crate = kinematicProp(w, "crate", "rigidon");
    sl::Rigidbody& other = kinematicProp(w, "sign", "Untagged");
    part.onCollisionEnter(hitting(crate.gameObject()));
    // The same part hits an untagged prop as well, which shows that the tag and not the hit itself
    // is what wakes the crate.
    part.onCollisionEnter(hitting(other.gameObject()));
    EXPECT_FALSE(crate.isKinematic());
    EXPECT_TRUE(other.isKinematic());
}

TEST(SendCollisionToParent, EachRigidon1PropFallsItsOwnDelayAfterItsHit) {
    RunWorld w;
    auto& part = bikePart(w);
    sl::Rigidbody& first = kinematicProp(w, "barrel 1", "rigidon1");
    sl::Rigidbody& second = kinematicProp(w, "barrel 2", "rigidon1");
    w.frames(1);
    part.onCollisionEnter(hitting(first.gameObject()));
    // 18 frames, so the second hit lands halfway through the first prop's wait. A single timer
    // restarted by each hit would hold the first prop back until 0.9 s.
    w.run(0.3f);
    part.onCollisionEnter(hitting(second.gameObject()));
    w.run(0.25f);  // 0.55 s after the first hit
    EXPECT_TRUE(first.isKinematic());
    w.run(0.1f);  // 0.65 s after the first, 0.35 s after the second
    EXPECT_FALSE(first.isKinematic()) << "the first prop does not wait for the second";
    EXPECT_TRUE(second.isKinematic());
    // Brings the second prop to 0.65 s after its own hit.
    w.run(0.3f);
    EXPECT_FALSE(second.isKinematic());
}

TEST(SendCollisionToParent, APropDestroyedWhileWaitingIsSkippedAndTheNextStillFalls) {
    RunWorld w;
    auto& part = bikePart(w);
    sl::Rigidbody& gone = kinematicProp(w, "barrel 1", "rigidon1");
    sl::Rigidbody& next = kinematicProp(w, "barrel 2", "rigidon1");
    part.onCollisionEnter(hitting(gone.gameObject()));
    w.run(0.1f);
    part.onCollisionEnter(hitting(next.gameObject()));
    // Destroyed 0.1 s into its wait, so its turn at 0.6 s comes up when the body no longer exists.
    // The gone reference must not be used after the next frame.
    gone.gameObject().destroy();
    // Now 0.65 s after the first hit but 0.55 s after the second: the dead prop's turn has passed
    // without waking the other early.
    w.run(0.55f);
    EXPECT_TRUE(next.isKinematic());
    w.run(0.1f);
    EXPECT_FALSE(next.isKinematic());
}

TEST(SendCollisionToParent, ATransparentPropGetsTheChangeMaterialInItsFirstTwoSlots) {
    RunWorld w;
    auto& part = bikePart(w);
    part.change = std::make_shared<sl::Material>("see-through");
    auto glass = std::make_shared<sl::Material>("glass");
    auto frame = std::make_shared<sl::Material>("frame");
    auto trim = std::make_shared<sl::Material>("trim");
    sl::BoxCollider& pane = w.tagged("window", "transparent");
    auto& renderer = pane.gameObject().addComponent<sl::MeshRenderer>();
    // Three slots, so the last one shows that materials past the second are left alone. The
    // comparison is between shared pointers, so the slots must hold the very material in change
    // and not one that looks alike. The pane has no Rigidbody, so repainting has to work without
    // one.
    renderer.setMaterials({glass, frame, trim});
    part.onCollisionEnter(hitting(pane.gameObject()));
    EXPECT_EQ(renderer.materials(), (std::vector<std::shared_ptr<sl::Material>>{part.change, part.change, trim}));
}

}  // namespace
