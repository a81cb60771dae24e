// The picture puzzle: the win check over the six tiles, the quarter turns of a
// tile, the hand-over to the menu, and the first-run switch that decides
// whether the puzzle shows at all. Driven through frames of a headless engine.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/prefs/StoredSettings.h"
#include "game/puzzle/SceneControl.h"
#include "game/puzzle/TouchRotate.h"
#include "game/puzzle/prefs.h"
#include "game/state/Keys.h"
#include "game/state/SharedFields.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A puzzle as the scene holds it: the picture with six tiles, the win message,
// and the menu's background and canvas waiting behind it.
struct Puzzle {
    sl::Engine engine;
    sl::GameObject& root = engine.createObject("Puzzle");
    sl::GameObject& picture = engine.createObject("PuzzlePicture", &root);
    sl::GameObject& winText = engine.createObject("winText", &root);
    sl::GameObject& background = engine.createObject("MenuBackground");
    sl::GameObject& canvas = engine.createObject("MenuCanvas");
    SceneControl* control = nullptr;
    std::array<TouchRotate*, SceneControl::kTiles> tiles{};

    explicit Puzzle(std::array<int, SceneControl::kTiles> startTurns) {
        resetSharedFieldsForTests();
        auto clip = sl::AudioClip::fromFloats("click", 8000, std::vector<float>(400, 0.1f));  // 0.05 s
        for (int i = 0; i < SceneControl::kTiles; ++i) {
            sl::GameObject& tile = engine.createObject("Tile" + std::to_string(i), &picture);
            auto& click = tile.addComponent<sl::AudioSource>();
            click.setClip(clip);
            click.setPlayOnEnable(false);
            tiles[static_cast<size_t>(i)] = &tile.addComponent<TouchRotate>();
            tiles[static_cast<size_t>(i)]->audioData = &click;
            tiles[static_cast<size_t>(i)]->setQuarterTurns(startTurns[static_cast<size_t>(i)]);
        }
        winText.setActive(false);
        background.setActive(false);
        canvas.setActive(false);
        control = &root.addComponent<SceneControl>();
        for (int i = 0; i < SceneControl::kTiles; ++i) control->pictures[static_cast<size_t>(i)] = &tiles[static_cast<size_t>(i)]->transform();
        control->winText = &winText;
        control->picture = &picture;
        control->BG = &background;
        control->Menu = &canvas;
    }
    ~Puzzle() { resetSharedFieldsForTests(); }

    sl::Prefs& prefs() { return sl::storedSettings(engine); }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) engine.frame(kFrame);
    }
    // A touch, and the turn it starts played out.
    void touch(int tile, int times = 1) {
        for (int i = 0; i < times; ++i) {
            tiles[static_cast<size_t>(tile)]->touched();
            run(TouchRotate::kTurnSeconds + 0.05f);
        }
    }
    bool won() const { return SceneControl::youWin; }
};

TEST(Puzzle, TilesThatAllStartUprightWinInTheFirstFrameAndHandOverAfterTheMessage) {
    Puzzle p({0, 0, 0, 0, 0, 0});
    EXPECT_FALSE(keys::Scene.has(p.prefs()));
    p.engine.frame(kFrame);
    EXPECT_TRUE(p.won());
    EXPECT_EQ(keys::Scene.get(p.prefs()), 1.0f) << "stored the moment the win is seen";
    EXPECT_TRUE(p.winText.activeSelf());
    p.run(SceneControl::kHandOverDelay - 0.1f);
    EXPECT_TRUE(p.picture.activeSelf());
    EXPECT_FALSE(p.background.activeSelf());
    p.run(0.2f);
    EXPECT_FALSE(p.winText.activeSelf());
    EXPECT_FALSE(p.picture.activeSelf());
    EXPECT_TRUE(p.background.activeSelf());
    EXPECT_TRUE(p.canvas.activeSelf());
}

TEST(Puzzle, ATileTurnedFourTimesIsUprightAgainAndTheLastTurnWinsOnceItSettles) {
    Puzzle p({0, 0, 0, 0, 0, 1});
    p.run(0.5f);
    EXPECT_FALSE(p.won());
    p.touch(0, 4);  // all the way round
    EXPECT_TRUE(SceneControl::upright(p.tiles[0]->transform()));
    EXPECT_EQ(p.tiles[0]->transform().rotation().z, 0.0f);
    EXPECT_FALSE(p.won()) << "tile 5 is still turned";
    p.touch(5, 2);
    EXPECT_FALSE(p.won());
    p.tiles[5]->touched();
    p.engine.frame(kFrame);
    EXPECT_TRUE(p.tiles[5]->turning());
    EXPECT_FALSE(p.won()) << "a tile on its way round is not upright yet";
    p.run(TouchRotate::kTurnSeconds);
    EXPECT_TRUE(p.won());
}

