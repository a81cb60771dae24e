/*
 * Lays a see-through image over the whole course view and four grips above it, giving each a
 * ViewPointer tied to the same CourseViewControl. The grips differ in their role, and the control
 * keeps their rectangles.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/editor/CourseViewControl.h"
#include "game/scenes/EditorTools.h"
#include "game/ui/Look.h"

namespace scenes {
namespace {

using sl::Anchor;
using sl::Vec2;
using sl::Vec4;

// The rectangle is anchored at the parent's bottom left but pivots on its own middle, so a
// position written to it later says where the grip's centre stands. The word on it is no raycast
// target, so a press there reaches the face, which carries the ViewPointer.
sl::RectTransform* handle(sl::Engine& e, sl::GameObject& parent, const char* name, const char* word, Vec2 size,
                          Vec4 colour, HandleRole role, CourseViewControl& control) {
    sl::Image& face = sl::ui::createImage(e, parent, name, {Anchor::BottomLeft, {0, 0}, size}, colour, size.y * 0.5f);
    sl::GameObject& o = face.gameObject();
    auto* rect = o.getComponent<sl::RectTransform>();
    rect->setPivot(Vec2(0.5f));
    sl::Text& label = sl::ui::createLabel(e, o, "Label", word, {Anchor::Stretch, Vec2(0.0f), Vec2(-8.0f, 0.0f)}, 17.0f);
    label.setShadow(true);
    label.setRaycastTarget(false);
    auto& pointer = o.addComponent<ViewPointer>();
    pointer.control = &control;
    pointer.role = role;
    return rect;
}

}  // namespace

void buildCourseHandles(sl::Engine& e, sl::GameObject& root, CourseViewControl& control) {
    // See-through, over the whole view: taps and drags on the course land here.
    sl::Image& area = sl::ui::createImage(e, root, "CourseViewArea", {Anchor::Stretch, {0, 0}, {0, 0}}, Vec4(0.0f));
    // No role is given here, unlike on the grips, so the area keeps the one a ViewPointer starts
    // with.
    auto& pointer = area.gameObject().addComponent<ViewPointer>();
    pointer.control = &control;
    sl::GameObject& handles = sl::ui::createElement(e, root, "CourseHandles", {Anchor::Stretch, {0, 0}, {0, 0}});
    const Vec4 ring{0.98f, 0.62f, 0.1f, 0.8f};
    control.lengthHandle = handle(e, handles, "LengthHandle", "< LENGTH >", {150, 42}, look::kInfo, HandleRole::Length, control);
    control.heightHandle = handle(e, handles, "HeightHandle", "HEIGHT", {96, 42}, look::kGo, HandleRole::Height, control);
    control.angleHandle = handle(e, handles, "AngleHandle", "ANGLE", {88, 42}, look::kStop, HandleRole::Angle, control);
    control.itemHandle = handle(e, handles, "ItemHandle", "MOVE", {76, 40}, ring, HandleRole::Item, control);
}

}  // namespace scenes
