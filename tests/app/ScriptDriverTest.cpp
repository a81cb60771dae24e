// The scripted driver: waits in scaled time, typed settings and fields,
// expectations that fail with file, line, expected and found, arguments checked
// before the run, names that must be unique, and a script that passes only when
// every step has run.
#include "app/runner/ScriptDriver.h"
#include "app/runner/ScriptSteps.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/StoredSettings.h"
#include "game/state/Keys.h"
#include "game/state/SharedFields.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace {

using sl::app::ScriptDriver;

// What is left of a script once its driver is gone. `frames` counts engine frames actually run, so
// a script whose steps finish before the first frame reports 0.
struct ScriptRun {
    bool failed;
    std::string failure;
    int frames;
};

// Checks the script, then alternates driver and engine until `beforeFrame` returns false or
// `maxFrames` is reached. The engine belongs to the caller, so its clock, time scale, objects and
// stored settings carry over when a test calls this twice with the same one. The end of the
// program is not reported to the driver here; a test about steps left over has to drive the loop
// itself.
ScriptRun run(const std::string& text, sl::Engine& engine, int maxFrames = 10000) {
    ScriptDriver driver = ScriptDriver::fromText(text, "test.script");
    // The steps must be registered before `validate`, which looks up their names and checks their
    // arguments.
    sl::app::registerScriptSteps(driver);
    std::string error;
    EXPECT_TRUE(driver.validate(error)) << error;
    int frames = 0;
    // The limit is tested first, so a script that would wait forever ends after `maxFrames` frames
    // instead of hanging the test.
    while (frames < maxFrames && driver.beforeFrame(engine)) {
        engine.frame(1.0f / 60.0f);
        ++frames;
    }
    return {driver.failed(), driver.failure(), frames};
}

