// Where the level files are read from: an installed tree finds its own data
// from wherever it was installed or unpacked, the build tree reads the source
// tree's, and the override wins.
#include "game/scenes/GameDataDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class GameDataDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("stuntline-data-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        for (const char* dir : {"prefix/games", "prefix/share/games/stuntline/levels", "moved/games", "source/levels",
                                "build/tests", "build/staged/games", "build/staged/share/games/stuntline/levels"}) {
            fs::create_directories(root_ / dir);
        }
    }
    void TearDown() override { fs::remove_all(root_); }

    scenes::DataSearch search(const fs::path& binary, std::string levelsOverride = "") const {
        return {std::move(levelsOverride), root_ / binary, "../share/games/stuntline", root_ / "build",
                root_ / "source"};
    }

    fs::path root_;
};

TEST_F(GameDataDirectory, EachKindOfBinaryReadsItsOwnLevels) {
    const struct {
        const char* binary;
        const char* levels;
    } cases[] = {
        {"prefix/games/stuntline", "prefix/share/games/stuntline/levels"},  // installed or unpacked
        {"build/stuntline", "source/levels"},                               // the build tree's game
        {"build/tests/test_app", "source/levels"},                          // and its tests
        {"build/staged/games/stuntline", "build/staged/share/games/stuntline/levels"},  // installed into the build
        // Installed without its data: the error names the installed path, never the source tree.
        {"moved/games/stuntline", "moved/share/games/stuntline/levels"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scenes::levelsDirectoryFor(search(c.binary)), (root_ / c.levels).lexically_normal()) << c.binary;
    }
}

TEST_F(GameDataDirectory, TheOverrideIsUsedAsItStandsEvenWhereNothingIs) {
    EXPECT_EQ(scenes::levelsDirectoryFor(search("prefix/games/stuntline", "/my/levels")), fs::path("/my/levels"));
    EXPECT_EQ(scenes::levelsDirectoryFor(search("build/stuntline", "/nowhere")), fs::path("/nowhere"));
}

}  // namespace
