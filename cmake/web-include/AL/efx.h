// The one effects-extension name the engine's audio output asks for (no
// effect sends), for the browser build: emscripten's OpenAL has no <AL/efx.h>
// and ignores the attribute.
#pragma once

#include <AL/alc.h>

#define ALC_MAX_AUXILIARY_SENDS 0x20003