TEST(Puzzle, UprightHoldsExactlyAfterManyTurnsWhateverTheSpeedOfTheTouches) {
    Puzzle p({1, 0, 0, 0, 0, 1});  // tile 5 keeps the puzzle from being won meanwhile
    // 399 quarter turns, many of them touched before the last had settled.
    for (int i = 0; i < 399; ++i) {
        p.tiles[0]->touched();
        p.run(i % 3 == 0 ? TouchRotate::kTurnSeconds + 0.05f : 2 * kFrame);
    }
    p.run(TouchRotate::kTurnSeconds + 0.05f);
    EXPECT_EQ(p.tiles[0]->quarterTurns(), 0);
    EXPECT_EQ(p.tiles[0]->transform().rotation().z, 0.0f);
    EXPECT_TRUE(SceneControl::upright(p.tiles[0]->transform()));
    EXPECT_FALSE(p.won());
    p.touch(5, 3);
    EXPECT_TRUE(p.won());
}

TEST(Puzzle, EachQuarterTurnIsSetExactlyAndOnlyUprightPassesTheTest) {
    Puzzle p({0, 0, 0, 0, 0, 0});
    for (int quarters = -8; quarters <= 8; ++quarters) {
        p.tiles[0]->setQuarterTurns(quarters);
        const bool upright = quarters % 4 == 0;
        EXPECT_EQ(SceneControl::upright(p.tiles[0]->transform()), upright) << quarters;
        EXPECT_NEAR(std::abs(glm::dot(p.tiles[0]->transform().rotation(), TouchRotate::quarterRotation(quarters))), 1.0f, 1e-6f);
    }
}

TEST(Puzzle, TouchesAfterTheWinNeitherTurnTilesNorClick) {
    Puzzle p({0, 0, 0, 0, 0, 3});
    p.run(0.2f);  // the starting clicks have ended
    p.touch(5);
    ASSERT_TRUE(p.won());
    p.run(0.2f);
    const sl::Quat before = p.tiles[2]->transform().rotation();
    p.tiles[2]->touched();
    EXPECT_FALSE(p.tiles[2]->audioData->isPlaying());
    p.run(0.5f);
    EXPECT_EQ(p.tiles[2]->quarterTurns(), 0);
    EXPECT_EQ(p.tiles[2]->transform().rotation(), before);
    // Before the win a touch does click.
    Puzzle q({1, 0, 0, 0, 0, 0});
    q.run(0.2f);
    q.tiles[0]->touched();
    EXPECT_TRUE(q.tiles[0]->audioData->isPlaying());
}

TEST(Puzzle, EveryTileClicksOnceAsThePuzzleStarts) {
    Puzzle p({1, 2, 3, 0, 1, 2});
    p.engine.frame(kFrame);
    for (TouchRotate* tile : p.tiles) EXPECT_TRUE(tile->audioData->isPlaying());
}

// The first-run switch at a scene start, for the stored values of "Scene".
TEST(FirstRunSwitch, ShowsTheFirstRunContentOnlyWhileTheFirstRunIsNotDone) {
    struct Case {
        bool stored;
        float scene;
        bool firstRun;
    };
    for (const Case c : {Case{false, 0.0f, true}, Case{true, 0.0f, true}, Case{true, 1.0f, false},
                         Case{true, 2.0f, false}, Case{true, -1.0f, false}}) {
        sl::Engine engine;
        if (c.stored) keys::Scene.set(sl::storedSettings(engine), c.scene);
        sl::GameObject& content = engine.createObject("FirstRun");
        sl::GameObject& background = engine.createObject("MenuBackground");
        sl::GameObject& canvas = engine.createObject("MenuCanvas");
        content.setActive(!c.firstRun);  // the opposite, to see the switch act
        background.setActive(c.firstRun);
        auto& p = engine.createObject("FirstRunSwitch").addComponent<prefs>();
        p.Scene = &content;
        p.BG = &background;
        p.Menu = &canvas;
        engine.frame(kFrame);
        EXPECT_EQ(content.activeSelf(), c.firstRun) << c.stored << " " << c.scene;
        EXPECT_EQ(background.activeSelf(), !c.firstRun);
        EXPECT_EQ(canvas.activeSelf(), !c.firstRun);
        // Decided once: a later change of the stored value changes nothing in this run.
        keys::Scene.set(sl::storedSettings(engine), c.firstRun ? 1.0f : 0.0f);
        engine.frame(kFrame);
        EXPECT_EQ(content.activeSelf(), c.firstRun);
    }
}

}  // namespace
