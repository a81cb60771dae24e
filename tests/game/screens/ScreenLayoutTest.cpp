// Every screen a player meets with ads on, at every window shape the game
// supports: walked element by element against the two top banners' cards. On
// each screen, each thing a player can press lies wholly on its canvas, clear
// of every banner shown, and is not covered by anything else (its centre is
// its own); the balances and the messages that matter lie clear of the banners
// too. The program's own scenes, headless, with the offline ads.
#include "app/runner/CoreSystems.h"
#include "app/runner/Options.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLookup.h"
#include "engine/ui/UiSystem.h"
#include "game/menu/Menu.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/StartScene.h"
#include "game/state/SharedFields.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Shape {
    const char* name;
    sl::Vec2 pixels;
};
constexpr Shape kShapes[] = {{"4:3", {960, 720}},      {"16:10", {1152, 720}}, {"16:9", {1280, 720}},
                             {"19.5:9", {2400, 1080}}, {"21:9", {2520, 1080}}};

// Not pressed, but what the banners must never hide.
const char* const kReadouts[] = {"highscoretext", "highscoretext1", "CoinPanelBalance", "Title",
                                 "winText",       "PuzzleTitle",    "CompletePanel",    "BestTime"};

bool intersects(const sl::Rect& a, const sl::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool pressable(const sl::UiElement& e) {
    if (e.selectable && e.selectable->usable()) return true;
    for (const auto& c : e.object->components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<sl::PointerClickHandler*>(c.get())) return true;
    }
    return false;
}

bool overlayOn(const std::vector<sl::UiElement>& elements, const sl::GameObject& cover, const sl::Rect& box) {
    for (const sl::UiElement& e : elements) {
        if (e.object != &cover) continue;
        const sl::Rect c = e.placement.canvasRect();
        return c.min.x >= box.min.x - 0.5f && c.min.y >= box.min.y - 0.5f && c.max.x <= box.max.x + 0.5f &&
               c.max.y <= box.max.y + 0.5f;
    }
    return false;
}

std::string describe(const sl::Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.min.x)) + ", " + std::to_string(static_cast<int>(r.min.y)) + ") - (" +
           std::to_string(static_cast<int>(r.max.x)) + ", " + std::to_string(static_cast<int>(r.max.y)) + ")";
}

class ScreenLayout : public ::testing::Test {
protected:
    void SetUp() override {
        resetSharedFieldsForTests();
        std::filesystem::remove_all(dir());
        sl::app::Options options;
        options.headless = true;
        options.dataDir = dir().string();
        sl::app::addCoreSystems(engine, options);
        engine.addSystem(sl::AudioSystem::create(sl::AudioSystem::Mode::Silent));
        scenes::registerGameScenes(engine);
    }
    void TearDown() override {
        resetSharedFieldsForTests();
        std::filesystem::remove_all(dir());
    }
    static std::filesystem::path dir() {
        return std::filesystem::temp_directory_path() / ("stuntline-screens-" + std::to_string(::getpid()));
    }

    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) engine.frame(kFrame);
    }
    void load(const std::string& scene) {
        ASSERT_TRUE(engine.loadScene(scene));
        run(1.5f);  // the banners have loaded and show
    }
    void click(const std::string& name) {
        ASSERT_TRUE(sl::ui::clickByName(engine, name)) << name;
        run(0.1f);
    }
    Menu& menu() { return *engine.findObjectOfType<Menu>(); }
    sl::UiSystem& ui() { return *engine.findSystem<sl::UiSystem>(); }
    void setWindow(sl::Vec2 pixels) {
        engine.findSystem<sl::Input>()->setScreenSize(pixels);
        ui().setScreenSize(pixels);
        run(2 * kFrame);
    }
    // A full-screen ad the screen opened with is closed as soon as it lets itself be.
    void closeFullScreenAd() {
        for (int i = 0; i < 900; ++i) {
            sl::GameObject* close = engine.find("AdClose");
            if (close && close->activeInHierarchy() && sl::ui::labelText(engine, "AdClose") == "\u00d7") {
                click("AdClose");
                return;
            }
            engine.frame(kFrame);
        }
    }

    std::vector<sl::Rect> bannersShown() {
        std::vector<sl::Rect> out;
        for (const sl::UiElement& e : ui().layout()) {
            const sl::GameObject* parent = e.object->parent();
            if (parent && parent->name() == "AdBanners") out.push_back(e.placement.canvasRect());
        }
        return out;
    }

    // The screen as it is now, at every shape; `screen` names it in failures.
    void expectClearAtEveryShape(const std::string& screen) {
        for (const Shape& shape : kShapes) {
            setWindow(shape.pixels);
            const std::string where = screen + " at " + shape.name;
            const std::vector<sl::Rect> banners = bannersShown();
            EXPECT_EQ(banners.size(), 2u) << where << ": the two top banners show";
            const std::vector<sl::UiElement> elements = ui().layout();
            // What lies under a pop-up's veil (a raycast target over the whole canvas) waits for it to close.
            size_t firstOnTop = 0;
            for (size_t i = 0; i < elements.size(); ++i) {
                const sl::UiElement& e = elements[i];
                const sl::Rect box = e.placement.canvasRect(), canvas = e.canvas->rect();
                const bool veil = e.graphic && e.graphic->raycastTarget() && box.min.x <= canvas.min.x + 0.5f &&
                                  box.min.y <= canvas.min.y + 0.5f && box.max.x >= canvas.max.x - 0.5f &&
                                  box.max.y >= canvas.max.y - 0.5f && e.canvas->gameObject().name() != "AdCanvas";
                if (veil) firstOnTop = i;
            }
            int pressables = 0;
            for (size_t i = firstOnTop; i < elements.size(); ++i) {
                const sl::UiElement& e = elements[i];
                if (e.canvas->gameObject().name() == "AdCanvas") continue;
                const sl::Rect box = e.placement.canvasRect();
                // Slid wholly out of view (the settings slide-out when closed): not on the screen at all.
                if (!intersects(box, e.canvas->rect())) continue;
                const std::string name = e.object->name() + " " + describe(box);
                bool readout = false;
                for (const char* r : kReadouts) readout = readout || e.object->name() == r;
                if (readout || pressable(e)) {
                    for (const sl::Rect& banner : banners) {
                        EXPECT_FALSE(intersects(box, banner)) << where << ": " << name << " lies under a banner";
                    }
                }
                if (!pressable(e)) continue;
                ++pressables;
                const sl::Rect canvas = e.canvas->rect();
                EXPECT_TRUE(box.min.x >= canvas.min.x - 0.5f && box.min.y >= canvas.min.y - 0.5f &&
                            box.max.x <= canvas.max.x + 0.5f && box.max.y <= canvas.max.y + 0.5f)
                    << where << ": " << name << " runs off the canvas " << describe(canvas);
                // An overlay that lies on it (a level's lock, an item's price tag) guards it on purpose.
                const sl::GameObject* top = sl::raycastElements(elements, e.windowRect.centre());
                const bool own = sl::hitBelongsTo(top, e.object) || (top && overlayOn(elements, *top, box));
                EXPECT_TRUE(own) << where << ": " << name << " is covered by " << (top ? top->name() : "nothing");
            }
            EXPECT_GT(pressables, 0) << where;
        }
        setWindow({1280, 720});
    }

    sl::Engine engine;
};

