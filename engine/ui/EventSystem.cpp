/*
 * Turns raw pointer phases and navigation commands into calls on interface elements. A press
 * raycasts once and stores its targets in a PointerState; later moves and the release use those
 * stored targets, wherever the pointer has gone. Queued pointers are converted to window pixels
 * and enter through the same processPointer(). Handlers run in the middle of this routing and may
 * change the scene, so targets are held as weak references and reset() waits until the outermost
 * event has finished. Navigation works on a fresh list of reachable widgets for each command.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sl {

namespace {

template <class Handler>
bool hasHandler(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
    }
    return false;
}

// The first object from `start` up the hierarchy with an enabled Handler.
template <class Handler>
GameObject* findHandlerObject(GameObject* start) {
    // A raycast that hit nothing passes null here and gets null back.
    for (GameObject* o = start; o; o = o->parent()) {
        if (hasHandler<Handler>(*o)) return o;
    }
    return nullptr;
}

// Calls every enabled Handler on `object`. The list is taken first because a
// handler may add, remove or disable components; one that throws is logged and
// the others still run.
template <class Handler, class Call>
void sendTo(GameObject* object, Call call) {
    if (!object || !object->activeInHierarchy()) return;
    std::vector<WeakRef<Behaviour>> targets;
    for (const auto& c : object->components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) targets.emplace_back(c.get());
    }
    for (const WeakRef<Behaviour>& target : targets) {
        // An earlier handler may have destroyed or disabled this one, so both are checked again
        // just before the call.
        Behaviour* b = target.get();
        if (!b || !b->isActiveAndEnabled()) continue;
        try {
            call(*dynamic_cast<Handler*>(b));
        } catch (const std::exception& e) {
            logError("Interface: a pointer handler on '{}' failed: {}", object->name(), e.what());
        }
    }
}

Vec2 directionOf(NavCommand command) {
    switch (command) {
        case NavCommand::Up: return {0.0f, -1.0f};  // window pixels: y grows down
        case NavCommand::Down: return {0.0f, 1.0f};
        case NavCommand::Left: return {-1.0f, 0.0f};
        case NavCommand::Right: return {1.0f, 0.0f};
        // A zero direction puts no candidate ahead, so moveFocus() leaves the focus alone.
        default: return {0.0f, 0.0f};
    }
}

}  // namespace

// --- Pointers ------------------------------------------------------------------------

void EventSystem::processPointer(int pointerId, PointerPhase phase, Vec2 windowPosition) {
    // A counter rather than a flag, because a handler may route another pointer event from inside
    // this one.
    ++dispatching_;
    PointerState& state = pointers_[pointerId];
    switch (phase) {
        case PointerPhase::Began: press(pointerId, state, windowPosition); break;
        case PointerPhase::Moved: move(pointerId, state, windowPosition); break;
        case PointerPhase::Stationary: break;
        case PointerPhase::Ended: release(pointerId, state, windowPosition); break;
    }
    --dispatching_;
    // The entry is looked up again because a handler may already have erased it. This also drops
    // the entry that a move without a press has just created.
    if (auto it = pointers_.find(pointerId); it != pointers_.end() && !it->second.down) pointers_.erase(it);
    if (dispatching_ == 0 && resetPending_) reset();
}

PointerEventData EventSystem::eventData(int id, const PointerState& state, Vec2 position) const {
    PointerEventData data;
    data.pointerId = id;
    data.position = position;
    data.canvasPosition = ui_.windowToCanvas(position);
    // Measured from the last stored position, so callers must build the event before they update
    // state.position.
    data.delta = position - state.position;
    // Window y grows down and canvas y up: at a scale of 1.5, a window delta of (30, 15) becomes
    // (20, -10).
    data.canvasDelta = Vec2(data.delta.x, -data.delta.y) / ui_.canvasScale();
    data.pressPosition = state.pressPosition;
    data.pressed = state.pressTarget.get();
    return data;
}

void EventSystem::press(int id, PointerState& state, Vec2 position) {
    if (state.down) release(id, state, state.position);  // a lost release: end the old press first
    GameObject* hit = ui_.raycast(position);
    // Clears the targets and drag flags left by an earlier press of the same pointer.
    state = PointerState{};
    state.down = true;
    state.position = position;
    state.pressPosition = position;
    GameObject* pressTarget = findHandlerObject<PointerPressHandler>(hit);
    state.clickTarget = findHandlerObject<PointerClickHandler>(hit);
    // Without a press handler, the click target stands in, so pressedObject() still names the
    // object being pressed.
    state.pressTarget = pressTarget ? pressTarget : state.clickTarget.get();
    GameObject* dragTarget = findHandlerObject<DragHandler>(hit);
    state.dragTarget = dragTarget ? dragTarget : findHandlerObject<BeginDragHandler>(hit);
    state.eligibleForClick = true;

    // Touching the screen hides the focus frame; focus follows the widget touched.
    focusFrame_ = false;
    // The nearest usable Selectable at or above the hit object takes the focus; if there is none,
    // the focus stays where it was.
    for (GameObject* o = hit; o; o = o->parent()) {
        if (auto* s = o->getComponent<Selectable>(); s && s->usable()) {
            setFocus(s, false);
            break;
        }
    }
    // Built after the targets are stored, so that its pressed field names the object of this
    // press.
    const PointerEventData data = eventData(id, state, position);
    sendTo<PointerPressHandler>(state.pressTarget.get(), [&](PointerPressHandler& h) { h.onPointerPress(data); });
}

void EventSystem::move(int id, PointerState& state, Vec2 position) {
    if (!state.down) return;
    const PointerEventData data = eventData(id, state, position);
    state.position = position;
    GameObject* dragTarget = state.dragTarget.get();
    if (!dragTarget) return;
    if (!state.dragging) {
        bool immediate = false;
        for (const auto& c : dragTarget->components()) {
            if (auto* h = dynamic_cast<DragHandler*>(c.get()); h && c->isActiveAndEnabled() && h->dragsImmediately()) {
                immediate = true;
            }
        }
        // An immediate handler starts on the first movement, others only past the threshold: 10
        // pixels at a scale of 1, 15 at 1.5. The distance is taken from the press point, so slow
        // movement adds up over several events.
        const bool begins = immediate ? data.delta != Vec2(0.0f)
                                      : glm::length(position - state.pressPosition) > kDragThreshold * ui_.canvasScale();
        if (!begins) return;
        state.dragging = true;
        // Once a drag has begun this press can no longer click, even if the pointer returns to its
        // start.
        state.eligibleForClick = false;
        sendTo<BeginDragHandler>(dragTarget, [&](BeginDragHandler& h) { h.onBeginDrag(data); });
    }
    // The move that begins a drag also sends onDrag, with the same data. Its delta covers this
    // last move only; the whole distance follows from pressPosition.
    sendTo<DragHandler>(dragTarget, [&](DragHandler& h) { h.onDrag(data); });
}

void EventSystem::release(int id, PointerState& state, Vec2 position) {
    if (!state.down) return;
    const PointerEventData data = eventData(id, state, position);
    state.position = position;
    // Cleared before any handler runs, so a handler that cancels this pointer finds it already up
    // and does not cause a second release.
    state.down = false;
    sendTo<PointerReleaseHandler>(state.pressTarget.get(), [&](PointerReleaseHandler& h) { h.onPointerRelease(data); });
    if (state.eligibleForClick && state.clickTarget) {
        // Raycast after the release handlers have run, so a click is judged against the interface
        // as they left it. It counts only if the same click handler object is found under the
        // pointer.
        GameObject* clickHere = findHandlerObject<PointerClickHandler>(ui_.raycast(position));
        if (clickHere == state.clickTarget.get()) {
            sendTo<PointerClickHandler>(clickHere, [&](PointerClickHandler& h) { h.onPointerClick(data); });
        }
    }
    if (state.dragging) {
        sendTo<EndDragHandler>(state.dragTarget.get(), [&](EndDragHandler& h) { h.onEndDrag(data); });
    }
}

void EventSystem::cancelPointer(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end() || !it->second.down) return;
    // Ending through the normal path still sends the release and any end of drag; only the click
    // is suppressed.
    it->second.eligibleForClick = false;
    processPointer(pointerId, PointerPhase::Ended, it->second.position);
}

bool EventSystem::pointerDown(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.down;
}

std::vector<int> EventSystem::pointersDown() const {
    std::vector<int> out;
    for (const auto& [id, state] : pointers_) {
        if (state.down) out.push_back(id);
    }
    return out;
}

GameObject* EventSystem::pressedObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.pressTarget.get();
}

GameObject* EventSystem::draggedObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() || !it->second.dragging ? nullptr : it->second.dragTarget.get();
}

void EventSystem::reset() {
    if (dispatching_ > 0) {
        // A handler loaded a scene: the pointer being routed is still in use.
        resetPending_ = true;
        return;
    }
    resetPending_ = false;
    // queueFrame_ is not set back, as later events are queued relative to its current value.
    pointers_.clear();
    queued_.clear();
    scriptedPointers_.clear();
    if (Selectable* s = focused_.get()) s->setFocused(false);
    focused_.reset();
    focusFrame_ = false;
}

// --- Focus and navigation -----------------------------------------------------------

void EventSystem::setFocus(Selectable* selectable, bool showFrame) {
    Selectable* old = focused_.get();
    // The old widget loses focus before the new one gains it. Focusing the same widget again skips
    // this step.
    if (old && old != selectable) old->setFocused(false);
    focused_ = selectable;
    if (selectable) selectable->setFocused(true);
    focusFrame_ = showFrame && selectable;
}

std::vector<Selectable*> EventSystem::reachableSelectables() {
    const std::vector<UiElement>& elements = ui_.layout();
    std::vector<Selectable*> out;
    for (const UiElement& e : elements) {
        if (!e.selectable || !e.selectable->usable() || !e.selectable->navigable() || !e.canvas->navigable()) continue;
        // Only the centre is tested, so a widget partly covered by another still counts while its
        // centre is free.
        if (hitBelongsTo(raycastElements(elements, e.windowRect.centre()), e.object)) out.push_back(e.selectable);
    }
    return out;
}

void EventSystem::processNavigation(NavCommand command) {
    if (command == NavCommand::Cancel) {
        if (onCancel) {
            try {
                onCancel();
            } catch (const std::exception& e) {
                logError("Interface: the cancel handler failed: {}", e.what());
            }
        }
        return;
    }
    const std::vector<Selectable*> candidates = reachableSelectables();
    Selectable* current = focused_.get();
    const bool currentReachable = current && std::find(candidates.begin(), candidates.end(), current) != candidates.end();
    if (!currentReachable || !focusFrame_) {
        // The first key press only shows where focus is.
        if (!currentReachable) current = candidates.empty() ? nullptr : candidates.front();
        setFocus(current, current != nullptr);
        return;
    }
    try {
        switch (command) {
            case NavCommand::Submit: current->submit(); break;
            case NavCommand::Next:
            case NavCommand::Previous: {
                const auto at = std::find(candidates.begin(), candidates.end(), current) - candidates.begin();
                const auto n = static_cast<std::ptrdiff_t>(candidates.size());
                // Going back is a step of n - 1, which keeps the sum from turning negative: with 4
                // widgets, Previous from 0 gives (0 + 3) % 4 = 3.
                const auto step = command == NavCommand::Next ? 1 : n - 1;
                setFocus(candidates[static_cast<size_t>((at + step) % n)]);
                break;
            }
            default:
                // The focused widget gets the command first; focus moves only if it returns false.
                if (!current->navigate(command)) moveFocus(command);
                break;
        }
    } catch (const std::exception& e) {
        logError("Interface: '{}' failed on a key press: {}", current->gameObject().name(), e.what());
    }
}

void EventSystem::moveFocus(NavCommand command) {
    const Vec2 direction = directionOf(command);
    const std::vector<UiElement>& elements = ui_.elements();
    const std::vector<Selectable*> candidates = reachableSelectables();
    auto centreOf = [&](const Selectable* s) -> std::optional<Vec2> {
        for (const UiElement& e : elements) {
            if (e.selectable == s) return e.windowRect.centre();
        }
        return std::nullopt;
    };
    const std::optional<Vec2> from = centreOf(focused_.get());
    // A focused widget that has no laid-out element gives no starting point, so the focus stays.
    if (!from) return;
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : candidates) {
        if (s == focused_.get()) continue;
        const std::optional<Vec2> to = centreOf(s);
        if (!to) continue;
        const Vec2 d = *to - *from;
        const float along = glm::dot(d, direction);
        if (along <= 0.5f) continue;  // not ahead in that direction
        // The cross product with a unit direction gives the sideways distance in pixels.
        const float across = std::abs(d.x * direction.y - d.y * direction.x);
        // Straight ahead wins over nearer but far off to the side.
        const float score = along + 2.0f * across;
        // On equal scores the earlier candidate is kept.
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    if (best) setFocus(best);
}

// --- Scripted pointers ----------------------------------------------------------------

void EventSystem::queuePointer(int framesFromNow, int pointerId, PointerPhase phase, Vec2 canvasPosition) {
    // Frames are stored as absolute batch numbers, and a negative offset counts as 0.
    const QueuedPointer event{queueFrame_ + static_cast<std::uint64_t>(std::max(0, framesFromNow)), pointerId, phase,
                              canvasPosition};
    // Inserting after events of the same frame keeps their queued order, so a press queued before
    // its release also runs first.
    const auto at = std::upper_bound(queued_.begin(), queued_.end(), event.frame,
                                     [](std::uint64_t frame, const QueuedPointer& q) { return frame < q.frame; });
    queued_.insert(at, event);
}

void EventSystem::runQueuedPointers() {
    while (!queued_.empty() && queued_.front().frame <= queueFrame_) {
        const QueuedPointer event = queued_.front();
        // Copied and removed before it is routed, because a handler may queue more events and
        // change the deque.
        queued_.pop_front();
        processPointer(event.pointerId, event.phase, ui_.canvasToWindow(event.canvasPosition));
    }
    // Advanced after the batch, so an offset of 0 queued between frames means the next batch,
    // while one queued by a handler during the loop still runs in this one.
    ++queueFrame_;
}

int EventSystem::scriptedPointerFor(std::string_view objectName) {
    if (auto it = scriptedPointers_.find(objectName); it != scriptedPointers_.end()) return it->second;
    auto taken = [&](int id) {
        return std::any_of(scriptedPointers_.begin(), scriptedPointers_.end(),
                           [id](const auto& entry) { return entry.second == id; });
    };
    // Takes the lowest free id: with 900 and 901 held, ending 900 makes it the next one given out.
    int id = kFirstScriptedPointer;
    while (taken(id)) ++id;
    scriptedPointers_.emplace(std::string(objectName), id);
    return id;
}

std::optional<int> EventSystem::scriptedPointerOf(std::string_view objectName) const {
    auto it = scriptedPointers_.find(objectName);
    return it == scriptedPointers_.end() ? std::nullopt : std::optional<int>(it->second);
}

void EventSystem::endScriptedPointer(std::string_view objectName) {
    // Only forgets the name and frees its id; the pointer's release has to be sent separately.
    if (auto it = scriptedPointers_.find(objectName); it != scriptedPointers_.end()) scriptedPointers_.erase(it);
}

int EventSystem::transientScriptedPointer() {
    constexpr int kTransientIds = 100;
    const int id = kFirstTransientPointer + nextTransient_;
    // Ids run from 1000 to 1099 and then repeat, so the 101st call returns 1000 again.
    nextTransient_ = (nextTransient_ + 1) % kTransientIds;
    return id;
}

}  // namespace sl
