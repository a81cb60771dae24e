#include "app/runner/UnsavedProgressNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PageStorage.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/ui/Widgets.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>

namespace sl::app {

namespace {

constexpr int kCanvasOrder = 100;  // over every scene's panels; a full-screen ad covers it while it lasts

constexpr std::size_t kShownCharacters = 118;  // one line across the foot; the log has it whole

std::string errnoText(int error) { return std::strerror(error); }

// The reason as the strip shows it: the home folder as ~, cut to one line.
std::string shownReason(std::string reason) {
    if (const char* home = std::getenv("HOME"); home && *home) {
        const std::string prefix = std::string(home) + "/";
        for (std::size_t at = reason.find(prefix); at != std::string::npos; at = reason.find(prefix, at + 2)) {
            reason.replace(at, prefix.size(), "~/");
        }
    }
    const std::string prefix = kUnsavedProgressPrefix;
    if (prefix.size() + reason.size() > kShownCharacters) reason = reason.substr(0, kShownCharacters - prefix.size()) + "...";
    return prefix + reason;
}

}  // namespace

std::string whyNotWritable(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) return "the folder " + folder.string() + " cannot be made (" + ec.message() + ")";
    }
    const std::filesystem::path probe = folder / (".write-test-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return "the folder " + folder.string() + " cannot be written (" + errnoText(errno) + ")";
    ::close(fd);
    ::unlink(probe.c_str());
    const std::filesystem::path file = folder / "settings.db";
    if (std::filesystem::exists(file, ec) && ::access(file.c_str(), W_OK) != 0) {
        return file.string() + " cannot be written (" + errnoText(errno) + ")";
    }
    struct statvfs disk {};
    if (::statvfs(folder.c_str(), &disk) == 0 && disk.f_bavail == 0) {
        return "the disk holding " + folder.string() + " is full";
    }
    return file.string() + " is locked by another program, or the disk refused a write";
}

void UnsavedProgressNotice::beginFrame(Engine& engine) {
    // In the browser the folder is in memory, kept in IndexedDB by the page.
    const std::string& refused = pageStorageProblem();
    const bool saving = storedSettings(engine).isPersistent() && refused.empty();
    if (saving && notice_) {
        notice_->destroy();
        notice_.reset();
        logInfo("Progress is being saved again in {}", folder_.string());
    } else if (!saving && !notice_) {
        const std::string reason = refused.empty() ? whyNotWritable(folder_) : refused;
        // One line for the condition, however often it comes and goes.
        if (!std::exchange(warned_, true)) logWarn("{}{}", kUnsavedProgressPrefix, reason);
        show(engine, reason);
    }
}

void UnsavedProgressNotice::show(Engine& engine, const std::string& reason) {
    // A thin strip along the bottom edge, below where the driving buttons sit.
    GameObject& canvas = ui::createCanvas(engine, "UnsavedProgressCanvas", kCanvasOrder);
    canvas.setSurvivesLoad(true);
    Image& strip = ui::createImage(engine, canvas, "UnsavedProgressStrip", {Anchor::Bottom, {0, 3}, {1250, 32}},
                                   Vec4(0.45f, 0.05f, 0.04f, 0.9f), 10.0f);
    strip.setRaycastTarget(false);  // the game beneath stays pressable
    Text& text = ui::createLabel(engine, strip.gameObject(), "UnsavedProgressText", shownReason(reason),
                                 {Anchor::Centre, {0, 0}, {1230, 30}}, 18);
    text.setWrap(false);
    text.setColor(Vec4(1.0f, 0.9f, 0.6f, 1.0f));
    notice_ = canvas;
}

}  // namespace sl::app
