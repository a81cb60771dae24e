/*
 * Loads OpenAL on the first request and keeps the result in one function-local static that open()
 * and api() share, so a failed load is not tried again and its reason stays available.
 */
#include "engine/audio/detail/OpenAlLibrary.h"

#include "engine/core/SharedLibrary.h"

#include <cassert>
#include <string>

namespace sl::openal {

namespace {

constexpr const char* kFileName = "libopenal.so.1";

const LoadedFunctions<Library>& opened() {
    static const LoadedFunctions<Library> library =
        loadFunctions<Library>(kFileName, [](void* handle, Library& f, std::string& missing) {
// The name doubles as the symbol to find, so table entries must match OpenAL's exported names.
#define STUNTLINE_OPENAL_FIND(name) f.name = reinterpret_cast<decltype(&::name)>(findSymbol(handle, #name, missing));
            STUNTLINE_OPENAL_FUNCTIONS(STUNTLINE_OPENAL_FIND)
#undef STUNTLINE_OPENAL_FIND
        });
    return library;
}

}  // namespace

const Library* open(std::string& whyNot) { return usableFunctions(opened(), whyNot); }

const Library& api() {
    assert(opened().whyNot.empty() && "OpenAL is used before openal::open() succeeded");
    return opened().functions;
}

}  // namespace sl::openal
