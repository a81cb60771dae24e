/*
 * Accepts a key name by a round trip through SDL: name to keycode and back, with both spellings
 * compared in lower case.
 */
#include "engine/input/KeyNames.h"
#include "engine/sdl/SdlLibrary.h"


#include <algorithm>
#include <cctype>
#include <string>

namespace sl {

namespace {

std::string lower(std::string_view text) {
    std::string s(text);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

bool isKeyName(std::string_view name) {
    // SDL's name look-up needs no initialised subsystem, only the library.
    if (!sdl::open()) return false;
    // SDL takes a null-terminated string, which a string_view does not promise.
    const std::string wanted(name);
    const SDL_Keycode code = sdl::api().GetKeyFromName(wanted.c_str());
    return code != SDLK_UNKNOWN && lower(sdl::api().GetKeyName(code)) == lower(name);
}

}  // namespace sl
