// A purchase killed at any write of the store leaves the coins spent and the
// item owned, or neither.
#include "GarageWorld.h"

#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/support/KillAtWrite.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using garagetest::GarageWorld;

// Repeats a purchase on a settings file, killed at one write after another, and after each kill
// reopens the file to compare the balance with the item's key. The first callback buys and returns
// 0 once the item is stored; the second judges what the kill left. The hour-long intervals keep
// timed store work out of the writes being counted.
const sl::PrefsOptions kQuiet{.checkpointInterval = std::chrono::hours(1), .retryInterval = std::chrono::hours(1)};

TEST(PurchaseKills, ThePriceAndTheItemAreStoredTogether) {
    struct Case {
        const char* what;
        std::function<void(Garage&)> buy;
        IntKey key;
        float price;
    };
    const Case cases[] = {
        {"helmet 2", [](Garage& g) { g.BuySystemHelmet(2); }, keys::h(2), 700},
        {"bike 0's second paint", [](Garage& g) { g.BuySystemBikeColor(2); }, keys::c(2), 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sl::test::TempDir dir;
        const std::filesystem::path file = dir / "settings.db";
        keys::highscore.set(*sl::Prefs::open(file, kQuiet), 1000.0f);
        int bought = 0;
        const int points = sl::test::killAtEveryWrite(
            dir.path(),
            [&] {
                GarageWorld w;
                w.engine.addSystem(std::make_unique<sl::StoredSettings>(sl::Prefs::open(file, kQuiet), dir.path()));
                // Not enter(), which would store a balance of its own over the 1000 in the file.
                w.engine.loadScene(scenes::kGarageSceneName);
                w.frames(1);
                c.buy(*w.engine.findObjectOfType<Garage>());
                return c.key.get(w.prefs()) == 1 ? 0 : 1;
            },
            [&](long long n) {
                auto prefs = sl::Prefs::open(file, kQuiet);
                const bool owned = c.key.get(*prefs) == 1;
                bought += owned;
                // For helmet 2 the only valid pairs are owned with 300 and not owned with 1000.
                EXPECT_EQ(keys::highscore.get(*prefs), owned ? 1000.0f - c.price : 1000.0f) << "killed at write " << n;
            });
        EXPECT_GT(points, 1);
        // Without a kill that left the item owned, the check above would only ever have seen the
        // untouched state.
        EXPECT_GT(bought, 0);
    }
}

}  // namespace
