// One action, one commit: the writes of a batch reach the disk together or not
// at all, whatever moment a kill or a lock strikes.
#include "engine/prefs/Prefs.h"

#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/support/KillAtWrite.h"

#include <gtest/gtest.h>

#include <thread>

namespace sl {
namespace {

using namespace std::chrono_literals;
using test::TempDir;

// An hour outlasts these tests, so no timed checkpoint or retry can be what brought a value to
// disk.
constexpr auto kNever = std::chrono::hours(1);
const PrefsOptions kQuiet{.checkpointInterval = kNever, .retryInterval = kNever};

TEST(PrefsBatch, ReadsSeeTheChangesAtOnceAndTheDiskAtTheOutermostEnd) {
  TempDir dir;
  const std::filesystem::path file = dir / "settings.db";
  auto prefs = Prefs::open(file, kQuiet);
  prefs->setFloat("highscore", 1000.0f);
  {
    // The batch lasts as long as this named object; a discarded temporary would end before the
    // first write.
    const Prefs::Batch outer = prefs->batch();
    prefs->setFloat("highscore", 750.0f);
    {
      const Prefs::Batch inner = prefs->batch();
      prefs->setInt("c2", 1);
    }
    EXPECT_EQ(prefs->getFloat("highscore"), 750.0f);
    EXPECT_EQ(prefs->getInt("c2"), 1);
    // The look from outside uses its own read-only connection, so it sees committed values only:
    // still 1000 here, while the store already answers 750.
    EXPECT_EQ(test::numberOnDisk(file, "highscore"), 1000.0) << "a batch commits only when it ends";
    EXPECT_EQ(test::numberOnDisk(file, "c2"), std::nullopt) << "an inner batch does not commit";
  }
  EXPECT_EQ(test::numberOnDisk(file, "highscore"), 750.0);
  EXPECT_EQ(test::numberOnDisk(file, "c2"), 1.0);
}

TEST(PrefsBatch, OtherThreadsWriteStraightThroughAndTheDiskAgreesWithMemory) {
  TempDir dir;
  const std::filesystem::path file = dir / "settings.db";
  auto prefs = Prefs::open(file, kQuiet);
  {
    const Prefs::Batch batch = prefs->batch();
    prefs->setFloat("highscore", 1.0f);
    // Joined while the batch is open, so the order is fixed: 1 from this thread, then 2 from the
    // other, then the batch's end.
    std::thread other([&] {
      prefs->setInt("TotalCoin", 500);
      prefs->setFloat("highscore", 2.0f);
    });
    other.join();
    // On disk with the batch still open: a batch holds back only the writes of the thread that
    // began it.
    EXPECT_EQ(test::numberOnDisk(file, "TotalCoin"), 500.0);
  }
  // The batch commits what memory holds, not the value it wrote before.
  EXPECT_EQ(prefs->getFloat("highscore"), 2.0f);
  EXPECT_EQ(test::numberOnDisk(file, "highscore"), 2.0);
}

TEST(PrefsBatch, ABatchKeptBehindALockIsWrittenWholeLater) {
  TempDir dir;
  const std::filesystem::path file = dir / "settings.db";
  auto prefs = Prefs::open(file, kQuiet);
  prefs->setFloat("highscore", 1000.0f);
  // Taken after the store has opened and saved 1000, so the batch's commit is the first write to
  // meet the lock.
  auto lock = std::make_unique<test::WriteLock>(file);
  {
    const Prefs::Batch batch = prefs->batch();
    prefs->setFloat("highscore", 500.0f);
    prefs->setInt("u1", 1);
  }
  EXPECT_FALSE(prefs->isPersistent());
  lock.reset();
  // With retries an hour away, letting go of the lock writes nothing by itself; this call sets off
  // the commit.
  prefs->setInt("lvl2", 1);  // the next change takes the kept ones along
  EXPECT_TRUE(prefs->isPersistent());
  EXPECT_EQ(test::numberOnDisk(file, "highscore"), 500.0);
  EXPECT_EQ(test::numberOnDisk(file, "u1"), 1.0);
}

TEST(PrefsBatch, AKillAtAnyWriteLeavesTheWholeBatchOrNone) {
  TempDir dir;
  const std::filesystem::path file = dir / "settings.db";
  {
    auto prefs = Prefs::open(file, kQuiet);
    prefs->setFloat("highscore", 1000.0f);
    prefs->setString("SavedDate", "2025-03-14T09:26:53+01:00");
  }
  int whole = 0;
  const int points = test::killAtEveryWrite(
      dir.path(),
      [&] {
        auto prefs = Prefs::open(file, kQuiet);
        // Declared after the store and so destroyed before it: the batch commits first, then the
        // store closes.
        const Prefs::Batch batch = prefs->batch();
        prefs->setFloat("highscore", 1200.0f);
        prefs->setFloat("Rewardscore", 1.0f);
        prefs->setString("SavedDate", "2025-03-15T09:26:53+01:00");
        return 0;
      },
      [&](long long n) {
        auto prefs = Prefs::open(file, kQuiet);
        // One key tells which side of the commit the kill fell on, and the others must agree: 1200
        // beside a Rewardscore of 0 would be a torn batch. That 0 is the default for a key not
        // stored before.
        const bool after = prefs->getFloat("highscore") == 1200.0f;
        whole += after ? 1 : 0;
        EXPECT_EQ(prefs->getFloat("highscore"), after ? 1200.0f : 1000.0f) << "kill " << n;
        EXPECT_EQ(prefs->getFloat("Rewardscore"), after ? 1.0f : 0.0f) << "kill " << n;
        EXPECT_EQ(prefs->getString("SavedDate"), after ? "2025-03-15T09:26:53+01:00" : "2025-03-14T09:26:53+01:00")
            << "kill " << n;
      });
  EXPECT_GE(points, 2) << "the batch and the closing checkpoint write";
  // Without this the test would also pass if every kill had left the old values.
  EXPECT_GE(whole, 2) << "kills after the commit keep it";
}

}  // namespace
}  // namespace sl
