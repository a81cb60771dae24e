// The OpenAL Soft extension names the engine's audio output refers to, for the
// browser build: emscripten's OpenAL (over Web Audio) has no <AL/alext.h> and
// offers none of these extensions but float buffers (AL_EXT_float32, whose
// format name it lacks too), so the engine finds the others absent.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#define AL_FORMAT_MONO_FLOAT32 0x10010
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_STEREO_SOFT 0x1501
#define ALC_FLOAT_SOFT 0x1406
#define ALC_HRTF_SOFT 0x1992
#define ALC_OUTPUT_LIMITER_SOFT 0x199A

typedef ALCdevice*(*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
typedef ALCboolean(*LPALCISRENDERFORMATSUPPORTEDSOFT)(ALCdevice*, ALCsizei, ALCenum, ALCenum);
typedef void(*LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);
