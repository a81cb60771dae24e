/*
 * Opens FreeType and, outside the web build, Fontconfig at run time, each into its own table of
 * function pointers held in a function-local static. A failed load therefore stays failed, and
 * later callers get the same reason.
 */
#include "engine/ui/detail/FontLibraries.h"

#include "engine/core/SharedLibrary.h"

#include <cassert>

namespace sl::fonts {

namespace {

// Works only where handle, f and missing are in scope under these names. List entries carry their
// full name: FcInit fills f.FcInit from the symbol "FcInit".
#define STUNTLINE_FONT_FIND(name) f.name = reinterpret_cast<decltype(&::name)>(findSymbol(handle, #name, missing));

const LoadedFunctions<FreeType>& openedFreeType() {
#ifdef __EMSCRIPTEN__
    // The page links FreeType.
    static const LoadedFunctions<FreeType> library = [] {
        LoadedFunctions<FreeType> l;
#define STUNTLINE_FONT_LINKED(name) l.functions.name = &::name;
        STUNTLINE_FREETYPE_FUNCTIONS(STUNTLINE_FONT_LINKED)
#undef STUNTLINE_FONT_LINKED
        return l;
    }();
#else
    static const LoadedFunctions<FreeType> library =
        loadFunctions<FreeType>("libfreetype.so.6", [](void* handle, FreeType& f, std::string& missing) {
            STUNTLINE_FREETYPE_FUNCTIONS(STUNTLINE_FONT_FIND)
        });
#endif
    return library;
}

#ifndef __EMSCRIPTEN__

const LoadedFunctions<Fontconfig>& openedFontconfig() {
    static const LoadedFunctions<Fontconfig> library =
        loadFunctions<Fontconfig>("libfontconfig.so.1", [](void* handle, Fontconfig& f, std::string& missing) {
            STUNTLINE_FONTCONFIG_FUNCTIONS(STUNTLINE_FONT_FIND)
        });
    return library;
}
#endif

#undef STUNTLINE_FONT_FIND

}  // namespace

const FreeType* openFreeType(std::string& whyNot) { return usableFunctions(openedFreeType(), whyNot); }
#ifndef __EMSCRIPTEN__
// findFontFile() relies on null for failure, with whyNot then holding the text for its warning.
const Fontconfig* openFontconfig(std::string& whyNot) { return usableFunctions(openedFontconfig(), whyNot); }
#endif

const FreeType& freeType() {
    // Tests the load result itself, not a flag, so the check loads the library if nothing has yet.
    assert(openedFreeType().whyNot.empty() && "FreeType is used before fonts::openFreeType() succeeded");
    return openedFreeType().functions;
}

}  // namespace sl::fonts
