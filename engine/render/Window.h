// The game's window with its OpenGL 3.3 core context (SDL2 + libepoxy; in the
// browser build an OpenGL ES 3.0 context, WebGL 2, with GL linked by the page).
// Landscape 1280 x 720 by default, resizable, high-DPI aware. With
// SDL_VIDEODRIVER=offscreen it renders without any display (EGL), which is how
// tests and screenshots run on machines with no screen. Creating a window
// where no display can be opened, or without OpenGL 3.3, gives nullptr and one
// line saying why (the display named, or the GL version found and the one
// needed) and pointing to --headless; nothing else in the engine needs a
// window. Unless SDL_VIDEODRIVER asks for it, a window that nobody could see
// (SDL's offscreen or dummy driver, where it falls back when the display named
// by DISPLAY does not answer) counts as no display.
#pragma once

#include "engine/math/Math.h"

#include <memory>
#include <optional>
#include <string>

namespace sl {

class Input;
struct Texture;

// Where a window stands and how big it is, in window units (SDL's, before
// high-DPI scaling); `fullscreen` on top of that place.
struct WindowPlace {
    int x = 0, y = 0;
    int width = 1280, height = 720;
    bool fullscreen = false;
};

struct WindowOptions {
    std::string title = "Stuntline";
    int width = 1280;   // window units (SDL), before high-DPI scaling
    int height = 720;
    // The top-left corner; centred on the first display when unset, or when
    // no display shows enough of the window there (a display since removed).
    std::optional<int> x, y;
    bool fullscreen = false;  // desktop-sized borderless fullscreen
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;      // render without showing (screenshots, benchmarks)
};

class Window {
public:
    // nullptr when no window or GL 3.3 context can be made: the one line saying
    // why goes to `whyNot` when given, else to the log.
    static std::unique_ptr<Window> create(const WindowOptions& options = {}, std::string* whyNot = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size of the drawable in pixels: what the renderer draws and input reports.
    Vec2 drawableSize() const;
    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool fullscreen);
    // The window's place now; while fullscreen, the place it had before (the
    // one it goes back to), so a next start can open it there.
    WindowPlace place() const;
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    bool setVsync(bool vsync);
    void setTitle(const std::string& title);
    // The picture the desktop shows for the window (task bar, switcher): an
    // RGBA8 image.
    void setIcon(const Texture& image);
    // Window keys: F11 toggles fullscreen.
    void handleShortcuts(const Input& input);
    // Shows the frame drawn into the window's framebuffer.
    void present();
    // For the frame pacing: the display's refresh rate (0 when it reports none),
    // whether anyone can see the window (not hidden, not minimised), and whether
    // the system asked for a redraw (uncovered, shown, resized) since last asked.
    int refreshRate() const;
    bool visible() const;
    bool takeExposed();
    // The GL implementation, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    const std::string& glRendererName() const { return rendererName_; }

    struct Handles;  // SDL window and GL context; only create() can make one
    explicit Window(std::unique_ptr<Handles> handles);

private:
    void rememberWindowedPlace();

    std::unique_ptr<Handles> handles_;
    bool fullscreen_ = false;
    WindowPlace windowed_;  // the last place known out of fullscreen
    std::string rendererName_;
};

}  // namespace sl
