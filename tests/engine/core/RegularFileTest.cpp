// Reading a file never waits on it: a FIFO, a folder or a device where a file
// should be is refused at once and named; a regular file (or a link to one) is
// read up to the limit asked for, and its whole size is told.
#include "engine/core/RegularFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace sl {
namespace {

class TempFolder {
public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stuntline-files-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::filesystem::path operator/(const char* name) const { return path_ / name; }

private:
  std::filesystem::path path_;
};

TEST(RegularFile, RefusesWhatIsNotARegularFileAtOnce) {
  TempFolder dir;
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
  std::filesystem::create_directory(dir / "folder");
  struct Case {
    std::filesystem::path path;
    const char* why;
    bool missing;
  };
  const Case cases[] = {
      {dir / "fifo", "a FIFO, not a regular file", false},
      {dir / "folder", "a folder, not a regular file", false},
      {"/dev/null", "a device, not a regular file", false},
      {dir / "nothing", "No such file or directory", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    std::string why;
    bool missing = !c.missing;
    EXPECT_FALSE(readRegularFile(c.path, 100, why, &missing));
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(missing, c.missing);
    EXPECT_EQ(notARegularFile(c.path).has_value(), !c.missing);
  }
}

TEST(RegularFile, ReadsUpToTheLimitAndTellsTheWholeSize) {
  TempFolder dir;
  std::ofstream(dir / "level.toml") << "name = \"Dunes\"\n";
  std::filesystem::create_symlink(dir / "level.toml", dir / "link.toml");
  for (const char* name : {"level.toml", "link.toml"}) {
    std::string why;
    const auto whole = readRegularFile(dir / name, 100, why);
    ASSERT_TRUE(whole) << why;
    EXPECT_EQ(whole->bytes, "name = \"Dunes\"\n");
    EXPECT_EQ(whole->fileSize, 15u);
    const auto cut = readRegularFile(dir / name, 4, why);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->bytes, "name");
    EXPECT_EQ(cut->fileSize, 15u);
    EXPECT_FALSE(notARegularFile(dir / name));
  }
}

}  // namespace
}  // namespace sl
