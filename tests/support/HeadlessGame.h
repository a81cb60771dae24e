// The whole game in the test's process, headless, as the program builds it:
// the core systems, silent audio and every scene registered, over a data
// folder of the test's own (removed before and after). Frames are 1/60 s.
#pragma once

#include "app/runner/CoreSystems.h"
#include "app/runner/Options.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "game/scenes/GameScenes.h"
#include "game/state/SharedFields.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

class HeadlessGame : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        resetSharedFieldsForTests();
        std::filesystem::remove_all(dir());
        sl::app::Options options;
        options.headless = true;
        options.dataDir = dir().string();
        sl::app::addCoreSystems(engine, options);
        engine.addSystem(sl::AudioSystem::create(sl::AudioSystem::Mode::Silent));
        scenes::registerGameScenes(engine);
    }
    void TearDown() override {
        resetSharedFieldsForTests();
        std::filesystem::remove_all(dir());
    }
    static std::filesystem::path dir() {
        return std::filesystem::temp_directory_path() /
               ("stuntline-game-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    // Runs frames for `seconds` of the frame clock.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) engine.frame(kFrame);
    }

    sl::Engine engine;
};
