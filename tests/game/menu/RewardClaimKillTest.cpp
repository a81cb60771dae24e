// A daily reward claim killed at any write of the store leaves the coins, the
// day counted and the next due time all stored, or none of them: the reward
// is neither lost nor claimable twice.
#include "MenuWorld.h"

#include "game/menu/Timer24hrs.h"
#include "game/state/Keys.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/support/KillAtWrite.h"

#include <gtest/gtest.h>

namespace {

using menutest::MenuWorld;

const sl::PrefsOptions kQuiet{.checkpointInterval = std::chrono::hours(1), .retryInterval = std::chrono::hours(1)};

TEST(RewardClaimKills, TheCoinsTheDayAndTheDueTimeAreStoredTogether) {
    sl::test::TempDir dir;
    const std::filesystem::path file = dir / "settings.db";
    keys::highscore.set(*sl::Prefs::open(file, kQuiet), 50.0f);
    int claimed = 0;
    const int points = sl::test::killAtEveryWrite(
        dir.path(),
        [&] {
            MenuWorld w;
            w.engine.addSystem(std::make_unique<sl::StoredSettings>(sl::Prefs::open(file, kQuiet), dir.path()));
            w.open();
            w.frames(1);
            w.engine.findObjectOfType<Timer24hrs>()->ClaimReward();
            return keys::SavedDate.has(w.prefs()) ? 0 : 1;
        },
        [&](long long n) {
            auto prefs = sl::Prefs::open(file, kQuiet);
            const bool done = keys::SavedDate.has(*prefs);
            claimed += done;
            EXPECT_EQ(keys::highscore.get(*prefs), done ? 250.0f : 50.0f) << "killed at write " << n;
            EXPECT_EQ(keys::Rewardscore.get(*prefs), done ? 1.0f : 0.0f) << "killed at write " << n;
        });
    EXPECT_GT(points, 1);
    EXPECT_GT(claimed, 0);
}

}  // namespace
