// The stored settings' typed map: defaults, types, persistence, threads.
#include "engine/prefs/Prefs.h"

#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <thread>

namespace sl {
namespace {

using test::TempDir;

// The typed map is checked in two parts. The parameterized tests run the same expectations against
// an in-memory store and a file store, so the two cannot drift apart in defaults, type checks or
// key handling. The persistence tests work on files: they write, close the store by leaving a
// block, and reopen the file so that the values read must have come from disk. The last one
// instead keeps its store open and watches the database file grow.
enum class StoreKind { Memory, File };

class PrefsSemantics : public ::testing::TestWithParam<StoreKind> {
protected:
  std::unique_ptr<Prefs> makeStore() {
    return GetParam() == StoreKind::Memory ? Prefs::inMemory() : Prefs::open(dir_ / "prefs.db");
  }
  // The store is a local of the test body, so it is destroyed before this fixture member, and its
  // folder outlasts it.
  TempDir dir_;
};

TEST_P(PrefsSemantics, AbsentKeysGiveDefaults) {
  auto prefs = makeStore();
  EXPECT_FALSE(prefs->hasKey("highscore"));
  EXPECT_EQ(prefs->getInt("lvl1"), 0);
  EXPECT_EQ(prefs->getInt("lvl1", 7), 7);
  EXPECT_EQ(prefs->getFloat("highscore"), 0.0f);
  EXPECT_EQ(prefs->getFloat("highscore", 150.5f), 150.5f);
  EXPECT_EQ(prefs->getString("SavedDate"), "");
  EXPECT_EQ(prefs->getString("SavedDate", "never"), "never");
}

TEST_P(PrefsSemantics, ReadWithAnotherTypeGivesTheDefault) {
  auto prefs = makeStore();
  // The values 1, 4.0 and "5" could all be converted to another type, so getting the default back
  // shows that no conversion is tried.
  prefs->setInt("lvl3", 1);
  prefs->setFloat("quality", 4.0f);
  prefs->setString("SavedDate", "5");

  EXPECT_EQ(prefs->getFloat("lvl3", -1.0f), -1.0f);
  EXPECT_EQ(prefs->getString("lvl3", "d"), "d");
  EXPECT_EQ(prefs->getInt("quality", -1), -1);
  EXPECT_EQ(prefs->getString("quality", "d"), "d");
  EXPECT_EQ(prefs->getInt("SavedDate", -1), -1);
  EXPECT_EQ(prefs->getFloat("SavedDate", -1.0f), -1.0f);
  // A read with the wrong type leaves the entry in place.
  EXPECT_TRUE(prefs->hasKey("lvl3"));
  EXPECT_TRUE(prefs->hasKey("quality"));
  EXPECT_TRUE(prefs->hasKey("SavedDate"));
}

TEST_P(PrefsSemantics, KeysAreCaseSensitive) {
  auto prefs = makeStore();
  prefs->setInt("h1", 1);
  EXPECT_FALSE(prefs->hasKey("H1"));
  EXPECT_EQ(prefs->getInt("H1"), 0);
  prefs->setInt("H1", 2);
  EXPECT_EQ(prefs->getInt("h1"), 1);
  EXPECT_EQ(prefs->getInt("H1"), 2);
}

TEST_P(PrefsSemantics, OverwriteReplacesValueAndType) {
  auto prefs = makeStore();
  prefs->setInt("Music", 1);
  prefs->setFloat("Music", 0.25f);
  // The key holds one value with one type, so the earlier int must not remain readable beside the
  // float.
  EXPECT_EQ(prefs->getInt("Music", -1), -1);
  EXPECT_EQ(prefs->getFloat("Music"), 0.25f);
}

INSTANTIATE_TEST_SUITE_P(BothStores, PrefsSemantics, ::testing::Values(StoreKind::Memory, StoreKind::File),
                         [](const auto& info) { return info.param == StoreKind::Memory ? "Memory" : "File"; });

TEST(PrefsPersistence, EveryTypeSurvivesReopeningBitForBit) {
  TempDir dir;
  const std::filesystem::path file = dir / "data" / "nested" / "prefs.db";  // folders are created
  // These are values that a detour through text or a narrower format could change: 0.1 has no
  // exact binary form, -0.0 differs from 0.0 in its sign bit alone, and denorm_min becomes zero if
  // small values are flushed.
  const std::vector<float> floats = {0.1f,
                                     -0.0f,
                                     1234567.0f,
                                     16777216.0f,
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::lowest(),
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity()};
  const std::vector<int> ints = {0, 1, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  // The explicit length 3 keeps the zero byte and the b after it; without it the string would end
  // after the a. The last string is longer than a 4096-byte page.
  const std::vector<std::string> strings = {"", "12/25/2024 09:30:00", "Grüße ✓", std::string("a\0b", 3),
                                            std::string(10000, 'x')};
  {
    auto prefs = Prefs::open(file);
    ASSERT_TRUE(prefs->isPersistent());
    for (std::size_t i = 0; i < floats.size(); ++i) prefs->setFloat(test::numbered("f", i), floats[i]);
    for (std::size_t i = 0; i < ints.size(); ++i) prefs->setInt(test::numbered("i", i), ints[i]);
    for (std::size_t i = 0; i < strings.size(); ++i) prefs->setString(test::numbered("s", i), strings[i]);
    // NaN is unequal even to itself, so it stays out of the list and is checked with isnan.
    prefs->setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    prefs->setFloat("changed", 1.0f);
    prefs->setString("changed", "now a string");
  }
  auto prefs = Prefs::open(file);
  for (std::size_t i = 0; i < floats.size(); ++i) {
    // The fallback 42 is in neither number list, so a missing key cannot pass for a stored value.
    const float back = prefs->getFloat(test::numbered("f", i), 42.0f);
    // Compared as bits because -0.0f == 0.0f is true, which would hide a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(floats[i])) << "float #" << i;
  }
  for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(prefs->getInt(test::numbered("i", i), 42), ints[i]);
  for (std::size_t i = 0; i < strings.size(); ++i) {
    EXPECT_EQ(prefs->getString(test::numbered("s", i), "?"), strings[i]) << "string #" << i;
  }
  EXPECT_TRUE(std::isnan(prefs->getFloat("nan")));
  EXPECT_EQ(prefs->getString("changed"), "now a string");
  EXPECT_EQ(prefs->getFloat("changed", -1.0f), -1.0f);
}

TEST(PrefsPersistence, WritesFromSeveralThreadsAllArrive) {
  TempDir dir;
  constexpr int kThreads = 4;
  constexpr int kWrites = 200;
  {
    auto prefs = Prefs::open(dir / "prefs.db");
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
      // t is captured by value because the loop goes on changing it, while prefs is shared by
      // reference and must outlive the threads.
      writers.emplace_back([&prefs, t] {
        for (int n = 0; n < kWrites; ++n) {
          prefs->setInt(test::numbered(test::numbered("thread", t) + "/", n), n);
          // All threads write this one key, so they contend for the same entry as well as adding
          // their own.
          prefs->setFloat("shared", static_cast<float>(n));
          (void)prefs->getFloat("shared");
        }
      });
    }
    // Joining has to come before the block ends: the threads still use prefs, and destroying a
    // joinable std::thread terminates the program.
    for (auto& writer : writers) writer.join();
  }
  auto prefs = Prefs::open(dir / "prefs.db");
  for (int t = 0; t < kThreads; ++t) {
    for (int n = 0; n < kWrites; ++n) {
      // The fallback is -1 because the usual default of 0 would make a lost write of n = 0 look
      // correct.
      ASSERT_EQ(prefs->getInt(test::numbered(test::numbered("thread", t) + "/", n), -1), n);
    }
  }
  // The order of the threads does not matter: whichever write comes last overall is some thread's
  // final one, and that is 199.
  EXPECT_EQ(prefs->getFloat("shared"), static_cast<float>(kWrites - 1));
}

TEST(PrefsPersistence, BackgroundCheckpointsFoldTheLogIntoTheDatabase) {
  TempDir dir;
  const std::filesystem::path file = dir / "prefs.db";
  auto prefs = Prefs::open(file, PrefsOptions{std::chrono::milliseconds(10)});
  const std::string big(1000, 'x');
  // The values add up to 300 * 1000 = 300000 bytes, so the database file cannot reach that size
  // without holding them.
  for (int n = 0; n < 300; ++n) prefs->setString(test::numbered("k", n), big);

  // Writes only append to the log; the database file grows once a checkpoint
  // has copied the pages over, with the store still open.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The deadline keeps a checkpoint that never comes from hanging the test; the size check after
  // the loop then decides the result.
  while (std::filesystem::file_size(file) < 300 * big.size() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GE(std::filesystem::file_size(file), 300 * big.size());
}

}  // namespace
}  // namespace sl
