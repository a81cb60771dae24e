#include "engine/ui/detail/FontLibraries.h"

#include "engine/core/SharedLibrary.h"

#include <cassert>

namespace sl::fonts {

namespace {

template <class Functions>
struct Opened {
    Functions functions;
    std::string whyNot;  // empty once every function was found
};

template <class Functions, class Find>
Opened<Functions> load(const char* fileName, Find find) {
    Opened<Functions> out;
    std::string error;
    void* handle = openSharedLibrary(fileName, error);
    if (!handle) {
        out.whyNot = std::string(fileName) + " could not be loaded (" + error + ")";
        return out;
    }
    std::string missing;
    find(handle, out.functions, missing);
    if (!missing.empty()) out.whyNot = std::string(fileName) + " lacks " + missing;
    return out;
}

#define STUNTLINE_FONT_FIND(name) f.name = reinterpret_cast<decltype(&::name)>(findSymbol(handle, #name, missing));

const Opened<FreeType>& openedFreeType() {
    static const Opened<FreeType> library = load<FreeType>("libfreetype.so.6", [](void* handle, FreeType& f, std::string& missing) {
        STUNTLINE_FREETYPE_FUNCTIONS(STUNTLINE_FONT_FIND)
    });
    return library;
}

const Opened<Fontconfig>& openedFontconfig() {
    static const Opened<Fontconfig> library =
        load<Fontconfig>("libfontconfig.so.1", [](void* handle, Fontconfig& f, std::string& missing) {
            STUNTLINE_FONTCONFIG_FUNCTIONS(STUNTLINE_FONT_FIND)
        });
    return library;
}

#undef STUNTLINE_FONT_FIND

template <class Functions>
const Functions* usable(const Opened<Functions>& library, std::string& whyNot) {
    if (library.whyNot.empty()) return &library.functions;
    whyNot = library.whyNot;
    return nullptr;
}

}  // namespace

const FreeType* openFreeType(std::string& whyNot) { return usable(openedFreeType(), whyNot); }
const Fontconfig* openFontconfig(std::string& whyNot) { return usable(openedFontconfig(), whyNot); }

const FreeType& freeType() {
    assert(openedFreeType().whyNot.empty() && "FreeType is used before fonts::openFreeType() succeeded");
    return openedFreeType().functions;
}

}  // namespace sl::fonts
