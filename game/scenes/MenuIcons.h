// The menu's little pictures, drawn from rounded boxes so they stay sharp at
// every screen size: the coin beside a balance, the padlock on a locked level
// and the three bars of the slide-out's toggle. Each is an element named
// `name` holding its parts; none of them takes pointers, so a press goes to
// what lies beneath (the button it decorates).
#pragma once

#include "engine/ui/Widgets.h"

namespace sl {
class Engine;
class GameObject;
}  // namespace sl

namespace scenes {

sl::GameObject& coinIcon(sl::Engine& engine, sl::GameObject& parent, std::string name, const sl::ui::Box& box);
sl::GameObject& padlockIcon(sl::Engine& engine, sl::GameObject& parent, std::string name, const sl::ui::Box& box);
sl::GameObject& barsIcon(sl::Engine& engine, sl::GameObject& parent, std::string name, const sl::ui::Box& box);
// The game's one logo (the title the intro drops, as the poster paints it),
// `width` canvas units wide and as tall as its shape asks, at `box`'s anchor
// and position. A run that draws nothing leaves the picture out.
sl::Image& logoImage(sl::Engine& engine, sl::GameObject& parent, std::string name, sl::Anchor anchor, sl::Vec2 position,
                     float width);

}  // namespace scenes
