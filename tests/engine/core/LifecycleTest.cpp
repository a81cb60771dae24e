// Lifecycle order, priorities, activation and destruction, driven through frames.
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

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
    EXPECT_EQ(j, (Journal{"a.awake", "a.onEnable"}));
    j.clear();
    engine.time().fixedDeltaTime = 0.02f;
    engine.frame(0.02f);
    EXPECT_EQ(j, (Journal{"a.start", "a.fixedUpdate", "a.update", "a.lateUpdate"}));
}

TEST(Lifecycle, LowerExecutionOrderRunsFirstInEveryPhase) {
    Journal j;  // outlives the engine, whose teardown still logs
    sl::Engine engine;
    engine.createObject("late").addComponent<Recorder>(j, "late", 10);
    engine.createObject("early").addComponent<Recorder>(j, "early", -10);
    engine.createObject("mid").addComponent<Recorder>(j, "mid", 0);
    j.clear();
    engine.frame(0.02f);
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
    parent.setActive(false);
    sl::GameObject& child = engine.createObject("child", &parent);
    child.addComponent<Recorder>(j, "child");
    EXPECT_TRUE(j.empty()) << "an inactive parent keeps its children asleep";
    EXPECT_FALSE(child.activeInHierarchy());
    parent.setActive(true);
    EXPECT_EQ(j, (Journal{"child.awake", "child.onEnable"}));
    parent.setActive(false);
    EXPECT_EQ(j.back(), "child.onDisable");
    EXPECT_TRUE(child.activeSelf());
}

TEST(Lifecycle, SceneObjectsAwakeAfterTheWholeSceneIsBuilt) {
    Journal j;  // outlives the engine, whose teardown still logs
    sl::Engine engine;
    int seenField = -1;
    struct Configured : sl::Behaviour {
        int* seen = nullptr;
        int field = 0;
        void awake() override { *seen = field; }
    };
    engine.registerScene("S", 0, [&](sl::Engine& e) {
        auto& c = e.createObject("o").addComponent<Configured>();
        c.seen = &seenField;
        c.field = 42;
    });
    engine.loadScene("S");
    EXPECT_EQ(seenField, 42);
}

TEST(Lifecycle, DestructionHappensAtEndOfFrameAndRefsReadAbsent) {
    Journal j;  // outlives the engine, whose teardown still logs
    sl::Engine engine;
    sl::GameObject& victim = engine.createObject("victim");
    victim.addComponent<Recorder>(j, "v");
    sl::WeakRef<sl::GameObject> ref(victim);

    struct Killer : sl::Behaviour {
        sl::GameObject* target = nullptr;
        bool hiddenFromFindOnceQueued = false;
        void update() override {
            if (!target) return;
            target->destroy();
            hiddenFromFindOnceQueued = engine().findIncludingInactive("victim") == nullptr;
            target = nullptr;
        }
    };
    auto& killer = engine.createObject("killer").addComponent<Killer>();
    killer.target = &victim;
    engine.frame(0.02f);
    EXPECT_TRUE(killer.hiddenFromFindOnceQueued);
    EXPECT_FALSE(ref) << "destroyed at the end of the frame";
    EXPECT_EQ(engine.findIncludingInactive("victim"), nullptr);
    EXPECT_EQ(j.back(), "v.onDestroy");
}

TEST(Lifecycle, FindByNameTagAndType) {
    Journal j;  // outlives the engine, whose teardown still logs
    sl::Engine engine;
    auto& a = engine.createObject("Finish");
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

}  // namespace
