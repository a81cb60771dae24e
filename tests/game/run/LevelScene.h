// The riding scene cut down to what the level controller touches: every object
// list at its size and start state, the panels, labels and the two named start
// points, with a Gameplay wired to them. Bikes carry no controller unless a test
// gives them one.
#pragma once

#include "RunWorld.h"

#include "engine/ui/Text.h"
#include "game/riding/Gameplay.h"

namespace runtest {

// Builds a riding scene inside a RunWorld and hands the same objects to a Gameplay component, so a
// test can drive the controller and then inspect what it switched or moved. The constructor
// creates the scenery first and the controller last, filling in its fields without running a
// frame, so the first frame a test runs already finds them set. The members are plain pointers to
// objects made through the world's engine, so the RunWorld has to outlive the scene.
struct LevelScene {
    static constexpr sl::Vec3 kMotorcyclePoint{5.0f, 1.0f, 0.0f};
    static constexpr sl::Vec3 kStartPoint{7.0f, 2.0f, 0.0f};
    // Differs from both named points in x and y, so a bike still standing here after a run shows
    // that nothing moved it.
    static constexpr sl::Vec3 kBikePlacedByScene{-50.0f, 4.0f, 0.0f};

    Gameplay* gameplay = nullptr;
    ObjectList countLetters, rider, cameras, effects, levels, bikes, env, sounds, posObjects;
    sl::GameObject *controllerCanvas, *completePanel, *failPanel, *pausePanel, *gameplayCanvas;
    sl::Text *message, *balance;

    explicit LevelScene(RunWorld& w) {
        w.object("MotorcyclePoint").transform().setPosition(kMotorcyclePoint);
        w.object("StartPoint").transform().setPosition(kStartPoint);
        posObjects = w.objects("PosObject", 2, true);
        countLetters = w.objects("CountLetter", 2, false);
        rider = w.objects("Rider", 6, true);
        // Leaves entries 0 and 5 active out of the six.
        for (int i = 1; i <= 4; ++i) rider[i]->setActive(false);
        cameras = w.objects("Camera", 3, true);
        // Cameras 1 and 2 stay on, so a change to any of the three can be observed.
        cameras[0]->setActive(false);
        effects = w.objects("Effect", 4, true);
        levels = w.objects("Level", 20, false);
        bikes = w.objects("Bike", 4, false);
        bikes[0]->setActive(true);
        for (sl::GameObject* bike : bikes) bike->transform().setPosition(kBikePlacedByScene);
        env = w.objects("Env", 2, true);
        sounds = w.objects("Music", 3, false);
        sounds[0]->setActive(true);
        controllerCanvas = &w.object("ControllerCanvas", false);
        completePanel = &w.object("CompletePanel", false);
        failPanel = &w.object("FailPanel", false);
        pausePanel = &w.object("PausePanel", false);
        gameplayCanvas = &w.object("GameplayCanvas");
        message = &w.object("CkeckSkip").addComponent<sl::Text>();
        balance = &w.object("highscoretext").addComponent<sl::Text>();

        gameplay = &w.object("Gameplay").addComponent<Gameplay>();
        Gameplay& g = *gameplay;
        g.PosObjects = posObjects;
        g.CountLetters = countLetters;
        g.Rider = rider;
        g.Cameras = cameras;
        g.Effects = effects;
        g.Levels = levels;
        g.Bikes = bikes;
        g.Env = env;
        g.sounds = sounds;
        g.CkeckSkip = message;
        g.highscoretext = balance;
        g.ControllerCanvas = controllerCanvas;
        g.CompletePanel = completePanel;
        g.FailPanel = failPanel;
        g.PausePanel = pausePanel;
        g.GameplayCanvas = gameplayCanvas;
    }

    // Indexes of the active entries of a list.
    static std::vector<int> activeIn(const ObjectList& list) {
        // Positions come back in ascending order, ready to compare with a literal: straight after
        // construction, rider gives {0, 5}, cameras {1, 2} and bikes {0}.
        std::vector<int> active;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i]->activeSelf()) active.push_back(static_cast<int>(i));
        }
        return active;
    }
};

}  // namespace runtest
