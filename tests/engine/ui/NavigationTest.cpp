// Menus without a mouse: arrow keys move focus to the nearest widget in that
// direction, return activates it, and a frame shows where focus is.
#include "UiTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sl::Anchor;
using sl::NavCommand;
using sl::test::UiScene;
namespace ui = sl::ui;

// Play / Garage / Setting in a column, with More to the right of Garage.
struct Menu {
    // Builds a menu of four buttons, then drives focus by handing navigation commands straight to
    // the event system. Tests read back the focused widget's name and the list of clicks; where
    // drawing matters, they run frames and inspect the overlay. The button callbacks capture this
    // object, so a Menu has to stay where it was built.
    Menu() {
        canvas = &ui::createCanvas(scene.engine, "MenuCanvas");
        for (auto [name, pos] : {std::pair{"Play", sl::Vec2(0, 150)}, {"Garage", {0, 0}}, {"Setting", {0, -150}},
                                 {"More", {350, 20}}}) {
            sl::Button& b = ui::createButton(scene.engine, *canvas, name, name, {Anchor::Centre, pos, {260, 100}});
            b.bindClick([this](const std::string& n) { clicked.push_back(n); });
        }
        scene.frames();
    }
    // With nothing focused this gives an empty name, so a comparison fails readably and no null
    // pointer is followed.
    std::string focused() {
        const sl::Selectable* s = scene.ui.events().focused();
        return s ? s->gameObject().name() : "";
    }
    // Takes effect at once: focus can be checked without running a frame.
    void key(NavCommand c) { scene.ui.events().processNavigation(c); }

    UiScene scene;
    sl::GameObject* canvas;
    std::vector<std::string> clicked;
};

TEST(Navigation, ArrowsMoveFocusAndReturnActivates) {
    Menu m;
    m.key(NavCommand::Down);  // the first key only shows where focus is
    EXPECT_EQ(m.focused(), "Play");
    // A direction with no neighbour leaves focus alone, as the second Right on More shows. Next
    // follows creation order instead of position: Garage, Setting, More.
    const std::vector<std::pair<NavCommand, std::string>> steps{
        {NavCommand::Down, "Garage"}, {NavCommand::Right, "More"},  {NavCommand::Right, "More"},
        {NavCommand::Left, "Garage"}, {NavCommand::Down, "Setting"}, {NavCommand::Down, "Setting"},
        {NavCommand::Up, "Garage"},   {NavCommand::Next, "Setting"}, {NavCommand::Next, "More"},
    };
    for (const auto& [command, expected] : steps) {
        m.key(command);
        EXPECT_EQ(m.focused(), expected);
    }
    m.key(NavCommand::Submit);
    EXPECT_EQ(m.clicked, (std::vector<std::string>{"More"}));
}

TEST(Navigation, FocusFrameIsDrawnBehindTheFocusedButtonUntilThePointerIsUsed) {
    Menu m;
    m.scene.frames();
    // Counted before any key is sent, so there is no focus frame in this baseline.
    const size_t plain = m.scene.ui.lastOverlay().quads().size();
    m.key(NavCommand::Down);
    m.scene.frames();
    const auto& quads = m.scene.ui.lastOverlay().quads();
    ASSERT_EQ(quads.size(), plain + 1);
    const sl::Rect play = m.scene.engine.find("Play")->getComponent<sl::RectTransform>()->windowRect();
    // The first quad is drawn lowest; it sticks out past Play on both sides, so it shows as a
    // border around the button.
    EXPECT_LT(quads[0].min.x, play.min.x);
    EXPECT_GT(quads[0].max.x, play.max.x);

    m.scene.tap(0, {640 + 350, 360 + 20});  // touching the screen
    m.scene.frames();
    EXPECT_EQ(m.scene.ui.lastOverlay().quads().size(), plain);
    EXPECT_EQ(m.focused(), "More") << "focus follows what was touched";
}

TEST(Navigation, FocusStaysOnThePanelThatCoversTheMenu) {
    Menu m;
    // Stretch with zero offsets and sizes fills the canvas, and the panel is created after the
    // menu buttons, so it lies over them.
    sl::Image& dialog = ui::createPanel(m.scene.engine, *m.canvas, "ExitPanel", {Anchor::Stretch, {0, 0}, {0, 0}});
    for (auto [name, x] : {std::pair{"Yes", -150.0f}, {"No", 150.0f}}) {
        ui::createButton(m.scene.engine, dialog.gameObject(), name, name, {Anchor::Centre, {x, 0}, {200, 90}})
            .bindClick([&m](const std::string& n) { m.clicked.push_back(n); });
    }
    m.key(NavCommand::Down);
    EXPECT_EQ(m.focused(), "Yes");
    // Yes and No share a row, so Up and Down find no target and Right moves from Yes to No.
    for (NavCommand c : {NavCommand::Up, NavCommand::Down, NavCommand::Right}) m.key(c);
    EXPECT_EQ(m.focused(), "No") << "the covered menu buttons are out of reach";
    m.key(NavCommand::Submit);
    EXPECT_EQ(m.clicked, (std::vector<std::string>{"No"}));

    dialog.gameObject().setActive(false);
    m.key(NavCommand::Down);  // the focused button is gone: focus comes back to the menu
    EXPECT_EQ(m.focused(), "Play");
}

TEST(Navigation, AFocusedSliderStepsWithLeftAndRight) {
    Menu m;
    sl::Slider& volume = ui::createSlider(m.scene.engine, *m.canvas, "Sound", {Anchor::Centre, {0, -280}, {400, 30}}, 0, 1, 0.5f);
    int uses = 0;
    // Two steps follow, but this must count one.
    volume.onFirstUse = [&] { ++uses; };
    m.key(NavCommand::Down);
    m.scene.ui.events().setFocus(&volume);
    // Starting at 0.5, two steps of 0.1 give 0.7; focus stays on the slider meanwhile.
    m.key(NavCommand::Right);
    m.key(NavCommand::Right);
    EXPECT_NEAR(volume.value(), 0.7f, 1e-5);
    EXPECT_EQ(uses, 1);
    // Up does not change the value, so it moves focus to the nearest widget above, Setting at y =
    // -150.
    m.key(NavCommand::Up);
    EXPECT_EQ(m.focused(), "Setting");
}

TEST(Navigation, DisabledButtonsAreSkipped) {
    Menu m;
    m.scene.engine.find("Garage")->getComponent<sl::Button>()->setInteractable(false);
    m.key(NavCommand::Down);
    // Play has focus after the first Down; this one passes over Garage at y = 0 and lands on
    // Setting.
    m.key(NavCommand::Down);
    EXPECT_EQ(m.focused(), "Setting");
}

}  // namespace
