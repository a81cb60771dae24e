// Buying with coins and earning them from rewarded videos, as a player does it
// in the garage: the balance on both labels, the stored keys, the overlays and
// the message panels.
#include "FakeVideoNetwork.h"
#include "GarageWorld.h"

#include "game/state/GameCounts.h"
#include "game/state/NumberFormat.h"
#include "game/ui/Look.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using garagetest::GarageWorld;

// Each test builds a fresh GarageWorld, stores a balance through enter(), then presses buttons by
// object name or calls the Garage handlers directly. The outcome is read back from the shared
// balance GameplayStatics::s, the stored keys, the labels and which overlays and message panels
// are active. Ownership or ad settings a test depends on are stored before enter() loads the
// scene. The tests that play videos place a fake network after it and destroy that network before
// the world goes.
bool messageShown(const GarageWorld& w, int panel) { return w.shown("Panel" + std::to_string(panel)); }

TEST(GarageShop, BuyingAtExactlyThePriceLeavesNothingAndTheItemIsOwned) {
    struct Case {
        const char* what;
        float price;
        // click() finds active objects only, so each case first has to bring up the page that
        // holds its button.
        std::function<void(GarageWorld&)> browseThere;  // from the bikes page with bike 0
        std::string buy;                                // the purchase button
        IntKey key;
        // Only the bike has an overlay separate from its button. For paints, helmets and suits the
        // button is itself the overlay, so buying hides the thing that was pressed.
        std::string lock;                               // the overlay the refresh hides
    };
    const Case cases[] = {
        {"bike 1", 500, [](GarageWorld& w) { w.click("Right"); }, "BuyBike", keys::u(1), "Bike1Lock"},
        {"bike 0's third paint", 750, [](GarageWorld&) {}, "BuyColor3", keys::c(3), "BuyColor3"},
        {"helmet 1", 500, [](GarageWorld& w) { w.click("HelmetTab"); }, "BuyHelmet1", keys::h(1), "BuyHelmet1"},
        {"suit 3", 1500, [](GarageWorld& w) { w.click("CharacterTab"); }, "BuyOutfit3", keys::o(3), "BuyOutfit3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GarageWorld w;
        // The balance equals the price, so a check that asked for more coins than the price would
        // refuse here; 500 - 500 must leave 0.
        w.enter(c.price);
        c.browseThere(w);
        ASSERT_TRUE(w.shown(c.lock));
        w.click(c.buy);
        EXPECT_EQ(GameplayStatics::s, 0.0f);
        EXPECT_EQ(keys::highscore.get(w.prefs()), 0.0f);
        EXPECT_EQ(c.key.get(w.prefs()), 1);
        EXPECT_FALSE(w.shown(c.lock)) << "the refresh after the purchase hides its overlay";
        EXPECT_FALSE(messageShown(w, 10));
        EXPECT_EQ(w.text("highscoretext"), "0");
        // A purchase updates the first label but not this one: after suit 3 the first reads 0
        // while this still reads 1500.
        EXPECT_EQ(w.text("highscoretext1"), formatGeneral(c.price)) << "the coins page shows the balance of its last refresh";
    }
}

TEST(GarageShop, ABoughtBikeIsChosenAndAnOwnedOneCannotBeBoughtAgain) {
    GarageWorld w;
    w.enter(1500.0f);
    w.click("Right");
    w.click("BuyBike");
    // The purchase also selects the bike, without a press on Select.
    EXPECT_EQ(GarageStatics::bikeIndex, 1);
    EXPECT_TRUE(w.shown("Select"));
    EXPECT_FALSE(w.shown("BuyBike"));

    w.engine.findObjectOfType<Garage>()->BuySystem("BuyBike");  // the button is gone; the handler still answers
    w.frames(1);
    EXPECT_TRUE(messageShown(w, 10));
    // 1500 - 500 = 1000 is left from the first purchase, enough for the same bike again, so it is
    // ownership and not the balance that refuses.
    EXPECT_EQ(GameplayStatics::s, 1000.0f) << "nothing charged for an owned bike";
    w.click("failpurchaseclose");
    EXPECT_FALSE(messageShown(w, 10));
}

TEST(GarageShop, RefusalsOpenTheirPanelAndChangeNothing) {
    struct Case {
        const char* what;
        float coins;
        // Attempts go straight to the handlers, so a refusal does not depend on which buttons the
        // page happens to show.
        std::function<void(Garage&)> attempt;
        int panel;
    };
    const Case cases[] = {
        {"a paint of a bike not owned", 5000,
         [](Garage& g) {
             // Stepping right puts the paint's own, unowned bike on show, which gives panel 13.
             // The next case asks for the same paint 7 with bike 0 on show and gets panel 10.
             g.StoreFunction("Right");
             g.BuySystemBikeColor(7);
         },
         13},
        {"a paint of another bike", 5000, [](Garage& g) { g.BuySystemBikeColor(7); }, 10},
        {"a paint with too few coins", 249, [](Garage& g) { g.BuySystemBikeColor(1); }, 10},
        {"a bike with too few coins", 1999,
         [](Garage& g) {
             // Three steps from bike 0 reach bike 3.
             for (int k = 0; k < 3; ++k) g.StoreFunction("Right");
             g.BuySystem("BuyBike");
         },
         10},
        {"a helmet with too few coins", 999, [](Garage& g) { g.BuySystemHelmet(3); }, 10},
        {"a suit with too few coins", 699, [](Garage& g) { g.BuySystemCharacter(1); }, 10},
        {"an item number that does not exist", 5000, [](Garage& g) { g.BuySystemHelmet(4); }, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GarageWorld w;
        Garage& garage = w.enter(c.coins);
        c.attempt(garage);
        // A direct call runs no frame of its own, unlike click().
        w.frames(1);
        // Checks all three panels, so a refusal that opened a second one as well would fail.
        for (int panel : {10, 12, 13}) EXPECT_EQ(messageShown(w, panel), panel == c.panel) << "panel " << panel;
        EXPECT_EQ(GameplayStatics::s, c.coins);
        EXPECT_EQ(keys::highscore.get(w.prefs()), c.coins);
        for (int k = 1; k <= counts::kColours; ++k) EXPECT_EQ(keys::c(k).get(w.prefs()), 0);
        // Starts at 1 because bike 0 needs no purchase: its paints sell without any test storing a
        // key for it.
        for (int n = 1; n < counts::kBikes; ++n) EXPECT_EQ(keys::u(n).get(w.prefs()), 0);
        EXPECT_EQ(keys::h(3).get(w.prefs()), 0);
        EXPECT_EQ(keys::o(1).get(w.prefs()), 0);
        // The same button closes panel 10 and panel 13.
        w.click("failpurchaseclose");
        for (int panel : {10, 12, 13}) EXPECT_FALSE(messageShown(w, panel));
    }
}

TEST(GarageShop, AnOwnedBikesPaintIsSoldOnceAtItsPlaceInTheRow) {
    GarageWorld w;
    // Stored before the scene loads, so the garage starts with bike 2 already owned and its paints
    // on sale.
    keys::u(2).set(w.prefs(), 1);
    w.enter(1000.0f);
    w.click("Right");
    w.click("Right");  // bike 2: paints 10-12 at 250, 500, 750
    // Paint 11 is second in bike 2's row, so it costs 500 and leaves 1000 - 500 = 500.
    w.click("BuyColor11");
    EXPECT_EQ(GameplayStatics::s, 500.0f);
    EXPECT_EQ(keys::c(11).get(w.prefs()), 1);
    EXPECT_FALSE(w.shown("BuyColor11"));
    EXPECT_TRUE(w.shown("BuyColor10"));
    // The 500 left would still pay for paint 11, so only its being owned can explain the refusal.
    w.engine.findObjectOfType<Garage>()->BuySystemBikeColor(11);
    w.frames(1);
    EXPECT_TRUE(messageShown(w, 10)) << "an owned paint is not sold twice";
    EXPECT_EQ(GameplayStatics::s, 500.0f);
}

TEST(GarageShop, PriceTagsShowWhatTheBalanceReachesAndFollowItsChanges) {
    GarageWorld w;
    w.enter(1200.0f);
    w.click("HelmetTab");
    // A missing label gives -1 in each channel, which matches no real colour, so the comparison
    // fails instead of dereferencing null.
    auto colour = [&w](const std::string& label) {
        const sl::GameObject* o = w.engine.findIncludingInactive(label);
        const sl::Text* t = o ? o->getComponent<sl::Text>() : nullptr;
        return t ? t->color() : sl::Vec4(-1.0f);
    };
    EXPECT_EQ(colour("BuyHelmet2Price"), look::kGold) << "700 of 1200";
    EXPECT_EQ(colour("BuyHelmet3Price"), look::kGold) << "1000 of 1200";
    // 1200 - 1000 leaves 200, below both remaining prices. Their tags must change at once, without
    // the tab being opened again.
    w.click("BuyHelmet3");
    ASSERT_EQ(GameplayStatics::s, 200.0f);
    EXPECT_EQ(colour("BuyHelmet1Price"), look::kStopText) << "500 of 200";
    EXPECT_EQ(colour("BuyHelmet2Price"), look::kStopText) << "700 of 200";
}

// --- Rewarded videos -------------------------------------------------------------------

struct VideoCase {
    const char* what;
    float coins;
    const char* offer;
    bool ready;
    // What the fake network reports when the video ends.
    ADManager::ShowResult outcome;
    int removeAds;
    float balanceAfter;
    // Counts videos started, paid or not: a skipped one still counts 1, while an offer refused
    // beforehand counts 0.
    int videosPlayed;
    int panel;  // 0: none
};

TEST(GarageShop, RewardedOffersPayOnlyForFinishedVideos) {
    using R = ADManager::ShowResult;
    // Only a finished video pays: coin2000 at 2000 adds 3500 to make 5500, and free adds 100 to
    // nothing. One coin short opens panel 10 and no ready video opens panel 12, both before
    // anything plays. With ads removed the offer gives neither a video, a panel nor coins.
    const VideoCase cases[] = {
        {"coin2000 one coin short", 1999, "coin2000", true, R::Finished, 0, 1999, 0, 10},
        {"coin2000 at its threshold", 2000, "coin2000", true, R::Finished, 0, 5500, 1, 0},
        {"free with no coins", 0, "free", true, R::Finished, 0, 100, 1, 0},
        {"coin100 skipped", 150, "coin100", true, R::Skipped, 0, 150, 1, 0},
        {"coin500 failed", 600, "coin500", true, R::Failed, 0, 600, 1, 0},
        {"no video ready", 300, "coin200", false, R::Finished, 0, 300, 0, 12},
        {"ads removed", 1000, "coin1000", true, R::Finished, 1, 1000, 0, 0},
    };
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.what);
        GarageWorld w;
        keys::RemoveAD.set(w.prefs(), c.removeAds);
        w.enter(c.coins);
        auto& ads = placeFakeVideoNetwork(w.engine);
        ads.ready = c.ready;
        ads.outcome = c.outcome;
        w.frames(1);
        w.click("CoinsTab");
        w.click(c.offer);
        // click() runs a single frame; these give the video time to end and its result time to
        // reach the balance and both labels.
        w.frames(10);
        EXPECT_EQ(ads.played, c.videosPlayed);
        EXPECT_EQ(GameplayStatics::s, c.balanceAfter);
        EXPECT_EQ(keys::highscore.get(w.prefs()), c.balanceAfter);
        EXPECT_EQ(w.text("highscoretext1"), formatGeneral(c.balanceAfter));
        EXPECT_EQ(w.text("highscoretext"), formatGeneral(c.balanceAfter));
        for (int panel : {10, 12, 13}) EXPECT_EQ(messageShown(w, panel), panel == c.panel) << "panel " << panel;
        // Both result flags must be down again whatever the outcome, so that no result is left to
        // be handled twice.
        EXPECT_FALSE(GarageStatics::RewardedAd);
        EXPECT_FALSE(GarageStatics::RewardedAdfail);
        ads.gameObject().destroy();
        w.frames(1);
    }
}

