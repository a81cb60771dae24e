// Writing files whole. See ReplacementFile.h.
#include "engine/core/ReplacementFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace sl {
namespace {

// Must be called straight after the failing call, before another one overwrites errno.
std::string lastError() { return std::strerror(errno); }

// write may take fewer bytes than asked, so each pass goes on from `done`; an interrupted call is
// simply repeated. An empty span succeeds without a write.
bool writeAll(int fd, std::span<const std::byte> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<WritableFolder> WritableFolder::open(const std::filesystem::path& path, bool refuseLink,
                                                   std::string& why) {
  std::error_code ec;
  // The error is dropped on purpose of order: the open below fails if there is no usable folder,
  // and supplies the reason.
  std::filesystem::create_directories(path, ec);
  // O_NOFOLLOW concerns only the last part of the path; links in earlier parts are still followed.
  FileHandle fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (refuseLink ? O_NOFOLLOW : 0)));
  if (!fd) {
    // O_NOFOLLOW on a link gives ELOOP; O_DIRECTORY on anything else ENOTDIR.
    why = errno == ELOOP ? "a symbolic link, not a folder" : errno == ENOTDIR ? "not a folder" : lastError();
    return std::nullopt;
  }
  return WritableFolder(std::move(fd), path);
}

ReplacementFile::ReplacementFile(FileHandle folder, std::string temporaryName, std::string finalName)
    : folder_(std::move(folder)), temporaryName_(std::move(temporaryName)), finalName_(std::move(finalName)) {}

// Taking the pending flag from the source keeps its destructor from removing the temporary file
// that now belongs to this object.
ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : folder_(std::move(other.folder_)),
      temporaryName_(std::move(other.temporaryName_)),
      finalName_(std::move(other.finalName_)),
      pending_(std::exchange(other.pending_, false)) {}

ReplacementFile::~ReplacementFile() {
  // A replacement dropped before putInPlace succeeds takes its temporary file with it, and the
  // file under the final name is left as it was.
  if (pending_ && folder_) ::unlinkat(folder_.get(), temporaryName_.c_str(), 0);
}

// First half of the replacement: the complete contents go to the temporary name, and nothing
// touches the final name until putInPlace.
std::optional<ReplacementFile> ReplacementFile::write(const WritableFolder& folder, std::string temporaryName,
                                                      std::string finalName, std::span<const std::byte> bytes,
                                                      std::string& why) {
  // O_EXCL makes the open fail if the name exists, so the bytes always go into a newly created
  // file.
  constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  FileHandle file(::openat(folder.fd(), temporaryName.c_str(), kCreate, 0644));
  if (!file && errno == EEXIST) {
    // Left by a crash, or planted: removing the name removes a link itself,
    // never what it points at. A folder of that name stays and fails below.
    ::unlinkat(folder.fd(), temporaryName.c_str(), 0);
    file = FileHandle(::openat(folder.fd(), temporaryName.c_str(), kCreate, 0644));
  }
  if (!file) {
    why = "cannot create " + (folder.path() / temporaryName).string() + ": " + lastError();
    return std::nullopt;
  }
  // The result holds its own duplicate of the folder descriptor, so it can still rename or clean
  // up after the WritableFolder is gone.
  ReplacementFile pending(FileHandle(::fcntl(folder.fd(), F_DUPFD_CLOEXEC, 0)), std::move(temporaryName),
                          std::move(finalName));
  if (!pending.folder_) {
    why = lastError();
    ::unlinkat(folder.fd(), pending.temporaryName_.c_str(), 0);
    pending.pending_ = false;
    return std::nullopt;
  }
  // The data is flushed before any rename can happen; otherwise a crash could leave the final name
  // on a file whose contents never reached the disk.
  if (!writeAll(file.get(), bytes) || ::fsync(file.get()) != 0) {
    why = "cannot write " + (folder.path() / pending.temporaryName_).string() + ": " + lastError();
    return std::nullopt;  // the temporary goes with `pending`
  }
  return pending;
}

// Once it has succeeded, a further call returns false and leaves `why` unchanged.
bool ReplacementFile::putInPlace(std::string& why) {
  if (!pending_) return false;
  // Both names are in the same folder, so the rename replaces the old file in one step and a
  // reader opening the final name finds either the old contents or the new. On failure the flag
  // stays set, so the call can be repeated or the destructor cleans up.
  if (::renameat(folder_.get(), temporaryName_.c_str(), folder_.get(), finalName_.c_str()) != 0) {
    why = "cannot put " + finalName_ + " in place: " + lastError();
    return false;
  }
  // The temporary name is no longer ours after the rename, so the destructor must not unlink it.
  pending_ = false;
  ::fsync(folder_.get());  // the rename itself survives a power cut
  return true;
}

}  // namespace sl
