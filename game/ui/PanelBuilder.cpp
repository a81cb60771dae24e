#include "game/ui/PanelBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

sl::Button* BuiltPanel::button(std::string_view name) const {
    for (sl::Button* b : buttons) {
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

BuiltPanel buildPanel(sl::Engine& engine, const PanelSpec& spec) {
    BuiltPanel built;
    built.canvas = spec.canvas.empty() ? spec.parent : &sl::ui::createCanvas(engine, spec.canvas, spec.sortOrder);
    if (!built.canvas) {
        sl::logError("panels: '{}' has neither a canvas nor a parent; it is not built", spec.name);
        return built;
    }
    sl::GameObject& panel = sl::ui::createPanel(engine, *built.canvas, spec.name, spec.box).gameObject();
    built.panel = &panel;
    auto makeLabel = [&](const LabelSpec& l) -> sl::Text& {
        sl::Text& text = sl::ui::createLabel(engine, panel, l.name, l.text, l.box, l.fontSize);
        text.setColor(l.colour);
        if (l.wrap) text.setWrap(true);
        return text;
    };
    if (spec.title) built.title = &makeLabel(*spec.title);
    for (const ButtonSpec& b : spec.buttons) {
        sl::Button& button = sl::ui::createButton(engine, panel, b.name, b.label, b.box, b.colour);
        if (b.link) {
            b.link(button);
        } else if (spec.onButton) {
            spec.onButton(button);
        }
        built.buttons.push_back(&button);
    }
    for (const LabelSpec& l : spec.labels) built.labels.push_back(&makeLabel(l));
    if (spec.carry) spec.carry(built);
    if (spec.startHidden) panel.setActive(false);
    return built;
}
