// The game as `make install` leaves it: an installed tree, even moved
// elsewhere afterwards, rides a level from its own data with no source tree
// and no STUNTLINE_LEVELS_DIR to help it.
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
