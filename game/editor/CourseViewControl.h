// The course editor's view, side-on: where its camera looks, the handles of
// the selected section (length, height and, where the type has one, angle)
// and of the selected thing on the course, and what a finger or the mouse
// does there. A handle dragged reshapes the section, snapped to the grid and
// kept inside the format's limits, as one undo step; a thing on the course
// (coins, a checkpoint, a prop, a decoration) is picked and dragged along it;
// a drag on the empty view pans, a tap selects the section under it and the
// wheel zooms. The camera frames a section when it becomes the selected one
// and stays put while something is dragged.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEvents.h"
#include "game/content/levels/CourseProfile.h"
#include "game/editor/CourseDraft.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace sl {
class GameObject;
class RectTransform;
}  // namespace sl

class CourseEditor;

// Where the view looks along the course and from how far; kept across a ride.
struct CourseViewPlace {
    float centreX = 0.0f;
    float distance = 40.0f;
};

enum class HandleRole { View, Length, Height, Angle, Item };

class CourseViewControl : public sl::Behaviour {
public:
    CourseEditor* editor = nullptr;
    sl::GameObject* camera = nullptr;
    sl::RectTransform* lengthHandle = nullptr;
    sl::RectTransform* heightHandle = nullptr;
    sl::RectTransform* angleHandle = nullptr;
    sl::RectTransform* itemHandle = nullptr;

    // Where the scene drew each decoration (clouds and balloons hang apart
    // from their file's place), so its handle sits on it.
    std::vector<sl::Vec3> drawnDecorations;
    // The place a ride left, taken once the course opens again.
    static inline std::optional<CourseViewPlace> kept;

    void start() override;
    void update() override;

    CourseViewPlace place() const { return place_; }
    // From the handles and the view area (ViewPointer).
    void press(HandleRole role, const sl::PointerEventData& event);
    void beginDrag(HandleRole role, const sl::PointerEventData& event);
    void drag(HandleRole role, const sl::PointerEventData& event);
    void endDrag(HandleRole role, const sl::PointerEventData& event);
    void click(HandleRole role, const sl::PointerEventData& event);

private:
    struct Handles {
        // The world points each handle holds: the section's end, the lip, the thing.
        std::optional<sl::Vec3> length, height, angle, item;
        sl::Vec3 angleTowards{0.0f};  // a point along the lip from `angle`
    };
    const levels::CourseProfile& profile();
    Handles handlePoints();
    std::optional<sl::Vec3> itemPoint(editor::ItemRef item);
    void frame(std::size_t section);
    void placeCamera();
    void placeHandle(sl::RectTransform* handle, const std::optional<sl::Vec3>& world, sl::Vec2 offset);
    // The handles say what they change on the selected section's type, as its fields do.
    void captionHandles(levels::SectionType type);
    std::optional<sl::Vec2> toCanvas(const sl::Vec3& world) const;
    std::optional<sl::Vec2> toWindow(const sl::Vec3& world) const;
    std::optional<sl::Vec3> toWorld(sl::Vec2 window, float z) const;
    std::optional<editor::ItemRef> itemNear(sl::Vec2 window);
    void reshape(HandleRole role, const sl::Vec3& at);
    // The view's own changes of selection keep the camera where it is.
    void keepFrame();

    CourseViewPlace place_;
    float centreY_ = 0.0f;
    std::optional<std::size_t> framed_;
    std::optional<editor::ItemRef> framedItem_;
    const void* framedDraft_ = nullptr;
    levels::LevelData profiled_;
    levels::CourseProfile profile_;
    bool profileBuilt_ = false;
    // The drag under way: which handle, the pointer, and how far the pointer
    // was from the handle's point when it began (kept, so nothing jumps).
    std::optional<HandleRole> dragging_;
    int pointer_ = -1;
    sl::Vec3 grab_{0.0f};
    float plane_ = 0.0f;
    std::optional<editor::ItemRef> pressedItem_;
    std::optional<levels::SectionType> captioned_;  // the section type the handles' words are for
};

// On the view area and on each handle: hands the pointer's events to the control.
class ViewPointer : public sl::Behaviour,
                    public sl::PointerPressHandler,
                    public sl::PointerClickHandler,
                    public sl::BeginDragHandler,
                    public sl::DragHandler,
                    public sl::EndDragHandler {
public:
    CourseViewControl* control = nullptr;
    HandleRole role = HandleRole::View;

    void onPointerPress(const sl::PointerEventData& e) override { if (control) control->press(role, e); }
    void onPointerClick(const sl::PointerEventData& e) override { if (control) control->click(role, e); }
    void onBeginDrag(const sl::PointerEventData& e) override { if (control) control->beginDrag(role, e); }
    void onDrag(const sl::PointerEventData& e) override { if (control) control->drag(role, e); }
    void onEndDrag(const sl::PointerEventData& e) override { if (control) control->endDrag(role, e); }
    // A handle follows the finger at once; the view waits, so a tap still selects.
    bool dragsImmediately() const override { return role != HandleRole::View; }
};
