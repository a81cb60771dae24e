// The game's poster, painted in code: a canyon at sunset under a sunburst,
// the bike mid-flip over the canyon's gap, and the title across the top. The
// bike and the title are the display models themselves, drawn by a small
// software rasteriser (flat faces, a key light and the sun's rim), so the
// poster always shows the bike and paint the game has.
#pragma once

#include "engine/math/Math.h"

#include <memory>
#include <vector>

namespace sl {
class Engine;
class GameObject;
struct Mesh;
struct Texture;
}  // namespace sl

// One face to paint: world corners and its colour (vertex colours, material
// colour and texture already applied).
struct PaintedFace {
    sl::Vec3 a, b, c;
    sl::Vec3 colour;
};

// Every drawn face under `root`, active or not, in world space.
std::vector<PaintedFace> facesOf(const sl::GameObject& root);
std::vector<PaintedFace> facesOf(const sl::Mesh& mesh);

// Paints a `width` x `height` poster. `bike` is laid out facing +x, wheels on
// y = 0 (a display bike at the origin); `title` as makeTitleMesh() makes it.
std::shared_ptr<sl::Texture> paintPoster(int width, int height, const std::vector<PaintedFace>& bike,
                                         const std::vector<PaintedFace>& title);

// The game's one logo: the title as the poster draws it (the model the intro
// drops, lit the same way), alone on a transparent ground, 1024 pixels wide
// and as tall as its shape asks. Painted the first time it is asked for and
// kept for the whole run in the program-wide asset registry (the material
// "GameLogo" wears it), so every scene shows the same picture.
std::shared_ptr<const sl::Texture> gameLogo(sl::Engine& engine);
// The logo's width over its height.
float logoAspect();

// The poster with display bike 0 and the title; builds the bike for a moment
// (it is gone at the end of the frame).
std::shared_ptr<sl::Texture> paintGamePoster(sl::Engine& engine, int width, int height);
