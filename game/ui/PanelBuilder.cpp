/*
 * Turns a panel plan into live widgets and hands back pointers to them. buildPanel() settles the
 * canvas first, then adds the panel, its optional veil, the title, buttons and labels, and lets
 * the plan's hooks work on the result. The lookups by object name search the pointers collected on
 * the way.
 */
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

// The title is held in built.title, not in this list, so its name is not found here.
sl::Text* BuiltPanel::label(std::string_view name) const {
    for (sl::Text* t : labels) {
        if (t->gameObject().name() == name) return t;
    }
    return nullptr;
}

void dressWords(sl::Button& button, sl::Vec4 face) {
    const sl::Vec4 ink = look::inkFor(face);
    // White words stay as they were made; only dark ink drops the outline and shadow.
    if (ink == look::kWhite) return;
    for (sl::Text* words : button.gameObject().getComponentsInChildren<sl::Text>(true)) {
        words->setColor(ink);
        words->setOutline(false);
        words->setShadow(false);
    }
}

BuiltPanel buildPanel(sl::Engine& engine, const PanelPlan& entry) {
    BuiltPanel built;
    built.canvas = entry.canvas.empty() ? entry.parent : &sl::ui::createCanvas(engine, entry.canvas, entry.sortOrder);
    if (!built.canvas) {
        sl::logError("panels: '{}' has neither a canvas nor a parent; it is not built", entry.name);
        return built;
    }
    sl::GameObject& panel = sl::ui::createPanel(engine, *built.canvas, entry.name, entry.box).gameObject();
    built.panel = &panel;
    if (entry.dim) {
        // Drawn before everything else on the panel: the veil, far past every edge, then the face.
        auto* face = panel.getComponent<sl::Image>();
        constexpr float kBeyond = 8000.0f;
        sl::ui::createImage(engine, panel, entry.name + "Veil", {sl::Anchor::Stretch, {0, 0}, {kBeyond, kBeyond}}, look::kVeil);
        sl::ui::createImage(engine, panel, entry.name + "Face", {sl::Anchor::Stretch, {0, 0}, {0, 0}}, face->color(),
                            face->cornerRadius())
            .setRaycastTarget(false);
        // Cleared only after the Face copy has taken its colour, or the copy would be transparent
        // too.
        face->setColor(sl::Vec4(0.0f));
    }
    auto makeLabel = [&](const LabelPlan& l) -> sl::Text& {
        sl::Text& text = sl::ui::createLabel(engine, panel, l.name, l.text, l.box, l.fontSize);
        text.setColor(l.colour);
        if (l.wrap) text.setWrap(true);
        return text;
    };
    if (entry.title) built.title = &makeLabel(*entry.title);
    for (const ButtonPlan& b : entry.buttons) {
        sl::Button& button = sl::ui::createButton(engine, panel, b.name, b.label, b.box, b.colour);
        dressWords(button, b.colour);
        // A button's own link wins; the panel-wide onButton is called only without one.
        if (b.link) {
            b.link(button);
        } else if (entry.onButton) {
            entry.onButton(button);
        }
        built.buttons.push_back(&button);
    }
    for (const LabelPlan& l : entry.labels) built.labels.push_back(&makeLabel(l));
    // Runs once the buttons and labels are collected, so it can look them up, and before the panel
    // may be hidden.
    if (entry.carry) entry.carry(built);
    if (entry.startHidden) panel.setActive(false);
    return built;
}
