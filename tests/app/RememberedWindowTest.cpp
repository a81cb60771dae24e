// The window opens where and as the player left it: size, place and
// fullscreen, unless the command line says otherwise.
#include "GameRun.h"

#include "app/runner/Options.h"
#include "app/runner/RememberedWindow.h"
#include "engine/prefs/Prefs.h"
#include "game/state/Keys.h"

namespace {

using sl::WindowPlace;
using sl::app::parseWindowPlace;
using sl::app::windowPlaceText;

// The negative x must survive the round trip, since a window can stand left of the main display.
// Both sides are compared as text, so all five fields count: x, y, width, height and a 0 or 1 for
// fullscreen.
TEST(RememberedWindow, OnlyAPlaceTheGameCouldHaveWrittenIsReadBack) {
    const WindowPlace place{-1600, 40, 1024, 600, true};
    EXPECT_EQ(windowPlaceText(place), "-1600 40 1024 600 1");
    const auto back = parseWindowPlace(windowPlaceText(place));
    ASSERT_TRUE(back);
    EXPECT_EQ(windowPlaceText(*back), "-1600 40 1024 600 1");
    // Variations on a good value: too few or too many fields, words and fractions for numbers, a
    // width of 100, a height of 9000, a flag of 2. Refusal means an empty result, with no field
    // kept or clamped.
    for (const char* bad : {"", "10 20 1280 720", "10 20 1280 720 0 5", "a 20 1280 720 0", "10 20 100 720 0",
                            "10 20 1280 9000 0", "10 20 1280 720 2", "10.5 20 1280 720 0", "nan 20 1280 720 0",
                            "1e9 20 1280 720 0"}) {
        EXPECT_FALSE(parseWindowPlace(bad)) << '"' << bad << '"';
    }
}

TEST(RememberedWindow, TheCommandLineWinsOverWhatIsStored) {
    auto prefs = sl::Prefs::inMemory();
    keys::WindowPlace.set(*prefs, "30 40 900 600 1");
    const struct {
        // Empty means the flag was not given. In the third case only the width is, so 1000
        // replaces 900 while the height stays at the stored 600.
        std::optional<int> width, height;
        bool fullscreen;
        std::string screenshot;
        int x, y, w, h;
        bool full;
    } cases[] = {
        {{}, {}, false, "", 30, 40, 900, 600, true},       // as it was left
        {1000, 700, false, "", 30, 40, 1000, 700, false},  // a size asked for is a window of that size
        {1000, {}, true, "", 30, 40, 1000, 600, true},     // ... unless fullscreen is asked for too
        {{}, {}, false, "shot.png", -1, -1, 1280, 720, false},  // screenshots ignore the stored window
    };
    for (const auto& c : cases) {
        sl::app::Options options;
        options.width = c.width;
        options.height = c.height;
        options.fullscreen = c.fullscreen;
        options.screenshot = c.screenshot;
        const sl::WindowOptions window = sl::app::rememberedWindowOptions(options, *prefs);
        // -1 stands for no position at all, which the screenshot case expects; the stored 30 and
        // 40 keep it distinct in the others.
        EXPECT_EQ(window.x.value_or(-1), c.x) << c.screenshot;
        EXPECT_EQ(window.y.value_or(-1), c.y);
        EXPECT_EQ(window.width, c.w);
        EXPECT_EQ(window.height, c.h);
        EXPECT_EQ(window.fullscreen, c.full);
    }
}

// Goes through runProgram because runGame would add --headless. The info level lets the "Window:"
// line that opened() looks for into the output.
class RememberedWindowRun : public GameRun {
protected:
    int runWindowed(const std::string& args) {
        return runProgram("--data-dir " + dir_.string() + " --log-level info --frames 5 " + args);
    }
    // Opens the file anew on each call, so it reads what the finished run left on disk.
    std::string stored() const { return keys::WindowPlace.get(*sl::Prefs::open(dir_ / "settings.db")); }
    bool opened(int w, int h) const { return output().find("Window: " + std::to_string(w) + " x " + std::to_string(h) + " pixels") != std::string::npos; }
};

// The runs share one data folder and their order matters: each starts from the place the run
// before it stored.
TEST_F(RememberedWindowRun, TheNextStartOpensTheWindowAsItWasLeft) {
    ASSERT_EQ(runWindowed("--width 900 --height 600"), 0) << output();
    // Only the end is compared, as the position depends on the desktop.
    EXPECT_TRUE(stored().ends_with(" 900 600 0")) << stored();
    ASSERT_EQ(runWindowed(""), 0) << output();
    EXPECT_TRUE(opened(900, 600)) << output();

    // F11 during the run: the next start is fullscreen, and remembers the window to go back to.
    std::ofstream(dir_ / "f11.script") << "wait-frames 2\nkey-hold f11\nwait-frames 1\nkey-release f11\nwait-frames 1\n";
    ASSERT_EQ(runWindowed("--script " + (dir_ / "f11.script").string()), 0) << output();
    // The flag turns to 1 but the size stays 900 by 600, not that of the display.
    EXPECT_TRUE(stored().ends_with(" 900 600 1")) << stored();
    ASSERT_EQ(runWindowed(""), 0) << output();
    EXPECT_FALSE(opened(900, 600)) << "fullscreen fills the display\n" << output();

    ASSERT_EQ(runWindowed("--width 1000 --height 700"), 0) << output();
    EXPECT_TRUE(opened(1000, 700)) << output();
    EXPECT_TRUE(stored().ends_with(" 1000 700 0")) << stored();
    ASSERT_EQ(runWindowed("--screenshot " + (dir_ / "shot.png").string()), 0) << output();
    EXPECT_TRUE(opened(1280, 720)) << "a screenshot is taken at its own size\n" << output();
    // The screenshot run opened at 1280 by 720 without storing that size.
    EXPECT_TRUE(stored().ends_with(" 1000 700 0")) << stored();
}

}  // namespace
