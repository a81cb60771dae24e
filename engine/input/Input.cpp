/*
 * Turns a queue of input events into one frame's state of keys, pointers and gamepad, which const
 * queries then read. The inject calls only append to the queue; beginFrame clears the edge sets,
 * pumps SDL and applies what is queued. An event that would put both edges of one key, button or
 * pointer into a single frame is refused and put back for the next. Game-facing queries for keys
 * and gamepad are masked while a cover holds input, though the state beneath keeps updating.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace sl {

namespace {

// Left-stick dead zone: sticks rest a little off centre.
constexpr float kStickDeadZone = 0.2f;

// The cast to unsigned char matters because std::tolower is undefined for negative values other
// than EOF, which plain char can hold.
std::string lowerCase(std::string_view name) {
    std::string s(name);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// An axis that has not reported reads as centred. Using find rather than operator[] keeps the
// lookup from adding an entry.
float axisValue(const std::map<std::string, float, std::less<>>& axes, std::string_view name) {
    auto it = axes.find(name);
    return it == axes.end() ? 0.0f : it->second;
}

}  // namespace

void Input::beginFrame(Engine& engine) {
    beginNewFrame();
    pumpSdl();
    apply(engine);
}

void Input::beginNewFrame() {
    coverLeftThisFrame_ = false;
    keysDown_.clear();
    keysUp_.clear();
    // Taken before any event is applied, so actionDown can compare last frame's final gamepad
    // state with this frame's.
    previousButtons_ = heldButtons_;
    previousAxes_ = axes_;
    buttonsDown_.clear();
    buttonsUp_.clear();
    focusLost_ = false;
    droppedFiles_.clear();
    mouseWheel_ = Vec2(0.0f);
    // Ended pointers stay readable for their one frame and go here. This must come before the loop
    // below, which would otherwise turn them back into Stationary ones.
    std::erase_if(pointers_, [](const Pointer& p) { return p.phase == PointerPhase::Ended; });
    for (Pointer& p : pointers_) {
        p.phase = PointerPhase::Stationary;
        p.delta = Vec2(0.0f);
    }
}

// Applies each event or carries it over. For example, down, up, down of one key queued together
// takes three frames: the first down applies and the other two wait, then the up applies and the
// last down waits again, then it applies.
void Input::apply(Engine& engine) {
    std::vector<InputEvent> events;
    // Swapping the queue out leaves queue_ empty, so an event injected during the loop cannot
    // invalidate the iteration.
    events.swap(queue_);
    std::vector<InputEvent> later;
    std::set<std::string> deferredKeys;
    std::set<int> deferredPointers;
    for (InputEvent& e : events) {
        // Once one event of a key or pointer waits, its later events wait too, to keep their order.
        const bool keyWaits = e.kind == InputEvent::Kind::Key && deferredKeys.count(e.name);
        const bool pointerWaits = e.kind == InputEvent::Kind::Pointer && deferredPointers.count(e.id);
        if (keyWaits || pointerWaits || !applyOne(engine, e)) {
            // The name is recorded before the event is moved from on the way into the later list.
            if (e.kind == InputEvent::Kind::Key) deferredKeys.insert(e.name);
            if (e.kind == InputEvent::Kind::Pointer) deferredPointers.insert(e.id);
            later.push_back(std::move(e));
        }
    }
    // Anything injected while applying goes after the deferred events.
    later.insert(later.end(), std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
    queue_ = std::move(later);
}

bool Input::applyOne(Engine& engine, const InputEvent& e) {
    using Kind = InputEvent::Kind;
    switch (e.kind) {
        case Kind::Key:
            if (e.down) {
                if (keysUp_.count(e.name)) return false;  // pressed again next frame
                // Only a real change from up to down makes an edge, so repeated down events for a
                // held key are absorbed. A release of a key that isn't held is likewise consumed
                // without effect.
                if (heldKeys_.insert(e.name).second) keysDown_.insert(e.name);
            } else if (heldKeys_.count(e.name)) {
                if (keysDown_.count(e.name)) return false;  // released next frame
                heldKeys_.erase(e.name);
                keysUp_.insert(e.name);
            }
            return true;
        case Kind::Pointer: return applyPointer(e);
        case Kind::MouseWheel: mouseWheel_ += Vec2(e.vector); return true;
        case Kind::FocusLost:
            focusLost_ = true;
            releaseEverything();
            return true;
        case Kind::Quit:
            quitRequested_ = true;
            engine.requestQuit();
            return true;
        case Kind::Resize:
            // A size with a zero or negative side is ignored and the last usable one stays.
            if (e.position.x > 0.0f && e.position.y > 0.0f) screenSize_ = e.position;
            return true;
        case Kind::GamepadButton:
            if (e.down) {
                if (buttonsUp_.count(e.name)) return false;
                if (heldButtons_.insert(e.name).second) buttonsDown_.insert(e.name);
            } else if (heldButtons_.count(e.name)) {
                if (buttonsDown_.count(e.name)) return false;
                heldButtons_.erase(e.name);
                buttonsUp_.insert(e.name);
            }
            return true;
        case Kind::GamepadAxis: axes_[e.name] = std::clamp(e.value, -1.0f, 1.0f); return true;
        case Kind::GamepadConnection:
            // The count is floored at zero, so a surplus disconnect cannot make a later connection
            // go uncounted.
            gamepads_ = std::max(0, gamepads_ + (e.down ? 1 : -1));
            // Buttons and axes are shared by all pads, so they are cleared only when the last one
            // goes; otherwise its held buttons would stay held with no release to come.
            if (gamepads_ == 0) {
                heldButtons_.clear();
                axes_.clear();
            }
            return true;
        case Kind::Accelerometer: accelerometer_ = e.vector; return true;
        case Kind::FileDropped: droppedFiles_.push_back(e.name); return true;
    }
    return true;
}

bool Input::applyPointer(const InputEvent& e) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == e.id; });
    // Runs before any lookup or deferral, so the mouse position follows moves even with no button
    // held.
    if (e.id == 0) mousePosition_ = e.position;
    if (it == pointers_.end()) {
        if (e.phase != PointerPhase::Began) return true;  // a move or release we never saw begin
        Pointer p;
        p.id = e.id;
        p.phase = PointerPhase::Began;
        p.position = p.startPosition = e.position;
        // Inserting at the upper bound keeps the list sorted by id, as pointers() promises.
        pointers_.insert(std::upper_bound(pointers_.begin(), pointers_.end(), p,
                                          [](const Pointer& a, const Pointer& b) { return a.id < b.id; }),
                         p);
        return true;
    }
    Pointer& p = *it;
    if (p.phase == PointerPhase::Ended) return false;  // already ended this frame: a new touch next frame
    switch (e.phase) {
        case PointerPhase::Began:  // a second press without a release: treat as a move
        case PointerPhase::Moved:
            // Movement adds up over the frame: moves from x 10 to 14 and then 20 give a delta of 4
            // + 6 = 10.
            p.delta += e.position - p.position;
            p.position = e.position;
            // A pointer that began this frame stays Began even if it also moved, so the press
            // isn't hidden.
            if (p.phase == PointerPhase::Stationary) p.phase = PointerPhase::Moved;
            return true;
        case PointerPhase::Stationary: return true;
        case PointerPhase::Ended:
            if (p.phase == PointerPhase::Began) return false;  // show the press for a frame first
            p.delta += e.position - p.position;
            p.position = e.position;
            p.phase = PointerPhase::Ended;
            return true;
    }
    return true;
}

void Input::releaseEverything() {
    for (const std::string& k : heldKeys_) {
        // A key that went down this same frame gets no up edge, so keyDown and keyUp are not both
        // set for it.
        if (!keysDown_.count(k)) keysUp_.insert(k);
    }
    heldKeys_.clear();
    for (Pointer& p : pointers_) p.phase = PointerPhase::Ended;
    heldButtons_.clear();
    axes_.clear();
}

bool Input::keyThroughCover(std::string_view name) const { return heldKeys_.count(name) > 0; }
bool Input::keyDownThroughCover(std::string_view name) const { return keysDown_.count(name) > 0; }
bool Input::gamepadButtonDownThroughCover(std::string_view name) const { return buttonsDown_.count(name) > 0; }

// Tests only the hold itself, not edgesHeld(): in the frame the cover goes, held keys read as held
// again while edges stay masked.
bool Input::key(std::string_view name) const { return !heldForCover_ && keyThroughCover(name); }
bool Input::keyDown(std::string_view name) const { return !edgesHeld() && keyDownThroughCover(name); }
bool Input::keyUp(std::string_view name) const { return !edgesHeld() && keysUp_.count(name) > 0; }

// A pointer in its Ended frame is still found. The result points into pointers_, so don't keep it
// past the next beginFrame.
const Pointer* Input::pointer(int id) const {
    for (const Pointer& p : pointers_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

ScreenOrientation Input::orientation() const {
    // A square window counts as landscape.
    return screenSize_.x >= screenSize_.y ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

bool Input::gamepadButton(std::string_view name) const { return !heldForCover_ && heldButtons_.count(name) > 0; }
bool Input::gamepadButtonDown(std::string_view name) const {
    return !edgesHeld() && gamepadButtonDownThroughCover(name);
}

float Input::gamepadAxis(std::string_view name) const {
    if (heldForCover_) return 0.0f;
    const float v = axisValue(axes_, name);
    const bool stick = name == "leftx" || name == "lefty" || name == "rightx" || name == "righty";
    // Values inside the dead zone are cut to zero but the rest are not rescaled: 0.19 reads as 0,
    // 0.21 as 0.21. Triggers pass through unchanged.
    if (stick && std::abs(v) < kStickDeadZone) return 0.0f;
    return v;
}

// Static and fed its state as arguments, so actionDown can evaluate the same mapping on the
// previous frame.
float Input::actionFrom(DrivingAction action, const ButtonSet& buttons, const AxisMap& axes) {
    auto button = [&](std::string_view name) { return buttons.count(name) ? 1.0f : 0.0f; };
    auto stick = [&](float sign) {
        const float x = axisValue(axes, "leftx") * sign;
        // The sign makes the wanted direction positive. Travel past the dead zone is rescaled and
        // boosted, so full strength comes at 0.84: 0.64 / 0.8 * 1.25 = 1. The 0.5 held threshold
        // falls at 0.52.
        return x < kStickDeadZone ? 0.0f : std::min(1.0f, (x - kStickDeadZone) / (1.0f - kStickDeadZone) * 1.25f);
    };
    switch (action) {
        case DrivingAction::Throttle: return std::max(axisValue(axes, "righttrigger"), button("dpup"));
        case DrivingAction::Brake: return std::max(axisValue(axes, "lefttrigger"), button("dpdown"));
        case DrivingAction::LeanBack: return std::max(stick(-1.0f), button("dpleft"));
        case DrivingAction::LeanForward: return std::max(stick(1.0f), button("dpright"));
        case DrivingAction::Jump: return button("a");
        case DrivingAction::Forward: return button("rightshoulder");
        case DrivingAction::Reverse: return button("leftshoulder");
        case DrivingAction::Pause: return button("start");
        case DrivingAction::Restart: return button("back");
    }
    return 0.0f;
}

float Input::action(DrivingAction a) const { return heldForCover_ ? 0.0f : actionFrom(a, heldButtons_, axes_); }

bool Input::actionDown(DrivingAction a) const {
    // An edge is a crossing of 0.5 between frames: a trigger going from 0.4 to 0.7 fires, from 0.7
    // to 0.9 does not. The previous state is recorded under a cover too, so an action held
    // throughout gives no edge afterwards.
    return !edgesHeld() && actionFrom(a, heldButtons_, axes_) > 0.5f && actionFrom(a, previousButtons_, previousAxes_) <= 0.5f;
}

void Input::injectKey(std::string_view name, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    // Lowered here because the queries compare names exactly and don't change case themselves.
    e.name = lowerCase(name);
    e.down = down;
    inject(std::move(e));
}

void Input::injectPointer(int id, PointerPhase phase, const Vec2& position) {
    InputEvent e;
    e.kind = InputEvent::Kind::Pointer;
    e.id = id;
    e.phase = phase;
    e.position = position;
    inject(std::move(e));
}

void Input::injectFocusLost() {
    InputEvent e;
    e.kind = InputEvent::Kind::FocusLost;
    inject(std::move(e));
}

void Input::injectFileDrop(std::string path) {
    InputEvent e;
    e.kind = InputEvent::Kind::FileDropped;
    // Unlike key names, the path keeps its case.
    e.name = std::move(path);
    inject(std::move(e));
}

void Input::injectQuit() {
    InputEvent e;
    e.kind = InputEvent::Kind::Quit;
    inject(std::move(e));
}

void Input::injectGamepadButton(std::string_view name, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::GamepadButton;
    e.name = lowerCase(name);
    e.down = down;
    inject(std::move(e));
}

void Input::injectGamepadAxis(std::string_view name, float value) {
    InputEvent e;
    e.kind = InputEvent::Kind::GamepadAxis;
    e.name = lowerCase(name);
    // Stored as given; the clamp to -1..1 happens when the event is applied.
    e.value = value;
    inject(std::move(e));
}

void Input::injectAccelerometer(const Vec3& g) {
    InputEvent e;
    e.kind = InputEvent::Kind::Accelerometer;
    e.vector = g;
    inject(std::move(e));
}

}  // namespace sl
