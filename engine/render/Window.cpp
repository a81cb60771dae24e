/*
 * Opens an SDL window with an OpenGL context and gives access to it until its owner drops it.
 * `create` goes through fixed steps (environment check, SDL, video driver, GL attributes, window,
 * context, version check); a failed step returns through `fail`, and `Handles` undoes what was
 * already made. SDL's event watch sets the `exposed` flag, which `takeExposed` reads and clears.
 * `windowed_` and `fullscreen_` together let `place` tell where the window stands outside
 * fullscreen.
 */
#include "engine/render/Window.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/sdl/SdlLibrary.h"

#include "engine/render/detail/GlApi.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace sl {

// The members that stand for a resource start as "not made", so the destructor can run after any
// step of `create` and undo just what exists. With nothing made it calls no SDL function, which
// matters when SDL could not be loaded.
struct Window::Handles {
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Starts true, so the first `takeExposed` asks for a redraw even if no event has come yet.
    bool exposed = true;
    bool watching = false;

    ~Handles() {
        // The reverse of the order of creation: the watch holds a pointer to this object and must
        // go first, then the context, the window it was made for, and the video system under both.
        if (watching) sdl::api().DelEventWatch(&Handles::watch, this);
        if (context) sdl::api().GL_DeleteContext(context);
        if (window) sdl::api().DestroyWindow(window);
        if (videoStarted) sdl::api().QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Sees window events as SDL queues them, before Input takes them.
    static int watch(void* self, SDL_Event* event) {
        auto* handles = static_cast<Handles*>(self);
        // A watch sees the events of all windows, so those of others are dropped by id. The
        // returned 0 has no effect: SDL ignores a watch's result.
        if (event->type != SDL_WINDOWEVENT || !handles->window ||
            event->window.windowID != sdl::api().GetWindowID(handles->window)) {
            return 0;
        }
        switch (event->window.event) {
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            // SIZE_CHANGED comes for resizes by the user and by the program alike, so a fullscreen
            // switch that changes the size also asks for a redraw.
            case SDL_WINDOWEVENT_SIZE_CHANGED: handles->exposed = true; break;
            default: break;
        }
        return 0;
    }
};

namespace {

constexpr const char* kHeadlessHint =
    "Run with --headless, or set SDL_VIDEODRIVER=offscreen to render without a screen.";

// A guess from the environment alone, made before SDL is loaded. An empty SDL_VIDEODRIVER counts
// as unset, but an empty DISPLAY counts as set: it passes here and is reported by
// `unreachableDisplays` if SDL then falls back.
bool displayLikelyMissing() {
#ifdef __EMSCRIPTEN__
    return false;  // the page's canvas is the display
#endif
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) return false;
    return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
}

// Whether SDL settled on a driver that shows nothing without being asked to.
bool fellBackToNoScreen() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return false;
    // Needs video running, since SDL names the driver in use only then.
    const char* driver = sdl::api().GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Each display the environment names, and what SDL says when asked for it
// alone; video must not be running.
std::string unreachableDisplays() {
    std::string out;
    const struct {
        const char* variable;
        const char* driver;
        const char* server;
    } displays[] = {{"DISPLAY", "x11", "an X server"}, {"WAYLAND_DISPLAY", "wayland", "a Wayland compositor"}};
    // With DISPLAY=":1" and no X server this gives "the display ':1' (DISPLAY) cannot be opened:
    // ... (is an X server running there?)"; a second failing display follows after "; ".
    for (const auto& d : displays) {
        const char* name = std::getenv(d.variable);
        if (!name || !*name) continue;
        std::string why = "it answers only when asked alone";
        if (sdl::api().VideoInit(d.driver) != 0) {
            why = sdl::api().GetError();
        } else {
            // Stops the driver that did open, so the next one is tried with video stopped again.
            sdl::api().VideoQuit();
        }
        if (!out.empty()) out += "; ";
        out += fmt::format("the display '{}' ({}) cannot be opened: {} (is {} running there?)", name, d.variable, why,
                           d.server);
    }
    return out.empty() ? std::string("no display answers: DISPLAY and WAYLAND_DISPLAY are empty") : out;
}

// Whether a display shows at least a corner of the window (64 units square)
// with its top-left at `x`, `y`.
bool onSomeDisplay(int x, int y, int width, int height) {
    constexpr int kVisible = 64;
    const int displays = sdl::api().GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect bounds{};
        if (sdl::api().GetDisplayBounds(i, &bounds) != 0) continue;
        // The overlap is negative when the two lie apart. A 1280 x 720 window at (1900, 100) on a
        // 1920 x 1080 display at (0, 0) has across = 1920 - 1900 = 20, under 64, so it fails; at
        // (1800, 100) across is 120 and down 720, so it passes. A window narrower than 64 must
        // show its whole width, hence the `min` below.
        const int across = std::min(x + width, bounds.x + bounds.w) - std::max(x, bounds.x);
        const int down = std::min(y + height, bounds.y + bounds.h) - std::max(y, bounds.y);
        if (across >= std::min(kVisible, width) && down >= std::min(kVisible, height)) return true;
    }
    return false;
}

