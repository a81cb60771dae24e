// Panels from tables: a panel is written down as what it holds (its canvas, its
// box, a title, buttons with names and handlers, labels) and built by one
// function, so the many panels of the menus, the garage and the riding scene
// are made, named and wired the same way.
//
//     PanelPlan pause{.canvas = "PauseCanvas", .sortOrder = 5, .name = "PausePanel",
//                     .box = {Anchor::Centre, {0, 0}, {560, 480}},
//                     .title = LabelPlan{"PauseTitle", "PAUSED", {Anchor::Top, {0, -30}, {500, 90}}, look::kTitle},
//                     .buttons = {{"Resume", "RESUME", {Anchor::Centre, {0, 40}, {380, 90}}, look::kGo}},
//                     .onButton = [&](sl::Button& b) { linkPanelButton(b, gameplay); }};
//     BuiltPanel built = buildPanel(engine, pause);
//
// A button's name is its object's name, which is what scripts and handlers use.
#pragma once

#include "engine/ui/Widgets.h"
#include "game/ui/Look.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sl {
class Engine;
class GameObject;
}  // namespace sl

struct ButtonPlan {
    std::string name;
    std::string label;
    sl::ui::Box box;
    sl::Vec4 colour = look::kAction;
    // Wires this button; when empty the panel's onButton does.
    std::function<void(sl::Button&)> link;
};

struct LabelPlan {
    std::string name;
    std::string text;
    sl::ui::Box box;
    float fontSize = look::kBody;
    sl::Vec4 colour = look::kWhite;
    bool wrap = false;
};

struct PanelPlan {
    // The canvas the panel gets to itself; empty to build it under `parent`.
    std::string canvas;
    int sortOrder = 0;
    sl::GameObject* parent = nullptr;

    std::string name;
    sl::ui::Box box;
    std::optional<LabelPlan> title;  // made first, before the buttons
    std::vector<ButtonPlan> buttons;
    std::vector<LabelPlan> labels;
    // Wires every button that has no link of its own.
    std::function<void(sl::Button&)> onButton;
    // Adds what the panel carries (its behaviours, links to what was built),
    // after its pieces and before it is hidden.
    std::function<void(struct BuiltPanel&)> carry;
    bool startHidden = true;
    // A pop-up over a screen that stays in view: while it shows, a veil over
    // the whole canvas dims what lies behind it and takes the presses meant
    // for it. The panel's face is then its first child, "<name>Face", over
    // the veil, "<name>Veil".
    bool dim = false;
};

struct BuiltPanel {
    sl::GameObject* canvas = nullptr;  // the panel's own canvas, or its parent
    sl::GameObject* panel = nullptr;
    sl::Text* title = nullptr;
    std::vector<sl::Button*> buttons;  // in the entry's order
    std::vector<sl::Text*> labels;     // in the entry's order

    // The built button or label of that name; nullptr when the entry had none.
    sl::Button* button(std::string_view name) const;
    sl::Text* label(std::string_view name) const;
};

// A button's words in the ink its face of colour `face` reads with: the white
// outlined words, or dark ones on a light face (gold, a pale effect colour).
void dressWords(sl::Button& button, sl::Vec4 face);

// Builds the panel (title, buttons, labels, then what it carries), wires its
// buttons, and hides it when the entry says so.
BuiltPanel buildPanel(sl::Engine& engine, const PanelPlan& entry);
