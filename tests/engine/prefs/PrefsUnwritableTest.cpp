// The stored settings when the file cannot be written just now: a lock held by
// another connection, a full disk, a read-only file or folder. The store keeps
// every value it read and every change, renames nothing, says so once, and
// writes the changes as soon as it can (at the next change, on its timer, or
// when it closes).
//
// The full-disk cases mount a small tmpfs and the read-only cases run in a
// child process as a normal user (root may write anything); each skips with a
// message where that cannot be had.
#include "engine/prefs/Prefs.h"

#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sl {
namespace {

using namespace std::chrono_literals;
using test::LogCapture;
using test::TempDir;

constexpr auto kNever = std::chrono::hours(1);

// How the changes kept in memory reach the file once it can be written again.
enum class SavedBy { NextChange, Timer, Closing, Nothing };

struct SavedByCase {
  const char* name;
  SavedBy savedBy;
  friend void PrintTo(const SavedByCase& c, std::ostream* os) { *os << c.name; }
};

std::string caseName(const ::testing::TestParamInfo<SavedByCase>& info) { return info.param.name; }

// Retries on the timer only in the case that tests the timer.
PrefsOptions optionsFor(SavedBy savedBy) {
  return PrefsOptions{.checkpointInterval = kNever, .retryInterval = savedBy == SavedBy::Timer ? 10ms : kNever};
}

std::vector<std::filesystem::path> setAside(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".damaged") != std::string::npos) found.push_back(entry.path());
  }
  return found;
}

void writeProgress(Prefs& prefs) {
  prefs.setFloat("highscore", 500.0f);
  prefs.setInt("lvl2", 1);
  prefs.setString("SavedDate", "12/26/2024 09:00:00");
}

// ---------------------------------------------------------------------------
// A lock held by another connection.

class PrefsLocked : public ::testing::TestWithParam<SavedByCase> {};

