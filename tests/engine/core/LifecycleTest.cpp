// Lifecycle order, priorities, activation and destruction, driven through frames.
#include "engine/core/Engine.h"
#include "engine/core/System.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// Writes "id.hook" to a journal shared by a test's recorders, so a test can compare one exact
// sequence of calls across objects and phases. The journal is held by reference and must be alive
// for as long as a hook can run.
class Recorder : public sl::Behaviour {
public:
    Recorder(Journal& journal, std::string id, int order = 0) : journal_(journal), id_(std::move(id)), order_(order) {}
    int executionOrder() const override { return order_; }
    void awake() override { log("awake"); }
    void onEnable() override { log("onEnable"); }
    void start() override { log("start"); }
    void fixedUpdate() override { log("fixedUpdate"); }
    void update() override { log("update"); }
    void lateUpdate() override { log("lateUpdate"); }
    void onDisable() override { log("onDisable"); }
    void onDestroy() override { log("onDestroy"); }

private:
    void log(const char* what) { journal_.push_back(id_ + "." + what); }
    Journal& journal_;
    std::string id_;
    int order_;
};

TEST(Lifecycle, FirstActivationRunsAwakeEnableStartThenPhasesInFrameOrder) {
    Journal j;  // outlives the engine, whose teardown still logs
    sl::Engine engine;
    engine.createObject("a").addComponent<Recorder>(j, "a");
    // Adding a component to an active object runs awake and onEnable inside addComponent, before
    // any frame. Only start waits for the frame.
    EXPECT_EQ(j, (Journal{"a.awake", "a.onEnable"}));
    j.clear();
    // Equal to the frame's length, so exactly one fixed step falls in the frame and fixedUpdate
    // appears once.
    engine.time().fixedDeltaTime = 0.02f;
    engine.frame(0.02f);
    EXPECT_EQ(j, (Journal{"a.start", "a.fixedUpdate", "a.update", "a.lateUpdate"}));
}

TEST(Lifecycle, LowerExecutionOrderRunsFirstInEveryPhase) {
    Journal j;  // outlives the engine, whose teardown still logs
    sl::Engine engine;
    // Created in the order late, early, mid, so neither creation order nor its reverse could pass
    // for execution order.
    engine.createObject("late").addComponent<Recorder>(j, "late", 10);
    engine.createObject("early").addComponent<Recorder>(j, "early", -10);
    engine.createObject("mid").addComponent<Recorder>(j, "mid", 0);
    j.clear();
    engine.frame(0.02f);
    // Phases are the outer order and priority the inner one: all three finish a phase before any
    // of them enters the next.
    const Journal expected{"early.start", "mid.start", "late.start",
                           "early.fixedUpdate", "mid.fixedUpdate", "late.fixedUpdate",
                           "early.update", "mid.update", "late.update",
                           "early.lateUpdate", "mid.lateUpdate", "late.lateUpdate"};
    EXPECT_EQ(j, expected);
}

TEST(Lifecycle, ActivatingAParentEnablesItsChildren) {
    Journal j;  // outlives the engine, whose teardown still logs
    sl::Engine engine;
    sl::GameObject& parent = engine.createObject("parent");
    // Put to sleep before the child exists, so the child's component is added under an inactive
    // parent and its awake is held back too, not just onEnable.
    parent.setActive(false);
    sl::GameObject& child = engine.createObject("child", &parent);
    child.addComponent<Recorder>(j, "child");
    EXPECT_TRUE(j.empty()) << "an inactive parent keeps its children asleep";
    EXPECT_FALSE(child.activeInHierarchy());
    parent.setActive(true);
    // Both hooks have run by the time setActive returns; no frame is needed.
    EXPECT_EQ(j, (Journal{"child.awake", "child.onEnable"}));
    parent.setActive(false);
    EXPECT_EQ(j.back(), "child.onDisable");
    // The child's own flag stays true while its parent is off. That is why switching the parent
    // alone could wake it above.
    EXPECT_TRUE(child.activeSelf());
}

