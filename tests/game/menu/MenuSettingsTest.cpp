// The settings screen: tab pages with their highlights, the six quality
// markers and the stored "quality", the four effects and the stored "effect".
#include "MenuWorld.h"

#include "game/state/Keys.h"

#include <limits>

namespace {

using menutest::MenuWorld;

// Drives the settings screen through the stored keys and the menu's own calls, then compares what
// is shown with what is stored. Quality is stored counting from 1 while the markers count from 0,
// so a stored 4 lights marker 3. `shownMarker` folds the markers into one number, with -1 for none
// lit and -2 for several, so one comparison also catches a marker left on by an earlier choice.
int shownMarker(const Menu& menu) {
    int shown = -1;
    for (std::size_t k = 0; k < menu.Qualities.size(); ++k) {
        if (!menu.Qualities[k]->activeSelf()) continue;
        if (shown != -1) return -2;  // more than one
        shown = static_cast<int>(k);
    }
    return shown;
}

TEST(MenuSettings, TheStoredQualityMarksItsLevelAndAnythingElseMarksHigh) {
    // Whole numbers from 1 to 6 light the marker one below them, as 6 gives 5. Zero, 7, a
    // fraction, a negative, NaN and an absent key all fall back to marker 3.
    const std::pair<std::optional<float>, int> cases[] = {
        {std::nullopt, 3}, {1.0f, 0}, {4.0f, 3}, {6.0f, 5}, {0.0f, 3}, {7.0f, 3}, {2.5f, 3}, {-1.0f, 3},
        {std::numeric_limits<float>::quiet_NaN(), 3},
    };
    for (const auto& [stored, marker] : cases) {
        MenuWorld w;
        if (stored) keys::quality.set(w.prefs(), *stored);
        const Menu& menu = w.open();
        ASSERT_EQ(menu.Qualities.size(), 6u);
        EXPECT_EQ(shownMarker(menu), marker) << (stored ? std::to_string(*stored) : "absent");
        // The fallback is for display: an absent key stays absent even though marker 3 is lit.
        EXPECT_EQ(keys::quality.has(w.prefs()), stored.has_value()) << "the start stores nothing";
    }
}

TEST(MenuSettings, QualityNamesAreExactAndChoosingOneLeavesTheEffectAlone) {
    MenuWorld w;
    keys::effect.set(w.prefs(), 3.0f);
    Menu& menu = w.open();
    menu.GameQuality("Ultra");
    EXPECT_EQ(shownMarker(menu), 4);
    EXPECT_EQ(keys::quality.get(w.prefs()), 5.0f);
    menu.GameQuality("high");  // not a name: every marker off, nothing stored
    EXPECT_EQ(shownMarker(menu), -1);
    EXPECT_EQ(keys::quality.get(w.prefs()), 5.0f);
    menu.GameQuality("Poor");
    EXPECT_EQ(shownMarker(menu), 0);
    EXPECT_EQ(keys::quality.get(w.prefs()), 1.0f);
    EXPECT_EQ(keys::effect.get(w.prefs()), 3.0f);
}

TEST(MenuSettings, EffectsStoreTheirValueAndLeaveTheMarkersAlone) {
    MenuWorld w;
    // Quality 2 lights marker 1, which differs from the fallback 3, so an effect that reset the
    // quality would show in the loop.
    keys::quality.set(w.prefs(), 2.0f);
    Menu& menu = w.open();
    const std::pair<const char*, float> cases[] = {{"classic", 1}, {"Colorful", 2}, {"Realistic", 3}, {"Soft", 4}};
    for (const auto& [name, value] : cases) {
        menu.GameEffects(name);
        EXPECT_EQ(keys::effect.get(w.prefs()), value) << name;
        EXPECT_EQ(shownMarker(menu), 1) << name;
    }
    // The loop ended on "Soft", so 4 is stored. Wrong case, a name that is no effect and an empty
    // one must all leave that 4 in place.
    for (const char* wrong : {"Classic", "soft", "High", ""}) menu.GameEffects(wrong);
    EXPECT_EQ(keys::effect.get(w.prefs()), 4.0f);
    EXPECT_EQ(keys::quality.get(w.prefs()), 2.0f);
}

TEST(MenuSettings, TabsShowTheirPageAndItsHighlightOverTheSettingsScreen) {
    MenuWorld w;
    Menu& menu = w.open();
    struct Case {
        const char* tab;
        bool graphics, audio;
    };
    // "sound" is no tab name: the settings screen still opens, but with both pages and both
    // highlights off.
    for (const Case& c : {Case{"audio", false, true}, Case{"graphics", true, false}, Case{"sound", false, false}}) {
        menu.settingbutons(c.tab);
        EXPECT_TRUE(menu.Panels[index(MenuPanel::Settings)]->activeSelf()) << c.tab;
        EXPECT_FALSE(menu.Panels[index(MenuPanel::Main)]->activeSelf()) << c.tab;
        EXPECT_EQ(w.active("GraphicsPage"), c.graphics) << c.tab;
        EXPECT_EQ(w.active("AudioPage"), c.audio) << c.tab;
        EXPECT_EQ(w.active("GraphicsTabMark"), c.graphics) << c.tab;
        EXPECT_EQ(w.active("AudioTabMark"), c.audio) << c.tab;
    }
}

}  // namespace
