/*
 * Loads the FreeType and Fontconfig shared objects at run time and hands out tables of their
 * functions. Each table is a function-local static, so loading happens on the first request and
 * later calls see the same result, success or failure. openFreeType() has to succeed before
 * freeType() is used, because freeType() returns the table without a way to report an error.
 */
#include "engine/ui/detail/FontLibraries.h"

#include "engine/core/SharedLibrary.h"

#include <cassert>

namespace sl::fonts {

namespace {

// decltype of the global declaration gives each pointer the exact signature from the library's
// header.
#define STUNTLINE_FONT_FIND(name) f.name = reinterpret_cast<decltype(&::name)>(findSymbol(handle, #name, missing));

const LoadedFunctions<FreeType>& openedFreeType() {
    static const LoadedFunctions<FreeType> library =
        loadFunctions<FreeType>("libfreetype.so.6", [](void* handle, FreeType& f, std::string& missing) {
            STUNTLINE_FREETYPE_FUNCTIONS(STUNTLINE_FONT_FIND)
        });
    return library;
}

const LoadedFunctions<Fontconfig>& openedFontconfig() {
    static const LoadedFunctions<Fontconfig> library =
        loadFunctions<Fontconfig>("libfontconfig.so.1", [](void* handle, Fontconfig& f, std::string& missing) {
            STUNTLINE_FONTCONFIG_FUNCTIONS(STUNTLINE_FONT_FIND)
        });
    return library;
}

#undef STUNTLINE_FONT_FIND

}  // namespace

const FreeType* openFreeType(std::string& whyNot) { return usableFunctions(openedFreeType(), whyNot); }
const Fontconfig* openFontconfig(std::string& whyNot) { return usableFunctions(openedFontconfig(), whyNot); }

const FreeType& freeType() {
    assert(openedFreeType().whyNot.empty() && "FreeType is used before fonts::openFreeType() succeeded");
    return openedFreeType().functions;
}

}  // namespace sl::fonts
