/*
 * Shows the course draft through a movable camera and turns pointer gestures into edits of it.
 * update chooses where the view stands, places the camera, then sets the handles over the points
 * handlePoints gives. A gesture starts with press, which notes the item under the pointer, and
 * goes on either to beginDrag, drag and endDrag or to click. beginDrag fixes the role, pointer,
 * plane and grab offset that drag then relies on, and reshape turns the dragged point back into a
 * measure. keepFrame marks selections made in the view as already framed, so that update does not
 * move the view to them.
 */
#include "game/editor/CourseViewControl.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/levels/CoursePlacement.h"
#include "game/content/levels/LevelVocabulary.h"
#include "game/editor/CourseEditor.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using editor::ItemAxis;
using editor::ItemKind;
using editor::Measure;
using levels::SectionType;
using sl::Vec2;
using sl::Vec3;

constexpr float kHandleZ = -3.0f;      // the course's front face
// Where the handles stand from what they hold, in canvas units, so they keep
// apart however near the view is: length under the section's end, height over
// it, angle along the lip.
constexpr float kLengthDrop = 54.0f;
constexpr float kHeightRise = 60.0f;
constexpr float kAngleArm = 96.0f;
constexpr float kItemRise = 50.0f;  // the thing's handle, over it, so the thing shows
constexpr float kPickRadius = 34.0f;   // canvas units around a thing that a press picks it in
// In world units of place_.distance, the camera's distance from the plane z = 0.
constexpr float kNearest = 15.0f, kFarthest = 160.0f;  // how close and far the view goes

float radians(float degrees) { return degrees * 3.14159265f / 180.0f; }
float degrees(float radians) { return radians * 180.0f / 3.14159265f; }

}  // namespace

// Hidden until update finds a point for them to stand at.
void CourseViewControl::start() {
    for (sl::RectTransform* h : {lengthHandle, heightHandle, angleHandle, itemHandle})
        if (h) h->gameObject().setActive(false);
}

// Rebuilds the profile only when the course differs from the copy it was built from, so calling it
// often costs a comparison. The reference always leads to the same member: one taken before an
// edit shows the new profile after the next call. Without a draft the last profile built is
// returned.
const levels::CourseProfile& CourseViewControl::profile() {
    const editor::CourseDraft* d = editor ? editor->draft() : nullptr;
    if (d && (!profileBuilt_ || !(d->course() == profiled_))) {
        profiled_ = d->course();
        profile_ = levels::buildProfile(profiled_);
        profileBuilt_ = true;
    }
    return profile_;
}

void CourseViewControl::update() {
    const editor::CourseDraft* d = editor ? editor->draft() : nullptr;
    if (!d) {
        // Forgetting the framed draft makes the next one opened count as new. Placing the handles
        // at no point hides them.
        framed_.reset();
        framedDraft_ = nullptr;
        for (sl::RectTransform* h : {lengthHandle, heightHandle, angleHandle, itemHandle}) placeHandle(h, std::nullopt, Vec2(0.0f));
        return;
    }
    // During a drag the framing, the wheel and the view's height stand still. If the camera
    // followed an edit, the world point under a resting pointer would shift and change the edit
    // again.
    if (!dragging_) {
        if (framedDraft_ != d) {
            // A course just opened: where the ride left the view, else its selected section.
            framedDraft_ = d;
            framed_ = d->selected();
            framedItem_ = d->selectedItem();
            if (kept) {
                // Taken out as it is used, so the kept view serves one opening only.
                place_ = *std::exchange(kept, std::nullopt);
            } else {
                frame(d->selected());
            }
        } else if (framedItem_ != d->selectedItem() && d->selectedItem()) {
            // A thing chosen from the panel: the view goes to it.
            framedItem_ = d->selectedItem();
            // The item's section is marked as framed too; otherwise the next update would see a
            // changed section and move the view on to its middle.
            framed_ = d->selected();
            if (const auto x = d->itemValue(*framedItem_, ItemAxis::X)) place_.centreX = *x;
        } else if (framed_ != d->selected()) {
            framed_ = d->selected();
            frame(d->selected());
        }
        // Followed even when the item was dropped, so dropping it leaves the view alone and
        // choosing it again brings the view back.
        framedItem_ = d->selectedItem();
        if (const sl::Input* input = engine().findSystem<sl::Input>(); input && input->mouseWheel().y != 0.0f) {
            // Each wheel step scales the distance: from 40, one step up gives 36 and one down
            // about 44.4. As it multiplies, steps there and back cancel out within the limits.
            place_.distance = std::clamp(place_.distance * std::pow(0.9f, input->mouseWheel().y), kNearest, kFarthest);
        }
        centreY_ = profile().ridingLineAt(place_.centreX);
    }
    // Comes before the handles, which are projected through this camera and should match the view
    // as just placed.
    placeCamera();
    if (d->selected() < d->course().sections.size()) captionHandles(d->course().sections[d->selected()].type);
    const Handles points = handlePoints();
    placeHandle(lengthHandle, points.length, Vec2(0.0f, -kLengthDrop));
    placeHandle(heightHandle, points.height, Vec2(0.0f, kHeightRise));
    // Along the lip as it looks on screen.
    Vec2 along(0.0f);
    if (points.angle) {
        const auto from = toCanvas(*points.angle);
        const auto to = toCanvas(points.angleTowards);
        // With the two points nearly on one spot, normalizing would divide by almost zero; the
        // offset then stays zero and the handle sits on the lip itself.
        if (from && to && glm::length(*to - *from) > 1e-3f) along = glm::normalize(*to - *from) * kAngleArm;
    }
    placeHandle(angleHandle, points.angle, along);
    placeHandle(itemHandle, points.item, Vec2(0.0f, kItemRise));
}