TEST_P(PrefsLocked, KeepsChangesAndWritesThemOnceTheLockIsGone) {
  const SavedBy savedBy = GetParam().savedBy;
  TempDir dir;
  const std::filesystem::path file = dir / "settings.db";
  auto prefs = Prefs::open(file, optionsFor(savedBy));
  writeProgress(*prefs);

  LogCapture log;
  auto lock = std::make_unique<test::WriteLock>(file);
  prefs->setFloat("highscore", 520.0f);
  prefs->setFloat("highscore", 530.0f);
  prefs->setInt("lvl3", 1);
  EXPECT_FALSE(prefs->isPersistent());
  EXPECT_EQ(prefs->getFloat("highscore"), 530.0f);
  const auto problems = log.problems();
  ASSERT_EQ(problems.size(), 1u) << "one line for the condition, not one per write";
  EXPECT_NE(problems[0].find("locked by another program"), std::string::npos) << problems[0];

  switch (savedBy) {
    case SavedBy::NextChange:
      lock->release();
      prefs->setInt("lvl4", 1);
      EXPECT_TRUE(prefs->isPersistent());
      break;
    case SavedBy::Timer:
      lock->release();
      EXPECT_TRUE(test::eventually([&] { return test::numberOnDisk(file, "highscore") == 530.0; }));
      EXPECT_TRUE(prefs->isPersistent());
      break;
    case SavedBy::Closing: {
      // Released only once the store has begun closing, which waits for it.
      std::thread releaser([&lock] {
        std::this_thread::sleep_for(300ms);
        lock->release();
      });
      prefs.reset();
      releaser.join();
      break;
    }
    case SavedBy::Nothing:
      break;
  }
  prefs.reset();
  EXPECT_TRUE(test::anyContains(log.all(), "works again"));

  auto reopened = Prefs::open(file);
  EXPECT_EQ(reopened->getFloat("highscore"), 530.0f);
  EXPECT_EQ(reopened->getInt("lvl2"), 1);
  EXPECT_EQ(reopened->getInt("lvl3"), 1);
  EXPECT_EQ(reopened->getString("SavedDate"), "12/26/2024 09:00:00");
  EXPECT_TRUE(setAside(dir.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(SavedBy, PrefsLocked,
                         ::testing::Values(SavedByCase{"NextChange", SavedBy::NextChange},
                                           SavedByCase{"Timer", SavedBy::Timer},
                                           SavedByCase{"ClosingWhileLocked", SavedBy::Closing}),
                         caseName);

// ---------------------------------------------------------------------------
// A full disk: a small tmpfs that a filler file fills to the last page.

class SmallDisk {
public:
  SmallDisk(std::filesystem::path at, std::size_t bytes) : at_(std::move(at)) {
    std::filesystem::create_directories(at_);
    const std::string options = "size=" + std::to_string(bytes);
    if (mount("tmpfs", at_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0) {
      mounted_ = true;
    } else {
      error_ = std::strerror(errno);
    }
  }
  ~SmallDisk() {
    if (mounted_) umount2(at_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  const std::filesystem::path& path() const { return at_; }
  const std::string& error() const { return error_; }
  std::filesystem::path operator/(const std::string& name) const { return at_ / name; }

  void fill() {
    const int fd = ::open((at_ / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    const std::string page(4096, 'f');
    while (::write(fd, page.data(), page.size()) > 0) {
    }
    const char byte = 'f';
    while (::write(fd, &byte, 1) > 0) {
    }
    ::close(fd);
  }
  void makeRoom() { std::filesystem::remove(at_ / "filler"); }

private:
  std::filesystem::path at_;
  bool mounted_ = false;
  std::string error_;
};

#define SKIP_UNLESS_MOUNTED(disk)                                                                     \
  if (!(disk).mounted())                                                                            \
  GTEST_SKIP() << "cannot mount a small tmpfs here (" << (disk).error()                              \
               << "); the full-disk cases need root or CAP_SYS_ADMIN"

// A disk mounted read-only is named as such: no file mode would help.
TEST(PrefsReadOnlyDisk, IsNamedForWhatItIs) {
  TempDir dir;
  SmallDisk disk(dir / "disk", 512 * 1024);
  SKIP_UNLESS_MOUNTED(disk);
  const std::filesystem::path file = disk / "settings.db";
  writeProgress(*Prefs::open(file));
  if (mount(nullptr, disk.path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
    GTEST_SKIP() << "cannot remount the small tmpfs read-only: " << std::strerror(errno);
  }
  LogCapture log;
  {
    auto prefs = Prefs::open(file, optionsFor(SavedBy::Nothing));
    EXPECT_FALSE(prefs->isPersistent());
    EXPECT_EQ(prefs->getFloat("highscore"), 500.0f);
    prefs->setInt("lvl3", 1);
  }
  const std::vector<std::string> problems = log.problems();
  ASSERT_FALSE(problems.empty());
  EXPECT_TRUE(test::anyContains(problems, "the file system is read-only")) << problems[0];
  EXPECT_TRUE(test::anyContains(problems, "mount it writable")) << problems[0];
  EXPECT_FALSE(test::anyContains(problems, "permission denied")) << problems[0];
}

TEST(PrefsDiskFull, AtStartUpKeepsEveryValueAndWritesOnceThereIsRoom) {
  TempDir dir;
  SmallDisk disk(dir / "disk", 512 * 1024);
  SKIP_UNLESS_MOUNTED(disk);
  const std::filesystem::path file = disk / "settings.db";
  writeProgress(*Prefs::open(file));
  disk.fill();

  LogCapture log;
  auto prefs = Prefs::open(file, PrefsOptions{.retryInterval = 10ms});
  EXPECT_EQ(prefs->getFloat("highscore"), 500.0f);
  EXPECT_EQ(prefs->getInt("lvl2"), 1);
  EXPECT_EQ(prefs->getString("SavedDate"), "12/26/2024 09:00:00");
  EXPECT_FALSE(prefs->isPersistent());
  prefs->setFloat("highscore", 510.0f);
  prefs->setInt("lvl3", 1);
  EXPECT_EQ(prefs->getFloat("highscore"), 510.0f);
  const auto problems = log.problems();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("cannot write"), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find("disk full"), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find("free some space"), std::string::npos) << problems[0];
  EXPECT_TRUE(setAside(disk.path()).empty());

  disk.makeRoom();
  EXPECT_TRUE(test::eventually([&] { return prefs->isPersistent(); }));
  EXPECT_EQ(test::numberOnDisk(file, "highscore"), 510.0);
  // The retry thread logs just after its write lands.
  EXPECT_TRUE(test::eventually([&] { return test::anyContains(log.all(), "works again"); }));
  prefs.reset();

  auto reopened = Prefs::open(file);
  EXPECT_EQ(reopened->getFloat("highscore"), 510.0f);
  EXPECT_EQ(reopened->getInt("lvl2"), 1);
  EXPECT_EQ(reopened->getInt("lvl3"), 1);
  EXPECT_EQ(reopened->getString("SavedDate"), "12/26/2024 09:00:00");
  EXPECT_TRUE(setAside(disk.path()).empty());
}

class PrefsDiskFullMidRun : public ::testing::TestWithParam<SavedByCase> {};

TEST_P(PrefsDiskFullMidRun, KeepsChangesUntilThereIsRoom) {
  const SavedBy savedBy = GetParam().savedBy;
  TempDir dir;
  SmallDisk disk(dir / "disk", 512 * 1024);
  SKIP_UNLESS_MOUNTED(disk);
  const std::filesystem::path file = disk / "settings.db";
  auto prefs = Prefs::open(file, optionsFor(savedBy));
  writeProgress(*prefs);
  disk.fill();

  LogCapture log;
  const std::string diary(64 * 1024, 'd');  // more than the log has room for
  prefs->setString("diary", diary);
  prefs->setFloat("highscore", 510.0f);
  EXPECT_FALSE(prefs->isPersistent());
  EXPECT_EQ(prefs->getFloat("highscore"), 510.0f);
  EXPECT_EQ(prefs->getString("diary"), diary);
  ASSERT_EQ(log.problems().size(), 1u);
  EXPECT_NE(log.problems()[0].find("disk full"), std::string::npos) << log.problems()[0];

  switch (savedBy) {
    case SavedBy::NextChange:
      disk.makeRoom();
      prefs->setInt("lvl3", 1);
      EXPECT_TRUE(prefs->isPersistent());
      break;
    case SavedBy::Timer:
      disk.makeRoom();
      EXPECT_TRUE(test::eventually([&] { return prefs->isPersistent(); }));
      break;
    case SavedBy::Closing:
      disk.makeRoom();
      prefs.reset();
      break;
    case SavedBy::Nothing:
      prefs.reset();
      EXPECT_TRUE(test::anyContains(log.problems(), "they are lost")) << log.problems().back();
      disk.makeRoom();
      break;
  }
  prefs.reset();

  // What was written before the disk filled is never at risk; the kept changes
  // arrive unless the disk was still full when the store closed.
  const bool saved = savedBy != SavedBy::Nothing;
  auto reopened = Prefs::open(file);
  EXPECT_EQ(reopened->getFloat("highscore"), saved ? 510.0f : 500.0f);
  EXPECT_EQ(reopened->getInt("lvl2"), 1);
  EXPECT_EQ(reopened->getString("SavedDate"), "12/26/2024 09:00:00");
  EXPECT_EQ(reopened->getString("diary"), saved ? diary : "");
  EXPECT_TRUE(setAside(disk.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(SavedBy, PrefsDiskFullMidRun,
                         ::testing::Values(SavedByCase{"NextChange", SavedBy::NextChange},
                                           SavedByCase{"Timer", SavedBy::Timer},
                                           SavedByCase{"Closing", SavedBy::Closing},
                                           SavedByCase{"StillFullWhenClosing", SavedBy::Nothing}),
                         caseName);

// ---------------------------------------------------------------------------
// A read-only file or folder, as the normal user who owns it.

// Checks made in a child process, reported back as text.
class Checks {
public:
  void expect(bool holds, std::string_view what) {
    if (!holds) failures_ += std::string(what) + "\n";
  }
  const std::string& failures() const { return failures_; }

private:
  std::string failures_;
};

// Runs `scenario` in a child process as a normal user that owns `home` (nobody
// when the tests run as root) and returns the failures it reports, or nothing
// when no normal user can be had.
std::optional<std::string> runAsNormalUser(const std::filesystem::path& home,
                                           const std::function<void(Checks&)>& scenario) {
  constexpr int kNoNormalUser = 77;
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    close(fds[0]);
    if (geteuid() == 0) {
      const passwd* nobody = getpwnam("nobody");
      if (!nobody || chown(home.c_str(), nobody->pw_uid, nobody->pw_gid) != 0 || setgroups(0, nullptr) != 0 ||
          setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) {
        _exit(kNoNormalUser);
      }
    }
    Checks checks;
    scenario(checks);
    const std::string& report = checks.failures();
    std::size_t sent = 0;
    while (sent < report.size()) {
      const ssize_t n = write(fds[1], report.data() + sent, report.size() - sent);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  close(fds[1]);
  std::string report;
  char buffer[4096];
  ssize_t n = 0;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) report.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kNoNormalUser) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += "the child process died\n";
  return report;
}

struct ReadOnlyCase {
  const char* name;
  bool folder;       // the mode goes on the folder, not the file
  mode_t mode;
  bool readable;     // the settings can still be read
  friend void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.name; }
};

class PrefsReadOnly : public ::testing::TestWithParam<ReadOnlyCase> {};

// Readable: every value is there, changes are kept and written once the mode
// is put back. Unreadable (mode 000): the game starts from defaults and the
// file is left exactly as it was, so nothing earned before can be overwritten.
TEST_P(PrefsReadOnly, KeepsTheFileAndEveryValue) {
  const ReadOnlyCase c = GetParam();
  TempDir dir;
  const std::optional<std::string> failures = runAsNormalUser(dir.path(), [&](Checks& check) {
    const std::filesystem::path folder = dir / "data";
    const std::filesystem::path file = folder / "settings.db";
    writeProgress(*Prefs::open(file));
    const std::string before = test::readFile(file);
    const std::filesystem::path restricted = c.folder ? folder : file;
    const mode_t usual = c.folder ? 0755 : 0644;
    check.expect(chmod(restricted.c_str(), c.mode) == 0, "chmod");
    {
      LogCapture log;
      auto prefs = Prefs::open(file, PrefsOptions{.retryInterval = 10ms});
      check.expect(!prefs->isPersistent(), "the store says its changes do not persist");
      check.expect(prefs->getFloat("highscore") == (c.readable ? 500.0f : 0.0f), "highscore as it was");
      check.expect(prefs->getInt("lvl2") == (c.readable ? 1 : 0), "lvl2 as it was");
      const auto problems = log.problems();
      check.expect(problems.size() == 1, "one problem line at open");
      check.expect(test::anyContains(problems, c.readable ? "cannot write" : "cannot read"), "says what is wrong");
      check.expect(test::anyContains(problems, "permission denied"), "says why");

      prefs->setFloat("highscore", 510.0f);
      prefs->setInt("lvl3", 1);
      check.expect(prefs->getFloat("highscore") == 510.0f, "a change reads back at once");
      check.expect(log.problems().size() == 1, "no line per write");

      check.expect(chmod(restricted.c_str(), usual) == 0, "chmod back");
      if (c.readable) {
        check.expect(test::eventually([&] { return test::numberOnDisk(file, "highscore") == 510.0; }),
                     "the timer writes the kept change once the mode is put back");
        // The retry thread logs just after its write lands.
        check.expect(test::eventually([&] { return test::anyContains(log.all(), "works again"); }),
                     "says writing works again");
      }
    }
    check.expect(setAside(folder).empty(), "nothing renamed aside");
    if (!c.readable) check.expect(test::readFile(file) == before, "an unreadable file is left exactly as it was");

    auto reopened = Prefs::open(file);
    check.expect(reopened->getFloat("highscore") == (c.readable ? 510.0f : 500.0f), "highscore afterwards");
    check.expect(reopened->getInt("lvl2") == 1, "lvl2 afterwards");
    check.expect(reopened->getInt("lvl3") == (c.readable ? 1 : 0), "lvl3 afterwards");
    check.expect(reopened->getString("SavedDate") == "12/26/2024 09:00:00", "SavedDate afterwards");
  });
  if (!failures) GTEST_SKIP() << "cannot run as a normal user here (no user 'nobody' to switch to)";
  EXPECT_EQ(*failures, "");
}

INSTANTIATE_TEST_SUITE_P(Modes, PrefsReadOnly,
                         ::testing::Values(ReadOnlyCase{"File444", false, 0444, true},
                                           ReadOnlyCase{"File000", false, 0000, false},
                                           ReadOnlyCase{"Folder555", true, 0555, true}),
                         [](const auto& info) { return std::string(info.param.name); });


// A crash leaves the newest changes in the log beside the file. When that log
// cannot be read (its mode, or a read-only folder where SQLite cannot make its
// shared-memory file), what the store reads is older than what is on disk, so
// it must never write: not even once the mode is put back in the same run.
struct StaleCase {
  const char* name;
  bool folder;  // restrict the folder (and remove the -shm file), else the log's mode
  friend void PrintTo(const StaleCase& c, std::ostream* os) { *os << c.name; }
};

class PrefsLogUnreadable : public ::testing::TestWithParam<StaleCase> {};

TEST_P(PrefsLogUnreadable, NeverWritesAnOlderReadOverTheNewerLog) {
  const StaleCase c = GetParam();
  TempDir dir;
  const std::optional<std::string> failures = runAsNormalUser(dir.path(), [&](Checks& check) {
    const std::filesystem::path folder = dir / "data";
    const std::filesystem::path file = folder / "settings.db";
    const std::filesystem::path log = folder / "settings.db-wal";
    Prefs::open(file)->setFloat("highscore", 500.0f);
    // A run that earned 130 coins and was killed before any checkpoint.
    const pid_t rider = fork();
    if (rider == 0) {
      auto prefs = Prefs::open(file, PrefsOptions{.checkpointInterval = kNever, .retryInterval = kNever});
      prefs->setFloat("highscore", 630.0f);
      _exit(0);  // no destructors: the log stays as a kill leaves it
    }
    check.expect(rider > 0 && waitpid(rider, nullptr, 0) == rider, "the killed run");
    check.expect(std::filesystem::file_size(log) > 0, "a log is left");
    if (c.folder) std::filesystem::remove(folder / "settings.db-shm");
    const std::filesystem::path restricted = c.folder ? folder : log;
    check.expect(chmod(restricted.c_str(), c.folder ? 0555 : 0000) == 0, "chmod");
    {
      LogCapture lines;
      auto prefs = Prefs::open(file, PrefsOptions{.checkpointInterval = kNever, .retryInterval = 10ms});
      check.expect(!prefs->isPersistent(), "the store says its changes do not persist");
      check.expect(prefs->getFloat("highscore") == 500.0f, "the older balance is what could be read");
      check.expect(lines.problems().size() == 1, "one problem line at open");
      check.expect(test::anyContains(lines.problems(), "will not write over"), "says it will not write");
      prefs->setFloat("highscore", 520.0f);
      check.expect(chmod(restricted.c_str(), c.folder ? 0755 : 0644) == 0, "chmod back");
      std::this_thread::sleep_for(100ms);  // ten retry intervals
    }
    check.expect(Prefs::open(file)->getFloat("highscore") == 630.0f, "the newer balance survives");
  });
  if (!failures) GTEST_SKIP() << "cannot run as a normal user here (no user 'nobody' to switch to)";
  EXPECT_EQ(*failures, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsLogUnreadable,
                         ::testing::Values(StaleCase{"LogMode000", false}, StaleCase{"FolderWithoutShm", true}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
}  // namespace sl
