// The result panels credit the run's coins to the stored balance, once per run.
#include "RunWorld.h"

#include "game/riding/failcompleteCoins.h"
#include "game/state/Keys.h"

#include <gtest/gtest.h>

namespace {

using runtest::RunWorld;

TEST(failcompleteCoins, OpeningAResultPanelAddsTheRunsCoinsToTheStoredBalance) {
    RunWorld w;
    keys::highscore.set(w.prefs(), 100.0f);
    GameplayStatics::s = 7.0f;  // stale: the store is what counts
    BodyTriggerStatics::Coincount = 45;
    sl::GameObject& panel = w.object("FailPanel", false);
    panel.addComponent<failcompleteCoins>();
    panel.setActive(true);
    EXPECT_EQ(GameplayStatics::s, 145.0f);
    EXPECT_EQ(keys::highscore.get(w.prefs()), 145.0f);
}

TEST(failcompleteCoins, ARunIsCreditedOnceHoweverManyPanelsOpen) {
    RunWorld w;
    keys::highscore.set(w.prefs(), 100.0f);
    BodyTriggerStatics::Coincount = 45;
    sl::GameObject& fail = w.object("FailPanel", false);
    fail.addComponent<failcompleteCoins>();
    sl::GameObject& complete = w.object("CompletePanel", false);
    complete.addComponent<failcompleteCoins>();

    fail.setActive(true);  // crashed...
    w.frames(1);
    complete.setActive(true);  // ...and still rolled over the end marker
    fail.setActive(false);
    fail.setActive(true);
    w.frames(1);
    EXPECT_EQ(keys::highscore.get(w.prefs()), 145.0f);
    EXPECT_EQ(GameplayStatics::s, 145.0f);
}

}  // namespace
