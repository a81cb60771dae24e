// The targets panel: texts and verdicts set once, when the panel first opens.
#include "RunWorld.h"

#include "engine/ui/Text.h"
#include "game/riding/Targets.h"
#include "game/riding/timer.h"

#include <gtest/gtest.h>

namespace {

using runtest::RunWorld;

// Checks how the targets panel turns the shared coin, crash and clock values into texts and
// verdicts, and that it does so a single time. A panel is built closed with its labels wired, the
// shared values are set, and opening it plus one frame produces the result. Those values are reset
// by the RunWorld, so they have to be set after it is created.
struct TargetsPanel {
    sl::GameObject* panel;
    Targets* targets;
    sl::Text *coin, *crash, *time;
    std::vector<sl::Text*> verdicts;
};

// The number of verdict labels is a parameter because a panel may lack the third one. Their order
// is fixed: crashes, time, coins.
TargetsPanel makePanel(RunWorld& w, int verdictLabels) {
    TargetsPanel p{};
    p.panel = &w.object("CompletePanel", false);
    auto label = [&](const char* name) { return &w.object(name, true, p.panel).addComponent<sl::Text>(); };
    p.coin = label("coin");
    p.crash = label("crash");
    p.time = label("time");
    for (int i = 0; i < verdictLabels; ++i) p.verdicts.push_back(label("verdict"));
    p.targets = &p.panel->addComponent<Targets>();
    p.targets->coin = p.coin;
    p.targets->crash = p.crash;
    p.targets->time = p.time;
    p.targets->complete = p.verdicts;
    return p;
}

TEST(Targets, ShowTheRunAgainstItsThreeTargets) {
    struct Case {
        int coinPoints, crashes;
        float clock;
        const char *coin, *crash, *time, *crashVerdict, *timeVerdict, *coinVerdict;
    };
    // Five points count as one coin and the remainder is dropped: 145 gives 29 and 4 gives 0. The
    // first two clocks both display as 50.0 yet get opposite verdicts, so the time is judged
    // before rounding. One crash is already enough to miss that target, although the label counts
    // out of 3.
    const Case cases[] = {
        {145, 0, 49.96f, "29/30", "0/3", "50.0", "Completed", "Completed", "Not Completed"},
        {150, 1, 50.04f, "30/30", "1/3", "50.0", "Not Completed", "Not Completed", "Completed"},
        {0, 3, 12.34f, "0/30", "3/3", "12.3", "Not Completed", "Completed", "Not Completed"},
        {4, 7, 1.0f, "0/30", "7/3", "1.0", "Not Completed", "Completed", "Not Completed"},
    };
    for (const Case& c : cases) {
        // A new world for each row, so no text or shared value carries over from the row before.
        RunWorld w;
        BodyTriggerStatics::Coincount = c.coinPoints;
        BodyTriggerStatics::failcrash = c.crashes;
        // No timer component exists in this world, so the value stays as set until the panel reads
        // it.
        timer::tmer = c.clock;
        TargetsPanel p = makePanel(w, 3);
        p.panel->setActive(true);
        w.frames(1);
        const std::string what = std::to_string(c.coinPoints) + " points, " + std::to_string(c.crashes) + " crashes";
        EXPECT_TRUE(timer::tmeroff) << what;
        EXPECT_EQ(p.coin->text(), c.coin) << what;
        EXPECT_EQ(p.crash->text(), c.crash) << what;
        EXPECT_EQ(p.time->text(), c.time) << what;
        EXPECT_EQ(p.verdicts[0]->text(), c.crashVerdict) << what;
        EXPECT_EQ(p.verdicts[1]->text(), c.timeVerdict) << what;
        EXPECT_EQ(p.verdicts[2]->text(), c.coinVerdict) << what;
    }
}

TEST(Targets, StopTheClockAndKeepTheFirstTextsWhenThePanelReopens) {
    RunWorld w;
    sl::GameObject& clock = w.object("clock");
    clock.addComponent<sl::Text>();
    clock.addComponent<timer>();
    TargetsPanel p = makePanel(w, 2);  // a panel without the coin verdict
    // Lets the clock run while the panel is closed, so the halt checked below is due to the
    // opening.
    w.run(1.0f);
    BodyTriggerStatics::Coincount = 100;
    p.panel->setActive(true);
    w.frames(1);
    const float stopped = timer::tmer;
    w.run(1.0f);
    EXPECT_EQ(timer::tmer, stopped);

    p.panel->setActive(false);
    // Working the texts out again would give 30/30, 2/3 and a missed crash target, so the old
    // values below prove that the reopened panel kept its first result.
    BodyTriggerStatics::Coincount = 150;
    BodyTriggerStatics::failcrash = 2;
    p.panel->setActive(true);
    w.frames(1);
    EXPECT_EQ(p.coin->text(), "20/30");
    EXPECT_EQ(p.crash->text(), "0/3");
    EXPECT_EQ(p.verdicts[0]->text(), "Completed");
}

}  // namespace
