/*
 * Opens an SDL window with an OpenGL 3.3 core context and keeps both alive until the window object
 * is destroyed. Creation runs in stages (video subsystem, context attributes, window, context,
 * version check), and each stage records what it acquired in a shared handle struct, so an early
 * return releases just that much. An event watch writes into the same struct to note when the
 * picture needs redrawing, and a later query reads and clears that note. The remaining methods
 * pass the stored window to SDL and need creation to have succeeded.
 */
#include "engine/render/Window.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/sdl/SdlLibrary.h"

#include <epoxy/gl.h>

#include <cstdlib>

namespace sl {

struct Window::Handles {
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Starts true because the watch is installed only after the window exists, so events queued
    // during creation pass unseen; the first takeExposed() therefore reports a redraw.
    bool exposed = true;
    bool watching = false;

    ~Handles() {
        // Teardown runs in reverse order of creation. The watch goes first, since SDL holds a raw
        // pointer to this object, and the context goes before its window. The checks also keep
        // sdl::api() untouched when create() gave up before loading SDL.
        if (watching) sdl::api().DelEventWatch(&Handles::watch, this);
        if (context) sdl::api().GL_DeleteContext(context);
        if (window) sdl::api().DestroyWindow(window);
        if (videoStarted) sdl::api().QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Sees window events as SDL queues them, before Input takes them.
    static int watch(void* self, SDL_Event* event) {
        auto* handles = static_cast<Handles*>(self);
        // A watch sees the events of the whole process, so other types and other windows' events
        // are passed over.
        if (event->type != SDL_WINDOWEVENT || !handles->window ||
            event->window.windowID != sdl::api().GetWindowID(handles->window)) {
            return 0;
        }
        switch (event->window.event) {
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SIZE_CHANGED: handles->exposed = true; break;
            default: break;
        }
        // SDL ignores the result of an event watch, so 0 does not drop the event from the queue.
        return 0;
    }
};

namespace {

bool displayLikelyMissing() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // A driver named explicitly wins even without a display: SDL_VIDEODRIVER=offscreen gives false
    // here. An empty value counts as unset.
    if (driver && *driver) return false;
    return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
}

void logNoDisplay(const char* why) {
    logError("Window: cannot open a window ({}). Run with --headless, or set SDL_VIDEODRIVER=offscreen to render "
             "without a screen.",
             why);
}

}  // namespace

Window::Window(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}
// Defined here because the header only declares Handles, and unique_ptr needs the complete type to
// delete it.
Window::~Window() = default;

std::unique_ptr<Window> Window::create(const WindowOptions& options) {
    auto handles = std::make_unique<Handles>();
    if (displayLikelyMissing()) {
        logNoDisplay("no DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER set");
        return nullptr;
    }
    if (!sdl::open()) {
        logNoDisplay("SDL2 could not be loaded");
        return nullptr;
    }
    if (sdl::api().InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logNoDisplay(sdl::api().GetError());
        return nullptr;
    }
    handles->videoStarted = true;

    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    sdl::api().GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl::api().GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    sdl::api().GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    sdl::api().GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Depth, so the 3D view can be drawn straight into the window at full size.
    sdl::api().GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    sdl::api().GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    handles->window = sdl::api().CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (!handles->window) {
        logNoDisplay(sdl::api().GetError());
        return nullptr;
    }
    handles->context = sdl::api().GL_CreateContext(handles->window);
    if (!handles->context) {
        logError("Window: no OpenGL 3.3 core context ({}). Run with --headless to play without rendering.",
                 sdl::api().GetError());
        return nullptr;
    }
    // Epoxy reports ten times the major version plus the minor, so 3.3 is 33 and 2.1 is 21, logged
    // as "2.1". It asks the current context, which GL_CreateContext has just made current.
    if (epoxy_gl_version() < 33) {
        logError("Window: OpenGL {}.{} found, 3.3 needed. Run with --headless to play without rendering.",
                 epoxy_gl_version() / 10, epoxy_gl_version() % 10);
        return nullptr;
    }

    // SDL keeps this raw pointer. Moving the unique_ptr into the Window leaves the Handles at the
    // same address, so it stays valid.
    sdl::api().AddEventWatch(&Handles::watch, handles.get());
    handles->watching = true;
    auto window = std::make_unique<Window>(std::move(handles));
    window->fullscreen_ = options.fullscreen;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    window->rendererName_ = renderer ? renderer : "unknown";
    window->setVsync(options.vsync);
    const Vec2 size = window->drawableSize();
    logInfo("Window: {} x {} pixels, OpenGL {} on {}", size.x, size.y,
            reinterpret_cast<const char*>(glGetString(GL_VERSION)), window->rendererName_);
    return window;
}

Vec2 Window::drawableSize() const {
    int w = 0, h = 0;
    sdl::api().GL_GetDrawableSize(handles_->window, &w, &h);
    return Vec2(static_cast<float>(w), static_cast<float>(h));
}

void Window::setFullscreen(bool fullscreen) {
    // SDL returns 0 on success. On failure fullscreen_ keeps its old value, so the next toggle
    // asks for the same mode again.
    if (sdl::api().SetWindowFullscreen(handles_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logWarn("Window: cannot switch fullscreen ({})", sdl::api().GetError());
        return;
    }
    fullscreen_ = fullscreen;
}

bool Window::setVsync(bool vsync) {
    if (!vsync) return sdl::api().GL_SetSwapInterval(0) == 0;
    // Adaptive vsync where available, else plain.
    return sdl::api().GL_SetSwapInterval(-1) == 0 || sdl::api().GL_SetSwapInterval(1) == 0;
}

void Window::setTitle(const std::string& title) { sdl::api().SetWindowTitle(handles_->window, title.c_str()); }

void Window::handleShortcuts(const Input& input) {
    if (input.keyDown("f11")) toggleFullscreen();
}

void Window::present() { sdl::api().GL_SwapWindow(handles_->window); }

int Window::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = sdl::api().GetWindowDisplayIndex(handles_->window);
    // A negative index means the display lookup failed, so the mode query is skipped and 0 is
    // returned.
    if (display < 0 || sdl::api().GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

bool Window::visible() const {
    return (sdl::api().GetWindowFlags(handles_->window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

bool Window::takeExposed() {
    const bool exposed = handles_->exposed;
    // Reading clears the flag, so one exposure is reported to one caller only; a second call
    // returns false until the watch sets it again.
    handles_->exposed = false;
    return exposed;
}

}  // namespace sl
