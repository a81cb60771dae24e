/*
 * Chooses the levels folder. levelsDirectory gathers the environment variable, the binary's path
 * and the build's settings, and levelsDirectoryFor decides from those and the disk alone, so other
 * paths can be tried on it.
 */
#include "game/scenes/GameDataDirectory.h"

#include "InstallLayout.h"
#include "engine/platform/ExecutablePath.h"

#include <cstdlib>
#include <system_error>

namespace scenes {

namespace {

bool isDirectory(const std::filesystem::path& path) {
    // With the error code, a missing or unreadable path counts as no directory instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

// Whether `path` lies inside `folder`, comparing their normal forms.
bool isInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    if (path.empty() || folder.empty()) return false;
    const std::filesystem::path p = path.lexically_normal(), f = folder.lexically_normal();
    auto pi = p.begin();
    // Compares whole path components: /a/build2/game is not inside /a/build, though its text
    // begins the same.
    for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
        if (fi->empty()) continue;  // a trailing separator
        if (pi == p.end() || *pi != *fi) return false;
    }
    return true;
}

}  // namespace

std::filesystem::path levelsDirectoryFor(const DataSearch& search) {
    if (!search.levelsOverride.empty()) return search.levelsOverride;
    const std::filesystem::path installed =
        (search.binary.parent_path() / search.dataFromBinary / "levels").lexically_normal();
    if (isDirectory(installed)) return installed;
    // An unknown binary has an empty path, which isInside refuses, so the source tree is not tried
    // for it.
    if (isInside(search.binary, search.buildTree)) {
        const std::filesystem::path source = search.sourceData / "levels";
        if (isDirectory(source)) return source;
    }
    return installed;
}

std::filesystem::path levelsDirectory() {
    DataSearch search;
    if (const char* dir = std::getenv("STUNTLINE_LEVELS_DIR")) search.levelsOverride = dir;
    search.binary = sl::executablePath();
    search.dataFromBinary = installlayout::dataFromBinary;
    search.buildTree = installlayout::buildTree;
    search.sourceData = installlayout::sourceData;
    return levelsDirectoryFor(search);
}

}  // namespace scenes
