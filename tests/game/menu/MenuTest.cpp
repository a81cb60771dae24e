// The main menu's router: the scene start (balance, locks), the way from Play
// to the riding scene, the two animated panels, the links, the garage that is
// not built yet, names it ignores, and escape as back.
#include "MenuWorld.h"

#include "BuildSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ghost/MedalShelf.h"
#include "game/state/Keys.h"

#include <algorithm>

namespace {

using menutest::MenuWorld;
using Panels = std::vector<int>;

// Presses the menu's buttons by name and checks what follows: panels shown, animator states,
// stored keys, ad calls, opened links and scene loads. Panels are compared as lists of indices, so
// a panel left open by mistake fails as surely as one that is missing. The tests that need stored
// progress write it before `open()`, because the menu reads it at the scene start. Steps with a
// delay or an animation need `run()` before their result can be seen, while plain panel switches
// are checked straight after the press.
TEST(Menu, SceneStartShowsTheStoredBalanceAndOnlyLocksOfLevelsNotUnlocked) {
    struct Case {
        const char* key;
        int value;
        std::vector<std::string> open;  // lock overlays taken off
    };
    // A lock comes off at exactly 1: `lvl3` at 2 leaves all of them on. Levels 10 and 20 have no
    // overlay here, so their keys must not take off a neighbour's.
    const Case cases[] = {
        {nullptr, 0, {}},
        {"lvl3", 1, {"Lock3"}},
        {"lvl3", 2, {}},
        {"lvl10", 1, {}},  // level 10 has no lock; the key changes nothing
        {"lvl11", 1, {"Lock11"}},
        {"lvl19", 1, {"Lock19"}},
        {"lvl20", 1, {}},
    };
    for (const Case& c : cases) {
        MenuWorld w;
        keys::highscore.set(w.prefs(), 1250.0f);
        if (c.key) keys::setFromText(w.prefs(), c.key, std::to_string(c.value), nullptr);
        w.engine.time().timeScale = 0.01f;  // left paused by the riding scene
        Menu& menu = w.open();
        const std::string label = c.key ? std::string(c.key) + "=" + std::to_string(c.value) : "fresh";
        EXPECT_EQ(w.engine.time().timeScale, 1.0f);
        EXPECT_EQ(GameplayStatics::s, 1250.0f) << label;
        EXPECT_EQ(menu.highscoretext->text(), "1250") << label;
        // Levels 1 to 19 without level 10 make 18 locks, which is why the loop below skips 10.
        ASSERT_EQ(menu.Lock.size(), 18u);
        for (int level = 1; level < 20; ++level) {
            if (level == 10) continue;
            const std::string lock = "Lock" + std::to_string(level);
            const bool open = std::find(c.open.begin(), c.open.end(), lock) != c.open.end();
            EXPECT_EQ(w.object(lock).activeSelf(), !open) << label << ": " << lock;
        }
        EXPECT_EQ(w.shownPanels(), Panels{0}) << label;
    }
}

TEST(Menu, TheLevelSelectShowsTheMedalsTheBestTimesHold) {
    MenuWorld w;
    keys::best(0).set(w.prefs(), 1.0f);    // faster than any gold
    keys::best(10).set(w.prefs(), 1.0f);
    keys::best(11).set(w.prefs(), 500.0f);  // slower than any bronze
    Menu& menu = w.open();
    menu.ButtonFunction("Play");
    // One gold counts as 3, and the 500-second time on level 11 adds nothing, so each world shows
    // 3 although the second has two best times.
    EXPECT_EQ(w.object("Mode1Medals").getComponent<sl::Text>()->text(), "MEDALS 3 / 30");
    EXPECT_EQ(w.object("Mode2Medals").getComponent<sl::Text>()->text(), "MEDALS 3 / 30");
    menu.ButtonFunction("Mode2");
    EXPECT_TRUE(w.active("Medal10"));
    EXPECT_FALSE(w.active("Medal11"));
    EXPECT_EQ(w.object("Medal10Face").getComponent<sl::Image>()->color(), MedalShelf::kGold);
    auto text = [&](const std::string& name) { return w.object(name).getComponent<sl::Text>()->text(); };
    EXPECT_EQ(text("Best10"), "BEST 1.0");
    EXPECT_EQ(text("Best11"), "BEST 500.0") << "a time with no medal still shows";
    EXPECT_EQ(text("Best12"), "");
}

// The newest level open and not yet finished carries "NEW"; once it has a best time, no level does.
TEST(Menu, TheNewestOpenLevelIsMarkedUntilItIsFinished) {
    struct Case {
        std::vector<int> open;  // unlocked beyond level 0
        std::vector<int> finished;
        int marked;  // -1: none
    };
    // The mark goes to the highest open level, not to the first unfinished one: in the last case
    // level 1 is open and unfinished, yet 3 carries it. Level 0 is open without any key, so a
    // fresh store marks 0.
    const Case cases[] = {{{}, {}, 0}, {{1, 2}, {0, 1}, 2}, {{1, 2}, {0, 1, 2}, -1}, {{1, 3}, {0}, 3}};
    for (const Case& c : cases) {
        MenuWorld w;
        for (int level : c.open) keys::lvl(level).set(w.prefs(), 1);
        for (int level : c.finished) keys::best(level).set(w.prefs(), 30.0f);
        Menu& menu = w.open();
        menu.ButtonFunction("Play");
        menu.ButtonFunction("Mode1");
        for (int level = 0; level < 10; ++level) {
            EXPECT_EQ(w.active("New" + std::to_string(level)), level == c.marked) << "level " << level << ", marked " << c.marked;
        }
    }
}

TEST(Menu, PlayThenAWorldThenALevelShowsTheLoadingScreenAndLoadsTheRidingSceneOnTheLastLevelPressed) {
    MenuWorld w;
    keys::CheckPoint.set(w.prefs(), 1.0f);  // a ride left at a checkpoint
    Menu& menu = w.open();
    // `ads` is null until `open()` installs the fake networks, so the script can be set only from
    // here on.
    w.ads->interstitialLoaded = true;
    menu.ButtonFunction("Play");
    EXPECT_EQ(keys::CheckPoint.get(w.prefs()), 0.0f);
    EXPECT_EQ(w.shownPanels(), Panels{1});
    menu.ButtonFunction("Mode2");
    EXPECT_EQ(w.shownPanels(), Panels{3});

    menu.Levels(12);
    w.run(0.4f);
    // The second press changes the level but does not start the wait again. The screen is still
    // the level set at 0.65 s and has changed by 0.75 s, both counted from the first press; a
    // restarted wait would have had only 0.35 s by then.
    menu.Levels(15);  // a second level before the loading screen
    w.run(0.25f);
    EXPECT_EQ(w.shownPanels(), Panels{3}) << "0.65 s after the first press";
    w.run(0.1f);
    EXPECT_EQ(w.shownPanels(), Panels{4});
    EXPECT_EQ(MenuStatics::LevelNo, 15);
    // Two presses still give one advert, as they share one pending loading screen.
    EXPECT_EQ(std::ranges::count(w.adCalls(), std::string("show interstitial")), 1);
    // Levels count from 0, so level 15 is shown to the player as 16.
    EXPECT_EQ(w.object("LoadingLevel").getComponent<sl::Text>()->text(), "LEVEL 16");
    EXPECT_EQ(w.object("LoadingWorld").getComponent<sl::Text>()->text(), "THE YARD");
    const float barAtStart = w.object("LoadingFill").getComponent<sl::RectTransform>()->anchorMax().x;
    w.run(1.0f);
    EXPECT_GT(w.object("LoadingFill").getComponent<sl::RectTransform>()->anchorMax().x, barAtStart + 0.4f);
    // A second into the loading screen the bar has moved on but nothing may have loaded yet; the
    // scene must be asked for within the next 1.05 s.
    EXPECT_TRUE(w.loads.empty());
    w.run(1.05f);
    EXPECT_EQ(w.loads, std::vector<std::string>{"Game"});
}

// The slide-out has a stored state, `settingSlideOut()`, and an animator, and Exit moves the
// animator alone. The state stays 1 while the panel is Hidden, so the next press turns 1 into 0
// and closes what is already closed, and the press after that opens it. Each half-second run lets
// the swing end before the animator is read.
TEST(Menu, ExitSwingsTheSlideOutClosedWithoutChangingItsStateSoTheNextToggleOnlyRepeatsTheClose) {
    MenuWorld w;
    Menu& menu = w.open();
    sl::Animator& slide = w.animator("SettingSlideOut");
    sl::Animator& exit = w.animator("ExitConfirmation");

    menu.ButtonFunction("SettingPanel");
    w.run(0.5f);
    EXPECT_EQ(menu.settingSlideOut(), 1);
    EXPECT_EQ(slide.currentState(), "Shown");

    menu.ButtonFunction("Exit");
    w.run(0.5f);
    EXPECT_EQ(menu.settingSlideOut(), 1);
    EXPECT_EQ(slide.currentState(), "Hidden");
    EXPECT_TRUE(w.active("ExitConfirmation"));
    EXPECT_EQ(exit.currentState(), "Shown");

    menu.ButtonFunction("SettingPanel");  // only repeats the close
    w.run(0.5f);
    EXPECT_EQ(menu.settingSlideOut(), 0);
    EXPECT_EQ(slide.currentState(), "Hidden");
    EXPECT_EQ(exit.currentState(), "Shown") << "the close leaves the exit confirmation alone";

    menu.ButtonFunction("SettingPanel");  // opens again, and swings the exit confirmation away
    w.run(0.5f);
    EXPECT_EQ(menu.settingSlideOut(), 1);
    EXPECT_EQ(slide.currentState(), "Shown");
    EXPECT_EQ(exit.currentState(), "Hidden");
}

TEST(Menu, NoHidesTheExitConfirmationByItsAnimationOnlyAndTheNextExitBringsItBack) {
    MenuWorld w;
    Menu& menu = w.open();
    w.ads->defaultVideoReady = true;
    menu.ButtonFunction("Exit");
    w.run(0.5f);
    menu.ButtonFunction("No");
    w.run(0.5f);
    EXPECT_TRUE(w.active("ExitConfirmation"));
    EXPECT_EQ(w.animator("ExitConfirmation").currentState(), "Hidden");
    // `shownPanels()` goes by `activeSelf`, which No leaves on, so index 6 stays in the list
    // although the animator says Hidden.
    EXPECT_EQ(w.shownPanels(), (Panels{0, 6}));
    menu.ButtonFunction("Exit");
    w.run(0.5f);
    EXPECT_EQ(w.animator("ExitConfirmation").currentState(), "Shown");
    // Each of the two Exit presses asks for a video, and No asks for nothing.
    EXPECT_EQ(w.adCalls(), (std::vector<std::string>{"show video", "show video"}));
    EXPECT_FALSE(w.engine.quitRequested());
    menu.ButtonFunction("Yes");
    EXPECT_TRUE(w.engine.quitRequested());
}

TEST(Menu, SideBranchesOpenAndCloseTheirPanelsAndTheControlLayoutHidesTheTopBanners) {
    MenuWorld w;
    Menu& menu = w.open();
    // The steps share one menu and their order matters, since each starts from the panels the one
    // before left. The control layout opens over the settings, giving {5, 7}, and its back button
    // returns to {5}.
    const std::vector<std::pair<const char*, Panels>> steps = {
        {"Coinpurchase", {8}}, {"Coinpurchaseclose", {0}}, {"Setting", {5}},        {"CustomeControl", {5, 7}},
        {"CustomeControlBack", {5}}, {"SettingBack", {0}}, {"Play", {1}},         {"Mode1", {2}},
        {"LevelBack", {1}},     {"ModeBack", {0}},
    };
    for (const auto& [button, shown] : steps) {
        menu.ButtonFunction(button);
        EXPECT_EQ(w.shownPanels(), shown) << button;
    }
    // These four calls are all that the whole walk may cause, so the other panels must leave the
    // banners alone.
    EXPECT_EQ(w.adCalls(), (std::vector<std::string>{"hide TopLeft", "hide TopRight", "show TopLeft", "show TopRight"}));
}

TEST(Menu, LinksOpenTheirBuildSettingsAndLeaveTheMenuAsItWas) {
    MenuWorld w;
    Menu& menu = w.open();
    for (const char* button : {"Rate", "More", "Privacy", "RateAd"}) menu.ButtonFunction(button);
    EXPECT_EQ(w.engine.findSystem<sl::Platform>()->openedUrls(),
              (std::vector<std::string>{buildsettings::storePageLink, buildsettings::moreGamesLink,
                                        buildsettings::privacyLink, buildsettings::promoMenuLink}));
    EXPECT_EQ(w.shownPanels(), Panels{0});
}

TEST(Menu, GarageLoadsItsSceneAndWhileThereIsNoneTheMenuStaysUsable) {
    {
        MenuWorld w;
        Menu& menu = w.open();
        menu.ButtonFunction("Garage");
        w.frames(2);
        EXPECT_TRUE(w.loads.empty());
        EXPECT_EQ(w.engine.activeSceneName(), "Menu");
        // The menu is looked up again because a failed load must leave a working one in the scene,
        // whichever object that is.
        w.menu().ButtonFunction("Play");
        EXPECT_EQ(w.shownPanels(), Panels{1});
    }
    {
        // With a "Garage" scene registered the same button must reach it, which shows that the
        // first half stayed put for want of a scene and not because the button does nothing.
        MenuWorld w(true);
        w.open().ButtonFunction("Garage");
        w.frames(1);
        EXPECT_EQ(w.loads, std::vector<std::string>{"Garage"});
    }
}

TEST(Menu, NamesNotOnTheListChangeNothing) {
    MenuWorld w;
    Menu& menu = w.open();
    // Starting from the settings makes a wrong match visible: "play" taken as "Play" would replace
    // panel 5 with panel 1.
    menu.ButtonFunction("Setting");
    const Panels before = w.shownPanels();
    for (const char* name : {"", "play", "PLAY", "Play ", "Level3", "exit", "Graphics", "High"}) menu.ButtonFunction(name);
    // Some effects come late, such as the loading screen after a level press, so a second passes
    // before anything is checked.
    w.run(1.0f);
    EXPECT_EQ(w.shownPanels(), before);
    EXPECT_EQ(menu.settingSlideOut(), 0);
    EXPECT_FALSE(keys::CheckPoint.has(w.prefs()));
    EXPECT_FALSE(keys::quality.has(w.prefs()));
    EXPECT_TRUE(w.adCalls().empty());
    EXPECT_TRUE(w.engine.findSystem<sl::Platform>()->openedUrls().empty());
    EXPECT_FALSE(w.engine.quitRequested());
}

TEST(Menu, EscapePressesTheBackButtonOfWhatIsOnTop) {
    struct Case {
        std::vector<const char*> before;
        Panels shownAfter;
        const char* label;
    };
    const Case cases[] = {
        {{"Play"}, {0}, "mode select"},
        {{"Play", "Mode2"}, {1}, "a level set"},
        {{"Setting", "CustomeControl"}, {5}, "control layout over settings"},
        {{"Coinpurchase"}, {0}, "coin panel"},
        {{}, {0, 6}, "bare main menu asks before quitting"},
    };
    for (const Case& c : cases) {
        MenuWorld w;
        Menu& menu = w.open();
        for (const char* button : c.before) menu.ButtonFunction(button);
        // Cancel goes in through the UI's event system, so the test covers the way from the key
        // command to the back button. No frame runs before the check, so the panels must change at
        // once.
        w.engine.findSystem<sl::UiSystem>()->events().processNavigation(sl::NavCommand::Cancel);
        EXPECT_EQ(w.shownPanels(), c.shownAfter) << c.label;
    }
    // The open exit confirmation and slide-out close before anything else.
    MenuWorld w;
    Menu& menu = w.open();
    auto& events = w.engine.findSystem<sl::UiSystem>()->events();
    menu.ButtonFunction("SettingPanel");
    events.processNavigation(sl::NavCommand::Cancel);
    EXPECT_EQ(menu.settingSlideOut(), 0);
    menu.ButtonFunction("Exit");
    events.processNavigation(sl::NavCommand::Cancel);
    // The animator's flag is read here instead of its state, because no frame has run in which the
    // swing could finish.
    EXPECT_FALSE(w.animator("ExitConfirmation").getBool("PanelOn"));
    EXPECT_FALSE(w.engine.quitRequested());
}

}  // namespace
