/*
 * Builds the menu's small icons out of plain rounded rectangles, and places the game's logo. Each
 * icon is an empty element whose parts are children sized as fractions of the box it is given, so
 * one drawing serves at different sizes. Parts are added from back to front, so the order of the
 * calls is the layering. Neither the parts nor the logo take the pointer.
 */
#include "game/scenes/MenuIcons.h"

#include "engine/core/GameObject.h"
#include "engine/render/NothingDrawn.h"
#include "engine/render/Texture.h"
#include "game/content/PosterArt.h"
#include "game/ui/Look.h"

#include <algorithm>

namespace scenes {

namespace {

using sl::Anchor;
using sl::Vec2;
using sl::Vec4;

constexpr Vec4 kCoinRim{0.86f, 0.5f, 0.05f, 1.0f};
constexpr Vec4 kCoinShine{1.0f, 0.95f, 0.6f, 0.9f};
constexpr Vec4 kLockBody{1.0f, 0.78f, 0.2f, 1.0f};
constexpr Vec4 kLockShackle{0.85f, 0.87f, 0.9f, 1.0f};
constexpr Vec4 kKeyhole{0.25f, 0.15f, 0.05f, 1.0f};

// A part that never takes a pointer.
// Named after its icon ("Lock3Keyhole"), so every part's name stays unique in the scene.
sl::Image& part(sl::Engine& e, sl::GameObject& icon, const char* name, Vec2 position, Vec2 size, Vec4 colour,
                float radius) {
    sl::Image& image =
        sl::ui::createImage(e, icon, icon.name() + name, {Anchor::Centre, position, size}, colour, radius);
    image.setRaycastTarget(false);
    return image;
}

}  // namespace

sl::GameObject& coinIcon(sl::Engine& e, sl::GameObject& parent, std::string name, const sl::ui::Box& box) {
    sl::GameObject& icon = sl::ui::createElement(e, parent, std::move(name), box);
    // The shorter side sets the diameter, so the coin stays round in an oblong box: 100 by 60
    // gives 60.
    const float d = std::min(box.size.x, box.size.y);
    part(e, icon, "Rim", Vec2(0.0f), Vec2(d), kCoinRim, d * 0.5f);
    // A radius of half the side turns a square into a disc. At d = 100 the face is 74 wide,
    // leaving 13 of rim showing all round.
    part(e, icon, "Face", Vec2(0.0f), Vec2(d * 0.74f), look::kGold, d * 0.37f);
    part(e, icon, "Mark", Vec2(0.0f), Vec2(d * 0.16f, d * 0.42f), kCoinRim, d * 0.08f);
    part(e, icon, "Shine", Vec2(-d * 0.2f, d * 0.2f), Vec2(d * 0.16f), kCoinShine, d * 0.08f);
    return icon;
}

sl::GameObject& padlockIcon(sl::Engine& e, sl::GameObject& parent, std::string name, const sl::ui::Box& box) {
    sl::GameObject& icon = sl::ui::createElement(e, parent, std::move(name), box);
    const float w = box.size.x;
    const float h = box.size.y;
    // Shackle: two posts and a rounded top, above the body.
    part(e, icon, "ShackleLeft", Vec2(-w * 0.22f, h * 0.12f), Vec2(w * 0.13f, h * 0.4f), kLockShackle, w * 0.05f);
    part(e, icon, "ShackleRight", Vec2(w * 0.22f, h * 0.12f), Vec2(w * 0.13f, h * 0.4f), kLockShackle, w * 0.05f);
    // The width is the posts' outer span: 2 * 0.22 + 0.13 = 0.57, so the top ends flush with both.
    // Change one and the other must follow.
    part(e, icon, "ShackleTop", Vec2(0.0f, h * 0.3f), Vec2(w * 0.57f, h * 0.16f), kLockShackle, h * 0.08f);
    // Added after the posts to cover their feet: they reach down to -0.08h, while the body's top
    // edge is at 0.075h.
    part(e, icon, "LockBody", Vec2(0.0f, -h * 0.2f), Vec2(w * 0.8f, h * 0.55f), kLockBody, w * 0.12f);
    part(e, icon, "Keyhole", Vec2(0.0f, -h * 0.17f), Vec2(w * 0.16f), kKeyhole, w * 0.08f);
    part(e, icon, "KeySlot", Vec2(0.0f, -h * 0.27f), Vec2(w * 0.07f, h * 0.16f), kKeyhole, w * 0.03f);
    return icon;
}

sl::GameObject& barsIcon(sl::Engine& e, sl::GameObject& parent, std::string name, const sl::ui::Box& box) {
    sl::GameObject& icon = sl::ui::createElement(e, parent, std::move(name), box);
    const float w = box.size.x;
    const float h = box.size.y;
    for (int k = 0; k < 3; ++k) {
        const char* names[3] = {"BarTop", "BarMiddle", "BarBottom"};
        // Centres fall at 0.3h, 0 and -0.3h; with bars 0.16h thick, the gaps are 0.14h.
        part(e, icon, names[k], Vec2(0.0f, h * (0.3f - 0.3f * static_cast<float>(k))), Vec2(w, h * 0.16f), look::kWhite,
             h * 0.08f);
    }
    return icon;
}

sl::Image& logoImage(sl::Engine& e, sl::GameObject& parent, std::string name, sl::Anchor anchor, sl::Vec2 position,
                    float width) {
    sl::Image& logo = sl::ui::createImage(e, parent, std::move(name), {anchor, position, {width, width / logoAspect()}},
                                          look::kWhite);
    logo.setRaycastTarget(false);
    // Without drawn frames the texture is skipped, but the image keeps its place and size, so the
    // layout is the same.
    if (sl::framesAreDrawn(e)) logo.setTexture(gameLogo(e));
    return logo;
}

}  // namespace scenes
