/*
 * Compares the window's height and width each frame and shows or hides one canvas to match. The
 * pause follows the canvas: it begins when the card appears, is held on every portrait frame and
 * ends when the card is hidden. The canvas's own active flag is the only record of which state the
 * game is in.
 */
#include "game/scenes/TurnScreenCard.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "game/ui/Look.h"

#include <memory>

namespace scenes {

namespace {

using sl::Anchor;
using sl::Vec4;

constexpr Vec4 kBack{0.05f, 0.06f, 0.09f, 1.0f};

sl::Image& shape(sl::Engine& e, sl::GameObject& parent, const char* name, const sl::ui::Box& box, Vec4 colour,
                 float radius) {
    sl::Image& image = sl::ui::createImage(e, parent, name, box, colour, radius);
    // Lets pointers through to the full-size backdrop, which takes them all.
    image.setRaycastTarget(false);
    return image;
}

// A phone: a gold body with a dark screen, `size` across its long side.
void phone(sl::Engine& e, sl::GameObject& parent, const char* name, sl::Vec2 at, sl::Vec2 size, Vec4 colour) {
    sl::GameObject& body = shape(e, parent, name, {Anchor::Centre, at, size}, colour, 22.0f).gameObject();
    // The screen is a child stretched over the body and 24 smaller each way, so a 150 by 260 phone
    // shows a 126 by 236 screen.
    shape(e, body, (std::string(name) + "Screen").c_str(), {Anchor::Stretch, {0, 0}, {-24, -24}}, kBack, 12.0f);
}

}  // namespace

void TurnScreenCard::ensure(sl::Engine& engine) {
    if (!engine.findSystem<TurnScreenCard>()) engine.addSystem(std::make_unique<TurnScreenCard>());
}

void TurnScreenCard::beginFrame(sl::Engine& engine) {
    const auto* ui = engine.findSystem<sl::UiSystem>();
    if (!ui) return;
    // A square window counts as landscape.
    const bool portrait = ui->screenSize().y > ui->screenSize().x;
    sl::GameObject* shown = card_.get();
    if (portrait) {
        // True only on the change to portrait, or when the canvas is gone and must be built again,
        // so begin does not run on every frame.
        if (!shown || !shown->activeSelf()) {
            card(engine).setActive(true);
            pause_.begin(engine);
        }
        pause_.hold(engine);
    } else if (shown && shown->activeSelf()) {
        shown->setActive(false);
        pause_.end(engine);
    }
}

sl::GameObject& TurnScreenCard::card(sl::Engine& e) {
    if (sl::GameObject* c = card_.get()) return *c;
    sl::GameObject& canvas = sl::ui::createCanvas(e, "TurnScreenCanvas", kCanvasOrder);
    // A scene load during the pause must not take the card away, since beginFrame reads the state
    // from it.
    canvas.setSurvivesLoad(true);
    // The whole canvas, taking every pointer: nothing behind it can be pressed.
    sl::GameObject& card = sl::ui::createImage(e, canvas, "TurnScreen", {Anchor::Stretch, {0, 0}, {0, 0}}, kBack).gameObject();
    phone(e, card, "TurnScreenFrom", {-170, 120}, {150, 260}, {0.45f, 0.47f, 0.52f, 1.0f});
    shape(e, card, "TurnScreenArrow", {Anchor::Centre, {0, 120}, {90, 20}}, look::kGold, 10.0f);
    shape(e, card, "TurnScreenArrowHead", {Anchor::Centre, {48, 120}, {36, 36}}, look::kGold, 18.0f);
    phone(e, card, "TurnScreenTo", {190, 120}, {260, 150}, look::kGold);
    sl::Text& title = sl::ui::createLabel(e, card, "TurnScreenTitle", "TURN YOUR SCREEN", {Anchor::Centre, {0, -90}, {1100, 90}},
                                          look::kTitle);
    title.setColor(look::kGold);
    sl::ui::createLabel(e, card, "TurnScreenWords", "Stuntline is ridden with the screen on its side.",
                        {Anchor::Centre, {0, -170}, {1100, 50}}, look::kSmall);
    card_ = &canvas;  // shown and hidden whole
    return canvas;
}

}  // namespace scenes
