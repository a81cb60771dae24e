/*
 * Turns a panel's table entry into live interface objects and returns pointers to them. buildPanel
 * settles the canvas, then makes the panel, title, buttons and labels, wiring each button as it
 * goes. The result's look-ups find the pieces again by object name.
 */
#include "game/ui/PanelBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

sl::Button* BuiltPanel::button(std::string_view name) const {
    for (sl::Button* b : buttons) {
        // With duplicate names the first one built wins.
        if (b->gameObject().name() == name) return b;
    }
    return nullptr;
}

sl::Text* BuiltPanel::label(std::string_view name) const {
    for (sl::Text* t : labels) {
        if (t->gameObject().name() == name) return t;
    }
    return nullptr;
}

BuiltPanel buildPanel(sl::Engine& engine, const PanelPlan& entry) {
    BuiltPanel built;
    built.canvas = entry.canvas.empty() ? entry.parent : &sl::ui::createCanvas(engine, entry.canvas, entry.sortOrder);
    if (!built.canvas) {
        sl::logError("panels: '{}' has neither a canvas nor a parent; it is not built", entry.name);
        // Canvas and panel are both null here, so a caller can test either.
        return built;
    }
    sl::GameObject& panel = sl::ui::createPanel(engine, *built.canvas, entry.name, entry.box).gameObject();
    built.panel = &panel;
    // The reference return type matters: a deduced one would be a copy, and the addresses kept
    // below must be those of the labels themselves.
    auto makeLabel = [&](const LabelPlan& l) -> sl::Text& {
        sl::Text& text = sl::ui::createLabel(engine, panel, l.name, l.text, l.box, l.fontSize);
        text.setColor(l.colour);
        if (l.wrap) text.setWrap(true);
        return text;
    };
    if (entry.title) built.title = &makeLabel(*entry.title);
    for (const ButtonPlan& b : entry.buttons) {
        sl::Button& button = sl::ui::createButton(engine, panel, b.name, b.label, b.box, b.colour);
        if (b.link) {
            b.link(button);
        } else if (entry.onButton) {
            entry.onButton(button);
        }
        built.buttons.push_back(&button);
    }
    for (const LabelPlan& l : entry.labels) built.labels.push_back(&makeLabel(l));
    if (entry.carry) entry.carry(built);
    // Only the panel is hidden; its canvas stays as it was.
    if (entry.startHidden) panel.setActive(false);
    return built;
}