void CourseViewControl::frame(std::size_t section) {
    const editor::CourseDraft* d = editor->draft();
    // Only the middle moves, the distance stays: a section from 20 to 50 puts the view at 35.
    place_.centreX = 0.5f * (d->sectionBegin(section) + d->sectionEnd(section));
}

void CourseViewControl::placeCamera() {
    if (!camera) return;
    // The course in the middle of what the side panel leaves in view.
    const float k = place_.distance / 40.0f;
    // All offsets grow with the distance, so the course keeps its place on screen and the camera
    // its tilt. At 40 the camera stands 11 to the side and 7 up; at 80 it is 22 and 14. The same x
    // in position and target keeps it from turning sideways.
    const float x = place_.centreX + 11.0f * k;
    camera->transform().setPosition(Vec3(x, centreY_ + 7.0f * k, -place_.distance));
    camera->transform().lookAt(Vec3(x, centreY_ + 2.0f * k, 0.0f));
}

// World points of the handles for the selected section and item. A measure the draft has no rule
// for gets no point, which hides its handle and makes beginDrag refuse it.
CourseViewControl::Handles CourseViewControl::handlePoints() {
    Handles h;
    const editor::CourseDraft* d = editor->draft();
    const std::size_t i = d->selected();
    if (i >= d->course().sections.size()) return h;
    const levels::Section& s = d->course().sections[i];
    const levels::CourseProfile& p = profile();
    const float x0 = d->sectionBegin(i);
    const float x1 = d->sectionEnd(i);
    const Vec3 begin(x0, p.ridingLineAt(x0), kHandleZ);
    const Vec3 end(x1, p.ridingLineAt(x1), kHandleZ);
    if (d->rule(Measure::Length)) h.length = end;
    if (d->rule(Measure::Height)) h.height = end;
    if (d->rule(Measure::Angle)) {
        const float a = radians(s.angle);
        h.angle = s.type == SectionType::Landing ? begin : end;
        // A landing is held at its beginning and its direction points back; other sections are
        // held at their end and point forward. At 30 degrees that is (-0.87, 0.5) against (0.87,
        // 0.5). reshape uses the same pivot and direction, so change both together.
        h.angleTowards = *h.angle + Vec3(s.type == SectionType::Landing ? -std::cos(a) : std::cos(a), std::sin(a), 0.0f);
    }
    if (d->selectedItem()) h.item = itemPoint(*d->selectedItem());
    return h;
}

