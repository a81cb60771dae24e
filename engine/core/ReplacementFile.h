// Writing a file whole and putting it in place: the bytes go to a temporary
// name in the same folder, created exclusively and never through a symbolic
// link (O_CREAT | O_EXCL | O_NOFOLLOW, made relative to the folder held
// open), are synced, and are renamed over the final name only when asked. A
// reader therefore sees the old file or the new one, never half of one, and a
// link planted under either name is never written through: a leftover or a
// link under the temporary name is removed first, and a rename replaces a
// link at the final name rather than following it.
#pragma once

#include "engine/core/RegularFile.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace sl {

// A folder held open, so the files made in it land there even if its path
// changes meanwhile.
class WritableFolder {
public:
  // Opens `path`, making it (and its parents) when missing. With
  // `refuseLink`, a symbolic link standing in its place is refused.
  static std::optional<WritableFolder> open(const std::filesystem::path& path, bool refuseLink, std::string& why);

  int fd() const { return fd_.get(); }
  const std::filesystem::path& path() const { return path_; }

private:
  WritableFolder(FileHandle fd, std::filesystem::path path) : fd_(std::move(fd)), path_(std::move(path)) {}
  FileHandle fd_;
  std::filesystem::path path_;
};

class ReplacementFile {
public:
  // Writes `bytes` under `temporaryName` in `folder` and syncs them; nothing,
  // with `why` filled, when it cannot (a full disk, a folder in the way).
  static std::optional<ReplacementFile> write(const WritableFolder& folder, std::string temporaryName,
                                              std::string finalName, std::span<const std::byte> bytes,
                                              std::string& why);

  // Renames the temporary over the final name and syncs the folder.
  bool putInPlace(std::string& why);

  // A temporary never put in place is removed.
  ~ReplacementFile();
  ReplacementFile(ReplacementFile&& other) noexcept;
  ReplacementFile& operator=(ReplacementFile&&) = delete;
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

private:
  ReplacementFile(FileHandle folder, std::string temporaryName, std::string finalName);

  FileHandle folder_;
  std::string temporaryName_;
  std::string finalName_;
  bool pending_ = true;
};

}  // namespace sl
