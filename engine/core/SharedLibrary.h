// Opening a shared library on first use (dlopen), for the platform libraries a
// run may not need at all: SDL without a window, OpenAL without sound,
// FreeType and Fontconfig without text on screen. A headless run then never
// loads them, nor what they pull in. Each user keeps its functions in a struct
// of pointers filled by findSymbols() (see engine/sdl/SdlLibrary.cpp).
#pragma once

#include <string>

namespace sl {

// The library, opened once and never closed (its own threads and exit hooks
// may outlive any owner here); nullptr with the loader's reason in `error`.
void* openSharedLibrary(const char* fileName, std::string& error);

// The symbol, or nullptr; a missing name is added to `missing` ("a, b").
void* findSymbol(void* library, const char* name, std::string& missing);

}  // namespace sl
