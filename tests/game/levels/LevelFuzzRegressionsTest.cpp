// Every input kept from fuzzing the level loader, replayed through the fuzz
// target's own entry: each once crashed, hung or flooded memory.
#include "tests/fuzz/LevelFuzzEntry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

TEST(LevelFuzzRegressions, EveryKeptInputIsReadSafely) {
    const std::filesystem::path dir =
        std::filesystem::path(std::getenv("STUNTLINE_SOURCE_DIR")) / "tests" / "fuzz" / "regressions" / "levels";
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_TRUE(fuzzing::readLevelBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
            << entry.path().filename() << " was refused without a message";
        ++replayed;
    }
    EXPECT_GT(replayed, 0);
}

}  // namespace