TEST(Lifecycle, SceneObjectsAwakeAfterTheWholeSceneIsBuilt) {
    Journal j;  // outlives the engine, whose teardown still logs
    sl::Engine engine;
    // Neither the field's default 0 nor the 42 set below, so a leftover -1 means awake never ran.
    int seenField = -1;
    struct Configured : sl::Behaviour {
        int* seen = nullptr;
        int field = 0;
        // Writes through a pointer that the scene builder sets after addComponent returns. An
        // awake run inside addComponent, as happens for an active object made outside a scene,
        // would find it null.
        void awake() override { *seen = field; }
    };
    engine.registerScene("S", 0, [&](sl::Engine& e) {
        auto& c = e.createObject("o").addComponent<Configured>();
        c.seen = &seenField;
        c.field = 42;
    });
    engine.loadScene("S");
    // Applied directly, without a frame, so awake must have come from the scene load itself.
    engine.applyPendingSceneLoad();
    EXPECT_EQ(seenField, 42);
}

TEST(Lifecycle, DestructionHappensAtEndOfFrameAndRefsReadAbsent) {
    Journal j;  // outlives the engine, whose teardown still logs
    sl::Engine engine;
    sl::GameObject& victim = engine.createObject("victim");
    victim.addComponent<Recorder>(j, "v");
    // Taken while the object lives. After the frame the plain reference dangles, and only this one
    // may be asked whether the object still exists.
    sl::WeakRef<sl::GameObject> ref(victim);

    struct Killer : sl::Behaviour {
        sl::GameObject* target = nullptr;
        bool hiddenFromFindOnceQueued = false;
        void update() override {
            if (!target) return;
            target->destroy();
            // Asked within the same update, right after destroy(): the object still exists until
            // the frame ends, yet even the lookup that includes inactive objects no longer returns
            // it.
            hiddenFromFindOnceQueued = engine().findIncludingInactive("victim") == nullptr;
            // Cleared so that a later update would not call destroy() on freed memory.
            target = nullptr;
        }
    };
    auto& killer = engine.createObject("killer").addComponent<Killer>();
    killer.target = &victim;
    engine.frame(0.02f);
    EXPECT_TRUE(killer.hiddenFromFindOnceQueued);
    EXPECT_FALSE(ref) << "destroyed at the end of the frame";
    EXPECT_EQ(engine.findIncludingInactive("victim"), nullptr);
    // The killer writes nothing to the journal, so the last line shows that onDestroy is the final
    // hook the victim receives.
    EXPECT_EQ(j.back(), "v.onDestroy");
}