TEST(GarageShop, AVideoPaysTheOfferItWasStartedForAndRefreshesTheCoinsPage) {
    GarageWorld w;
    w.enter(500.0f);
    auto& ads = placeFakeVideoNetwork(w.engine);
    w.frames(1);
    w.click("HelmetTab");
    w.click("BuyHelmet1");  // 500: the coins page is now behind
    ASSERT_EQ(w.text("highscoretext1"), "500");
    w.click("CoinsTab");
    w.click("free");
    w.frames(5);
    EXPECT_EQ(GameplayStatics::s, 100.0f);
    EXPECT_EQ(w.text("highscoretext1"), "100") << "a finished video brings the coins page up to date";
    // The first video paid 100 for free; this one pays 500 for coin100, so 100 + 500 = 600 shows
    // that the payout follows the latest offer.
    w.click("coin100");
    w.frames(5);
    EXPECT_EQ(GameplayStatics::s, 600.0f);
    EXPECT_EQ(ads.played, 2);
    ads.gameObject().destroy();
    w.frames(1);
}

TEST(GarageShop, WithoutAnAdManagerOffersDoNothing) {
    GarageWorld w;
    w.enter(5000.0f);
    w.click("CoinsTab");
    // click() insists that each button is active and wired, so the handlers really run here and
    // have to cope with there being no manager.
    for (const counts::VideoOffer& offer : counts::kVideoOffers) w.click(offer.button);
    w.frames(3);
    EXPECT_EQ(GameplayStatics::s, 5000.0f);
    for (int panel : {10, 12, 13}) EXPECT_FALSE(messageShown(w, panel));
}

}  // namespace
