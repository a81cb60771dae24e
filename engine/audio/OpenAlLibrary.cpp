#include "engine/audio/detail/OpenAlLibrary.h"

#include "engine/core/SharedLibrary.h"

#include <cassert>
#include <string>

namespace sl::openal {

namespace {

constexpr const char* kFileName = "libopenal.so.1";

struct Opened {
    Library functions;
    std::string whyNot;  // empty once every function was found
};

Opened load() {
    Opened out;
    std::string error;
    void* handle = openSharedLibrary(kFileName, error);
    if (!handle) {
        out.whyNot = "OpenAL could not be loaded (" + error + ")";
        return out;
    }
    std::string missing;
#define STUNTLINE_OPENAL_FIND(name) \
    out.functions.name = reinterpret_cast<decltype(&::name)>(findSymbol(handle, #name, missing));
    STUNTLINE_OPENAL_FUNCTIONS(STUNTLINE_OPENAL_FIND)
#undef STUNTLINE_OPENAL_FIND
    if (!missing.empty()) out.whyNot = std::string(kFileName) + " lacks " + missing;
    return out;
}

const Opened& opened() {
    static const Opened library = load();
    return library;
}

}  // namespace

const Library* open(std::string& whyNot) {
    const Opened& library = opened();
    if (!library.whyNot.empty()) {
        whyNot = library.whyNot;
        return nullptr;
    }
    return &library.functions;
}

const Library& api() {
    assert(opened().whyNot.empty() && "OpenAL is used before openal::open() succeeded");
    return opened().functions;
}

}  // namespace sl::openal
