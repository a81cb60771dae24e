// The game as `make install` leaves it: the desktop files pass the desktop's
// checkers, and an installed tree, even moved elsewhere afterwards, rides a
// level from its own data with no source tree and no STUNTLINE_LEVELS_DIR to
// help it.
#include "GameRun.h"

#include <filesystem>

namespace {

class Install : public GameRun {
protected:
    // Runs `command` from / with no levels override; returns its exit status.
    int shell(const std::string& command) {
        const std::string line = "cd / && env -u STUNTLINE_LEVELS_DIR " + command + " > " + (dir_ / "out.txt").string() +
                                 " 2>&1";
        const int status = std::system(line.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(Install, AnInstalledTreeRidesFromItsOwnDataWhereverItIsMoved) {
    const std::filesystem::path prefix = dir_ / "prefix";
    // By component, so the manifest make uninstall reads is not this test's.
    ASSERT_EQ(shell(std::string(STUNTLINE_CMAKE) + " --install " + STUNTLINE_BUILD_DIR + " --component stuntline --prefix " +
                    prefix.string()),
              0)
        << output();
    EXPECT_TRUE(std::filesystem::exists(prefix / "share/games/stuntline/levels/level00.toml"));
    for (const char* icon : {"48x48/apps/stuntline.png", "64x64/apps/stuntline.png", "128x128/apps/stuntline.png",
                             "256x256/apps/stuntline.png", "scalable/apps/stuntline.svg"}) {
        EXPECT_TRUE(std::filesystem::exists(prefix / "share/icons/hicolor" / icon)) << icon;
    }
    EXPECT_TRUE(std::filesystem::exists(prefix / "share/doc/stuntline/copyright"));
    // The desktop's own checkers pass on the files as installed.
    const std::filesystem::path desktop = prefix / "share/applications" / (std::string(STUNTLINE_APP_ID) + ".desktop");
    EXPECT_EQ(shell("desktop-file-validate " + desktop.string()), 0) << output();
    EXPECT_EQ(output(), "");
    {
        std::ifstream in(desktop);
        const std::string entry(std::istreambuf_iterator<char>(in), {});
        EXPECT_NE(entry.find("Exec=" + (prefix / "games/stuntline").string() + "\n"), std::string::npos) << entry;
    }
    const std::filesystem::path metainfo = prefix / "share/metainfo" / (std::string(STUNTLINE_APP_ID) + ".metainfo.xml");
    EXPECT_EQ(shell("appstreamcli validate --no-net --pedantic " + metainfo.string()), 0) << output();
    EXPECT_EQ(output().find("P: "), std::string::npos) << output();
    // The manual page renders without a warning (wide enough for the long test path)
    // and names where the levels are.
    const std::filesystem::path page = prefix / "share/man/man6/stuntline.6.gz";
    EXPECT_EQ(shell("sh -c 'MANWIDTH=200 man --warnings -l " + page.string() + " 2>&1 >/dev/null'"), 0) << output();
    EXPECT_EQ(output(), "");
    shell("sh -c 'MANWIDTH=200 man -l " + page.string() + "'");
    EXPECT_NE(output().find((prefix / "share/games/stuntline/levels").string()), std::string::npos) << output();
    const std::filesystem::path moved = dir_ / "elsewhere";
    std::filesystem::rename(prefix, moved);

    const std::string ride = (moved / "games/stuntline").string() + " --headless --log-level warn --level 0 "
                             "--autopilot --data-dir " + (dir_ / "data").string();
    ASSERT_EQ(shell(ride), 0) << output();
    EXPECT_NE(output().find("result: level=0 finished=1"), std::string::npos) << output();

    std::filesystem::remove_all(moved / "share/games/stuntline/levels");
    shell(ride);
    EXPECT_NE(output().find((moved / "share/games/stuntline/levels").string()), std::string::npos)
        << "a tree without its data names where the data should be\n" << output();
}

}  // namespace
