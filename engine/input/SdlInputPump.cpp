// The SDL side of Input: turns SDL events into InputEvents on the queue and owns
// the SDL devices (game controllers, with hot-plug, and the accelerometer).
// Nothing here runs unless SDL video is initialised, so headless runs and tests
// never touch SDL (nor load it: see engine/sdl/SdlLibrary.h). Mouse and touch positions are converted to window pixels
// (the drawable size, which differs from SDL's window units on high-DPI screens).
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/sdl/SdlLibrary.h"


#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <utility>

namespace sl {

namespace {

struct ControllerCloser {
    void operator()(SDL_GameController* c) const { sdl::api().GameControllerClose(c); }
};
struct SensorCloser {
    void operator()(SDL_Sensor* s) const { sdl::api().SensorClose(s); }
};
using ControllerHandle = std::unique_ptr<SDL_GameController, ControllerCloser>;
using SensorHandle = std::unique_ptr<SDL_Sensor, SensorCloser>;

std::string lowerName(const char* name) {
    std::string s = name ? name : "";
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// SDL window units to drawable pixels for the window an event belongs to.
Vec2 pixelScale(Uint32 windowId) {
    SDL_Window* window = sdl::api().GetWindowFromID(windowId);
    if (!window) return Vec2(1.0f);
    int w = 0, h = 0, dw = 0, dh = 0;
    sdl::api().GetWindowSize(window, &w, &h);
    sdl::api().GL_GetDrawableSize(window, &dw, &dh);
    if (w <= 0 || h <= 0 || dw <= 0 || dh <= 0) return Vec2(1.0f);
    return Vec2(static_cast<float>(dw) / static_cast<float>(w), static_cast<float>(dh) / static_cast<float>(h));
}

}  // namespace

struct Input::Devices {
    bool started = false;  // we tried to start the controller and sensor subsystems
    Uint32 subsystems = 0;  // the ones that did start, quit again on destruction
    std::map<SDL_JoystickID, ControllerHandle> controllers;
    SensorHandle accelerometer;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> touchIds;  // SDL finger -> pointer id

    ~Devices() {
        controllers.clear();
        accelerometer.reset();
        if (subsystems) sdl::api().QuitSubSystem(subsystems);
    }

    int touchId(SDL_TouchID touch, SDL_FingerID finger, bool allocate) {
        auto it = touchIds.find({touch, finger});
        if (it != touchIds.end()) return it->second;
        if (!allocate) return -1;
        int id = 1;  // the lowest free id, so ids stay small like on a phone
        for (bool taken = true; taken; ++id) {
            taken = std::any_of(touchIds.begin(), touchIds.end(), [&](const auto& kv) { return kv.second == id; });
            if (!taken) break;
        }
        touchIds[{touch, finger}] = id;
        return id;
    }

