// Opening a shared library on first use (dlopen), for the platform libraries a
// run may not need at all: SDL without a window, OpenAL without sound,
// FreeType and Fontconfig without text on screen. A headless run then never
// loads them, nor what they pull in. Each user keeps its functions in a struct
// of pointers that loadFunctions() fills (see engine/sdl/SdlLibrary.cpp).
#pragma once

#include <string>

namespace sl {

// The library, opened once and never closed (its own threads and exit hooks
// may outlive any owner here); nullptr with the loader's reason in `error`.
void* openSharedLibrary(const char* fileName, std::string& error);

// The symbol, or nullptr; a missing name is added to `missing` ("a, b").
void* findSymbol(void* library, const char* name, std::string& missing);

template <class Functions>
struct LoadedFunctions {
    Functions functions;
    std::string whyNot;  // empty once the file opened and every function was found
};

// Opens `fileName` and has `find(library, functions, missing)` fill the
// pointers with findSymbol().
template <class Functions, class Find>
LoadedFunctions<Functions> loadFunctions(const char* fileName, Find find) {
    LoadedFunctions<Functions> out;
    std::string error;
    void* library = openSharedLibrary(fileName, error);
    if (!library) {
        out.whyNot = std::string(fileName) + " could not be loaded (" + error + ")";
        return out;
    }
    std::string missing;
    find(library, out.functions, missing);
    if (!missing.empty()) out.whyNot = std::string(fileName) + " lacks " + missing;
    return out;
}

// The functions, or nullptr with the reason in `whyNot`.
template <class Functions>
const Functions* usableFunctions(const LoadedFunctions<Functions>& loaded, std::string& whyNot) {
    if (loaded.whyNot.empty()) return &loaded.functions;
    whyNot = loaded.whyNot;
    return nullptr;
}

}  // namespace sl
