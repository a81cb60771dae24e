// One program per data folder. Two copies of the game writing one folder would
// each keep their own balance in memory and the later write would erase the
// other's coins, so a program holds the folder's lock file ("stuntline.lock")
// for its whole run, and a second program finds it held and is refused.
//
// The lock is an open-file-description lock on the file, so the system drops
// it the moment its holder ends, killed or not: a crash never leaves a folder
// locked. The holder writes its process id into the file for the refusal to
// name. A folder where the file cannot be made (read-only, or full) gives no
// lock and no refusal: nothing can be written there by either program anyway.
#pragma once

#include <filesystem>

namespace sl {

class DataFolderLock {
public:
  // The name of the lock file inside a data folder.
  static constexpr const char* kFileName = "stuntline.lock";

  // Takes the lock of `folder` (made if missing), or finds who holds it.
  static DataFolderLock take(const std::filesystem::path& folder);

  ~DataFolderLock();
  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&&) = delete;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // True while this object holds the lock.
  bool held() const { return fd_ >= 0; }
  // True when another running program holds it.
  bool inUse() const { return inUse_; }
  // That program's process id; 0 when it could not be read.
  long holder() const { return holder_; }

private:
  DataFolderLock() = default;

  int fd_ = -1;
  bool inUse_ = false;
  long holder_ = 0;
};

}  // namespace sl
