/*
 * Lists, names, writes and tidies the course files in one folder. save turns a course into text
 * and hands it to saveText, which checks the text, writes a temporary file beside the target,
 * syncs it and renames it into place. newFileFor picks the target for a new course, and
 * removeStaleTemporaries recognises leftovers by the name pattern createTemporary uses, so those
 * two must change together. The order check, write, sync, rename is what keeps the old course
 * whole.
 */
#include "game/editor/CourseStore.h"

#include "game/content/levels/LevelLoader.h"
#include "game/content/levels/LevelWriter.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace courses {
namespace {

constexpr std::string_view kExtension = ".toml";

// Each run of other characters becomes one dash, with none at either end: "Sun  Gorge!" gives
// "sun-gorge". A name with no letter or digit becomes "course".
std::string slugOf(std::string_view name) {
    std::string slug;
    for (const char c : name) {
        // isalnum and tolower are undefined for negative values, which a plain char can hold.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) {
            slug += static_cast<char>(std::tolower(u));
        } else if (!slug.empty() && slug.back() != '-') {
            slug += '-';
        }
    }
    while (!slug.empty() && slug.back() == '-') slug.pop_back();
    if (slug.empty()) slug = "course";
    // "level07" becomes "level07-course"; "level" alone and "level7a" stay, since digits must
    // follow and nothing else.
    const bool levelLike = slug.size() > 5 && slug.starts_with("level") &&
                           std::all_of(slug.begin() + 5, slug.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    if (levelLike) slug += "-course";
    return slug;
}

bool fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// One write may take only part of the text, so the loop goes on from what is done. An interrupted
// call is tried again; any other failure, or no progress, gives up.
bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A temporary name of our own, created here and now: O_EXCL never opens a
// file another save (or another program) is writing.
int createTemporary(const std::filesystem::path& file, std::filesystem::path& temp) {
    // Shared by all threads of the process and atomic, so two saves at once get different numbers;
    // the pid keeps processes apart.
    static std::atomic<unsigned> counter{0};
    // Only a name already taken leads to another try. Any other error returns at once with errno
    // as open left it, which saveText puts in its message.
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = file.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The rename lives in the folder, so the folder needs its own sync to outlast a power cut. Failure
// is ignored, as the course is already in place by then.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::filesystem::path folderIn(const std::filesystem::path& dataFolder) { return dataFolder / "courses"; }

std::vector<CourseEntry> list(const std::filesystem::path& folder) {
    std::vector<CourseEntry> found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& file = it->path();
        // The extension is the last suffix only, so "a.toml.tmp-412-3" is not taken for a course.
        if (file.extension() != kExtension || !it->is_regular_file(ec)) continue;
        found.push_back({file, levels::readLevelName(file).value_or(file.stem().string())});
    }
    std::sort(found.begin(), found.end(), [](const CourseEntry& a, const CourseEntry& b) {
        // Courses of the same name fall back to the file, so the order does not depend on how the
        // folder is read.
        return a.name != b.name ? a.name < b.name : a.file < b.file;
    });
    return found;
}

std::filesystem::path newFileFor(const std::filesystem::path& folder, std::string_view name) {
    const std::string slug = slugOf(name);
    std::error_code ec;
    // Nothing is created or reserved here: asking twice before a save gives the same file twice.
    for (int n = 1;; ++n) {
        const std::string stem = n == 1 ? slug : slug + "-" + std::to_string(n);
        std::filesystem::path file = folder / (stem + std::string(kExtension));
        if (!std::filesystem::exists(file, ec)) return file;
    }
}

bool save(const std::filesystem::path& file, const levels::LevelData& course, std::string* error) {
    return saveText(file, levels::writeLevelText(course), error);
}

bool saveText(const std::filesystem::path& file, const std::string& text, std::string* error) {
    std::string refusal;
    if (!levels::loadLevelText(text, file.filename().string(), &refusal)) return fail(error, refusal);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temp;
    const int fd = createTemporary(file, temp);
    if (fd < 0) return fail(error, "cannot write " + file.string() + ": " + std::strerror(errno));
    // Synced before the rename; otherwise a power cut could leave the new name on a file whose
    // contents never reached the disk.
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    // close can overwrite errno, so the reason of a failed write or sync is kept first.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        std::filesystem::remove(temp, ec);
        return fail(error, "cannot write " + file.string() + ": " + std::strerror(writeErrno) + "; the old course stays");
    }
    // The temporary file lies in the same folder, so the rename stays within one file system and
    // replaces the old course in one step.
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return fail(error, "cannot put " + file.string() + " in place: " + ec.message() + "; the old course stays");
    }
    syncFolder(file.parent_path());
    return true;
}

int removeStaleTemporaries(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Only the names createTemporary makes: <course>.toml.tmp-<pid>-<n>.
        const std::size_t at = name.rfind(std::string(kExtension) + ".tmp-");
        if (at == std::string::npos || at == 0) continue;
        // The 5 skips ".tmp-": "sun-gorge.toml.tmp-412-3" leaves "412-3", so pid 412 and number 3.
        // A second dash fails the digits test.
        const std::string tail = name.substr(at + kExtension.size() + 5);
        const std::size_t dash = tail.find('-');
        const auto digits = [](std::string_view s) {
            return !s.empty() && s.size() < 12 && std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
        };
        if (dash == std::string::npos || !digits(tail.substr(0, dash)) || !digits(tail.substr(dash + 1))) continue;
        // Signal 0 sends nothing and only asks whether the process exists; EPERM means it does,
        // under another user. A file with our own pid is not spared, so this must not run during a
        // save of this process.
        const pid_t pid = static_cast<pid_t>(std::stol(tail.substr(0, dash)));
        // A save of another running game is under way; ours are never running while the editor opens.
        if (pid != ::getpid() && pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM)) continue;
        if (!it->is_regular_file(ec)) continue;
        if (std::filesystem::remove(it->path(), ec)) ++removed;
    }
    return removed;
}

std::optional<levels::LevelData> load(const std::filesystem::path& file, std::string* error) {
    return levels::loadLevel(file, error);
}

}  // namespace courses
