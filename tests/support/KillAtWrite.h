// Kills at every write: runs one player action in a child process again and
// again, the n-th run killed (SIGKILL, from inside) just before its n-th write
// to any file SQLite opens, until a run finishes unharmed. After each kill the
// parent looks at what is on disk, as the next start of the game would.
//
// The kill comes from a shim over SQLite's default file layer, registered only
// in the child, so the store's own code runs exactly as shipped. A kill before
// a write is a kill after the one before it, so every moment between two
// writes is tried, the closing checkpoint included.
#pragma once

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <system_error>
#include <vector>

namespace sl::test {

namespace killshim {

inline sqlite3_vfs* real = nullptr;
inline sqlite3_vfs vfs{};
inline sqlite3_io_methods methods{};
inline long long writesLeft = 0;

struct File {
  sqlite3_file base;
  sqlite3_file* inner;
};

inline sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner; }

inline int close(sqlite3_file* f) {
  const int rc = inner(f)->pMethods->xClose(inner(f));
  f->pMethods = nullptr;
  return rc;
}
inline int read(sqlite3_file* f, void* to, int n, sqlite3_int64 at) { return inner(f)->pMethods->xRead(inner(f), to, n, at); }
inline int write(sqlite3_file* f, const void* from, int n, sqlite3_int64 at) {
  if (--writesLeft == 0) raise(SIGKILL);
  return inner(f)->pMethods->xWrite(inner(f), from, n, at);
}
inline int truncate(sqlite3_file* f, sqlite3_int64 size) { return inner(f)->pMethods->xTruncate(inner(f), size); }
inline int sync(sqlite3_file* f, int flags) { return inner(f)->pMethods->xSync(inner(f), flags); }
inline int fileSize(sqlite3_file* f, sqlite3_int64* size) { return inner(f)->pMethods->xFileSize(inner(f), size); }
inline int lock(sqlite3_file* f, int level) { return inner(f)->pMethods->xLock(inner(f), level); }
inline int unlock(sqlite3_file* f, int level) { return inner(f)->pMethods->xUnlock(inner(f), level); }
inline int checkReserved(sqlite3_file* f, int* out) { return inner(f)->pMethods->xCheckReservedLock(inner(f), out); }
inline int control(sqlite3_file* f, int op, void* arg) { return inner(f)->pMethods->xFileControl(inner(f), op, arg); }
inline int sectorSize(sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); }
inline int device(sqlite3_file* f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); }
inline int shmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return inner(f)->pMethods->xShmMap(inner(f), page, size, extend, out);
}
inline int shmLock(sqlite3_file* f, int offset, int n, int flags) {
  return inner(f)->pMethods->xShmLock(inner(f), offset, n, flags);
}
inline void shmBarrier(sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); }
inline int shmUnmap(sqlite3_file* f, int remove) { return inner(f)->pMethods->xShmUnmap(inner(f), remove); }
inline int fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return inner(f)->pMethods->xFetch(inner(f), at, n, out); }
inline int unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return inner(f)->pMethods->xUnfetch(inner(f), at, p); }

inline int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<File*>(f);
  file->inner = reinterpret_cast<sqlite3_file*>(file + 1);
  file->base.pMethods = nullptr;
  const int rc = real->xOpen(real, name, file->inner, flags, outFlags);
  if (file->inner->pMethods) file->base.pMethods = &methods;
  return rc;
}

}  // namespace killshim

// In the child: from now on the n-th write through SQLite kills the process.
inline void killAtWriteNumber(long long n) {
  using namespace killshim;
  real = sqlite3_vfs_find(nullptr);
  vfs = *real;
  vfs.zName = "kill-at-write";
  vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
  vfs.xOpen = open;
  methods = sqlite3_io_methods{3,        close,    read,   write,     truncate,  sync,       fileSize,
                               lock,     unlock,   checkReserved, control, sectorSize, device, shmMap,
                               shmLock,  shmBarrier, shmUnmap, fetch, unfetch};
  writesLeft = n;
  sqlite3_vfs_register(&vfs, 1);
}

// A folder's files, to put back before each run.
inline std::map<std::filesystem::path, std::string> snapshotOf(const std::filesystem::path& folder) {
  std::map<std::filesystem::path, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    FILE* in = std::fopen(entry.path().c_str(), "rb");
    std::string bytes;
    char chunk[4096];
    for (size_t n; in && (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;) bytes.append(chunk, n);
    if (in) std::fclose(in);
    files[std::filesystem::relative(entry.path(), folder)] = std::move(bytes);
  }
  return files;
}

inline void restore(const std::filesystem::path& folder, const std::map<std::filesystem::path, std::string>& files) {
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  for (const auto& [name, bytes] : files) {
    const std::filesystem::path path = folder / name;
    std::filesystem::create_directories(path.parent_path(), ec);
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) continue;
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  }
}

// Runs `action` in children killed at their 1st, 2nd, ... write, with `folder`
// put back as it is now before each; after each kill `check(n)` looks at the
// folder. Returns how many kill points there were (0 when a run failed).
// `action` returns the child's exit status (0 when it did what it should).
inline int killAtEveryWrite(const std::filesystem::path& folder, const std::function<int()>& action,
                            const std::function<void(long long)>& check, long long most = 400) {
  const auto pristine = snapshotOf(folder);
  for (long long n = 1; n <= most; ++n) {
    restore(folder, pristine);
    const pid_t child = fork();
    if (child < 0) {
      ADD_FAILURE() << "fork failed";
      return 0;
    }
    if (child == 0) {
      killAtWriteNumber(n);
      _exit(action());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
      ADD_FAILURE() << "lost the child";
      return 0;
    }
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0) << "the action failed in a run not killed (" << n << ")";
      check(n);
      return WEXITSTATUS(status) == 0 ? static_cast<int>(n - 1) : 0;
    }
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
      ADD_FAILURE() << "run " << n << " ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
      return 0;
    }
    check(n);
  }
  ADD_FAILURE() << "the action wrote more than " << most << " times";
  return 0;
}

}  // namespace sl::test
