/*
 * Builds interface pieces in layers: an element is an object with a placed RectTransform, an image
 * or label adds a graphic to an element, and buttons and sliders add a widget to an image's object
 * and hang further pieces beneath it. The references returned are to components on objects created
 * through the engine, and a caller reaches the object through them.
 */
#include "engine/ui/Widgets.h"

#include "engine/core/Engine.h"

namespace sl::ui {

GameObject& createCanvas(Engine& engine, std::string name, int sortOrder) {
    GameObject& root = engine.createObject(std::move(name));
    root.addComponent<Canvas>().setSortOrder(sortOrder);
    return root;
}

GameObject& createElement(Engine& engine, GameObject& parent, std::string name, const Box& box) {
    GameObject& object = engine.createObject(std::move(name), &parent);
    auto& rect = object.addComponent<RectTransform>();
    // The preset also sets the pivot, so a caller wanting another pivot must set it after this, as
    // createSlider does for its handle.
    rect.setAnchor(box.anchor);
    rect.setSize(box.size);
    rect.setAnchoredPosition(box.position);
    return object;
}

Image& createImage(Engine& engine, GameObject& parent, std::string name, const Box& box, Vec4 colour,
                   float cornerRadius) {
    GameObject& object = createElement(engine, parent, std::move(name), box);
    Image& image = object.addComponent<Image>(colour);
    image.setCornerRadius(cornerRadius);
    return image;
}

Image& createPanel(Engine& engine, GameObject& parent, std::string name, const Box& box) {
    return createImage(engine, parent, std::move(name), box, Palette::kPanel, 24.0f);
}

Text& createLabel(Engine& engine, GameObject& parent, std::string name, std::string text, const Box& box,
                  float fontSize) {
    GameObject& object = createElement(engine, parent, std::move(name), box);
    Text& label = object.addComponent<Text>(std::move(text), fontSize);
    label.setColor(Palette::kWhite);
    label.setOutline(true);
    return label;
}

Button& createButton(Engine& engine, GameObject& parent, std::string name, std::string label, const Box& box,
                     Vec4 colour) {
    // The corner radius is a quarter of the shorter side: 22 for a button of 88 by 88.
    Image& face = createImage(engine, parent, std::move(name), box, colour, std::min(box.size.x, box.size.y) * 0.25f);
    GameObject& object = face.gameObject();
    Button& button = object.addComponent<Button>();
    // An empty label creates no child at all, so code looking for "Label" must allow for its
    // absence.
    if (!label.empty()) {
        // Half the button's height, capped at 44: a height of 64 gives 32, and a height of 100
        // gives 44 rather than 50.
        const float fontSize = std::min(box.size.y * 0.5f, 44.0f);
        Text& text = createLabel(engine, object, "Label", std::move(label), {Anchor::Stretch, Vec2(0.0f), Vec2(-12.0f, 0.0f)},
                                 fontSize);
        text.setShadow(true);
    }
    return button;
}

Slider& createSlider(Engine& engine, GameObject& parent, std::string name, const Box& box, float min, float max,
                     float value) {
    Image& track = createImage(engine, parent, std::move(name), box, Palette::kTrack, box.size.y * 0.5f);
    GameObject& object = track.gameObject();
    Slider& slider = object.addComponent<Slider>();
    // The track's look is not tinted by the slider's state: the handle is.
    Image& fill = createImage(engine, object, "Fill", {Anchor::Stretch, Vec2(0.0f), Vec2(0.0f)}, Palette::kFill,
                              box.size.y * 0.5f);
    // The fill lies over the track, so it must let pointers through to the object that carries the
    // Slider.
    fill.setRaycastTarget(false);
    // The handle stands taller than the track, and a radius of half its side makes it a circle: a
    // track height of 20 gives a handle of 32 with radius 16.
    const float knob = box.size.y * 1.6f;
    Image& handle = createImage(engine, object, "Handle", {Anchor::Left, Vec2(0.0f), Vec2(knob)}, Palette::kWhite,
                                knob * 0.5f);
    // Replaces the pivot set by the Left preset, so the handle is positioned by its centre.
    handle.gameObject().getComponent<RectTransform>()->setPivot(Vec2(0.5f));
    slider.setTargetGraphic(&handle);
    slider.setFill(fill.gameObject().getComponent<RectTransform>());
    slider.setHandle(handle.gameObject().getComponent<RectTransform>());
    slider.setRange(min, max);
    // The value comes last, when the range and both moving parts are in place, and it is set
    // without notifying, so building a slider does not look like a player's change.
    slider.setValueWithoutNotify(value);
    return slider;
}

}  // namespace sl::ui
