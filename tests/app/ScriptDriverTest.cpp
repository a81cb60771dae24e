// The scripted driver: waits in scaled time, typed settings, expectations that
// fail with file, line, expected and found.
#include "app/runner/ScriptDriver.h"
#include "app/runner/ScriptSteps.h"
#include "engine/core/Engine.h"
#include "engine/prefs/StoredSettings.h"
#include "game/state/Keys.h"
#include "game/state/SharedFields.h"

#include <gtest/gtest.h>

namespace {

using sl::app::ScriptDriver;

struct ScriptRun {
    bool failed;
    std::string failure;
    int frames;
};

ScriptRun run(const std::string& text, sl::Engine& engine, int maxFrames = 10000) {
    ScriptDriver driver = ScriptDriver::fromText(text, "test.script");
    sl::app::registerScriptSteps(driver);
    std::string error;
    EXPECT_TRUE(driver.validate(error)) << error;
    int frames = 0;
    while (frames < maxFrames && driver.beforeFrame(engine)) {
        engine.frame(1.0f / 60.0f);
        ++frames;
    }
    return {driver.failed(), driver.failure(), frames};
}

TEST(ScriptDriver, SetsTypedSettingsAndChecksThem) {
    sl::Engine engine;
    const ScriptRun r = run("set highscore 150.5\nset lvl3 1\nexpect-stored highscore 150.5\nexpect-stored lvl3 1\n"
                      "expect-stored CheckPoint absent\n",
                      engine);
    EXPECT_FALSE(r.failed) << r.failure;
    EXPECT_FLOAT_EQ(keys::highscore.get(sl::storedSettings(engine)), 150.5f);
    EXPECT_EQ(keys::lvl(3).get(sl::storedSettings(engine)), 1);
}

TEST(ScriptDriver, FailedExpectationNamesLineExpectedAndFound) {
    sl::Engine engine;
    const ScriptRun r = run("# comment\n\nset highscore 5\nexpect-stored highscore 7\nlog never reached\n", engine);
    ASSERT_TRUE(r.failed);
    EXPECT_NE(r.failure.find("test.script:4"), std::string::npos) << r.failure;
    EXPECT_NE(r.failure.find("expected 7"), std::string::npos) << r.failure;
    EXPECT_NE(r.failure.find("found 5"), std::string::npos) << r.failure;
}

TEST(ScriptDriver, WaitsInScaledTimeAndFrames) {
    sl::Engine engine;
    ScriptRun r = run("wait 1\n", engine);
    EXPECT_NEAR(r.frames, 60, 1);
    engine.time().timeScale = 0.5f;
    r = run("wait 1\n", engine);
    EXPECT_NEAR(r.frames, 120, 1);
    r = run("wait-frames 7\n", engine);
    EXPECT_EQ(r.frames, 7);
}

TEST(ScriptDriver, SharedFieldsAndObjectsAreChecked) {
    resetSharedFieldsForTests();
    sl::Engine engine;
    engine.createObject("Panel").setActive(false);
    EXPECT_FALSE(run("expect-field BikeController.isControllable true\nexpect-active Panel false\n"
                     "expect-active Ghost missing\n", engine).failed);
    const ScriptRun r = run("expect-field Gameplay.s 10\n", engine);
    EXPECT_TRUE(r.failed);
    EXPECT_NE(r.failure.find("found 0"), std::string::npos) << r.failure;
}

TEST(ScriptDriver, RejectsUnknownStepsAndBadArguments) {
    const struct {
        const char* text;
        const char* complaint;
    } cases[] = {
        {"jump-around\n", "unknown step 'jump-around'"},
        {"wait soon\n", "wait needs one number"},
        {"set highscore\n", "usage: set KEY VALUE"},
    };
    for (const auto& c : cases) {
        ScriptDriver driver = ScriptDriver::fromText(c.text, "bad.script");
        sl::app::registerScriptSteps(driver);
        std::string error;
        EXPECT_FALSE(driver.validate(error)) << c.text;
        EXPECT_NE(error.find("bad.script:1"), std::string::npos) << error;
        EXPECT_NE(error.find(c.complaint), std::string::npos) << error;
    }
}

TEST(ScriptDriver, UnknownKeyInSetFails) {
    sl::Engine engine;
    const ScriptRun r = run("set NoSuchKey 1\n", engine);
    EXPECT_TRUE(r.failed);
}

}  // namespace