// The point an item is picked and dragged by. For coins and props reshape reverses these sums to
// get a height, so an offset changed here must change there too.
std::optional<Vec3> CourseViewControl::itemPoint(editor::ItemRef item) {
    const editor::CourseDraft* d = editor->draft();
    const levels::LevelData& c = d->course();
    const levels::CourseProfile& p = profile();
    const auto x = d->itemValue(item, ItemAxis::X);
    if (!x) return std::nullopt;
    switch (item.kind) {
        case ItemKind::Coins: return Vec3(*x, p.ridingLineAt(*x) + c.coins[item.index].height, -0.5f);
        case ItemKind::Checkpoint: return Vec3(*x, p.ridingLineAt(*x) + 2.0f, -1.0f);
        case ItemKind::Prop: {
            const levels::Prop& prop = c.props[item.index];
            // Half the size lifts the point from the prop's foot to its middle.
            return levels::standingOnCourse(p, prop.x, prop.height, prop.z) + Vec3(0.0f, 0.5f * prop.size.y, 0.0f);
        }
        case ItemKind::Decoration: {
            // The drawn places go by the same index as the course's decorations; one beyond that
            // list is worked out from the course. A y of its own is absolute, while height counts
            // from the riding line.
            if (item.index < drawnDecorations.size()) return drawnDecorations[item.index];
            const levels::Decoration& dec = c.decorations[item.index];
            return dec.y ? Vec3(dec.x, *dec.y, dec.z) : levels::aboveRidingLine(p, dec.x, dec.height, dec.z);
        }
    }
    return std::nullopt;
}

std::optional<Vec2> CourseViewControl::toWindow(const Vec3& world) const {
    const sl::Camera* cam = camera ? camera->getComponent<sl::Camera>() : nullptr;
    const sl::Input* input = engine().findSystem<sl::Input>();
    if (!cam || !input) return std::nullopt;
    const auto at = cam->worldToScreenPoint(world, input->screenSize());
    if (!at) return std::nullopt;
    return Vec2(at->x, at->y);
}

// Takes two points on the sight line through the pointer, at depths 1 and 2, and follows the line
// to the plane at z. With a.z = -39, a step of 1 in z and the plane at -3, that is 36 steps from
// a. A line almost parallel to the plane gives nothing.
std::optional<Vec3> CourseViewControl::toWorld(Vec2 window, float z) const {
    const sl::Camera* cam = camera ? camera->getComponent<sl::Camera>() : nullptr;
    const sl::Input* input = engine().findSystem<sl::Input>();
    if (!cam || !input) return std::nullopt;
    const Vec3 a = cam->screenToWorldPoint(window, 1.0f, input->screenSize());
    const Vec3 b = cam->screenToWorldPoint(window, 2.0f, input->screenSize());
    const Vec3 along = b - a;
    if (std::fabs(along.z) < 1e-6f) return std::nullopt;
    return a + along * ((z - a.z) / along.z);
}

std::optional<Vec2> CourseViewControl::toCanvas(const Vec3& world) const {
    // The length handle supplies the canvas for all the handles, so without it none of them is
    // shown.
    const sl::Canvas* canvas = lengthHandle ? lengthHandle->canvas() : nullptr;
    const auto window = toWindow(world);
    if (!canvas || !window) return std::nullopt;
    return canvas->windowToCanvas(*window);
}

void CourseViewControl::captionHandles(levels::SectionType type) {
    // update calls this each time, so the labels are rewritten only when the section type changes.
    if (captioned_ == type) return;
    captioned_ = type;
    auto caption = [](sl::RectTransform* handle, const std::string& word) {
        sl::GameObject* label = handle ? handle->gameObject().findChild("Label") : nullptr;
        if (auto* text = label ? label->getComponent<sl::Text>() : nullptr) text->setText(word);
    };
    caption(lengthHandle, "< " + std::string(editor::measureWord(type, editor::Measure::Length)) + " >");
    caption(heightHandle, std::string(editor::measureWord(type, editor::Measure::Height)));
    caption(angleHandle, std::string(editor::measureWord(type, editor::Measure::Angle)));
}

void CourseViewControl::placeHandle(sl::RectTransform* handle, const std::optional<Vec3>& world, Vec2 offset) {
    if (!handle) return;
    const auto at = world ? toCanvas(*world) : std::nullopt;
    handle->gameObject().setActive(at.has_value());
    // The offset is added after projection, in canvas units, so zooming does not change the gap.
    if (at) handle->setCanvasPosition(*at + offset);
}

