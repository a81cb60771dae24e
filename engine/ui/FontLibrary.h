// The fonts the interface draws with: one glyph atlas per font pattern and
// prepared pixel size, made on first use and kept for the life of the library
// (the UiSystem owns one). Text asks for the size it will be drawn at and gets
// the smallest prepared size at least that large, so glyphs are scaled down a
// little at most and never blurred by scaling up (except past the largest size).
#pragma once

#include "engine/ui/GlyphAtlas.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace sl {

namespace detail {
class FreeTypeLibrary;
class FreeTypeFace;
class FreeTypeFont;
}

class FontLibrary {
public:
    static constexpr std::string_view kDefaultFont = "DejaVu Sans:bold";

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The atlas for a Fontconfig pattern ("DejaVu Sans:bold") drawn at about
    // `pixelSize`; nullptr, logged once per pattern, when no font can be opened.
    GlyphAtlas* atlas(std::string_view pattern, float pixelSize);
    // The prepared pixel size used for a requested one.
    static int preparedSize(float pixelSize);

private:
    std::string resolveFile(const std::string& pattern);
    // `file` at `size`, sharing the file's face with its other sizes.
    std::unique_ptr<detail::FreeTypeFont> openFont(const std::string& file, int size);

    std::unique_ptr<detail::FreeTypeLibrary> freeType_;
    std::map<std::pair<std::string, int>, std::unique_ptr<GlyphAtlas>, std::less<>> atlases_;
    std::map<std::string, std::string, std::less<>> files_;  // pattern -> file ("" = none)
    std::map<std::string, std::weak_ptr<detail::FreeTypeFace>, std::less<>> faces_;  // file -> its face
    std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace sl
