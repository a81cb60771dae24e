// The daily reward on the main menu, with the platform's clock held in the
// test's hand: what a fresh install is paid, the countdown after a claim, a
// due time that passes while the menu is open, coming back before claiming,
// the days that pay nothing, and stored due times that cannot be read.
#include "MenuWorld.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/DateTimeExtension.h"
#include "game/menu/Timer24hrs.h"
#include "game/state/Keys.h"

#include <chrono>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;
using menutest::MenuWorld;

// 2025-03-14 09:26:53 UTC and a quarter of a second: clocks are rarely on a whole second.
const Clock::time_point kStart = Clock::from_time_t(1741944413) + 250ms;

struct RewardWorld : MenuWorld {
    Clock::time_point now = kStart;

    RewardWorld() {
        engine.findSystem<sl::Platform>()->setClock([this] { return now; });
    }
    // Builds the menu again, as coming back from a ride does.
    void reopen() {
        engine.loadScene("Menu");
        engine.frame(menutest::kFrame);
    }
    Timer24hrs& timer() { return *engine.findObjectOfType<Timer24hrs>(); }
    std::string text(const std::string& name) { return object(name).getComponent<sl::Text>()->text(); }
    bool claimable() { return object("Claimbtn").getComponent<sl::Button>()->interactable(); }
    // The markers coloured as due, by day.
    std::vector<int> greenDays() {
        std::vector<int> days;
        for (int day = 1; day <= 5; ++day) {
            if (object("Day" + std::to_string(day)).getComponent<sl::Image>()->color() == Timer24hrs::kDueColour) {
                days.push_back(day);
            }
        }
        return days;
    }
    float stored(const FloatKey& key) { return key.get(prefs()); }
};

TEST(Timer24hrs, AFreshInstallPays200OnDayOneAndCountsDownADayFrom235959) {
    RewardWorld w;
    w.open();
    w.frames(1);
    EXPECT_EQ(w.text("txt_timer"), "Claim Your Reward!!");
    EXPECT_TRUE(w.claimable());
    EXPECT_EQ(w.greenDays(), std::vector<int>{1});
    EXPECT_EQ(w.stored(keys::Rewards), 0.0f) << "lowered once the marker is coloured";

    w.timer().ClaimReward();
    EXPECT_EQ(GameplayStatics::s, 200.0f);
    EXPECT_EQ(w.stored(keys::highscore), 200.0f);
    EXPECT_EQ(w.stored(keys::Rewardscore), 1.0f);
    EXPECT_EQ(DateTimeExtension::fromText(keys::SavedDate.get(w.prefs())),
              std::chrono::floor<std::chrono::seconds>(kStart + 24h));
    EXPECT_EQ(w.text("txt_timer"), "No Reward!!");
    EXPECT_FALSE(w.claimable());
    EXPECT_EQ(w.text("txt_timer1"), "23:59:59");
    EXPECT_TRUE(w.active("Day1Claimed"));
    EXPECT_FALSE(w.active("Day2Claimed"));

    // The balance label counts up to the new balance.
    w.frames(6);
    const std::string rising = w.text("highscoretext");
    EXPECT_NE(rising, "0");
    EXPECT_NE(rising, "200");
    w.run(1.0f);
    EXPECT_EQ(w.text("highscoretext"), "200");

    // One countdown, resumed each second: an hour later it shows an hour less.
    w.now += 1h;
    w.run(1.0f);
    EXPECT_EQ(w.text("txt_timer1"), "22:59:59");
    w.timer().ClaimReward();  // not due: nothing more is paid
    EXPECT_EQ(GameplayStatics::s, 200.0f);
}

TEST(Timer24hrs, ADueTimePassingWhileTheMenuIsOpenWaitsForTheNextStart) {
    RewardWorld w;
    w.open();
    w.timer().ClaimReward();
    w.now = kStart + 24h - 2s;
    w.run(1.0f);
    EXPECT_EQ(w.text("txt_timer1"), "0:0:1");
    w.now = kStart + 24h + 5s;
    w.run(3.0f);
    EXPECT_EQ(w.text("txt_timer1"), "0:0:-5") << "the pass after the deadline shows its span, then the routine ends";
    EXPECT_EQ(w.text("txt_timer"), "No Reward!!");
    EXPECT_FALSE(w.claimable());
    w.now += 1h;
    w.run(2.0f);
    EXPECT_EQ(w.text("txt_timer1"), "0:0:-5") << "the countdown has stopped";

    w.reopen();
    w.frames(1);
    EXPECT_EQ(w.text("txt_timer"), "Claim Your Reward!!");
    EXPECT_TRUE(w.claimable());
    EXPECT_EQ(w.greenDays(), std::vector<int>{2});
    w.timer().ClaimReward();
    EXPECT_EQ(GameplayStatics::s, 500.0f);
}

// Coming back to the menu while the reward waits offers the same day: three
// menu starts and then a claim pay day 1's 200, and the next day pays day 2's.
TEST(Timer24hrs, MenuStartsWhileTheRewardWaitsNeitherSkipNorLoseADay) {
    RewardWorld w;
    w.open();
    w.reopen();
    w.reopen();
    w.frames(1);
    EXPECT_EQ(w.timer().rewardDay(), 1.0f);
    EXPECT_EQ(w.greenDays(), std::vector<int>{1});
    w.timer().ClaimReward();
    EXPECT_EQ(GameplayStatics::s, 200.0f);

    w.now += 30h;
    for (int start = 0; start < 7; ++start) w.reopen();
    w.timer().ClaimReward();
    EXPECT_EQ(GameplayStatics::s, 500.0f);
    EXPECT_EQ(w.stored(keys::Rewardscore), 2.0f);
}

