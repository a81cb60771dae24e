// The daily reward and the control layout editor through the real program,
// driven by scripts from a fresh install: the reward on an injected clock, and
// a layout made in the editor that the next ride shows.
#include "GameRun.h"

#include <cstdlib>
#include <ctime>

namespace {

class DailyRewardAndLayout : public GameRun {
protected:
    // The stored due time is local time; the program runs in UTC here.
    void SetUp() override {
        GameRun::SetUp();
        ::setenv("TZ", "UTC0", 1);
    }
};

TEST_F(DailyRewardAndLayout, TheRewardIsClaimedOnceADayOnTheInjectedClock) {
    const char* script =
        "wait-frames 2\n"
        "expect-text txt_timer Claim Your Reward!!\n"
        "click Claimbtn\n"
        "wait-frames 3\n"
        "expect-text txt_timer No Reward!!\n"
        "expect-text txt_timer1 23:59:59\n"
        "expect-stored SavedDate 2025-03-15T09:26:53+00:00\n"
        "expect-stored Rewardscore 1\n"
        "wait 1\n"
        "expect-text highscoretext 200\n"
        "expect-stored highscore 200\n"
        // The day passes with the menu open: the claim waits for the next start.
        "advance-clock 86400\n"
        "wait 2\n"
        "expect-text txt_timer No Reward!!\n"
        "load Menu\n"
        "wait-frames 3\n"
        "expect-text txt_timer Claim Your Reward!!\n"
        "click Claimbtn\n"
        "wait-frames 3\n"
        "expect-stored highscore 500\n"
        "expect-stored Rewardscore 2\n";
    EXPECT_EQ(runScript(script, "--scene Menu --clock 2025-03-14T10:26:53+01:00"), 0) << output();
}

TEST_F(DailyRewardAndLayout, AClockOrAClockStepThatIsNoTimeIsRefusedBeforeTheGameStarts) {
    EXPECT_EQ(runGame("--frames 1 --clock 14/03/2025"), 2) << output();
    EXPECT_NE(output().find("--clock"), std::string::npos) << output();
    for (const char* beyond : {"1600-01-01T00:00:00Z", "9999-12-31T23:59:59Z"}) {
        EXPECT_EQ(runGame(std::string("--frames 1 --clock ") + beyond), 2) << output();
        EXPECT_NE(output().find("from 1678-01-01 to 2261-12-31"), std::string::npos) << output();
    }
    EXPECT_EQ(runScript("advance-clock soon\n"), 2) << output();
}

TEST_F(DailyRewardAndLayout, ALayoutMadeInTheEditorIsTheOneTheNextRideShows) {
    const char* script =
        "wait-frames 2\n"
        "click Setting\n"
        "wait-frames 3\n"
        "click CustomeControl\n"
        "wait-frames 3\n"
        "drag EditButton2 1160 120 860 420\n"
        "wait-frames 10\n"
        "expect-position EditButton2 940 340 0\n"
        "expect-stored ButtonX2 940\n"
        "expect-stored ButtonY2 340\n"
        "expect-stored ButtonX22 1\n"
        "expect-stored t22 1\n"
        "expect-active EditHighlight2 true\n"
        "click ScaleSlider2\n"  // its middle: (0.25 + 3) / 2
        "wait-frames 3\n"
        "expect-stored s2 1.625 0.001\n"
        "drag EditButton7 1212 656 1212 806\n"  // Pause, up past the top: refused
        "wait-frames 10\n"
        "expect-position EditButton7 1256 700 0\n"
        "click CustomeControlBack\n"
        "wait-frames 3\n"
        "click SettingBack\n"
        "wait-frames 3\n"
        "click Play\n"
        "wait-frames 3\n"
        "click Mode1\n"
        "wait-frames 3\n"
        "click Level0\n"
        "wait-until 8 expect-active ControllerCanvas true\n"
        "expect-position ThrottleButton 940 340 0 0.5\n"
        "expect-position Pause 1256 700 0 0.5\n";
    // Without ads: the level's interstitial would hold the loading screen until closed.
    EXPECT_EQ(runScript(script, "--scene Menu --set RemoveAD=1"), 0) << output();
}

// A place stored on a window of one shape is where the ride puts the button on
// a window of that shape: a wide phone's 1600 units, and a 4:3 window's 1280
// (960 units tall). The throttle, dragged 300 left and 300 up from its corner.
TEST_F(DailyRewardAndLayout, AStoredPlaceIsTheSamePlaceInTheRideAtEveryWindowShape) {
    struct Shape {
        int width, height;
        float canvasWidth;
    };
    for (const Shape shape : {Shape{1600, 720, 1600}, Shape{960, 720, 1280}}) {
        std::filesystem::remove_all(dir_);  // a fresh install for each shape
        std::filesystem::create_directories(dir_);
        const float x = shape.canvasWidth - 340, centreX = shape.canvasWidth - 120;
        const std::string place = std::to_string(x) + " 340 0";
        const std::string script =
            "wait-frames 2\n"
            "click Setting\n"
            "wait-frames 3\n"
            "click CustomeControl\n"
            "wait-frames 3\n"
            "drag EditButton2 " + std::to_string(centreX) + " 120 " + std::to_string(centreX - 300) + " 420\n"
            "wait-frames 10\n"
            "expect-position EditButton2 " + place + "\n"
            "expect-stored ButtonX2 " + std::to_string(x) + "\n"
            "click CustomeControlBack\n"
            "wait-frames 3\n"
            "load Game\n"
            "wait-until 8 expect-active ControllerCanvas true\n"
            "expect-position ThrottleButton " + place + " 0.5\n"
            "expect-position BrakeButton " + std::to_string(shape.canvasWidth - 220) + " 40 0 0.5\n";
        EXPECT_EQ(runScript(script, "--scene Menu --set RemoveAD=1 --width " + std::to_string(shape.width) +
                                        " --height " + std::to_string(shape.height)),
                  0)
            << shape.width << " x " << shape.height << ": " << output();
    }
}

}  // namespace
