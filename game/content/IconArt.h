// The game's icon, painted from its own art: the display bike in a back flip
// over the poster's canyon at sunset, on a rounded tile. It is described once
// as flat shapes (the sky's bands, the sun, the mesas and cliffs, then every
// face of the bike projected and lit as the poster lights it, far to near), so
// the scalable SVG and every PNG size show the same picture. The window shows
// it too.
//
// Coordinates are in the unit square, x to the right and y down; everything
// lies inside the tile, and outside it the icon is transparent.
#pragma once

#include "engine/math/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace sl {
class Engine;
struct Texture;
}  // namespace sl

struct PaintedFace;

// One flat shape: a closed polygon (convex, or a simple outline for the
// backdrop's silhouettes) in one colour.
struct IconShape {
    std::vector<sl::Vec2> points;
    sl::Vec3 colour;
    float opacity = 1.0f;
};

struct IconArt {
    std::vector<IconShape> shapes;  // painted in order, each over the last
};

// The tile's rounded corners: the tile spans [kIconInset, 1 - kIconInset].
inline constexpr float kIconInset = 0.03f;
inline constexpr float kIconCornerRadius = 0.2f;

// The icon with `bike`'s faces (a display bike facing +x at the origin).
IconArt makeIconArt(const std::vector<PaintedFace>& bike);
// The icon with display bike 0; builds the bike for a moment (it is gone at the
// end of the frame).
IconArt makeGameIconArt(sl::Engine& engine);

// The icon as a `size` x `size` RGBA image, edges smoothed.
std::shared_ptr<sl::Texture> rasterIcon(const IconArt& art, int size);
// The icon as an SVG document (the hicolor theme's scalable icon).
std::string iconSvg(const IconArt& art);
