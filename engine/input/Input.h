// Keyboard, pointers, gamepad, accelerometer and window state for one frame.
//
// Everything arrives as InputEvents in one queue: the SDL event pump (only when
// SDL video is running) and the inject*() calls both feed it, and beginFrame()
// applies it in order, so what a frame sees is fixed at its start and a
// scripted run is deterministic. Edges (keyDown, keyUp, a pointer's Began and
// Ended, focusLost) last exactly one frame. A press and its release never land
// in the same frame: the release waits for the next one, so a quick tap is
// always seen as held for a frame.
//
// Keys are named as SDL names them, in lower case: "up", "space", "escape",
// "return", "a", "0", "f11", "left shift". Pointer 0 is the mouse (present
// while its left button is held); every touch is its own pointer, ids from 1.
// Positions are window pixels, origin top-left, y down.
#pragma once

#include "engine/core/System.h"
#include "engine/input/InputEvent.h"
#include "engine/math/Math.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

struct Pointer {
    int id = 0;
    PointerPhase phase = PointerPhase::Began;
    Vec2 position{0.0f};       // window pixels
    Vec2 delta{0.0f};          // movement this frame
    Vec2 startPosition{0.0f};  // where it began
};

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// What a gamepad means to the riding scene: triggers for throttle and brake,
// the left stick (or d-pad) for leaning, A to jump, shoulders for the forward
// and reverse speed buttons, Start to pause, Back to restart.
enum class DrivingAction { Throttle, Brake, LeanBack, LeanForward, Jump, Forward, Reverse, Pause, Restart };

class Input : public System {
public:
    Input();
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Phase 1 of the frame: ends last frame's edges, pumps SDL, applies the queue.
    void beginFrame(Engine& engine) override;

    // --- Held for a cover ----------------------------------------------------------
    // While something covers the whole game (a full-screen ad), the game must
    // not be driven from under it: the keyboard, gamepad and accelerometer
    // reads below then see nothing held and no edges. Keys held through the
    // cover read as held again once it goes, without a new press. The
    // interface's navigation reads through the hold (the ...ThroughCover
    // reads), since only the cover's own controls are reachable then.
    void setHeldForCover(bool held) {
        // The press that closed the cover is the cover's, not the game's.
        if (heldForCover_ && !held) coverLeftThisFrame_ = true;
        heldForCover_ = held;
    }
    bool heldForCover() const { return heldForCover_; }
    bool keyThroughCover(std::string_view name) const;
    bool keyDownThroughCover(std::string_view name) const;
    bool gamepadButtonDownThroughCover(std::string_view name) const;

    // --- Keyboard -----------------------------------------------------------------
    bool key(std::string_view name) const;      // held
    bool keyDown(std::string_view name) const;  // went down this frame
    bool keyUp(std::string_view name) const;    // came up this frame
    bool anyKey() const { return !heldForCover_ && !heldKeys_.empty(); }

    // --- Pointers -------------------------------------------------------------------
    const std::vector<Pointer>& pointers() const { return pointers_; }  // by id
    const Pointer* pointer(int id) const;
    // The mouse: its position whether or not a button is held.
    Vec2 mousePosition() const { return mousePosition_; }
    bool mouseButton() const { return pointer(0) != nullptr; }
    Vec2 mouseWheel() const { return mouseWheel_; }  // notches this frame

    // --- Screen ---------------------------------------------------------------------
    Vec2 screenSize() const { return screenSize_; }
    ScreenOrientation orientation() const;
    // Device acceleration in g (zero on a desktop without a sensor).
    Vec3 accelerometer() const { return heldForCover_ ? Vec3(0.0f) : accelerometer_; }

    // --- Gamepad --------------------------------------------------------------------
    // Buttons by SDL's names: "a", "b", "x", "y", "back", "start", "leftshoulder",
    // "rightshoulder", "dpup", "dpdown", "dpleft", "dpright", ...; axes: "leftx",
    // "lefty", "rightx", "righty" (-1..1, dead zone applied), "lefttrigger",
    // "righttrigger" (0..1).
    bool gamepadConnected() const { return gamepads_ > 0; }
    bool gamepadButton(std::string_view name) const;
    bool gamepadButtonDown(std::string_view name) const;
    float gamepadAxis(std::string_view name) const;
    // How strongly the gamepad asks for an action, 0..1; held when > 0.5.
    float action(DrivingAction action) const;
    bool actionHeld(DrivingAction a) const { return action(a) > 0.5f; }
    bool actionDown(DrivingAction action) const;  // became held this frame

    // --- Window ---------------------------------------------------------------------
    // The window lost focus this frame (held keys and pointers are released).
    bool focusLost() const { return focusLost_; }
    // Files dropped on the window this frame, in the order they came.
    const std::vector<std::string>& droppedFiles() const { return droppedFiles_; }
    bool quitRequested() const { return quitRequested_; }

    // --- Injection (tests, scripted driver) -----------------------------------------
    // Applied at the next beginFrame, in the order given.
    void injectKey(std::string_view name, bool down);
    void injectPointer(int id, PointerPhase phase, const Vec2& position);
    void injectFocusLost();
    void injectQuit();
    void injectFileDrop(std::string path);
    void injectGamepadButton(std::string_view name, bool down);
    void injectGamepadAxis(std::string_view name, float value);
    void injectAccelerometer(const Vec3& g);
    void inject(InputEvent event) { queue_.push_back(std::move(event)); }
    // Takes effect at once (the app sets it from the window before the first frame).
    void setScreenSize(const Vec2& size) { screenSize_ = size; }

private:
    struct Devices;  // SDL game controllers and sensor

    void beginNewFrame();
    void pumpSdl();
    void apply(Engine& engine);
    // False when the event must wait for the next frame.
    bool applyOne(Engine& engine, const InputEvent& e);
    bool applyPointer(const InputEvent& e);
    void releaseEverything();
    using ButtonSet = std::set<std::string, std::less<>>;
    using AxisMap = std::map<std::string, float, std::less<>>;
    static float actionFrom(DrivingAction action, const ButtonSet& buttons, const AxisMap& axes);

    std::unique_ptr<Devices> devices_;
    std::vector<InputEvent> queue_;

    std::set<std::string, std::less<>> heldKeys_, keysDown_, keysUp_;
    std::vector<Pointer> pointers_;
    Vec2 mousePosition_{0.0f};
    Vec2 mouseWheel_{0.0f};
    Vec2 screenSize_{1280.0f, 720.0f};
    Vec3 accelerometer_{0.0f};
    std::set<std::string, std::less<>> heldButtons_, buttonsDown_, buttonsUp_, previousButtons_;
    std::map<std::string, float, std::less<>> axes_, previousAxes_;
    int gamepads_ = 0;
    bool focusLost_ = false;
    std::vector<std::string> droppedFiles_;
    bool quitRequested_ = false;
    bool heldForCover_ = false;
    bool coverLeftThisFrame_ = false;  // this frame's presses and releases stay the cover's
    bool edgesHeld() const { return heldForCover_ || coverLeftThisFrame_; }
};

}  // namespace sl