TEST(Timer24hrs, EachDayPaysItsCoinsAndFromDaySixOnNothingButTheCountdownRestarts) {
    struct Case {
        float claimed;  // stored Rewardscore
        float pays;
        std::vector<int> green;
    };
    const Case cases[] = {{0, 200, {1}}, {1, 300, {2}}, {2, 400, {3}}, {3, 500, {4}},
                          {4, 600, {5}}, {5, 0, {}},    {41, 0, {}}};
    for (const Case& c : cases) {
        RewardWorld w;
        keys::highscore.set(w.prefs(), 1000.0f);
        keys::Rewardscore.set(w.prefs(), c.claimed);
        w.open();
        w.frames(1);
        const std::string label = "claimed " + std::to_string(c.claimed);
        EXPECT_EQ(w.greenDays(), c.green) << label;
        EXPECT_TRUE(w.claimable()) << label;
        w.timer().ClaimReward();
        EXPECT_EQ(GameplayStatics::s, 1000.0f + c.pays) << label;
        EXPECT_EQ(w.stored(keys::Rewardscore), c.claimed + 1.0f) << label << ": the counter never wraps";
        EXPECT_EQ(w.text("txt_timer1"), "23:59:59") << label;
        EXPECT_FALSE(w.claimable()) << label;
    }
}

TEST(Timer24hrs, AStoredDueTimeThatCannotBeReadMakesTheRewardDue) {
    // The last two are dates the clock cannot hold (it counts nanoseconds).
    const char* unreadable[] = {"14/03/2025 09:26:53", "",         "2025-02-30T10:00:00+00:00", "tomorrow",
                                "2025-03-15T09:26:53", "1600-01-01T00:00:00+00:00", "9999-12-31T23:59:59Z"};
    for (const char* text : unreadable) {
        RewardWorld w;
        keys::SavedDate.set(w.prefs(), text);
        w.open();
        w.frames(1);
        EXPECT_EQ(w.text("txt_timer"), "Claim Your Reward!!") << text;
        w.timer().ClaimReward();
        EXPECT_EQ(GameplayStatics::s, 200.0f) << text;
        EXPECT_TRUE(DateTimeExtension::fromText(keys::SavedDate.get(w.prefs()))) << text << ": replaced by a readable one";
    }
}

// The first and the last moment a date can name lie further apart than the
// clock's nanoseconds count: the countdown between them is still exact.
TEST(Timer24hrs, ACountdownBetweenTheFarthestDatesIsExact) {
    const struct {
        const char* now;
        const char* dueAt;
        bool due;
        const char* shown;
    } cases[] = {
        {"1678-01-01T00:00:00Z", "2261-12-31T23:59:59Z", false, "5119223:59:59"},
        {"2261-12-31T23:59:59Z", "1678-01-01T00:00:00Z", true, ""},
    };
    for (const auto& c : cases) {
        RewardWorld w;
        w.now = *DateTimeExtension::fromText(c.now);
        keys::SavedDate.set(w.prefs(), c.dueAt);
        w.open();
        w.frames(1);
        EXPECT_EQ(w.timer().due(), c.due) << c.now;
        if (!c.due) {
            EXPECT_EQ(w.text("txt_timer1"), c.shown) << c.now;
        } else {
            w.timer().ClaimReward();
            EXPECT_EQ(keys::SavedDate.get(w.prefs()).substr(0, 4), "2261") << "due at the last moment a date can name";
        }
    }
}

// A due time more than a day away (the clock was turned back) counts whole
// hours; one a moment away is still waited for.
TEST(Timer24hrs, AFutureDueTimeIsWaitedForAndItsCountdownShowsWholeHours) {
    RewardWorld w;
    DateTimeExtension::SaveDate(w.prefs(), kStart + 26h + 3min + 4s + 750ms, keys::SavedDate);
    w.open();
    w.frames(1);
    EXPECT_EQ(w.text("txt_timer"), "No Reward!!");
    EXPECT_FALSE(w.claimable());
    EXPECT_EQ(w.text("txt_timer1"), "26:3:4");
    EXPECT_TRUE(w.greenDays().empty());
    w.timer().ClaimReward();
    EXPECT_EQ(GameplayStatics::s, 0.0f);
}

TEST(Timer24hrs, CountdownTextCountsWholeHoursMinutesAndSeconds) {
    const std::pair<std::chrono::microseconds, const char*> cases[] = {
        {26h + 3min + 4s, "26:3:4"}, {23h + 5min + 9s + 999ms, "23:5:9"}, {0s, "0:0:0"},
        {999ms, "0:0:0"},            {-4s - 500ms, "0:0:-4"},             {-(1h + 2min), "-1:-2:0"},
    };
    for (const auto& [span, text] : cases) EXPECT_EQ(Timer24hrs::countdownText(span), text);
}

}  // namespace
