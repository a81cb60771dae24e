/*
 * Lays out the course editor's detail panel and wires it to a CourseDetails. The button and field
 * helpers create a widget and pass its clicks on to details.ButtonFunction, so no editing is done
 * here. The panel, its labels, the six fields and some of the buttons are stored in the details
 * for later use. The finished panel is left inactive.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/editor/CourseDetails.h"
#include "game/editor/ValueField.h"
#include "game/scenes/EditorTools.h"
#include "game/ui/Look.h"

#include <algorithm>
#include <string>

namespace scenes {
namespace {

using sl::Anchor;
using sl::Vec4;

constexpr float kCaptionSize = 16.0f;

// Columns are 134 apart and rows 54, with cells of 128 by 48, which leaves gaps of 6. A wider cell
// also takes in the gaps it covers: cell(1, 7, 2) starts at x = 146 and y = -390 and is 262 wide.
// Three columns end at 408 and the ninth row at 492, a margin of 12 in the 420 by 504 panel; a
// tenth row would need a taller one.
sl::ui::Box cell(int column, int row, int columns = 1) {
    return {Anchor::TopLeft,
            {12.0f + 134.0f * static_cast<float>(column), -12.0f - 54.0f * static_cast<float>(row)},
            {128.0f + 134.0f * static_cast<float>(columns - 1), 48.0f}};
}

sl::Button& button(sl::Engine& e, sl::GameObject& parent, const char* name, const char* text, const sl::ui::Box& box,
                   CourseDetails& details, Vec4 colour) {
    sl::Button& b = sl::ui::createButton(e, parent, name, text, box, colour);
    // The handler keeps a reference, so the details must outlive the buttons; the same holds for
    // the fields below.
    b.bindClick([&details](const std::string& n) { details.ButtonFunction(n); });
    if (auto* caption = b.gameObject().findChild("Label")) caption->getComponent<sl::Text>()->setSize(kCaptionSize);
    return b;
}

// A button that holds a number (as ui::createButton builds a button, with the field's own widget).
ValueField& field(sl::Engine& e, sl::GameObject& parent, std::string_view name, const sl::ui::Box& box,
                  CourseDetails& details) {
    // The corner radius is a quarter of the height, 12 for a cell of 48.
    sl::Image& face = sl::ui::createImage(e, parent, std::string(name), box, look::kPanel, box.size.y * 0.25f);
    ValueField& f = face.gameObject().addComponent<ValueField>();
    // Starts empty, and is inset by 12 in width so that a long number keeps clear of the rounded
    // ends.
    sl::Text& text = sl::ui::createLabel(e, face.gameObject(), "Label", "", {Anchor::Stretch, {0, 0}, {-12, 0}}, kCaptionSize);
    text.setShadow(true);
    f.bindClick([&details](const std::string& n) { details.ButtonFunction(n); });
    return f;
}

}  // namespace

void buildDetailPanel(sl::Engine& e, sl::GameObject& root, CourseDetails& details) {
    sl::Image& back = sl::ui::createImage(e, root, "EditorDetailPanel", {Anchor::TopRight, {0, look::kUnderBanners}, {420, 504}}, look::kBadge);
    sl::GameObject& p = back.gameObject();
    details.detailPanel = &p;
    auto label = [&](const char* name, const sl::ui::Box& box) {
        sl::Text& t = sl::ui::createLabel(e, p, name, "", box, 20.0f);
        t.setWrap(true);
        return &t;
    };
    details.sectionLabel = label("DetailSection", cell(0, 0, 3));
    // The order of kFieldNames decides the place: names 0 to 2 fill row 1 under the section, and 3
    // to 5 fill row 4 under the item, where f - 3 gives the column.
    for (std::size_t f = 0; f < 3; ++f)
        details.fields[f] = &field(e, p, CourseDetails::kFieldNames[f], cell(static_cast<int>(f), 1), details);
    button(e, p, "PrevItem", "< THING", cell(0, 2), details, look::kQuiet);
    button(e, p, "RemoveItem", "REMOVE", cell(1, 2), details, look::kStop);
    details.openFocus = &button(e, p, "NextItem", "THING >", cell(2, 2), details, look::kQuiet);
    details.itemLabel = label("DetailItem", cell(0, 3, 3));
    for (std::size_t f = 3; f < 6; ++f)
        details.fields[f] = &field(e, p, CourseDetails::kFieldNames[f], cell(static_cast<int>(f - 3), 4), details);
    // The catalogue: the kind turns with the narrow arrows, the wide button places it.
    auto row = [](int r, float x, float width) {
        // Free x and width, but the same row heights as cell. The parts used below run 12 to 74,
        // 80 to 340 and 346 to 408, so they keep the gaps of 6 and the outer edges of the grid.
        return sl::ui::Box{Anchor::TopLeft, {x, -12.0f - 54.0f * static_cast<float>(r)}, {width, 48.0f}};
    };
    button(e, p, "PropKindPrev", "<", row(5, 12, 62), details, look::kQuiet);
    details.placeProp = &button(e, p, "PlaceProp", "+ PROP", row(5, 80, 260), details, look::kAction);
    button(e, p, "PropKindNext", ">", row(5, 346, 62), details, look::kQuiet);
    button(e, p, "DecorKindPrev", "<", row(6, 12, 62), details, look::kQuiet);
    details.placeDecoration = &button(e, p, "PlaceDecoration", "+ DECOR", row(6, 80, 260), details, look::kAction);
    button(e, p, "DecorKindNext", ">", row(6, 346, 62), details, look::kQuiet);
    details.propTag = &button(e, p, "PropTag", "PROP TAG", cell(0, 7), details, look::kInfo);
    details.rideFromHere = &button(e, p, "RideFromHere", "RIDE FROM START", cell(1, 7, 2), details, look::kGo);
    button(e, p, "DetailUndo", "UNDO", cell(0, 8), details, look::kQuiet);
    button(e, p, "DetailRedo", "REDO", cell(1, 8), details, look::kQuiet);
    button(e, p, "DetailBack", "< BACK", cell(2, 8), details, look::kQuiet);
    // Hidden last, once every widget is in place; showing it is left to whoever holds
    // details.detailPanel.
    p.setActive(false);
}

}  // namespace scenes
