// The stored settings at the edges: a damaged file is set aside and a fresh one
// started, entries of unknown shape are skipped, and a location that cannot be
// used keeps the settings in memory until it can. (Files that cannot be
// written just now: PrefsUnwritableTest.)
#include "engine/prefs/Prefs.h"

#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>

namespace sl {
namespace {

using test::LogCapture;
using test::TempDir;

// These tests damage or prepare what lies on disk, open the store over it, and then check what was
// loaded, which files now sit beside it and what was logged. The log capture starts before the
// open under test, since that is when the problem is reported. A store has to be closed before its
// file is altered or reopened, so lifetimes are ended by inner blocks, temporaries or reset().
// Damage supplies the parameters for the garbage test, and runSql builds databases that are valid
// SQLite but hold unexpected contents.
struct Damage {
  const char* name;
  std::size_t offset;  // where the garbage goes: 0 is the file header, 4096 the settings table's first page
};

class PrefsDamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(PrefsDamagedFile, IsSetAsideAndAFreshStoreWorks) {
  TempDir dir;
  const std::filesystem::path file = dir / "prefs.db";
  {
    // The block closes this store before the file is overwritten, so no open connection can write
    // over the garbage.
    auto prefs = Prefs::open(file);
    for (int n = 1; n <= 20; ++n) prefs->setInt(test::numbered("lvl", n), 1);
  }
  // The garbage is 4096 bytes long: at offset 0 it covers bytes 0 to 4095, at offset 4096 bytes
  // 4096 to 8191, which leaves the header intact.
  const std::string garbage(4096, '\x5a');
  test::overwrite(file, GetParam().offset, garbage);
  // Read after the overwrite, so the later comparison shows that the moved file still holds the
  // damage unchanged.
  const std::string damagedBytes = test::readFile(file);
  const std::string walBytes = "left-over log";
  // The stream is a temporary, so the log is flushed and closed before the open below. SQLite
  // finds a log by its name, so one left behind would sit next to the fresh database.
  std::ofstream(dir / "prefs.db-wal", std::ios::binary) << walBytes;

  LogCapture log;
  auto prefs = Prefs::open(file);
  ASSERT_TRUE(prefs->isPersistent());
  EXPECT_FALSE(prefs->hasKey("lvl1"));

  // Nothing is deleted: the damaged file and its log moved together (with the
  // shared-memory index SQLite may have made for it).
  std::vector<std::filesystem::path> moves;
  // The prefix also matches the companion files, which are filtered out so that the count covers
  // databases alone.
  for (const auto& path : dir.filesStartingWith("prefs.db.damaged-")) {
    const std::string name = path.string();
    if (!name.ends_with("-wal") && !name.ends_with("-shm")) moves.push_back(path);
  }
  ASSERT_EQ(moves.size(), 1u);
  const std::filesystem::path moved = moves[0];
  EXPECT_EQ(test::readFile(moved), damagedBytes);
  EXPECT_EQ(test::readFile(moved.string() + "-wal"), walBytes);
  // The time in the name varies, so its length is compared and not its text.
  EXPECT_EQ(moved.filename().string().size(), std::string("prefs.db.damaged-YYYYMMDD-HHMMSS").size());

  const auto problems = log.problems();
  ASSERT_EQ(problems.size(), 1u) << problems.front();
  EXPECT_NE(problems[0].find("damaged"), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find(moved.string()), std::string::npos) << problems[0];