std::optional<editor::ItemRef> CourseViewControl::itemNear(Vec2 window) {
    const sl::Canvas* canvas = lengthHandle ? lengthHandle->canvas() : nullptr;
    // Distances below are measured in the window, so the radius is scaled to match: at a scale
    // factor of 2 it reaches 68.
    const float reach = kPickRadius * (canvas ? canvas->scaleFactor() : 1.0f);
    std::optional<editor::ItemRef> best;
    float bestDistance = reach;
    for (const editor::ItemRef item : editor->draft()->items()) {
        const auto world = itemPoint(item);
        const auto at = world ? toWindow(*world) : std::nullopt;
        if (!at) continue;
        const float distance = glm::length(*at - window);
        // Starting from the reach, this both refuses items too far off and keeps the nearest; on a
        // tie the earlier item stays.
        if (distance < bestDistance) bestDistance = distance, best = item;
    }
    return best;
}

void CourseViewControl::press(HandleRole role, const sl::PointerEventData& event) {
    // Cleared on every press, handles included, so an item from an earlier press cannot turn a
    // later drag into an item drag.
    pressedItem_.reset();
    if (role != HandleRole::View || !editor || !editor->draft()) return;
    pressedItem_ = itemNear(event.position);
}

void CourseViewControl::beginDrag(HandleRole role, const sl::PointerEventData& event) {
    editor::CourseDraft* d = editor ? editor->editing() : nullptr;
    if (!d || dragging_) return;
    // A drag on the open view that began on an item moves that item. It is selected before
    // handlePoints is called, so points.item belongs to it.
    if (role == HandleRole::View && pressedItem_) {
        d->selectItem(pressedItem_);
        role = HandleRole::Item;
    }
    Handles points = handlePoints();
    std::optional<Vec3> from = role == HandleRole::Length   ? points.length
                               : role == HandleRole::Height ? points.height
                               : role == HandleRole::Angle  ? points.angle
                               : role == HandleRole::Item   ? points.item
                                                            : std::optional<Vec3>(Vec3(place_.centreX, centreY_, 0.0f));
    if (!from) return;
    // A handle is dragged in the plane of the point it holds, the view in the plane z = 0.
    plane_ = role == HandleRole::View ? 0.0f : from->z;
    // The place of the press, not the present one, so movement made before the drag began still
    // counts; the call to drag below applies it.
    const auto at = toWorld(event.pressPosition, plane_);
    if (!at) return;
    dragging_ = role;
    pointer_ = event.pointerId;
    // The gap between the press and the held point, which drag takes off again so that nothing
    // jumps. Pressed at x 52 for a point at 50, the grab is 2, and a pointer at 55 asks for 53. It
    // also absorbs the handle's offset on screen.
    grab_ = *at - *from;
    // Moving the view edits nothing and opens no gesture. endDrag makes the same test, so
    // beginning and end stay paired.
    if (role != HandleRole::View) d->beginGesture();
    keepFrame();
    drag(role, event);
}

void CourseViewControl::drag(HandleRole, const sl::PointerEventData& event) {
    // Only the pointer that began the drag counts; a second finger is ignored.
    if (!dragging_ || event.pointerId != pointer_) return;
    const auto at = toWorld(event.position, plane_);
    if (!at) return;
    if (*dragging_ == HandleRole::View) {
        // The course follows the finger.
        const auto before = toWorld(event.position - event.delta, plane_);
        // Both points go through the same camera, so their difference is the way the finger went
        // in the world: from 50 to 53 takes the centre down by 3. Only x follows.
        if (before) place_.centreX -= at->x - before->x;
        return;
    }
    reshape(*dragging_, *at - grab_);
}