    void start() {
        started = true;
        for (Uint32 flag : {Uint32(SDL_INIT_GAMECONTROLLER), Uint32(SDL_INIT_SENSOR)}) {
            if (sdl::api().InitSubSystem(flag) == 0) {
                subsystems |= flag;
            } else {
                logInfo("Input: {} unavailable ({}); playing without it",
                        flag == SDL_INIT_SENSOR ? "sensors" : "game controllers", sdl::api().GetError());
            }
        }
        if (!(subsystems & SDL_INIT_SENSOR)) return;
        for (int i = 0; i < sdl::api().NumSensors(); ++i) {
            if (sdl::api().SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
                accelerometer.reset(sdl::api().SensorOpen(i));
                if (accelerometer) break;
            }
        }
    }
};

Input::Input() : devices_(std::make_unique<Devices>()) {}
Input::~Input() = default;

void Input::pumpSdl() {
    if (!sdl::isOpen() || sdl::api().WasInit(SDL_INIT_VIDEO) == 0) return;
    if (!devices_->started) devices_->start();

    auto push = [&](InputEvent::Kind kind) -> InputEvent& {
        queue_.emplace_back();
        queue_.back().kind = kind;
        return queue_.back();
    };
    auto pointerEvent = [&](int id, PointerPhase phase, Vec2 position) {
        InputEvent& e = push(InputEvent::Kind::Pointer);
        e.id = id;
        e.phase = phase;
        e.position = position;
    };

    SDL_Event ev;
    while (sdl::api().PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: push(InputEvent::Kind::Quit); break;
            case SDL_DROPFILE:
                if (ev.drop.file) {
                    push(InputEvent::Kind::FileDropped).name = ev.drop.file;
                    sdl::api().free(ev.drop.file);
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (ev.key.repeat) break;
                std::string name = lowerName(sdl::api().GetKeyName(ev.key.keysym.sym));
                if (name.empty()) break;
                InputEvent& e = push(InputEvent::Kind::Key);
                e.name = std::move(name);
                e.down = ev.type == SDL_KEYDOWN;
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                pointerEvent(0, ev.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Began : PointerPhase::Ended,
                             Vec2(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)) *
                                 pixelScale(ev.button.windowID));
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                pointerEvent(0, PointerPhase::Moved,
                             Vec2(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)) *
                                 pixelScale(ev.motion.windowID));
                break;
            case SDL_MOUSEWHEEL: {
                if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
                push(InputEvent::Kind::MouseWheel).vector =
                    Vec3(static_cast<float>(ev.wheel.x), static_cast<float>(ev.wheel.y), 0.0f);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                const int id = devices_->touchId(ev.tfinger.touchId, ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
                if (id < 0) break;
                const PointerPhase phase = ev.type == SDL_FINGERDOWN ? PointerPhase::Began
                                           : ev.type == SDL_FINGERUP ? PointerPhase::Ended
                                                                     : PointerPhase::Moved;
                pointerEvent(id, phase, Vec2(ev.tfinger.x, ev.tfinger.y) * screenSize_);
                if (ev.type == SDL_FINGERUP) devices_->touchIds.erase({ev.tfinger.touchId, ev.tfinger.fingerId});
                break;
            }
            case SDL_WINDOWEVENT:
#ifdef __EMSCRIPTEN__
                // A hidden tab (another tab shown, the browser minimised) may keep
                // the window's focus; it pauses the game as a lost focus does.
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST || ev.window.event == SDL_WINDOWEVENT_HIDDEN) {
#else
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
#endif
                    push(InputEvent::Kind::FocusLost);
                } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    if (SDL_Window* window = sdl::api().GetWindowFromID(ev.window.windowID)) {
                        int w = 0, h = 0;
                        sdl::api().GL_GetDrawableSize(window, &w, &h);
                        push(InputEvent::Kind::Resize).position = Vec2(static_cast<float>(w), static_cast<float>(h));
                    }
                }
                break;
            case SDL_CONTROLLERDEVICEADDED:
                if (SDL_GameController* c = sdl::api().GameControllerOpen(ev.cdevice.which)) {
                    const SDL_JoystickID instance = sdl::api().JoystickInstanceID(sdl::api().GameControllerGetJoystick(c));
                    if (devices_->controllers.emplace(instance, ControllerHandle(c)).second) {
                        logInfo("Input: gamepad connected: {}", sdl::api().GameControllerName(c) ? sdl::api().GameControllerName(c) : "?");
                        push(InputEvent::Kind::GamepadConnection).down = true;
                    }
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (devices_->controllers.erase(ev.cdevice.which)) {
                    logInfo("Input: gamepad disconnected");
                    push(InputEvent::Kind::GamepadConnection).down = false;
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                InputEvent& e = push(InputEvent::Kind::GamepadButton);
                e.name = lowerName(
                    sdl::api().GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(ev.cbutton.button)));
                e.down = ev.type == SDL_CONTROLLERBUTTONDOWN;
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                InputEvent& e = push(InputEvent::Kind::GamepadAxis);
                e.name = lowerName(sdl::api().GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(ev.caxis.axis)));
                e.value = std::clamp(static_cast<float>(ev.caxis.value) / 32767.0f, -1.0f, 1.0f);
                break;
            }
            default: break;
        }
    }

    if (devices_->accelerometer) {
        float data[3] = {0.0f, 0.0f, 0.0f};
        if (sdl::api().SensorGetData(devices_->accelerometer.get(), data, 3) == 0) {
            push(InputEvent::Kind::Accelerometer).vector = Vec3(data[0], data[1], data[2]) / SDL_STANDARD_GRAVITY;
        }
    }
}

}  // namespace sl
