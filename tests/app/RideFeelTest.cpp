// How the ride feels in its first seconds, through the real program: the bike
// moves evenly from frame to frame, the first tabletop's backflip forgives a
// jump pressed a little early or late, and the countdown runs without a gap.
#include "GameRun.h"

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

class RideFeel : public GameRun {
protected:
    // The x of every "Body at (x, ...)" the script printed, in order.
    std::vector<float> printedBodyX() const {
        std::vector<float> xs;
        const std::regex at(R"(Body at \(([-0-9.]+),)");
        const std::string out = output();
        for (auto it = std::sregex_iterator(out.begin(), out.end(), at); it != std::sregex_iterator(); ++it) {
            xs.push_back(std::stof((*it)[1].str()));
        }
        return xs;
    }
};

TEST_F(RideFeel, TheBikeAdvancesEveryFrameUnderSteadyThrottle) {
    std::ostringstream script;
    script << "wait 4\nkey-hold up\nwait 5\n";
    for (int frame = 0; frame <= 40; ++frame) script << "print-position Body\nwait-frames 1\n";
    ASSERT_EQ(runScript(script.str(), "--level 0 --log-level info"), 0) << output();
    const std::vector<float> xs = printedBodyX();
    ASSERT_EQ(xs.size(), 41u) << output();
    std::vector<float> advances;
    for (size_t i = 1; i < xs.size(); ++i) advances.push_back(xs[i] - xs[i - 1]);
    std::vector<float> sorted = advances;
    std::sort(sorted.begin(), sorted.end());
    const float median = sorted[sorted.size() / 2];
    ASSERT_GT(median, 0.1f);
    for (float advance : advances) EXPECT_GT(advance, 0.6f * median) << output();
}

TEST_F(RideFeel, TheFirstTabletopsBackflipForgivesTheJumpsTiming) {
    // Throttle from 4 s; jump at moments a sixteenth of a second apart around
    // the lip (the bike leaves it at about 14.05 s) with lean back held 1.6 s
    // from the jump. A flip pays 100 and nothing else moves the balance
    // before a result panel, which only a crash opens this soon.
    int longestRun = 0;
    int run = 0;
    std::string seen;
    for (int i = 0; i < 9; ++i) {
        const float jumpAt = 13.5625f + static_cast<float>(i) / 16.0f;
        std::ostringstream script;
        script << "set highscore 0\nwait 4\nkey-hold up\nwait " << jumpAt - 4.0f << "\n"
               << "key-hold space\nkey-hold left\nwait-frames 1\nkey-release space\nwait " << 1.6f - 1.0f / 60.0f
               << "\nkey-release left\nwait 3\n"
               << "expect-field Gameplay.s 100\nexpect-field BodyTrigger.failcrash 0\n";
        const bool landed = runScript(script.str(), "--level 0") == 0;
        seen += landed ? 'X' : '.';
        run = landed ? run + 1 : 0;
        longestRun = std::max(longestRun, run);
    }
    EXPECT_GE(longestRun, 6) << "landed backflips by jump moment from 13.5625 s: " << seen;
}

TEST_F(RideFeel, TheCountdownWordsFollowEachOtherWithoutAGap) {
    const char* script =
        "wait 1\n"
        "expect-active CountReady true\n"
        "wait 2.8\n"  // 3.8 s: the rider is on, READY still up
        "expect-active ControllerCanvas true\n"
        "expect-active CountReady true\n"
        "expect-active CountGo false\n"
        "wait 0.3\n"  // 4.1 s
        "expect-active CountReady false\n"
        "expect-active CountGo true\n";
    EXPECT_EQ(runScript(script, "--level 0"), 0) << output();
}

}  // namespace
