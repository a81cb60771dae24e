// Completing a level unlocks the next one, once per run.
#include "RunWorld.h"

#include "game/riding/GameplayLock.h"
#include "game/state/Keys.h"

#include <gtest/gtest.h>

namespace {

using runtest::RunWorld;

// Opens a panel with GameplayLock on it and lists the level keys that were written. Reading keys 1
// to 20 shows an unlock too many as well as a missing one. MenuStatics::LevelNo has to be set
// before the panel is activated.
std::vector<int> unlockedKeys(sl::Prefs& prefs) {
    std::vector<int> unlocked;
    for (int n = 1; n <= 20; ++n) {
        if (keys::lvl(n).get(prefs) != 0) unlocked.push_back(n);
    }
    return unlocked;
}

TEST(GameplayLock, CompletingLevelNUnlocksLevelNPlusOne) {
    struct Case {
        int level;
        std::vector<int> unlocked;  // n of the "lvl" + n keys holding 1
    };
    // Level 0 sets key 1 and level 19 sets key 20; levels 20 and -1 leave all twenty keys at 0.
    const Case cases[] = {{0, {1}}, {9, {10}}, {18, {19}}, {19, {20}}, {20, {}}, {-1, {}}};
    for (const Case& c : cases) {
        RunWorld w;
        MenuStatics::LevelNo = c.level;
        sl::GameObject& panel = w.object("CompletePanel", false);
        panel.addComponent<GameplayLock>();
        panel.setActive(true);
        w.frames(1);
        EXPECT_EQ(unlockedKeys(w.prefs()), c.unlocked) << "level " << c.level;
    }
}

TEST(GameplayLock, WritesOnlyWhenThePanelFirstOpens) {
    RunWorld w;
    MenuStatics::LevelNo = 4;
    sl::GameObject& panel = w.object("CompletePanel", false);
    panel.addComponent<GameplayLock>();
    panel.setActive(true);
    w.frames(1);
    panel.setActive(false);
    // A different level makes a second write visible: it would add key 12 to the list.
    MenuStatics::LevelNo = 11;
    panel.setActive(true);
    w.frames(1);
    EXPECT_EQ(unlockedKeys(w.prefs()), (std::vector<int>{5}));
}

}  // namespace
