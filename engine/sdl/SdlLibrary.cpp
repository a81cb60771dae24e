/*
 * Fills one table of SDL function pointers on first use and keeps the outcome, good or bad, in a
 * function-local static, so a failed load is not retried.
 */
#include "engine/sdl/SdlLibrary.h"

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

#include <atomic>
#include <cassert>
#include <string>

namespace sl::sdl {

namespace {

// Set once the library and all its functions were found.
std::atomic<bool> opened{false};

const LoadedFunctions<Library>& loaded() {
#ifdef __EMSCRIPTEN__
    // The page links SDL: its functions are there from the start.
    static const LoadedFunctions<Library> library = [] {
        LoadedFunctions<Library> l;
#define STUNTLINE_SDL_LINKED(name) l.functions.name = &::SDL_##name;
        STUNTLINE_SDL_FUNCTIONS(STUNTLINE_SDL_LINKED)
#undef STUNTLINE_SDL_LINKED
        return l;
    }();
#else
    // Threads racing here wait for a single initialisation, which also keeps the failure below to
    // one log line.
    static const LoadedFunctions<Library> library = [] {
        auto l = loadFunctions<Library>("libSDL2-2.0.so.0", [](void* handle, Library& f, std::string& missing) {
// For PollEvent this looks up "SDL_PollEvent" and casts it to the type SDL's header declares, so
// the function list needs no signatures.
#define STUNTLINE_SDL_FIND(name) \
    f.name = reinterpret_cast<decltype(&::SDL_##name)>(findSymbol(handle, "SDL_" #name, missing));
            STUNTLINE_SDL_FUNCTIONS(STUNTLINE_SDL_FIND)
#undef STUNTLINE_SDL_FIND
        });
        if (!l.whyNot.empty()) logError("{}: SDL 2.0.14 or newer is needed, or run with --headless", l.whyNot);
        return l;
    }();
#endif
    return library;
}

}  // namespace

const Library* open() {
    if (!loaded().whyNot.empty()) return nullptr;
    // Pairs with the acquire in isOpen(): a thread that reads true also sees the filled table.
    opened.store(true, std::memory_order_release);
    return &loaded().functions;
}

bool isOpen() { return opened.load(std::memory_order_acquire); }

const Library& api() {
    assert(isOpen() && "SDL is used before sdl::open() succeeded");
    return loaded().functions;
}

}  // namespace sl::sdl
