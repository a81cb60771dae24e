#include "engine/ui/FontLookup.h"

#include "engine/core/Log.h"
#include "engine/ui/detail/FontLibraries.h"

#include <memory>

namespace sl {

#ifdef __EMSCRIPTEN__
// The page packs the game's one font at the path the desktop falls back to.
std::optional<std::string> findFontFile(std::string_view) { return std::string(kFallbackFontFile); }
#else
namespace {
struct PatternDeleter {
    void operator()(FcPattern* p) const { fontconfig->FcPatternDestroy(p); }
    const fonts::Fontconfig* fontconfig = nullptr;
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
}  // namespace

std::optional<std::string> findFontFile(std::string_view pattern) {
    std::string whyNot;
    const fonts::Fontconfig* fc = fonts::openFontconfig(whyNot);
    if (!fc) {
        logWarn("Interface text: {}; fonts are looked for by file only", whyNot);
        return std::nullopt;
    }
    // FcInitLoadConfigAndFonts would rescan the font directories on every call;
    // the shared default configuration is loaded once by Fontconfig itself.
    if (!fc->FcInit()) return std::nullopt;
    const std::string text(pattern);
    PatternPtr wanted(fc->FcNameParse(reinterpret_cast<const FcChar8*>(text.c_str())), PatternDeleter{fc});
    if (!wanted) return std::nullopt;
    fc->FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    fc->FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(fc->FcFontMatch(nullptr, wanted.get(), &result), PatternDeleter{fc});
    if (!match || result != FcResultMatch) return std::nullopt;
    FcChar8* file = nullptr;
    if (fc->FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(file));
}

#endif

}  // namespace sl
