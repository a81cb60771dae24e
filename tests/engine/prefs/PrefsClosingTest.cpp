// Closing the store while another program holds the settings file: the wait
// is the same whatever kind of lock it holds, and what a lock still keeps out
// after it is kept beside the store and written at the next start, so nothing
// made in a run is lost because of a lock.
#include "engine/prefs/Prefs.h"

#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <thread>

namespace sl {
namespace {

using namespace std::chrono_literals;
using test::LogCapture;
using test::TempDir;

constexpr auto kNever = std::chrono::hours(1);
const PrefsOptions kNoRetries{.checkpointInterval = kNever, .retryInterval = kNever};

// A connection in exclusive locking mode: once it has written it keeps every
// other connection out, readers included, until it closes.
class ExclusiveLock {
public:
  explicit ExclusiveLock(const std::filesystem::path& file) {
    sqlite3_open(file.c_str(), &db_);
    sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr);
  }
  ~ExclusiveLock() { release(); }
  ExclusiveLock(const ExclusiveLock&) = delete;
  ExclusiveLock& operator=(const ExclusiveLock&) = delete;
  void release() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
  }

private:
  sqlite3* db_ = nullptr;
};

TEST(PrefsClosing, AnExclusiveLockFromBeforeTheStartIsWaitedForLikeAnyOther) {
  TempDir dir;
  const std::filesystem::path file = dir / "settings.db";
  Prefs::open(file)->setFloat("highscore", 1000.0f);
  auto lock = std::make_unique<ExclusiveLock>(file);
  {
    auto prefs = Prefs::open(file, kNoRetries);
    EXPECT_FALSE(prefs->isPersistent());
    EXPECT_EQ(prefs->getFloat("highscore"), 1000.0f);
    // A purchase just before quitting; the other program lets go 0.3 s later.
    prefs->setFloat("highscore", 750.0f);
    prefs->setInt("h1", 1);
    std::thread releaser([&lock] {
      std::this_thread::sleep_for(300ms);
      lock->release();
    });
    prefs.reset();
    releaser.join();
  }
  EXPECT_EQ(test::numberOnDisk(file, "highscore"), 750.0);
  EXPECT_EQ(test::numberOnDisk(file, "h1"), 1.0);
  EXPECT_FALSE(std::filesystem::exists(dir / "settings.db.unsaved"));
}

TEST(PrefsClosing, ChangesALockKeepsOutPastTheWaitAreWrittenAtTheNextStart) {
  for (const bool exclusive : {false, true}) {
    SCOPED_TRACE(exclusive ? "exclusive lock" : "write lock");
    TempDir dir;
    const std::filesystem::path file = dir / "settings.db";
    Prefs::open(file)->setFloat("highscore", 1000.0f);
    std::unique_ptr<ExclusiveLock> readLock;
    std::unique_ptr<test::WriteLock> writeLock;
    if (exclusive) {
      readLock = std::make_unique<ExclusiveLock>(file);
    } else {
      writeLock = std::make_unique<test::WriteLock>(file);
    }
    LogCapture log;
    {
      auto prefs = Prefs::open(file, kNoRetries);
      prefs->setFloat("highscore", 750.0f);
      prefs->setInt("h1", 1);
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "settings.db.unsaved"));
    EXPECT_TRUE(test::anyContains(log.problems(), "written at the next start")) << ::testing::PrintToString(log.problems());
    readLock.reset();
    writeLock.reset();
    EXPECT_EQ(test::numberOnDisk(file, "highscore"), 1000.0) << "the store itself was never written over";

    {
      auto next = Prefs::open(file, kNoRetries);
      EXPECT_TRUE(next->isPersistent());
      EXPECT_EQ(next->getFloat("highscore"), 750.0f);
      EXPECT_EQ(next->getInt("h1"), 1);
    }
    EXPECT_EQ(test::numberOnDisk(file, "highscore"), 750.0);
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.db.unsaved")) << "removed once written";
  }
}

// Changes kept beside the store, while the store is still locked at the next
// start, stay kept: played over in that run and written with its own changes.
TEST(PrefsClosing, UnsavedChangesStillLockedOutAtTheNextStartAreKeptWithThatRunsOwn) {
  TempDir dir;
  const std::filesystem::path file = dir / "settings.db";
  Prefs::open(file)->setFloat("highscore", 1000.0f);
  auto lock = std::make_unique<test::WriteLock>(file);
  Prefs::open(file, kNoRetries)->setFloat("highscore", 750.0f);
  {
    auto next = Prefs::open(file, kNoRetries);
    EXPECT_EQ(next->getFloat("highscore"), 750.0f);
    next->setInt("lvl2", 1);
  }
  lock.reset();
  auto last = Prefs::open(file, kNoRetries);
  EXPECT_TRUE(last->isPersistent());
  EXPECT_EQ(last->getFloat("highscore"), 750.0f);
  EXPECT_EQ(last->getInt("lvl2"), 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "settings.db.unsaved"));
}

}  // namespace
}  // namespace sl
