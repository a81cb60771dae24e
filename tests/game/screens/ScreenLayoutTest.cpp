// Every screen a player meets with ads on, at every window shape the game
// supports, walked element by element against the two top banners' cards. On
// each screen, each thing a player can press lies wholly on its canvas, clear
// of every banner shown, and is not covered by anything else (its centre is
// its own); the balances and the messages that matter lie clear of the banners
// too.
#include "tests/game/screens/ScreenWorld.h"

namespace {

using namespace screens;

struct Shape {
    const char* name;
    sl::Vec2 pixels;
};
constexpr Shape kShapes[] = {{"4:3", {960, 720}},      {"16:10", {1152, 720}}, {"16:9", {1280, 720}},
                             {"19.5:9", {2400, 1080}}, {"21:9", {2520, 1080}}};

// Not pressed, but what the banners must never hide: balances, titles, messages.
const char* const kReadouts[] = {"highscoretext", "highscoretext1", "CoinPanelBalance", "Title",          "winText",
                                 "PuzzleTitle",   "CompletePanel",  "BestTime",         "ModeTitle",      "CanyonTitle",
                                 "YardTitle",     "SettingsTitle",  "CoinTitle",        "CoinsTitle",     "CompleteTitle",
                                 "ExitTitle",     "Panel10Title",   "DailyRewardTitle", "LoadingLevel"};

class ScreenLayout : public ScreenWorld {
protected:
    std::vector<sl::Rect> bannersShown() {
        std::vector<sl::Rect> out;
        for (const sl::UiElement& e : ui().layout()) {
            const sl::GameObject* parent = e.object->parent();
            if (parent && parent->name() == "AdBanners") out.push_back(e.placement.canvasRect());
        }
        return out;
    }

    // The screen as it is now, at every shape; `screen` names it in failures.
    void expectClearAtEveryShape(const std::string& screen, size_t banners = 2) {
        for (const Shape& shape : kShapes) {
            setWindow(shape.pixels);
            const std::string where = screen + " at " + shape.name;
            const std::vector<sl::Rect> shown = bannersShown();
            EXPECT_EQ(shown.size(), banners) << where << ": banners shown";
            const std::vector<sl::UiElement> elements = ui().layout();
            int pressables = 0;
            for (const sl::UiElement* e : onScreen(elements)) {
                const sl::Rect box = e->placement.canvasRect();
                const std::string name = e->object->name() + " " + describe(box);
                bool readout = false;
                for (const char* r : kReadouts) readout = readout || e->object->name() == r;
                if (readout || pressable(*e)) {
                    for (const sl::Rect& banner : shown) {
                        EXPECT_FALSE(intersects(box, banner)) << where << ": " << name << " lies under a banner";
                    }
                }
                if (!pressable(*e)) continue;
                ++pressables;
                EXPECT_TRUE(within(box, e->canvas->rect()))
                    << where << ": " << name << " runs off the canvas " << describe(e->canvas->rect());
                // An overlay that lies on it (a level's lock, an item's price tag) guards it on purpose.
                const sl::GameObject* top = sl::raycastElements(elements, e->windowRect.centre());
                const bool own = sl::hitBelongsTo(top, e->object) || (top && overlayOn(elements, *top, box));
                EXPECT_TRUE(own) << where << ": " << name << " is covered by " << (top ? top->name() : "nothing");
            }
            EXPECT_GT(pressables, 0) << where;
        }
        setWindow({1280, 720});
    }
};

TEST_F(ScreenLayout, EveryMenuScreenKeepsTheBannersCornersFree) {
    walkMenu([&](const std::string& screen) {
        // The control layout editor hides the banners while it is open.
        expectClearAtEveryShape(screen, screen.rfind("control layout", 0) == 0 ? 0 : 2);
    });
}

TEST_F(ScreenLayout, EveryGaragePageKeepsTheBannersCornersFree) {
    walkGarage([&](const std::string& screen) { expectClearAtEveryShape(screen); });
}

TEST_F(ScreenLayout, TheCompletePanelKeepsTheBannersCornersFree) {
    walkComplete([&](const std::string& screen) { expectClearAtEveryShape(screen); });
}

TEST_F(ScreenLayout, ThePuzzleAndItsWinKeepTheBannersCornersFree) {
    walkPuzzle([&](const std::string& screen) { expectClearAtEveryShape(screen); },
               [&] {
                   EXPECT_FALSE(engine.find("PuzzleTitle")) << "the win message takes the title's place";
                   EXPECT_FALSE(engine.find("PuzzleHint")) << "nothing is left to tap";
                   sl::GameObject* win = engine.find("winText");
                   ASSERT_TRUE(win);
                   for (const Shape& shape : kShapes) {
                       setWindow(shape.pixels);
                       const sl::Rect box = win->getComponent<sl::RectTransform>()->canvasRect();
                       for (const sl::Rect& banner : bannersShown()) {
                           EXPECT_FALSE(intersects(box, banner)) << "win message at " << shape.name << " " << describe(box);
                       }
                   }
               });
}

}  // namespace
