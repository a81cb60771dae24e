#include "engine/ui/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace sl {

namespace {
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
}  // namespace

std::optional<std::string> findFontFile(std::string_view pattern) {
    // FcInitLoadConfigAndFonts would rescan the font directories on every call;
    // the shared default configuration is loaded once by Fontconfig itself.
    if (!FcInit()) return std::nullopt;
    const std::string text(pattern);
    PatternPtr wanted(FcNameParse(reinterpret_cast<const FcChar8*>(text.c_str())));
    if (!wanted) return std::nullopt;
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, wanted.get(), &result));
    if (!match || result != FcResultMatch) return std::nullopt;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(file));
}

}  // namespace sl
