// The program says what went wrong and ends with a status that says so: a
// flag it cannot honour, a display it cannot open, an OpenGL too old, a data
// folder it cannot write (the player is told on screen too).
#include "GameRun.h"

#include "Version.h"
#include "app/runner/ExitStatus.h"
#include "app/runner/UnsavedProgressNotice.h"
#include "engine/core/Engine.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/ui/Text.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

#include <sys/stat.h>

namespace {

using namespace std::chrono_literals;

class HonestFailures : public GameRun {
protected:
    // `command` with the environment it names, output kept; its exit status.
    // The timeout only stops a run that would never end (an invisible window).
    int shell(const std::string& command) {
        const std::string line = "timeout 60 " + command + " > " + (dir_ / "out.txt").string() + " 2>&1";
        const int status = std::system(line.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(HonestFailures, EachRefusalNamesItsCauseWithItsOwnStatus) {
    const std::string game = std::string(STUNTLINE_BINARY) + " --data-dir " + dir_.string() + " ";
    const struct {
        std::string command;
        int status;
        std::string says;
    } cases[] = {
        {game + "--version", 0, std::string("stuntline ") + buildsettings::version + "\n"},
        {game + "--autopilot", sl::app::kBadCommandLine, "--autopilot: needs --level N"},
        {game + "--headless --autopilot --frames 5", sl::app::kBadCommandLine, "--autopilot: needs --level N"},
        // A display nobody answers at: not an invisible window that runs until killed.
        {"env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:4711 " + game, sl::app::kNoWindow,
         "the display ':4711' (DISPLAY) cannot be opened"},
        {"env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY -u DISPLAY " + game, sl::app::kNoWindow, "--headless"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shell(c.command), c.status) << c.command << "\n" << output();
        EXPECT_NE(output().find(c.says), std::string::npos) << c.command << "\n" << output();
    }
}

TEST_F(HonestFailures, AnOldOpenGlIsNamedWithTheVersionNeededAndTheDisplayIsNotBlamed) {
    const int status = shell("env SDL_VIDEODRIVER=offscreen MESA_GL_VERSION_OVERRIDE=3.0 " + std::string(STUNTLINE_BINARY) +
                             " --frames 2 --data-dir " + dir_.string());
    if (status == 0) GTEST_SKIP() << "this OpenGL driver ignores MESA_GL_VERSION_OVERRIDE";
    EXPECT_EQ(status, sl::app::kNoWindow) << output();
    EXPECT_NE(output().find("OpenGL 3.3 core is needed, but the driver offers only OpenGL 3.0"), std::string::npos)
        << output();
    EXPECT_EQ(output().find("display"), std::string::npos) << output();
}

// As a normal user (root writes anywhere): a data folder it may read but not
// write. The strip is on screen from the first frames and through a scene
// load, and the run ends with the unsaved status.
TEST_F(HonestFailures, AnUnwritableDataFolderIsShownToThePlayerAndEndsTheRunUnsaved) {
    // A short path, so the strip shows the reason whole.
    std::string pattern = "/tmp/sl-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path data = pattern;
    ASSERT_EQ(::chmod(data.c_str(), 0555), 0);
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    const std::string expected = std::string(sl::app::kUnsavedProgressPrefix) + "the folder " + data.string() +
                                 " cannot be written (Permission denied)";
    std::ofstream(dir_ / "steps.script") << "wait-frames 3\nexpect-text UnsavedProgressText " << expected
                                         << "\nload Garage\nwait-frames 3\nexpect-text UnsavedProgressText "
                                         << expected << "\nset highscore 40\nquit\n";
    const std::string asUser = ::geteuid() == 0 ? "setpriv --reuid=nobody --regid=nogroup --clear-groups " : "";
    const int status = shell(asUser + STUNTLINE_BINARY + " --headless --log-level warn --data-dir " + data.string() +
                             " --script " + (dir_ / "steps.script").string());
    ::chmod(data.c_str(), 0755);
    std::filesystem::remove_all(data);
    if (status == 0 && std::filesystem::exists(data / "settings.db")) GTEST_SKIP() << "this user writes anywhere";
    EXPECT_EQ(status, sl::app::kProgressNotSaved) << output();
    EXPECT_NE(output().find("Progress was not saved: the folder " + data.string()), std::string::npos) << output();
}

// The store locked by another program: the strip appears with the reason and
// goes once the held changes are written.
TEST(UnsavedProgressNotice, ComesWhileChangesAreHeldAndGoesOnceTheyAreWritten) {
    sl::test::TempDir dir;
    const std::filesystem::path file = dir / "settings.db";
    sl::Engine engine;
    engine.addSystem(std::make_unique<sl::StoredSettings>(
        sl::Prefs::open(file, sl::PrefsOptions{.retryInterval = 10ms}), dir.path()));
    auto& notice = engine.addSystem(std::make_unique<sl::app::UnsavedProgressNotice>(dir.path()));
    sl::Prefs& prefs = sl::storedSettings(engine);
    prefs.setInt("lvl2", 1);
    engine.frame(1.0f / 60.0f);
    EXPECT_FALSE(notice.shown());

    auto lock = std::make_unique<sl::test::WriteLock>(file);
    prefs.setInt("lvl3", 1);
    engine.frame(1.0f / 60.0f);
    ASSERT_TRUE(notice.shown());
    const sl::GameObject* text = engine.find("UnsavedProgressText");
    ASSERT_NE(text, nullptr);
    const std::string shown = text->getComponent<sl::Text>()->text();
    EXPECT_TRUE(shown.starts_with(std::string(sl::app::kUnsavedProgressPrefix) + file.string() +
                                  " is locked by another program"))
        << shown;

    lock.reset();
    ASSERT_TRUE(sl::test::eventually([&] { return prefs.isPersistent(); }));
    engine.frame(1.0f / 60.0f);
    engine.frame(1.0f / 60.0f);
    EXPECT_FALSE(notice.shown());
    EXPECT_EQ(engine.find("UnsavedProgressText"), nullptr);
}

}  // namespace
