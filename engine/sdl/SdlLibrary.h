// SDL2, opened with dlopen the first time something needs it: a window, its
// input devices, a link to open, a key's name. A headless run needs none of
// them, so it never loads SDL and the fifty-odd libraries SDL pulls in (X11,
// Wayland, PulseAudio, ALSA, ...), which were a tenth of a headless ride's
// time. Only engine .cpp files include this header: it brings in SDL's own.
#pragma once

#include <SDL.h>

namespace sl::sdl {

// Every SDL function the engine calls.
#define STUNTLINE_SDL_FUNCTIONS(F)                                                                     \
    F(AddEventWatch) F(CreateWindow) F(DelEventWatch) F(DestroyWindow) F(GL_CreateContext)            \
    F(GL_DeleteContext) F(GL_GetDrawableSize) F(GL_ResetAttributes) F(GL_SetAttribute)                \
    F(GL_SetSwapInterval) F(GL_SwapWindow) F(GetCurrentVideoDriver) F(VideoInit) F(VideoQuit)          \
    F(GameControllerClose) F(GameControllerGetJoystick) F(GameControllerGetStringForAxis)             \
    F(GameControllerGetStringForButton) F(GameControllerName) F(GameControllerOpen)                   \
    F(CreateRGBSurfaceWithFormatFrom) F(FreeSurface) F(SetWindowIcon) F(GetDisplayBounds)             \
    F(GetNumVideoDisplays) F(GetWindowPosition)                                                        \
    F(GetCurrentDisplayMode) F(GetError) F(GetKeyFromName) F(GetKeyName) F(GetWindowDisplayIndex)     \
    F(GetWindowFlags) F(GetWindowFromID) F(GetWindowID) F(GetWindowSize) F(InitSubSystem)             \
    F(JoystickInstanceID) F(NumSensors) F(OpenURL) F(PollEvent) F(QuitSubSystem) F(SensorClose)       \
    F(SensorGetData) F(SensorGetDeviceType) F(SensorOpen) F(SetWindowFullscreen) F(SetWindowTitle)    \
    F(WasInit) F(free)

struct Library {
#define STUNTLINE_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;
    STUNTLINE_SDL_FUNCTIONS(STUNTLINE_SDL_POINTER)
#undef STUNTLINE_SDL_POINTER
};

// The library, opened by the first call (from any thread); nullptr, with one
// log line naming what is missing, when it cannot be opened.
const Library* open();
// Whether open() has succeeded; never opens the library itself.
bool isOpen();
// The library once open() has succeeded: for code that only runs after that
// (a window's methods, the input of a window that exists).
const Library& api();

}  // namespace sl::sdl