  prefs->setFloat("highscore", 75.0f);
  prefs.reset();
  EXPECT_EQ(Prefs::open(file)->getFloat("highscore"), 75.0f);
}

INSTANTIATE_TEST_SUITE_P(Garbage, PrefsDamagedFile,
                         ::testing::Values(Damage{"OverTheHeader", 0}, Damage{"OverTheTable", 4096}),
                         [](const auto& info) { return std::string(info.param.name); });

// The file is created if it does not exist, and sqlite3_exec runs all statements in the string.
// ASSERT_EQ needs a void function and returns from this helper, not from the calling test.
void runSql(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  char* message = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << message;
  sqlite3_close(db);
}

TEST(PrefsRecovery, AnotherProgramsDatabaseIsSetAsideToo) {
  TempDir dir;
  const std::filesystem::path file = dir / "prefs.db";
  // A sound database whose prefs table has the wrong columns, so it is the layout and not
  // corruption that gets it set aside.
  runSql(file, "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('a', x'00')");
  const std::string original = test::readFile(file);
  LogCapture log;
  auto prefs = Prefs::open(file);
  EXPECT_TRUE(prefs->isPersistent());
  const auto setAside = dir.filesStartingWith("prefs.db.damaged-");
  ASSERT_EQ(setAside.size(), 1u);
  EXPECT_EQ(test::readFile(setAside[0]), original);  // found as it was, not converted
  ASSERT_EQ(log.problems().size(), 1u);
  prefs->setInt("u1", 1);
  EXPECT_EQ(prefs->getInt("u1"), 1);
}

TEST(PrefsRecovery, RowsOfUnknownShapeAreSkippedAndTheRestLoads) {
  TempDir dir;
  const std::filesystem::path file = dir / "prefs.db";
  // Types 0, 1 and 2 read back as int, float and string. The value column declares no type, so
  // 'one' stays text under type 0, and 9999999999 is beyond the int maximum of 2147483647.
  runSql(file,
         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
         "INSERT INTO prefs VALUES('lvl2', 0, 1), ('highscore', 1, 250.0), ('SavedDate', 2, 'soon'),"
         "('wrongStorage', 0, 'one'), ('unknownType', 7, 1), ('tooBig', 0, 9999999999)");
  LogCapture log;
  auto prefs = Prefs::open(file);
  EXPECT_EQ(prefs->getInt("lvl2"), 1);
  EXPECT_EQ(prefs->getFloat("highscore"), 250.0f);
  EXPECT_EQ(prefs->getString("SavedDate"), "soon");
  for (const char* skipped : {"wrongStorage", "unknownType", "tooBig"}) EXPECT_FALSE(prefs->hasKey(skipped)) << skipped;
  EXPECT_TRUE(dir.filesStartingWith("prefs.db.damaged-").empty());
  // Three skipped rows give one message with a count, not three messages.
  ASSERT_EQ(log.problems().size(), 1u);
  EXPECT_NE(log.problems()[0].find("ignored 3"), std::string::npos) << log.problems()[0];
}

TEST(PrefsRecovery, SecondDamageInTheSameSecondGetsItsOwnName) {
  TempDir dir;
  const std::filesystem::path file = dir / "prefs.db";
  for (int round = 0; round < 2; ++round) {
    std::ofstream(file, std::ios::binary) << std::string(8192, '\x01');
    LogCapture log;
    // The temporary store closes at the end of this statement, so the next round can replace the
    // fresh file with garbage again.
    EXPECT_TRUE(Prefs::open(file)->isPersistent());
  }
  int databases = 0;
  // The names carry a time in whole seconds, so both rounds can want the same one; two files must
  // remain, neither replacing the other.
  for (const auto& path : dir.filesStartingWith("prefs.db.damaged-")) databases += path.string().ends_with("-shm") ? 0 : 1;
  EXPECT_EQ(databases, 2);
}

TEST(PrefsRecovery, UnusableLocationKeepsSettingsInMemoryUntilItCanBeUsed) {
  TempDir dir;
  // A plain file where a folder is needed makes the path unusable whatever the user's permissions.
  std::ofstream(dir / "not-a-folder") << "x";
  const std::filesystem::path file = dir / "not-a-folder" / "prefs.db";
  LogCapture log;
  auto prefs = Prefs::open(file, PrefsOptions{.retryInterval = std::chrono::milliseconds(10)});
  EXPECT_FALSE(prefs->isPersistent());
  ASSERT_EQ(log.problems().size(), 1u);
  EXPECT_NE(log.problems()[0].find("keeping changes in memory and retrying"), std::string::npos) << log.problems()[0];

  prefs->setInt("u1", 1);
  prefs->setString("SavedDate", "later");
  EXPECT_EQ(prefs->getInt("u1"), 1);
  EXPECT_EQ(prefs->getString("SavedDate"), "later");
  // Still one message: neither the failed retries nor the changes held in memory add another.
  EXPECT_EQ(log.problems().size(), 1u);

  std::filesystem::remove(dir / "not-a-folder");
  // No setter is called after the obstacle is removed, so the store has to recover on its own and
  // bring along the values set earlier.
  EXPECT_TRUE(test::eventually([&] { return prefs->isPersistent(); }));
  prefs.reset();
  auto reopened = Prefs::open(file);
  EXPECT_EQ(reopened->getInt("u1"), 1);
  EXPECT_EQ(reopened->getString("SavedDate"), "later");
}

}  // namespace
}  // namespace sl

namespace sl {
namespace {

// SQLite would wait for ever reading a FIFO and write through a symbolic
// link (over whatever file it points at), so either standing where the file
// or its log or shared memory should be leaves the store as for a file it
// cannot read: defaults for the run, one error line naming it, nothing touched.
TEST(PrefsRecovery, AFifoOrALinkInPlaceOfAFileOfTheStoreIsLeftAloneAndNamed) {
  for (const bool link : {false, true}) {
    for (const char* companion : {"", "-wal", "-shm"}) {
      SCOPED_TRACE(std::string(link ? "link " : "FIFO ") + companion);
      TempDir dir;
      const std::filesystem::path file = dir / "settings.db";
      const std::filesystem::path outside = dir / "precious";
      if (*companion) Prefs::open(file)->setFloat("highscore", 500.0f);
      std::filesystem::path odd = file;
      odd += companion;
      std::filesystem::remove(odd);
      if (link) {
        std::ofstream(outside) << "the player's own file";
        std::filesystem::create_symlink(outside, odd);
      } else {
        ASSERT_EQ(mkfifo(odd.c_str(), 0644), 0);
      }
      LogCapture log;
      {
        auto prefs = Prefs::open(file, PrefsOptions{.retryInterval = std::chrono::milliseconds(10)});
        EXPECT_FALSE(prefs->isPersistent());
        EXPECT_EQ(prefs->getFloat("highscore"), 0.0f);
        prefs->setFloat("highscore", 20.0f);
      }
      const std::string named = "settings.db" + std::string(companion) +
                                (link ? " is a symbolic link, not a regular file" : " is a FIFO, not a regular file");
      EXPECT_TRUE(test::anyContains(log.problems(), named)) << ::testing::PrintToString(log.problems());
      if (link) {
        EXPECT_EQ(test::readFile(outside), "the player's own file");
      } else {
        EXPECT_TRUE(std::filesystem::is_fifo(odd));
      }
      std::filesystem::remove(odd);
      if (*companion) {
        EXPECT_EQ(Prefs::open(file)->getFloat("highscore"), 500.0f);
      }
    }
  }
}

}  // namespace
}  // namespace sl
