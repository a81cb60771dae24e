#include "engine/sdl/SdlLibrary.h"

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

#include <atomic>
#include <cassert>
#include <string>

namespace sl::sdl {

namespace {

constexpr const char* kFileName = "libSDL2-2.0.so.0";

// Set once the library and all its functions were found.
std::atomic<bool> opened{false};

struct Opened {
    Library functions;
    bool complete = false;
};

Opened load() {
    Opened out;
    std::string error;
    void* handle = openSharedLibrary(kFileName, error);
    if (!handle) {
        logError("SDL2 could not be loaded ({}); install libsdl2-2.0-0, or run with --headless", error);
        return out;
    }
    std::string missing;
#define STUNTLINE_SDL_FIND(name) \
    out.functions.name = reinterpret_cast<decltype(&::SDL_##name)>(findSymbol(handle, "SDL_" #name, missing));
    STUNTLINE_SDL_FUNCTIONS(STUNTLINE_SDL_FIND)
#undef STUNTLINE_SDL_FIND
    if (!missing.empty()) {
        logError("{} lacks {}; SDL 2.0.14 or newer is needed", kFileName, missing);
        return out;
    }
    out.complete = true;
    return out;
}

}  // namespace

const Library* open() {
    static const Opened library = load();
    if (!library.complete) return nullptr;
    opened.store(true, std::memory_order_release);
    return &library.functions;
}

bool isOpen() { return opened.load(std::memory_order_acquire); }

const Library& api() {
    assert(isOpen() && "SDL is used before sdl::open() succeeded");
    return *open();
}

}  // namespace sl::sdl