TEST_F(ScreenLayout, EveryMenuScreenKeepsTheBannersCornersFree) {
    load("Menu");
    expectClearAtEveryShape("main menu");
    click("SettingPanel");
    run(0.6f);
    expectClearAtEveryShape("main menu with the slide-out");
    click("SettingPanel");
    run(0.6f);
    click("Play");
    expectClearAtEveryShape("world choice");
    click("Mode1");
    expectClearAtEveryShape("canyon levels");
    click("LevelBack");
    click("Mode2");
    expectClearAtEveryShape("yard levels");
    click("LevelBack");
    click("ModeBack");
    click("Setting");
    expectClearAtEveryShape("graphics settings");
    click("audio");
    expectClearAtEveryShape("audio settings");
    click("SettingBack");
    click("Coinpurchase");
    expectClearAtEveryShape("coin panel");
    click("Coinpurchaseclose");
    click("SettingPanel");
    run(0.6f);
    click("Exit");
    closeFullScreenAd();
    run(0.6f);
    expectClearAtEveryShape("exit question");
}

TEST_F(ScreenLayout, EveryGaragePageKeepsTheBannersCornersFree) {
    load("Garage");
    expectClearAtEveryShape("bikes page");
    click("Right");
    expectClearAtEveryShape("a locked bike");
    click("BuyBike");
    expectClearAtEveryShape("too few coins");
    click("failpurchaseclose");
    click("HelmetTab");
    expectClearAtEveryShape("helmets page");
    click("CharacterTab");
    expectClearAtEveryShape("rider page");
    click("CoinsTab");
    expectClearAtEveryShape("coins page");
}

TEST_F(ScreenLayout, TheCompletePanelKeepsTheBannersCornersFree) {
    MenuStatics::LevelNo = 0;
    load("Game");
    run(4.0f);
    BodyTriggerStatics::finish = true;
    run(3.5f);
    closeFullScreenAd();
    run(0.5f);
    ASSERT_TRUE(engine.find("CompletePanel"));
    expectClearAtEveryShape("complete panel");
}

TEST_F(ScreenLayout, ThePuzzleAndItsWinKeepTheBannersCornersFree) {
    load(scenes::kStartSceneName);
    for (int i = 0; i < 60 * 24 && !engine.find("Tile0"); ++i) engine.frame(kFrame);
    run(0.3f);
    expectClearAtEveryShape("puzzle");
    // Upright from their start of 1, 3, 0, 2, 1 and 3 quarter turns.
    for (const char* tile : {"Tile1", "Tile5", "Tile3", "Tile3", "Tile0", "Tile0", "Tile0", "Tile4", "Tile4", "Tile4"}) {
        click(tile);
        run(0.3f);
    }
    ASSERT_TRUE(SceneControlStatics::youWin);
    run(0.2f);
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
}

}  // namespace
