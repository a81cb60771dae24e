/*
 * Fills a table of OpenAL function pointers on first use and hands the same table out afterwards;
 * open() must have succeeded before api() is called.
 */
#include "engine/audio/detail/OpenAlLibrary.h"

#include "engine/core/SharedLibrary.h"

#include <cassert>
#include <string>

namespace sl::openal {

namespace {

const LoadedFunctions<Library>& opened() {
#ifdef __EMSCRIPTEN__
    // The page links emscripten's OpenAL (over Web Audio).
    static const LoadedFunctions<Library> library = [] {
        LoadedFunctions<Library> l;
#define STUNTLINE_OPENAL_LINKED(name) l.functions.name = &::name;
        STUNTLINE_OPENAL_FUNCTIONS(STUNTLINE_OPENAL_LINKED)
#undef STUNTLINE_OPENAL_LINKED
        return l;
    }();
#else
    // A local static is initialised once, so the library is loaded a single time and a failure is
    // remembered as well.
    static const LoadedFunctions<Library> library =
        loadFunctions<Library>("libopenal.so.1", [](void* handle, Library& f, std::string& missing) {
// The type comes from the header's declaration and the symbol name from the same token, so the two
// cannot drift apart.
#define STUNTLINE_OPENAL_FIND(name) f.name = reinterpret_cast<decltype(&::name)>(findSymbol(handle, #name, missing));
            STUNTLINE_OPENAL_FUNCTIONS(STUNTLINE_OPENAL_FIND)
#undef STUNTLINE_OPENAL_FIND
        });
#endif
    return library;
}

}  // namespace

const Library* open(std::string& whyNot) { return usableFunctions(opened(), whyNot); }

const Library& api() {
    assert(opened().whyNot.empty() && "OpenAL is used before openal::open() succeeded");
    return opened().functions;
}

}  // namespace sl::openal
