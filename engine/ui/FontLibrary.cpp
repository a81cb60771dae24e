/*
 * Turns a font pattern and a requested size into a glyph atlas, caching at each step. atlas()
 * rounds the size, looks for a finished atlas, then resolves the pattern to a file and opens it,
 * falling back to the bundled font path. Faces are held only weakly here, so a face lives as long
 * as some font uses it.
 */
#include "engine/ui/FontLibrary.h"

#include "engine/core/Log.h"
#include "engine/ui/FontLookup.h"
#include "engine/ui/detail/FreeTypeFont.h"

#include <array>
#include <filesystem>

namespace sl {

namespace {
constexpr std::array<int, 11> kPreparedSizes{12, 16, 20, 24, 32, 40, 48, 64, 80, 96, 128};
}  // namespace

// FreeType is loaded by the first face opened: a run that draws no text
// (headless, the simulation benchmark) never maps it or its image libraries.
FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary() {
    atlases_.clear();  // faces go before the library that made them
}

// The sizes must stay in ascending order, since the first one large enough wins: 17.5 gives 20,
// while 200 gives the last entry, 128.
int FontLibrary::preparedSize(float pixelSize) {
    for (int size : kPreparedSizes) {
        if (static_cast<float>(size) >= pixelSize) return size;
    }
    return kPreparedSizes.back();
}

GlyphAtlas* FontLibrary::atlas(std::string_view pattern, float pixelSize) {
    const int size = preparedSize(pixelSize);
    // Keyed by the prepared size, so requests for 17 and 19 pixels share the atlas at 20.
    std::pair<std::string, int> key{std::string(pattern), size};
    if (auto it = atlases_.find(key); it != atlases_.end()) return it->second.get();

    const std::string file = resolveFile(key.first);
    std::unique_ptr<detail::FreeTypeFont> font;
    if (!file.empty()) font = openFont(file, size);
    // resolveFile() may already have returned the fallback; the comparison avoids opening it a
    // second time.
    if (!font && file != kFallbackFontFile) font = openFont(std::string(kFallbackFontFile), size);
    if (!font) {
        if (reportedMissing_.insert(key.first).second) {
            logError("Interface text: no usable font for '{}' (install fonts-dejavu-core); text stays blank", key.first);
        }
        // The null entry remembers the failure, so this pattern and size are not tried again on
        // later calls.
        atlases_.emplace(key, nullptr);
        return nullptr;
    }
    auto atlas = std::make_unique<GlyphAtlas>(std::move(font), "ui-font-" + key.first + "-" + std::to_string(size));
    GlyphAtlas* out = atlas.get();
    atlases_.emplace(std::move(key), std::move(atlas));
    return out;
}

std::unique_ptr<detail::FreeTypeFont> FontLibrary::openFont(const std::string& file, int size) {
    // A file not seen before gets an empty weak_ptr, which locks to null just like an expired one.
    std::shared_ptr<detail::FreeTypeFace> face = faces_[file].lock();
    if (!face) {
        if (!freeType_) freeType_ = std::make_unique<detail::FreeTypeLibrary>();
        face = detail::FreeTypeFace::open(*freeType_, file);
        if (!face) return nullptr;
        faces_[file] = face;
    }
    return detail::FreeTypeFont::open(std::move(face), size);
}

std::string FontLibrary::resolveFile(const std::string& pattern) {
    if (auto it = files_.find(pattern); it != files_.end()) return it->second;
    std::string file;
    // A match that is not on disk counts as no match, and the result is cached even when it is
    // empty.
    if (std::optional<std::string> found = findFontFile(pattern); found && std::filesystem::exists(*found)) {
        file = *found;
    } else if (std::filesystem::exists(kFallbackFontFile)) {
        file = std::string(kFallbackFontFile);
    }
    files_.emplace(pattern, file);
    return file;
}

}  // namespace sl
