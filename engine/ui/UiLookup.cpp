/*
 * Drives the interface by object name. A gesture first finds an active object, then hit-tests the
 * point it will touch, and only then takes a pointer id and queues its phases with frame delays,
 * so a refused gesture queues nothing. Press and release are separate calls joined by the object's
 * name, while click and drag queue their whole course at once on a transient pointer.
 */
#include "engine/ui/UiLookup.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace sl::ui {

namespace {

GameObject* findActive(Engine& engine, std::string_view name, std::string_view action) {
    if (GameObject* o = engine.find(name)) return o;
    // This second search only chooses the wording of the warning; an inactive object is refused
    // just like a missing one.
    if (engine.findIncludingInactive(name)) {
        logWarn("Interface: cannot {} '{}': it is inactive", action, name);
    } else {
        logWarn("Interface: cannot {} '{}': no object has that name", action, name);
    }
    return nullptr;
}

// The UiSystem and the object, if a pointer at `canvasPoint` would land on it.
UiSystem* reachable(Engine& engine, GameObject& object, Vec2 canvasPoint, std::string_view action) {
    UiSystem* ui = engine.findSystem<UiSystem>();
    if (!ui) {
        logWarn("Interface: cannot {} '{}': the engine has no UiSystem", action, object.name());
        return nullptr;
    }
    // Canvas points have y up from the bottom and window points have y down from the top, so the
    // point is converted before the hit test. The raycast lays out first and therefore sees the
    // current boxes.
    GameObject* hit = ui->raycast(ui->canvasToWindow(canvasPoint));
    if (!hitBelongsTo(hit, &object)) {
        logWarn("Interface: cannot {} '{}': {} at ({:.0f}, {:.0f})", action, object.name(),
                hit ? "it is covered by '" + hit->name() + "'" : std::string("nothing there takes pointers"),
                canvasPoint.x, canvasPoint.y);
        return nullptr;
    }
    return ui;
}

// Gives the box's centre in canvas units, the space that both the hit test and the queued events
// expect.
std::optional<Vec2> centreOf(GameObject& object, std::string_view action) {
    const RectTransform* rect = object.getComponent<RectTransform>();
    if (!rect) {
        logWarn("Interface: cannot {} '{}': it has no RectTransform", action, object.name());
        return std::nullopt;
    }
    return rect->canvasRect().centre();
}

}  // namespace

bool pressByName(Engine& engine, std::string_view objectName) {
    GameObject* object = findActive(engine, objectName, "press");
    if (!object) return false;
    const std::optional<Vec2> centre = centreOf(*object, "press");
    if (!centre) return false;
    UiSystem* ui = reachable(engine, *object, *centre, "press");
    if (!ui) return false;
    // The pointer is filed under the object's name, which is how releaseByName finds it again. It
    // is requested only after the checks have passed, so a failed press leaves no hold behind.
    const int pointer = ui->events().scriptedPointerFor(objectName);
    ui->events().queuePointer(0, pointer, PointerPhase::Began, *centre);
    return true;
}

bool releaseByName(Engine& engine, std::string_view objectName) {
    UiSystem* ui = engine.findSystem<UiSystem>();
    if (!ui) {
        logWarn("Interface: cannot release '{}': the engine has no UiSystem", objectName);
        return false;
    }
    EventSystem& events = ui->events();
    // The id must be read before endScriptedPointer drops the name's hold, because the Ended event
    // below still needs it.
    const std::optional<int> pointer = events.scriptedPointerOf(objectName);
    if (!pointer) {
        logWarn("Interface: cannot release '{}': the script is not holding it", objectName);
        return false;
    }
    events.endScriptedPointer(objectName);
    // The finger lifts where it went down. An element hidden meanwhile has had its
    // hold ended by being hidden; the release then reaches nothing.
    GameObject* object = engine.findIncludingInactive(objectName);
    const RectTransform* rect = object ? object->getComponent<RectTransform>() : nullptr;
    // If the object is gone or has no box, the event goes to the canvas origin, so the pointer is
    // still lifted.
    const Vec2 at = rect ? rect->canvasRect().centre() : Vec2(0.0f);
    events.queuePointer(0, *pointer, PointerPhase::Ended, at);
    return true;
}

bool clickByName(Engine& engine, std::string_view objectName) {
    GameObject* object = findActive(engine, objectName, "click");
    if (!object) return false;
    const std::optional<Vec2> centre = centreOf(*object, "click");
    if (!centre) return false;
    UiSystem* ui = reachable(engine, *object, *centre, "click");
    if (!ui) return false;
    EventSystem& events = ui->events();
    const int pointer = events.transientScriptedPointer();
    events.queuePointer(0, pointer, PointerPhase::Began, *centre);
    // The delays 0 and 1 put press and release on consecutive frames, which is what kClickFrames
    // counts.
    events.queuePointer(1, pointer, PointerPhase::Ended, *centre);
    return true;
}

bool dragByName(Engine& engine, std::string_view objectName, Vec2 fromCanvas, Vec2 toCanvas, int steps) {
    GameObject* object = findActive(engine, objectName, "drag");
    if (!object) return false;
    // Only the starting point has to land on the object; the path and the destination are not
    // tested.
    UiSystem* ui = reachable(engine, *object, fromCanvas, "drag");
    if (!ui) return false;
    EventSystem& events = ui->events();
    const int pointer = events.transientScriptedPointer();
    // Zero or negative counts become 1, so there is at least one move between press and release.
    steps = std::max(1, steps);
    events.queuePointer(0, pointer, PointerPhase::Began, fromCanvas);
    for (int i = 1; i <= steps; ++i) {
        // The fraction runs from 1/steps to exactly 1. Going from x = 100 to 400 in 6 steps, the
        // moves are at 150, 200 and so on up to 400 on delays 1 to 6, and the release follows on
        // delay 7.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        events.queuePointer(i, pointer, PointerPhase::Moved, glm::mix(fromCanvas, toCanvas, t));
    }
    events.queuePointer(steps + 1, pointer, PointerPhase::Ended, toCanvas);
    return true;
}

std::optional<std::string> labelText(Engine& engine, std::string_view objectName) {
    GameObject* object = findActive(engine, objectName, "read the label of");
    if (!object) return std::nullopt;
    // No hit test is made here, so a label covered by another element can still be read.
    if (const Text* text = object->getComponentInChildren<Text>()) return text->text();
    logWarn("Interface: '{}' has no text label", objectName);
    return std::nullopt;
}

}  // namespace sl::ui