// The way back from handlePoints and itemPoint: from a dragged world point to the value the draft
// stores. The draft may limit that value, and the limit is passed to the editor to show.
void CourseViewControl::reshape(HandleRole role, const Vec3& at) {
    editor::CourseDraft* d = editor->editing();
    const std::size_t i = d->selected();
    // A copy, so the sums use the section as it was before setMeasure changes it.
    const levels::Section s = d->course().sections[i];
    const levels::CourseProfile& p = profile();
    const float x0 = d->sectionBegin(i);
    const float y0 = p.ridingLineAt(x0);
    editor::Setting done;
    switch (role) {
        case HandleRole::Length: {
            const float length = at.x - x0;
            // Stairs store their length as steps: 12 across with steps of 1.5 asks for 8. A
            // quarter stores a value whose reach along x is that value times the sine of its
            // angle, so 3 across at 30 degrees asks for 6.
            if (s.type == SectionType::Stairs) done = d->setMeasure(Measure::Length, length / s.stepLength);
            else if (s.type == SectionType::Quarter) done = d->setMeasure(Measure::Length, length / std::sin(radians(s.angle)));
            else done = d->setMeasure(Measure::Length, length);
            break;
        }
        case HandleRole::Height: {
            const float rise = at.y - y0;
            // Stairs store the height of one step: a rise of 4 over 8 steps asks for 0.5.
            done = d->setMeasure(Measure::Height, s.type == SectionType::Stairs ? rise / static_cast<float>(s.steps) : rise);
            break;
        }
        case HandleRole::Angle: {
            // The angle the pointer itself makes with the lip, wherever it took the handle.
            const Vec3 pointer = at + grab_;
            const bool landing = s.type == SectionType::Landing;
            const Vec3 pivot(landing ? x0 : d->sectionEnd(i), landing ? y0 : p.ridingLineAt(d->sectionEnd(i)), at.z);
            const float along = landing ? pivot.x - pointer.x : pointer.x - pivot.x;
            // A pointer 3 along and 3 up gives 45 degrees. The lower bound on the way along keeps
            // the angle under 90 when the pointer passes behind the pivot.
            done = d->setMeasure(Measure::Angle, degrees(std::atan2(pointer.y - pivot.y, std::max(along, 0.01f))));
            break;
        }
        case HandleRole::Item: {
            const auto item = d->selectedItem();
            if (!item) return;
            // x goes first, because a height counts from the course under the item. The item and
            // its x are then read back from the draft, which may have settled on another x than
            // the pointer's.
            done = d->moveItem(ItemAxis::X, at.x);
            const auto moved = d->selectedItem();
            const float x = moved ? d->itemValue(*moved, ItemAxis::X).value_or(at.x) : at.x;
            const levels::LevelData& c = d->course();
            // Called again after the move so the profile matches the changed course.
            const levels::CourseProfile& q = profile();
            if (moved && moved->kind == ItemKind::Coins) {
                d->moveItem(ItemAxis::Height, at.y - q.ridingLineAt(x));
            } else if (moved && moved->kind == ItemKind::Prop) {
                const levels::Prop& prop = c.props[moved->index];
                const float base = levels::standingOnCourse(q, x, 0.0f, prop.z).y;
                // Takes off the half size itemPoint added: a point at 5, a prop 2 tall and ground
                // at 3 give a height of 1. Below the ground it stays at 0.
                d->moveItem(ItemAxis::Height, std::max(0.0f, at.y - 0.5f * prop.size.y - base));
            }
            break;
        }
        case HandleRole::View: return;
    }
    keepFrame();
    editor->show(done.limit);
}

void CourseViewControl::keepFrame() {
    if (const editor::CourseDraft* d = editor ? editor->draft() : nullptr) {
        framed_ = d->selected();
        framedItem_ = d->selectedItem();
    }
}

void CourseViewControl::endDrag(HandleRole, const sl::PointerEventData& event) {
    if (!dragging_ || event.pointerId != pointer_) return;
    if (*dragging_ != HandleRole::View) {
        // The draft is asked for again, since this can be called when it is no longer open for
        // editing; the drag state is cleared either way.
        if (editor::CourseDraft* d = editor->editing()) d->endGesture();
        editor->show();
    }
    dragging_.reset();
    pointer_ = -1;
}

void CourseViewControl::click(HandleRole role, const sl::PointerEventData& event) {
    editor::CourseDraft* d = editor ? editor->editing() : nullptr;
    if (!d || role != HandleRole::View) return;
    if (pressedItem_) {
        d->selectItem(pressedItem_);
    } else if (const auto at = toWorld(event.position, 0.0f)) {
        // A tap on the course selects the section under it.
        std::size_t section = d->course().sections.size() - 1;
        // Takes the first section that ends beyond the tap. With ends at 10, 25 and 40, a tap at
        // 18 picks the second; one at 60 passes them all and keeps the last, and one before the
        // course picks the first.
        for (std::size_t s = 0; s < d->course().sections.size(); ++s) {
            if (at->x < d->sectionEnd(s)) {
                section = s;
                break;
            }
        }
        d->select(section);
        d->selectItem(std::nullopt);
    }
    // The view stays where it is after a tap; only a selection made elsewhere moves it.
    keepFrame();
    editor->show();
}