TEST(ScriptDriver, SetsTypedSettingsAndChecksThem) {
    sl::Engine engine;
    // `absent` passes here because the script never sets CheckPoint: a key without a stored value
    // is told apart from one that holds a number.
    const ScriptRun r = run("set highscore 150.5\nset lvl3 1\nexpect-stored highscore 150.5\nexpect-stored lvl3 1\n"
                      "expect-stored CheckPoint absent\n",
                      engine);
    EXPECT_FALSE(r.failed) << r.failure;
    // Read back through the typed keys as well, so that `set` and `expect-stored` cannot agree
    // with each other on a value the game would read differently.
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

// A stored float is compared as stored, not rounded to six digits first.
TEST(ScriptDriver, StoredFloatsAreComparedAsStored) {
    struct Case {
        const char* script;
        bool passes;
        const char* found;  // in the failure
    };
    // Six digits would turn both 1234567 and 1234568 into 1.23457e+06, so the third case would
    // wrongly pass if values were rounded before comparing. The fourth allows a tolerance of 1,
    // and a difference of exactly 1 is still within it. 1.625 is exact in binary while 0.1 is not,
    // so 0.1 shows that a value narrowed to float still matches the number written in the script.
    const Case cases[] = {
        {"set highscore 1234567\nexpect-stored highscore 1234567\n", true, ""},
        {"set highscore 9999999\nexpect-stored highscore 9999999\n", true, ""},
        {"set highscore 1234567\nexpect-stored highscore 1234568\n", false, "found 1234567"},
        {"set highscore 1234567\nexpect-stored highscore 1234568 1\n", true, ""},
        {"set s2 1.625\nexpect-stored s2 1.625\n", true, ""},
        {"set s2 0.1\nexpect-stored s2 0.1\n", true, ""},
    };
    for (const Case& c : cases) {
        // A new engine per case, so that a script is judged on what it stored itself.
        sl::Engine engine;
        const ScriptRun r = run(c.script, engine);
        EXPECT_EQ(r.failed, !c.passes) << c.script << r.failure;
        if (!c.passes) {
            EXPECT_NE(r.failure.find(c.found), std::string::npos) << r.failure;
        }
    }
}

TEST(ScriptDriver, WaitsInScaledTimeAndFrames) {
    sl::Engine engine;
    ScriptRun r = run("wait 1\n", engine);
    // One second at 1/60 s a frame is 60 frames; the margin of one absorbs rounding in the summed
    // time.
    EXPECT_NEAR(r.frames, 60, 1);
    // At half speed a scaled second takes 120 frames. The engine's clock already stands near 1 s
    // from the first run, so this also shows that `wait` measures from the moment its step begins
    // and not from zero.
    engine.time().timeScale = 0.5f;
    r = run("wait 1\n", engine);
    EXPECT_NEAR(r.frames, 120, 1);
    // The time scale is still 0.5 here: `wait-frames` counts frames and ignores it.
    r = run("wait-frames 7\n", engine);
    EXPECT_EQ(r.frames, 7);
}

TEST(ScriptDriver, SharedFieldsAndObjectsAreChecked) {
    // Shared fields are statics and outlive any engine, so values left by an earlier test would
    // show up in these expectations without the reset.
    resetSharedFieldsForTests();
    sl::Engine engine;
    engine.createObject("Panel").setActive(false);
    EXPECT_FALSE(run("expect-field BikeController.isControllable true\nexpect-active Panel false\n"
                     "expect-active Ghost missing\n", engine).failed);
    // Nothing has written Gameplay.s since the reset, so it reads 0 and the message has to report
    // that value.
    const ScriptRun r = run("expect-field Gameplay.s 10\n", engine);
    EXPECT_TRUE(r.failed);
    EXPECT_NE(r.failure.find("found 0"), std::string::npos) << r.failure;
}

TEST(ScriptDriver, AByteOrderMarkAtTheTopIsSkipped) {
    sl::Engine engine;
    // The three bytes are the UTF-8 byte order mark. A hex escape in C++ takes in as many hex
    // digits as follow it, so the step after `\xBF` must not begin with a digit or a letter from a
    // to f: `\xBFclick` would not compile as intended.
    const ScriptRun r = run("\xEF\xBB\xBFset highscore 250\nexpect-stored highscore 250\n", engine);
    EXPECT_FALSE(r.failed) << r.failure;
    // Only at the top: anywhere else it is part of the step.
    ScriptDriver driver = ScriptDriver::fromText("log one\n\xEF\xBB\xBFlog two\n", "bom.script");
    sl::app::registerScriptSteps(driver);
    std::string error;
    EXPECT_FALSE(driver.validate(error));
    // The mark sticks to the word after it, so the second line no longer names the `log` step.
    EXPECT_NE(error.find("bom.script:2: unknown step"), std::string::npos) << error;
}

// Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
// here does. `load` therefore has to look at the file type first; if that check were lost, this
// test would hang, not fail.
TEST(ScriptDriver, AScriptThatIsNotARegularFileIsRefusedNotWaitedOn) {
    const std::filesystem::path fifo =
        std::filesystem::temp_directory_path() / ("stuntline-script-fifo-" + std::to_string(::getpid()));
    // `mkfifo` fails when the path exists, and a process id can come round again after a run that
    // left its file behind.
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    std::string error;
    EXPECT_FALSE(ScriptDriver::load(fifo.string(), error));
    EXPECT_EQ(error, "cannot read script " + fifo.string() + ": a FIFO, not a regular file");
    std::filesystem::remove(fifo);
}

TEST(ScriptDriver, RejectsUnknownStepsAndBadArgumentsBeforeTheRun) {
    const struct {
        const char* text;
        // Searched for as a part of the error, so an entry may leave out the step's usage prefix.
        const char* complaint;
    } cases[] = {
        {"jump-around\n", "unknown step 'jump-around'"},
        {"wait soon\n", "wait SECONDS: 'soon' is not a number"},
        {"wait nan\n", "wait SECONDS: 'nan' is not a finite number"},
        {"wait 1e30\n", "wait SECONDS: '1e30' is out of range"},
        {"wait -1\n", "'-1' is out of range"},
        {"wait 1 2\n", "usage: wait SECONDS"},
        {"wait-frames -5\n", "wait-frames N: '-5' is out of range"},
        {"wait-frames 2.5\n", "'2.5' is not a whole number"},
        {"wait-frames 1e300\n", "'1e300' is out of range"},
        {"load 1e20\n", "build index '1e20' is out of range"},
        {"load nan\n", "build index 'nan' is not a finite number"},
        {"key-hold nosuchkey\n", "unknown key 'nosuchkey'"},
        {"key-release Up2\n", "unknown key 'Up2'"},
        {"set highscore\n", "usage: set KEY VALUE"},
        {"set NoSuchKey 1\n", "'NoSuchKey' is not a stored key"},
        {"set lvl3 1e99\n", "lvl3: '1e99' is out of range"},
        {"set highscore inf\n", "highscore: 'inf' is not a finite number"},
        {"expect-stored highscore 1 inf\n", "'inf' is not a finite number"},
        {"expect-stored Nope 1\n", "'Nope' is not a stored key"},
        {"expect-field Gameplay.s 1 -0.5\n", "'-0.5' is out of range"},
        {"expect-field Nope.x 1\n", "'Nope.x' is not a shared field"},
        {"expect-position Body nan 0 0\n", "'nan' is not a finite number"},
        {"expect-active Pause maybe\n", "expected true, false or missing"},
        {"drag Pause 0 0 1e30 0\n", "'1e30' is out of range"},
        {"set-field Gameplay.s nan\n", "expected a finite number, not 'nan'"},
        {"set-field Menu.LevelNo 2.5\n", "expected a whole number, not '2.5'"},
        {"set-field BikeController.crash yes\n", "expected true or false, not 'yes'"},
        {"set-field Nope.x 1\n", "'Nope.x' is not a shared field"},
        {"wait-until nan expect-field Gameplay.s 1\n", "'nan' is not a finite number"},
        {"wait-until 1 set highscore 3\n", "wait-until repeats an expectation step (expect-...), not 'set'"},
        {"wait-until 1 expect-field Nope.x 1\n", "'Nope.x' is not a shared field"},
        {"wait-until 1 jump-around\n", "unknown step 'jump-around'"},
        {"expect-quit 1e30\n", "'1e30' is out of range"},
        {"quit\nlog too late\n", "quit must be the last step"},
        {"expect-quit\nlog too late\n", "expect-quit must be the last step"},
    };
    // No engine exists in this loop: whatever is refused here is refused from the text alone,
    // including the expectation nested in a `wait-until`.
    for (const auto& c : cases) {
        ScriptDriver driver = ScriptDriver::fromText(c.text, "bad.script");
        sl::app::registerScriptSteps(driver);
        std::string error;
        EXPECT_FALSE(driver.validate(error)) << c.text;
        // Holds for the two-line scripts too: a `quit` or `expect-quit` with steps after it is
        // reported at its own line, 1, not at the line of the step that follows.
        EXPECT_NE(error.find("bad.script:1: "), std::string::npos) << c.text << error;
        EXPECT_NE(error.find(c.complaint), std::string::npos) << c.text << error;
    }
}

TEST(ScriptDriver, SetFieldWritesSharedFieldsThatExpectationsRead) {
    resetSharedFieldsForTests();
    sl::Engine engine;
    const ScriptRun r = run("set-field Gameplay.s 12.5\nset-field Menu.LevelNo 7\n"
                            "set-field BikeController.isControllable false\nset-field Garage.RewardedAd true\n"
                            "expect-field Gameplay.s 12.5\nexpect-field BikeController.isControllable false\n",
                            engine);
    EXPECT_FALSE(r.failed) << r.failure;
    // Read straight from the statics, so a field name bound to the wrong variable is caught even
    // when `set-field` and `expect-field` share the mistake.
    EXPECT_FLOAT_EQ(GameplayStatics::s, 12.5f);
    EXPECT_EQ(MenuStatics::LevelNo, 7);
    EXPECT_FALSE(BikeControllerStatics::isControllable);
    EXPECT_TRUE(GarageStatics::RewardedAd);
    resetSharedFieldsForTests();
}

// Raises the balance once a second of scaled time has passed.
struct PayAfterOneSecond : sl::Behaviour {
    void update() override {
        // Writes 50 again on each update after the first second, so a test that resets the fields
        // must do so once this object's engine is gone.
        if (time().time >= 1.0) GameplayStatics::s = 50;
    }
};

TEST(ScriptDriver, WaitUntilHoldsUntilTheExpectationDoesAndGivesUpNamingIt) {
    resetSharedFieldsForTests();
    {
        sl::Engine engine;
        engine.createObject("Payer").addComponent<PayAfterOneSecond>();
        const ScriptRun r = run("wait-until 3 expect-field Gameplay.s 50\n", engine);
        EXPECT_FALSE(r.failed) << r.failure;
        // The expectation is looked at between frames, so the payment made during a frame is
        // noticed by the `beforeFrame` call after it, at about 60 frames.
        EXPECT_NEAR(r.frames, 61, 1);
    }
    // The 50 paid in the first block would otherwise satisfy the next `wait-until` at once, and
    // the timeout would go untested.
    resetSharedFieldsForTests();
    {
        sl::Engine engine;
        const ScriptRun r = run("log start\nwait-until 0.5 expect-field Gameplay.s 50\nlog never\n", engine);
        ASSERT_TRUE(r.failed);
        EXPECT_NEAR(r.frames, 30, 1);
        EXPECT_NE(r.failure.find("test.script:2: wait-until 0.5 expect-field Gameplay.s 50"), std::string::npos)
            << r.failure;
        // On giving up, the message repeats the inner expectation with its last expected and found
        // values, here after 0.5 s, or about 30 frames.
        EXPECT_NE(r.failure.find("still not true after 0.5 s: expect-field Gameplay.s 50 (expected 50, found 0)"),
                  std::string::npos)
            << r.failure;
    }
}

TEST(ScriptDriver, AmbiguousNamesFailInsteadOfPickingOne) {
    sl::Engine engine;
    engine.createObject("Twin");
    engine.createObject("Twin").setActive(false);
    engine.createObject("Pair");
    engine.createObject("Pair");
    // Position steps look at active objects only, so the one active Twin is found...
    EXPECT_FALSE(run("expect-position Twin 0 0 0\n", engine).failed);
    // ...but whether "Twin" is active has two answers.
    ScriptRun r = run("expect-active Twin true\n", engine);
    EXPECT_TRUE(r.failed);
    EXPECT_NE(r.failure.find("ambiguous: 2 objects are named Twin"), std::string::npos) << r.failure;
    // Both Pairs are active and stand at the origin, so the position would be right for either
    // one; the step must still fail on the name.
    for (const char* step : {"expect-position Pair 0 0 0\n", "expect-text Pair x\n", "click Pair\n"}) {
        r = run(step, engine);
        EXPECT_TRUE(r.failed) << step;
        EXPECT_NE(r.failure.find("ambiguous: 2 active objects are named Pair"), std::string::npos) << r.failure;
    }
}

// With ten frames to run, `wait 1` is cut short after the two frames of the step before it, and
// `wait-frames 20` fails although an `expect-quit` follows. `expect-quit 1` allows about 60
// frames, so the program stops in time; `expect-quit 0.1` allows about 6 and runs out first.
TEST(ScriptDriver, StepsLeftWhenTheProgramStopsFailTheScriptUnlessItExpectedTheQuit) {
    const struct {
        const char* text;
        const char* failure;  // nullptr: passes
    } cases[] = {
        {"wait-frames 2\nwait 1\nlog unreached\n", "test.script:2: wait 1: cut short"},
        {"wait-frames 20\nexpect-quit\n", "test.script:1: wait-frames 20: cut short"},
        {"log on its way out\nexpect-quit 1\n", nullptr},
        {"expect-quit 0.1\n", "test.script:1: expect-quit 0.1: the program did not quit within 0.1 s"},
        {"log all done\n", nullptr},
    };
    for (const auto& c : cases) {
        sl::Engine engine;
        ScriptDriver driver = ScriptDriver::fromText(c.text, "test.script");
        sl::app::registerScriptSteps(driver);
        std::string error;
        ASSERT_TRUE(driver.validate(error)) << error;
        // The program stops after ten frames, as with --frames 10.
        for (int i = 0; i < 10 && driver.beforeFrame(engine); ++i) engine.frame(1.0f / 60.0f);
        // Must come after the last frame: this call decides whether the step still in progress is
        // a failure or the quit that was expected.
        driver.programEnded();
        if (!c.failure) {
            EXPECT_FALSE(driver.failed()) << c.text << driver.failure();
            EXPECT_TRUE(driver.finished()) << c.text;
        } else {
            EXPECT_TRUE(driver.failed()) << c.text;
            EXPECT_NE(driver.failure().find(c.failure), std::string::npos) << driver.failure();
        }
    }
}

TEST(ScriptDriver, QuitAsksTheProgramToQuit) {
    sl::Engine engine;
    EXPECT_FALSE(run("log bye\nquit\n", engine).failed);
    // The step leaves a request on the engine; stopping is up to the loop that runs the frames.
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
