// A window taller than wide: the card asking to turn the screen covers every
// scene and the game stands still behind it; turned back, the game goes on.
#include "app/runner/CoreSystems.h"
#include "app/runner/Options.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/GameScenes.h"
#include "game/state/SharedFields.h"
#include "tests/support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TurnScreen : public HeadlessGame {
protected:
    void setWindow(sl::Vec2 pixels) { engine.findSystem<sl::Input>()->setScreenSize(pixels); }
    bool cardShown() {
        const sl::GameObject* card = engine.findIncludingInactive("TurnScreen");
        return card && card->activeInHierarchy();
    }

};

TEST_F(TurnScreen, APortraitWindowHoldsTheRideBehindTheCardUntilTurnedBack) {
    MenuStatics::LevelNo = 0;
    ASSERT_TRUE(engine.loadScene("Game"));
    run(1.0f);
    EXPECT_EQ(engine.findIncludingInactive("TurnScreen"), nullptr) << "a landscape run never builds it";

    setWindow({720, 1280});
    run(0.5f);
    EXPECT_TRUE(cardShown());
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    const float clock = static_cast<float>(engine.time().time);
    run(1.0f);
    EXPECT_EQ(static_cast<float>(engine.time().time), clock) << "the ride waits";
    EXPECT_EQ(engine.findSystem<sl::UiSystem>()->raycast({360, 900})->name(), "TurnScreen") << "nothing else is pressed";

    // A scene loaded meanwhile waits too, and the card stays over it.
    ASSERT_TRUE(engine.loadScene("Menu"));
    run(0.5f);
    EXPECT_TRUE(cardShown());
    EXPECT_EQ(engine.time().timeScale, 0.0f);

    setWindow({1280, 720});
    run(0.1f);
    EXPECT_FALSE(cardShown());
    EXPECT_EQ(engine.time().timeScale, 1.0f);
}

}  // namespace