// The OpenGL version the driver offers when asked for no particular one, or ""
// when it offers none.
std::string offeredGlVersion(SDL_Window* window) {
    // Drops the version and profile asked for earlier, which would be refused again. Creating the
    // context also makes it current, as `glGetString` needs.
    sdl::api().GL_ResetAttributes();
    sdl::api().GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GLContext context = sdl::api().GL_CreateContext(window);
    if (!context) return "";
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Copied before the context is deleted, because the string belongs to GL.
    std::string out = version ? version : "";
    sdl::api().GL_DeleteContext(context);
    return out;
}

}  // namespace

Window::Window(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::create(const WindowOptions& options, std::string* whyNot) {
    // Reports the reason in one place, to the caller or else the log, and returns nullptr so that
    // a failing step is a single `return fail(...)`.
    auto fail = [whyNot](const std::string& why) -> std::unique_ptr<Window> {
        if (whyNot) {
            *whyNot = why;
        } else {
            logError("Window: {}", why);
        }
        return nullptr;
    };
    auto handles = std::make_unique<Handles>();
    if (displayLikelyMissing()) {
        return fail(std::string("no display: none of DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER is set. ") +
                    kHeadlessHint);
    }
    if (!sdl::open()) return fail(std::string("cannot open a window: SDL2 could not be loaded. ") + kHeadlessHint);
    if (sdl::api().InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail(fmt::format("cannot open a window: {}. {}", sdl::api().GetError(), kHeadlessHint));
    }
    if (fellBackToNoScreen()) {
        // Stopped by hand because `videoStarted` is still false, so the destructor will not stop
        // it a second time. It must come before `unreachableDisplays`, which starts drivers
        // itself.
        sdl::api().QuitSubSystem(SDL_INIT_VIDEO);
        return fail(unreachableDisplays() + ". " + kHeadlessHint);
    }
    handles->videoStarted = true;

#ifdef __EMSCRIPTEN__
    // WebGL 2: the renderer's shaders are compiled as GLSL ES 3.00 there.
    sdl::api().GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl::api().GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    sdl::api().GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    sdl::api().GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl::api().GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    sdl::api().GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    // SDL uses the GL attributes when it makes the window and the context, so they are all set
    // before `CreateWindow`.
    sdl::api().GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Depth, so the 3D view can be drawn straight into the window at full size.
    sdl::api().GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    sdl::api().GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    // A place needs both coordinates; with only one given the window is centred.
    if (options.x && options.y && onSomeDisplay(*options.x, *options.y, options.width, options.height)) {
        x = *options.x;
        y = *options.y;
    }
    handles->window = sdl::api().CreateWindow(options.title.c_str(), x, y, options.width, options.height, flags);
    if (!handles->window) {
        return fail(fmt::format("cannot open a window ({} video): {}. {}", sdl::api().GetCurrentVideoDriver(),
                                sdl::api().GetError(), kHeadlessHint));
    }
    constexpr const char* kGlHint = "Update the graphics driver, or run with --headless to play without rendering.";
    handles->context = sdl::api().GL_CreateContext(handles->window);
    if (!handles->context) {
        // Saved first, because `offeredGlVersion` makes further SDL calls that can replace the
        // error text.
        const std::string refused = sdl::api().GetError();
        const std::string offered = offeredGlVersion(handles->window);
        return fail(fmt::format("OpenGL 3.3 core is needed, but the driver offers {} ({}). {}",
                                offered.empty() ? std::string("no OpenGL at all") : "only OpenGL " + offered, refused,
                                kGlHint));
    }
#ifndef __EMSCRIPTEN__  // a WebGL 2 context is OpenGL ES 3.0 or it is not made at all
    // epoxy gives the version as major * 10 + minor, so 3.3 is 33, and 21 is printed as 2.1. It
    // asks the current context, so this can't move above its creation.
    if (epoxy_gl_version() < 33) {
        return fail(fmt::format("OpenGL 3.3 core is needed, but the driver offers only OpenGL {}.{}. {}",
                                epoxy_gl_version() / 10, epoxy_gl_version() % 10, kGlHint));
    }
#endif

    // The watch keeps this raw pointer. Moving the `unique_ptr` into the window below leaves the
    // `Handles` object where it is, so the pointer stays good.
    sdl::api().AddEventWatch(&Handles::watch, handles.get());
    handles->watching = true;
    auto window = std::make_unique<Window>(std::move(handles));
    window->fullscreen_ = options.fullscreen;
    // Opened fullscreen, the window goes back to the size it was asked for.
    window->windowed_ = {x == SDL_WINDOWPOS_CENTERED ? 0 : x, y == SDL_WINDOWPOS_CENTERED ? 0 : y, options.width,
                         options.height, false};
    // Replaces the asked-for place with the real one, including where SDL centred the window.
    // Opened fullscreen there is no such place to read, so a centred window keeps 0, 0.
    if (!options.fullscreen) window->rememberWindowedPlace();
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    window->rendererName_ = renderer ? renderer : "unknown";
    // Acts on the current context, so it comes after its creation. A refusal is not an error: the
    // window opens anyway.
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

// Call only while windowed; in fullscreen SDL would report the fullscreen place and the one to go
// back to would be lost.
void Window::rememberWindowedPlace() {
    sdl::api().GetWindowPosition(handles_->window, &windowed_.x, &windowed_.y);
    sdl::api().GetWindowSize(handles_->window, &windowed_.width, &windowed_.height);
}

WindowPlace Window::place() const {
    WindowPlace out = windowed_;
    if (!fullscreen_) {
        sdl::api().GetWindowPosition(handles_->window, &out.x, &out.y);
        sdl::api().GetWindowSize(handles_->window, &out.width, &out.height);
    }
    out.fullscreen = fullscreen_;
    return out;
}

void Window::setFullscreen(bool fullscreen) {
    // Saved before the switch, and only when coming from windowed: a second call with true must
    // not overwrite the saved place with the desktop's size.
    if (fullscreen && !fullscreen_) rememberWindowedPlace();
    if (sdl::api().SetWindowFullscreen(handles_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logWarn("Window: cannot switch fullscreen ({})", sdl::api().GetError());
        return;
    }
    // Reached only after SDL agreed, so after a failed switch `place` and `toggleFullscreen` still
    // go by the old state.
    fullscreen_ = fullscreen;
}

// True when SDL accepted an interval; with `vsync` set, false means that both kinds were refused.
bool Window::setVsync(bool vsync) {
    if (!vsync) return sdl::api().GL_SetSwapInterval(0) == 0;
    // Adaptive vsync where available, else plain.
    return sdl::api().GL_SetSwapInterval(-1) == 0 || sdl::api().GL_SetSwapInterval(1) == 0;
}

void Window::setTitle(const std::string& title) { sdl::api().SetWindowTitle(handles_->window, title.c_str()); }

void Window::setIcon(const Texture& image) {
    // Other formats and empty images leave the icon as it was, without a log line. The surface
    // below reads four bytes a pixel, so a row of 64 pixels is 256 bytes.
    if (image.format != TextureFormat::Rgba8 || image.width <= 0 || image.height <= 0) return;
    // SDL copies the pixels for the window system, so the surface only borrows them.
    SDL_Surface* surface = sdl::api().CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logWarn("Window: cannot set the icon ({})", sdl::api().GetError());
        return;
    }
    sdl::api().SetWindowIcon(handles_->window, surface);
    sdl::api().FreeSurface(surface);
}

void Window::handleShortcuts(const Input& input) {
    if (input.keyDown("f11")) toggleFullscreen();
}

void Window::present() { sdl::api().GL_SwapWindow(handles_->window); }

int Window::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = sdl::api().GetWindowDisplayIndex(handles_->window);
    // An unknown display or mode gives 0, the same value SDL uses for an unspecified rate, so
    // callers have one case to handle.
    if (display < 0 || sdl::api().GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

bool Window::visible() const {
    return (sdl::api().GetWindowFlags(handles_->window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

// Reading clears the flag, so several events between two calls give one true, and a second reader
// would miss it.
bool Window::takeExposed() {
    const bool exposed = handles_->exposed;
    handles_->exposed = false;
    return exposed;
}

}  // namespace sl
