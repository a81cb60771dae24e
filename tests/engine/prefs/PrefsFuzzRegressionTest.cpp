// Replays every input kept for the stored-settings fuzz target (seeds and the
// crashes it found), so a plain test run catches them coming back.
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/fuzz/PrefsFuzzInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace sl {
namespace {

TEST(PrefsFuzzRegressions, EveryKeptInputOpensReadsAndKeepsAWrite) {
  const char* source = std::getenv("STUNTLINE_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const std::filesystem::path folder = std::filesystem::path(source) / "tests" / "fuzz" / "regressions" / "prefs";
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  std::vector<std::filesystem::path> inputs;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file()) inputs.push_back(entry.path());
  }
  std::sort(inputs.begin(), inputs.end());
  EXPECT_GE(inputs.size(), 3u);

  test::LogCapture quiet;  // damaged inputs are logged as such; that is their point
  for (const std::filesystem::path& input : inputs) {
    const std::string bytes = test::readFile(input);
    EXPECT_EQ(fuzz::runPrefsInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "")
        << input.filename();
  }
}

}  // namespace
}  // namespace sl
