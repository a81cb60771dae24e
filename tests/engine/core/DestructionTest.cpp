// Destruction is queued and applied at one point, whether asked for in a frame or
// between frames, and hooks that grow or cut the hierarchy while the engine walks
// it never leave a loop on freed memory (the sanitizer build checks that).
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// Logs its hooks and runs an optional action from one of them.
class Hooks : public sl::Behaviour {
public:
    Hooks(Journal& journal, std::string id) : journal_(journal), id_(std::move(id)) {}
    std::function<void(Hooks&)> onEnableDo, updateDo, onDestroyDo;

    void onEnable() override {
        log("onEnable");
        if (auto run = std::exchange(onEnableDo, nullptr)) run(*this);
    }
    void update() override {
        log("update");
        if (auto run = std::exchange(updateDo, nullptr)) run(*this);
    }
    void lateUpdate() override { log("lateUpdate"); }
    void onDisable() override { log("onDisable"); }
    void onDestroy() override {
        log("onDestroy");
        if (auto run = std::exchange(onDestroyDo, nullptr)) run(*this);
    }

private:
    void log(const char* what) { journal_.push_back(id_ + "." + what); }
    Journal& journal_;
    std::string id_;
};

int count(const Journal& j, const std::string& line) {
    return static_cast<int>(std::count(j.begin(), j.end(), line));
}

// A parent with two children, one of which has two children of its own.
struct Family {
    sl::GameObject* parent;
    std::vector<sl::WeakRef<sl::GameObject>> refs;  // parent first, then every descendant
    Family(sl::Engine& engine, Journal& j) {
        parent = &engine.createObject("parent");
        parent->addComponent<Hooks>(j, "parent");
        sl::GameObject& a = engine.createObject("a", parent);
        a.addComponent<Hooks>(j, "a");
        sl::GameObject& b = engine.createObject("b", parent);
        b.addComponent<Hooks>(j, "b");
        sl::GameObject& b0 = engine.createObject("b0", &b);
        b0.addComponent<Hooks>(j, "b0");
        sl::GameObject& b1 = engine.createObject("b1", &b);
        b1.addComponent<Hooks>(j, "b1");
        for (sl::GameObject* o : {parent, &a, &b, &b0, &b1}) refs.emplace_back(o);
    }
    int alive() const {
        return static_cast<int>(std::count_if(refs.begin(), refs.end(), [](const auto& r) { return bool(r); }));
    }
};

TEST(Destruction, AParentDestroyedBetweenFramesTakesItsChildrenAtTheNextFrameOrAFlush) {
    enum class Apply { Flush, NextFrame };
    for (const Apply apply : {Apply::Flush, Apply::NextFrame}) {
        Journal j;  // outlives the engine, whose teardown still logs
        sl::Engine engine;
        engine.createObject("bystander");
        Family family(engine, j);
        engine.frame(0.02f);

        family.parent->destroy();
        // Given to the parent after the destroy: it must not outlive its parent.
        engine.createObject("late child", family.parent->child(1));
        EXPECT_EQ(family.alive(), 5) << "nothing is destroyed when it is asked for";
        EXPECT_EQ(engine.find("b0"), nullptr) << "queued objects are no longer found";
        EXPECT_EQ(count(j, "b0.onDestroy"), 0);
        EXPECT_TRUE(engine.destructionsPending());

        j.clear();
        if (apply == Apply::Flush) {
            engine.flushDestructions();
        } else {
            engine.frame(0.02f);
            EXPECT_EQ(count(j, "a.update"), 0) << "applied before the frame's first phase";
        }
        const char* how = apply == Apply::Flush ? "flush" : "next frame";
        EXPECT_EQ(family.alive(), 0) << how;
        for (const char* id : {"parent", "a", "b", "b0", "b1"}) {
            EXPECT_EQ(count(j, std::string(id) + ".onDisable"), 1) << id << ", " << how;
            EXPECT_EQ(count(j, std::string(id) + ".onDestroy"), 1) << id << ", " << how;
        }
        EXPECT_EQ(engine.findIncludingInactive("late child"), nullptr) << how;
        EXPECT_EQ(engine.objectCount(), 1u) << "only the bystander is left, " << how;
        EXPECT_FALSE(engine.destructionsPending());
    }
}

TEST(Destruction, AParentDestroyedInAFrameKeepsItsChildrenToTheEndOfThatFrame) {
    Journal j;  // outlives the engine, whose teardown still logs
    sl::Engine engine;
    Family family(engine, j);
    engine.frame(0.02f);
    j.clear();
    auto* parentHooks = family.parent->getComponent<Hooks>();
    parentHooks->updateDo = [&](Hooks& self) { self.gameObject().destroy(); };
    engine.frame(0.02f);
    EXPECT_EQ(family.alive(), 0);
    const Journal untilTheEnd{"b1.update", "b1.lateUpdate", "b1.onDisable", "b1.onDestroy"};
    Journal b1;
    for (const std::string& line : j) {
        if (line.starts_with("b1.")) b1.push_back(line);
    }
    EXPECT_EQ(b1, untilTheEnd) << "a child runs the rest of the frame, then goes";
}

