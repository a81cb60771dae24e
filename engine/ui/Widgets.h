// Builders for the usual interface pieces, so a scene reads as a list of what
// is on screen. Each makes an object under `parent` with a RectTransform placed
// by a Box and the components of the piece in the game's look: rounded
// buttons with outlined white words, dark sliders with a warm fill.
//
//     GameObject& hud = ui::createCanvas(engine, "GameplayCanvas", 1);
//     Button& pause = ui::createButton(engine, hud, "Pause", "II", {Anchor::TopRight, {-24, -24}, {88, 88}});
//     pause.onClick = [&] { gameplay.GamePlayButtons("Pause"); };
//     Text& coins = ui::createLabel(engine, hud, "highscoretext", "0", {Anchor::TopLeft, {24, -24}, {260, 64}}, 44);
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>

namespace sl {
class Engine;
class GameObject;
}  // namespace sl

namespace sl::ui {

// Where a piece goes: the anchor preset (which also sets the pivot), the
// anchored position and the size, in canvas units.
struct Box {
    Anchor anchor = Anchor::Centre;
    Vec2 position{0.0f};
    Vec2 size{100.0f};
};

struct Palette {
    static constexpr Vec4 kButton{0.76f, 0.31f, 0.03f, 1.0f};  // white words read on it at 4.5:1
    static constexpr Vec4 kPanel{0.08f, 0.10f, 0.14f, 1.0f};  // solid: nothing behind shows through the words
    static constexpr Vec4 kTrack{0.12f, 0.13f, 0.16f, 0.9f};
    static constexpr Vec4 kFill{1.0f, 0.72f, 0.18f, 1.0f};
    static constexpr Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
};

// A canvas on a new root object.
GameObject& createCanvas(Engine& engine, std::string name, int sortOrder = 0);
// An empty element (a group or panel without a look of its own).
GameObject& createElement(Engine& engine, GameObject& parent, std::string name, const Box& box);
Image& createImage(Engine& engine, GameObject& parent, std::string name, const Box& box, Vec4 colour,
                   float cornerRadius = 0.0f);
// A full-screen-capable panel: a rounded dark box that takes pointers, so what
// lies beneath it cannot be pressed through it.
Image& createPanel(Engine& engine, GameObject& parent, std::string name, const Box& box);
Text& createLabel(Engine& engine, GameObject& parent, std::string name, std::string text, const Box& box,
                  float fontSize = 36.0f);
// A rounded button with a centred, outlined label in a child named "Label".
Button& createButton(Engine& engine, GameObject& parent, std::string name, std::string label, const Box& box,
                     Vec4 colour = Palette::kButton);
// A slider with children "Fill" and "Handle".
Slider& createSlider(Engine& engine, GameObject& parent, std::string name, const Box& box, float min = 0.0f,
                     float max = 1.0f, float value = 1.0f);

}  // namespace sl::ui
