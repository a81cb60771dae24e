// The showroom as a player browses it: which bike is chosen, which bike, entry
// sheet, paint buttons and lock are on show, and the tabs.
#include "GarageWorld.h"

#include <gtest/gtest.h>

namespace {

using garagetest::GarageWorld;
using Shown = std::vector<int>;

// Bike 2 is stored as owned, so the return to bike 0 comes from entering the garage and not from
// bike 2 being unavailable. The shared fields are set after the world is built, because its
// constructor resets them.
TEST(Garage, EnteringChoosesBikeZeroAndShowsItAsSelected) {
    GarageWorld w;
    GarageStatics::bikeIndex = 2;
    GarageStatics::RewardedAd = true;  // a video that finished outside the garage pays nothing
    keys::u(2).set(w.prefs(), 1);
    w.enter(300.0f);
    EXPECT_EQ(GarageStatics::bikeIndex, 0);
    // Shown{0} is a list holding the single index 0, not an empty list, so exactly one bike may be
    // visible.
    EXPECT_EQ(w.bikesOnShow(), Shown{0});
    EXPECT_TRUE(w.shown("Select"));
    EXPECT_TRUE(w.shown("Stats0"));
    EXPECT_TRUE(w.shown("Paint0"));
    EXPECT_FALSE(w.shown("BuyBike"));
    EXPECT_EQ(w.text("highscoretext"), "300");
    EXPECT_EQ(w.text("highscoretext1"), "300");
    EXPECT_EQ(GameplayStatics::s, 300.0f);
}

// The bike on show and the chosen bike are separate. With only bikes 0 and 2 available, the views
// 0, 1, 2, 1 go with the choices 0, 0, 2, 2: a locked bike is displayed with its sheet and paints
// but never takes over the choice.
TEST(Garage, BrowsingPastALockedBikeChoosesTheNextOwnedOneAndComingBackKeepsIt) {
    GarageWorld w;
    keys::u(2).set(w.prefs(), 1);
    w.enter();

    w.click("Right");  // bike 1: not owned
    EXPECT_EQ(w.bikesOnShow(), Shown{1});
    EXPECT_EQ(GarageStatics::bikeIndex, 0);
    EXPECT_TRUE(w.shown("Bike1Lock"));
    EXPECT_FALSE(w.shown("Select"));
    EXPECT_TRUE(w.shown("BuyBike"));
    EXPECT_TRUE(w.shown("Stats1"));
    EXPECT_FALSE(w.shown("Stats0"));
    EXPECT_TRUE(w.shown("Paint1"));
    EXPECT_FALSE(w.shown("Paint0"));

    w.click("Right");  // bike 2: owned
    EXPECT_EQ(w.bikesOnShow(), Shown{2});
    EXPECT_EQ(GarageStatics::bikeIndex, 2);
    EXPECT_FALSE(w.shown("Bike1Lock"));
    EXPECT_FALSE(w.shown("Bike2Lock"));
    EXPECT_TRUE(w.shown("Select"));
    EXPECT_FALSE(w.shown("BuyBike"));

    w.click("Left");  // back to bike 1
    EXPECT_EQ(w.bikesOnShow(), Shown{1});
    EXPECT_EQ(GarageStatics::bikeIndex, 2) << "browsing onto a locked bike keeps the choice";
    EXPECT_TRUE(w.shown("Bike1Lock"));
}

// No bike is bought here, so the choice stays at 0 while the view travels to 3 and back. A further
// press at either end must neither wrap round nor leave the showroom empty.
TEST(Garage, RightStopsAtTheLastBikeAndLeftOnTheFirstReselectsIt) {
    GarageWorld w;
    w.enter();
    for (int k = 0; k < 3; ++k) w.click("Right");
    ASSERT_EQ(w.bikesOnShow(), Shown{3});
    ASSERT_TRUE(w.shown("Bike3Lock"));
    w.click("Right");
    EXPECT_EQ(w.bikesOnShow(), Shown{3});
    EXPECT_TRUE(w.shown("Stats3"));
    EXPECT_TRUE(w.shown("Paint3"));
    EXPECT_TRUE(w.shown("Bike3Lock"));

    for (int k = 0; k < 3; ++k) w.click("Left");
    ASSERT_EQ(w.bikesOnShow(), Shown{0});
    EXPECT_EQ(GarageStatics::bikeIndex, 0);
    w.click("Left");
    EXPECT_EQ(w.bikesOnShow(), Shown{0});
    EXPECT_EQ(GarageStatics::bikeIndex, 0);
    EXPECT_TRUE(w.shown("Select"));
    // On bike 0 none of the three locks may remain from the bikes passed on the way.
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(w.shown("Bike" + std::to_string(n) + "Lock"));
}

TEST(Garage, TabsShowTheirPageAndModelAndClosingCoinsReturnsToTheBikes) {
    GarageWorld w;
    w.enter();
    struct Step {
        const char* tab;
        // Four pages first, then the three models. The coins page is the one that goes with no
        // model at all.
        bool bikesPage, helmetPage, riderPage, coinsPage, bikes, rider, helmet;
    };
    // The order matters, since a click needs an active button and each step starts from the page
    // left by the one before. The bikes page is reached in two ways: by closing the coins page and
    // by its own tab from the rider page.
    const Step steps[] = {
        {"HelmetTab", false, true, false, false, false, false, true},
        {"CharacterTab", false, false, true, false, false, true, false},
        {"CoinsTab", false, false, false, true, false, false, false},
        {"CoinsTabClose", true, false, false, false, true, false, false},
        {"CharacterTab", false, false, true, false, false, true, false},
        {"BikesTab", true, false, false, false, true, false, false},
    };
    for (const Step& s : steps) {
        w.click(s.tab);
        SCOPED_TRACE(s.tab);
        EXPECT_EQ(w.shown("BikesPage"), s.bikesPage);
        EXPECT_EQ(w.shown("HelmetPage"), s.helmetPage);
        EXPECT_EQ(w.shown("RiderPage"), s.riderPage);
        EXPECT_EQ(w.shown("CoinsPage"), s.coinsPage);
        EXPECT_EQ(w.shown("BikesModel"), s.bikes);
        EXPECT_EQ(w.shown("CharacterModel"), s.rider);
        EXPECT_EQ(w.shown("HelmetModel"), s.helmet);
    }
    // The locks panel must be back once the bikes page has returned.
    EXPECT_TRUE(w.shown("Lockspanel"));
}

// The menu scene here only records its name, so the list proves that one load happened and nothing
// else was requested. The choice is a shared field and outlives the garage scene.
TEST(Garage, BackToMainMenuLoadsTheMenuAndKeepsTheChosenBike) {
    GarageWorld w;
    keys::u(1).set(w.prefs(), 1);
    w.enter();
    w.click("Right");
    ASSERT_EQ(GarageStatics::bikeIndex, 1);
    w.click("BackToMainMenu");
    EXPECT_EQ(w.loads, std::vector<std::string>{"Menu"});
    EXPECT_EQ(GarageStatics::bikeIndex, 1);
}

}  // namespace