TEST(Destruction, HooksThatDestroyWhileTheEngineWalksAreAppliedAfterTheWalk) {
    struct Case {
        const char* what;
        std::function<void(sl::Engine&, Family&, Journal&)> act;
        int aliveAfter;
    };
    const Case cases[] = {
        // Activation walks the children; the first child's onEnable destroys the next.
        {"onEnable destroys a sibling",
         [](sl::Engine& engine, Family& f, Journal& j) {
             f.parent->setActive(false);
             j.clear();
             f.parent->child(0)->getComponent<Hooks>()->onEnableDo = [&](Hooks&) { f.parent->child(1)->destroy(); };
             f.parent->setActive(true);
             EXPECT_EQ(count(j, "b0.onEnable"), 0) << "a queued object is not woken";
             engine.flushDestructions();
         },
         2},
        // The destruction walk itself: an onDestroy queues an object outside the family.
        {"onDestroy destroys another object",
         [](sl::Engine& engine, Family& f, Journal&) {
             sl::GameObject& other = engine.createObject("other");
             f.parent->child(0)->getComponent<Hooks>()->onDestroyDo = [&other](Hooks&) { other.destroy(); };
             f.parent->child(0)->destroy();
             engine.flushDestructions();
             EXPECT_EQ(engine.findIncludingInactive("other"), nullptr) << "destroyed in the same flush";
         },
         4},
        // An update destroys its parent, then walks its own children.
        {"update destroys the parent, then walks it",
         [](sl::Engine& engine, Family& f, Journal&) {
             f.parent->child(1)->getComponent<Hooks>()->updateDo = [&f](Hooks& self) {
                 f.parent->destroy();
                 int seen = 0;
                 for (sl::Transform* child : self.transform().children()) seen += child->childCount() + 1;
                 EXPECT_EQ(seen, 2) << "the children are still there to walk";
             };
             engine.frame(0.02f);
         },
         0},
    };
    for (const Case& c : cases) {
        Journal j;  // outlives the engine, whose teardown still logs
        sl::Engine engine;
        Family family(engine, j);
        engine.frame(0.02f);
        c.act(engine, family, j);
        EXPECT_EQ(family.alive(), c.aliveAfter) << c.what;
        engine.frame(0.02f);
    }
}

TEST(Destruction, AnOnEnableThatAddsComponentsAndChildrenWakesThemInTheSameWalk) {
    Journal j;  // outlives the engine, whose teardown still logs
    sl::Engine engine;
    sl::GameObject& parent = engine.createObject("parent");
    parent.setActive(false);
    sl::GameObject& holder = engine.createObject("holder", &parent);
    auto& grower = holder.addComponent<Hooks>(j, "grower");
    holder.addComponent<Hooks>(j, "second");
    // Enough components to move the list in memory while it is walked.
    grower.onEnableDo = [&](Hooks& self) {
        for (int i = 0; i < 32; ++i) self.gameObject().addComponent<Hooks>(j, "added" + std::to_string(i));
        sl::GameObject& child = engine.createObject("grown", &self.gameObject());
        child.addComponent<Hooks>(j, "grownChild");
    };
    parent.setActive(true);
    EXPECT_EQ(count(j, "second.onEnable"), 1);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(count(j, "added" + std::to_string(i) + ".onEnable"), 1) << i;
    EXPECT_EQ(count(j, "grownChild.onEnable"), 1);
    j.clear();
    engine.frame(0.02f);
    EXPECT_EQ(count(j, "added31.update"), 1);
    EXPECT_EQ(count(j, "grownChild.update"), 1);
}

TEST(DestructionDeathTest, ChangingAListWhileItIsWalkedStopsADebugBuild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Re-parenting during activation would make the walk skip or repeat a child.
    EXPECT_DEBUG_DEATH(
        {
            Journal j;
            sl::Engine engine;
            sl::GameObject& parent = engine.createObject("parent");
            parent.setActive(false);
            sl::GameObject& a = engine.createObject("a", &parent);
            sl::GameObject& b = engine.createObject("b", &parent);
            a.addComponent<Hooks>(j, "a").onEnableDo = [&](Hooks&) { b.setParent(nullptr); };
            parent.setActive(true);
        },
        "the hierarchy changed while activation walks it");
    // Applying destructions from inside a frame would cut the lists a phase walks.
    EXPECT_DEBUG_DEATH(
        {
            Journal j;
            sl::Engine engine;
            engine.createObject("a").addComponent<Hooks>(j, "a").updateDo = [&](Hooks& self) {
                self.gameObject().destroy();
                engine.flushDestructions();
            };
            engine.frame(0.02f);
        },
        "at the end of the frame");
}

}  // namespace