TEST(Lifecycle, FindByNameTagAndType) {
    Journal j;  // outlives the engine, whose teardown still logs
    sl::Engine engine;
    auto& a = engine.createObject("Finish");
    // Differs from the object's name, so a lookup by tag cannot succeed by matching the name.
    a.setTag("EndRider");
    a.addComponent<Recorder>(j, "a");
    auto& hidden = engine.createObject("Hidden");
    hidden.setActive(false);
    EXPECT_EQ(engine.find("Finish"), &a);
    EXPECT_EQ(engine.findWithTag("EndRider"), &a);
    EXPECT_NE(engine.findObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(engine.find("Hidden"), nullptr) << "find skips inactive objects";
    EXPECT_EQ(engine.findIncludingInactive("Hidden"), &hidden);
}

// Switches another behaviour on or off from inside one phase.
class Switcher : public sl::Behaviour {
public:
    enum class Phase { Fixed, Update };
    // Ahead of the recorders it switches, which use order 5, so its action lands before their turn
    // in the same phase.
    int executionOrder() const override { return -5; }
    void fixedUpdate() override { act(Phase::Fixed); }
    void update() override { act(Phase::Update); }

    Phase when = Phase::Update;
    std::function<void()> action;  // run once, then cleared

private:
    void act(Phase phase) {
        if (phase != when || !action) return;
        // Taken out and cleared before the call, so the action runs once even if the phase
        // repeats, and may itself set a new action. The explicit null is needed because a
        // moved-from std::function has an unspecified state.
        auto run = std::move(action);
        action = nullptr;
        run();
    }
};

TEST(Lifecycle, SwitchingALaterBehaviourDuringAPhaseTakesEffectInThatPhase) {
    Journal j;  // outlives the engine, whose teardown still logs
    sl::Engine engine;
    auto& switcher = engine.createObject("switcher").addComponent<Switcher>();
    sl::GameObject& target = engine.createObject("target");
    auto& recorder = target.addComponent<Recorder>(j, "t", 5);
    // Uses up start, so the journals below hold only phases and switches.
    engine.frame(0.02f);

    j.clear();
    switcher.action = [&] { recorder.setEnabled(false); };
    engine.frame(0.02f);
    EXPECT_EQ(j, (Journal{"t.fixedUpdate", "t.onDisable"})) << "switched off before its update";

    j.clear();
    switcher.action = [&] { recorder.setEnabled(true); };
    engine.frame(0.02f);
    // No second start, since that runs once per behaviour, and no fixedUpdate, since that phase
    // had passed when the switch came.
    EXPECT_EQ(j, (Journal{"t.onEnable", "t.update", "t.lateUpdate"})) << "switched on before its update";

    j.clear();
    switcher.action = [&] { target.setActive(false); };
    engine.frame(0.02f);
    switcher.action = [&] { target.setActive(true); };
    engine.frame(0.02f);
    // Two frames in one journal: the first ends at onDisable, the second begins at onEnable.
    // Switching the whole object gives the same sequence as switching the behaviour.
    EXPECT_EQ(j, (Journal{"t.fixedUpdate", "t.onDisable", "t.onEnable", "t.update", "t.lateUpdate"}));
}

TEST(Lifecycle, ABehaviourFirstActivatedMidFrameStartsBeforeItsFirstStep) {
    struct Case {
        Switcher::Phase activatedIn;
        Journal expected;  // over that frame and the next
    };
    // In the fixed case the behaviour has a later order than the switcher, yet it misses that
    // fixed step because it has not started. Its first fixedUpdate comes in the second frame,
    // after one update.
    const Case cases[] = {
        // Starts run after each fixed step, so it updates in the same frame.
        {Switcher::Phase::Fixed, {"late.awake", "late.onEnable", "late.start", "late.update", "late.lateUpdate",
                                  "late.fixedUpdate", "late.update", "late.lateUpdate"}},
        // Too late for this frame's phases: it starts with the next frame.
        {Switcher::Phase::Update, {"late.awake", "late.onEnable", "late.start", "late.fixedUpdate", "late.update",
                                   "late.lateUpdate"}},
    };
    for (const Case& c : cases) {
        Journal j;  // outlives the engine, whose teardown still logs
        sl::Engine engine;
        auto& switcher = engine.createObject("switcher").addComponent<Switcher>();
        sl::GameObject& late = engine.createObject("late");
        late.setActive(false);
        late.addComponent<Recorder>(j, "late", 5);
        for (int i = 0; i < 3; ++i) engine.frame(0.02f);  // long asleep: nothing to start meanwhile
        switcher.when = c.activatedIn;
        switcher.action = [&] { late.setActive(true); };
        // The action fires in this frame; the next one runs with nothing left to switch.
        engine.frame(0.02f);
        engine.frame(0.02f);
        EXPECT_EQ(j, c.expected) << (c.activatedIn == Switcher::Phase::Fixed ? "in a fixed step" : "in update");
    }
}

TEST(Lifecycle, PhasesFollowActivationOverManyFrames) {
    // Objects going to sleep and waking in turns: each frame, exactly the awake
    // ones update, in execution order.
    Journal j;  // outlives the engine, whose teardown still logs
    sl::Engine engine;
    std::vector<sl::GameObject*> objects;
    for (int i = 0; i < 6; ++i) {
        objects.push_back(&engine.createObject("o" + std::to_string(i)));
        // Orders run from 10 for object 0 down to 5 for object 5, so execution order is the
        // reverse of creation order.
        objects.back()->addComponent<Recorder>(j, std::to_string(i), 10 - i);
    }
    engine.time().fixedDeltaTime = 1.0f;  // no fixed steps: updates only
    for (int frame = 0; frame < 6; ++frame) {
        // Each frame two of the six sleep: 0 and 3 in frame 0, 2 and 5 in frame 1, 1 and 4 in
        // frame 2, then round again.
        for (int i = 0; i < 6; ++i) objects[static_cast<size_t>(i)]->setActive((i + frame) % 3 != 0);
        // Cleared after the switching, which logs its own enable and disable lines.
        j.clear();
        engine.frame(0.02f);
        Journal updates;
        for (const std::string& line : j) {
            // The dot matters: it keeps out "fixedUpdate" and "lateUpdate", which have no dot
            // before their last word.
            if (line.ends_with(".update")) updates.push_back(line);
        }
        Journal expected;
        // Counts down to follow execution order; frame 0 expects 5, 4, 2, 1.
        for (int i = 5; i >= 0; --i) {
            if ((i + frame) % 3 != 0) expected.push_back(std::to_string(i) + ".update");
        }
        EXPECT_EQ(updates, expected) << "frame " << frame;
    }
}

TEST(Lifecycle, EachPhaseReachesTheBehavioursThatOverrideItsHook) {
    Journal j;  // outlives the engine, whose teardown still logs
    struct FixedOnly : sl::Behaviour {
        Journal* j = nullptr;
        void fixedUpdate() override { j->push_back("fixed"); }
    };
    struct LateOnly : sl::Behaviour {
        Journal* j = nullptr;
        void lateUpdate() override { j->push_back("late"); }
    };
    struct UpdateOnly : sl::Behaviour {
        Journal* j = nullptr;
        void update() override { j->push_back("update"); }
    };
    sl::Engine engine;
    sl::GameObject& o = engine.createObject("o");
    // Added in the order late, update, fixed, the reverse of the phases, so the expected order can
    // only come from the phases.
    o.addComponent<LateOnly>().j = &j;
    o.addComponent<UpdateOnly>().j = &j;
    o.addComponent<FixedOnly>().j = &j;
    for (int frame = 0; frame < 3; ++frame) engine.frame(0.02f);
    o.setActive(false);
    engine.frame(0.02f);
    o.setActive(true);
    engine.frame(0.02f);
    const Journal once{"fixed", "update", "late"};
    Journal expected;
    // Four rounds from five frames: three at first, none while the object is inactive, one after
    // it wakes.
    for (int frame = 0; frame < 4; ++frame) expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(j, expected);
}

// A system may add another from one of its hooks (the first scene's start
// places the ad networks): the frame's walk over the systems reaches the new
// one and never reads a moved list.
struct CountingSystem : sl::System {
    std::vector<std::string>* journal = nullptr;
    std::string name;
    int more = 0;  // systems still to add, one per frame start
    void beginFrame(sl::Engine& engine) override {
        journal->push_back(name);
        if (more > 0) {
            // The new system gets its journal and name before this hook returns, so they are set
            // when the walk reaches it. Its own count stays 0, which ends the chain. Members of
            // this system remain valid even if the list moves, because the list's growth does not
            // move an object held by unique_ptr.
            auto& next = engine.addSystem(std::make_unique<CountingSystem>());
            next.journal = journal;
            next.name = name + "+";
            --more;
        }
    }
};

TEST(Lifecycle, ASystemAddedByAnotherSystemsHookRunsInTheSameWalk) {
    sl::Engine engine;
    std::vector<std::string> journal;
    for (int i = 0; i < 3; ++i) {
        auto& s = engine.addSystem(std::make_unique<CountingSystem>());
        s.journal = &journal;
        s.name = "s" + std::to_string(i);
    }
    // A fifth system, added from the fourth one's hook, makes the list grow.
    struct Grower : CountingSystem {};
    auto& grower = engine.addSystem(std::make_unique<Grower>());
    grower.journal = &journal;
    grower.name = "g";
    grower.more = 1;
    engine.frame(0.01f);
    // "g+" in the first and only frame shows that the walk went on to the system added during it,
    // after the one that added it.
    EXPECT_EQ(journal, (std::vector<std::string>{"s0", "s1", "s2", "g", "g+"}));
}

}  // namespace
