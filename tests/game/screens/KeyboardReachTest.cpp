// Every screen worked without a pointer: from where the first key press puts
// the focus, the arrows (the gamepad's d-pad) reach every element a finger
// could press on that screen, and the focused one shows the focus frame.
#include "engine/render/Overlay.h"
#include "tests/game/screens/ScreenWorld.h"

#include <algorithm>
#include <set>

namespace {

using namespace screens;

class KeyboardReach : public ScreenWorld {
protected:
    // What a finger could press now: on screen, its centre its own or an overlay's on it.
    std::vector<const sl::GameObject*> pressableByFinger() {
        const std::vector<sl::UiElement> elements = ui().layout();
        std::vector<const sl::GameObject*> out;
        for (const sl::UiElement* e : onScreen(elements)) {
            if (!pressable(*e)) continue;
            const sl::GameObject* top = sl::raycastElements(elements, e->windowRect.centre());
            if (sl::hitBelongsTo(top, e->object)) out.push_back(e->object);
        }
        return out;
    }

    // Every widget the arrows lead to from the first focus, each arrow tried from each.
    std::set<const sl::GameObject*> reachedByArrows() {
        sl::EventSystem& events = ui().events();
        events.setFocus(nullptr, false);
        events.processNavigation(sl::NavCommand::Down);  // the first press shows where focus is
        std::set<const sl::GameObject*> reached;
        std::vector<sl::Selectable*> todo;
        if (sl::Selectable* first = events.focused()) todo.push_back(first);
        while (!todo.empty()) {
            sl::Selectable* at = todo.back();
            todo.pop_back();
            if (!reached.insert(&at->gameObject()).second) continue;
            for (sl::NavCommand arrow : {sl::NavCommand::Up, sl::NavCommand::Down, sl::NavCommand::Left, sl::NavCommand::Right}) {
                events.setFocus(at);
                events.processNavigation(arrow);
                if (sl::Selectable* next = events.focused(); next && next != at) todo.push_back(next);
            }
        }
        return reached;
    }

    void expectEveryPressableReached(const std::string& screen) {
        const std::set<const sl::GameObject*> reached = reachedByArrows();
        for (const sl::GameObject* o : pressableByFinger()) {
            EXPECT_TRUE(reached.count(o)) << screen << ": " << o->name() << " cannot be reached with the arrows";
        }
        // The focus shows: a frame is drawn before the focused widget's own look.
        sl::EventSystem& events = ui().events();
        ASSERT_TRUE(events.focused()) << screen;
        EXPECT_TRUE(events.focusFrameVisible()) << screen;
        events.setFocus(nullptr, false);
    }
};

TEST_F(KeyboardReach, EveryMenuScreen) {
    walkMenu([&](const std::string& screen) { expectEveryPressableReached(screen); });
}

TEST_F(KeyboardReach, EveryGaragePage) {
    walkGarage([&](const std::string& screen) { expectEveryPressableReached(screen); });
}

TEST_F(KeyboardReach, TheCompletePanel) {
    walkComplete([&](const std::string& screen) { expectEveryPressableReached(screen); });
}

TEST_F(KeyboardReach, ThePuzzle) {
    walkPuzzle([&](const std::string& screen) { expectEveryPressableReached(screen); });
}

}  // namespace
