/*
 * Builds a house ad's picture out of plain interface images: either a level with a jump or a
 * showroom with a turntable, both carrying a bike and its rider. paintHouseAdArt() makes the root
 * element and picks the scene. Scenery is placed by fractions of the box's width and height, while
 * the bike is painted in its own fixed units inside a group scaled to the box. Pieces are created
 * from back to front, the full-size background first and the bike last, so the order of the calls
 * matters.
 */
#include "game/ads/HouseAdArt.h"

#include "engine/core/Engine.h"
#include "engine/render/ProceduralTextures.h"
#include "game/content/BikeSpecs.h"
#include "game/state/GameCounts.h"
#include "game/ui/Look.h"

namespace ads {

namespace {

using sl::Anchor;
using sl::Vec2;
using sl::Vec3;
using sl::Vec4;

// Channels run from 0 to 255 but alpha from 0 to 1; nothing is clamped.
Vec4 rgb(int r, int g, int b, float a = 1.0f) { return Vec4(r / 255.0f, g / 255.0f, b / 255.0f, a); }
// Scales the colour and keeps the alpha. A factor above 1 brightens, as the turntable's rim does
// with 1.1.
Vec4 shade(Vec4 c, float f) { return Vec4(Vec3(c) * f, c.a); }

// Places pieces by their bottom-left corner, in units of `unit` canvas units,
// each named after the art and the piece, none taking pointers.
class Painter {
public:
    Painter(sl::Engine& engine, sl::GameObject& box, std::string prefix, float unit)
        : engine_(engine), box_(box), prefix_(std::move(prefix)), unit_(unit) {}

    sl::Image& rect(const std::string& piece, float x, float y, float w, float h, Vec4 colour, float radius = 0.0f) {
        // Place, size and corner radius all scale by the same unit, so a piece keeps its shape at
        // any size. At a unit of 0.7 a wheel 52 across becomes 36.4 canvas units.
        sl::Image& image = sl::ui::createImage(engine_, box_, prefix_ + piece, {Anchor::BottomLeft, Vec2(x, y) * unit_,
                                                                                Vec2(w, h) * unit_},
                                               colour, radius * unit_);
        image.setRaycastTarget(false);
        return image;
    }
    sl::Image& circle(const std::string& piece, float cx, float cy, float radius, Vec4 colour) {
        // A square whose corner radius is half its side. The rear wheel, centred at (32, 26) with
        // radius 26, is a 52-wide square starting at (6, 0), so it stands on the bottom of the
        // box.
        return rect(piece, cx - radius, cy - radius, 2 * radius, 2 * radius, colour, radius);
    }
    // A painter for a group of pieces that moves as one.
    Painter group(const std::string& piece, float x, float y, float w, float h, float unit) {
        sl::GameObject& g = sl::ui::createElement(engine_, box_, prefix_ + piece,
                                                  {Anchor::BottomLeft, Vec2(x, y) * unit_, Vec2(w, h) * unit_});
        // The group's place and size are in this painter's units; its pieces use the new unit.
        // Names build up, so "RearWheel" in the group "Bike" of an ad named "Ad" is
        // "AdBikeRearWheel".
        return Painter(engine_, g, prefix_ + piece, unit);
    }
    sl::GameObject& box() const { return box_; }
    float unit() const { return unit_; }

private:
    sl::Engine& engine_;
    sl::GameObject& box_;
    std::string prefix_;
    float unit_;
};

// The bike and its rider side on, facing right, in a 160 x 150 box.
constexpr Vec2 kBikeSize{160.0f, 150.0f};
constexpr Vec4 kTyre{0.09f, 0.09f, 0.11f, 1.0f};
constexpr Vec4 kDress{0.18f, 0.32f, 0.85f, 1.0f};  // the rider's outfit before the garage dresses him
constexpr Vec4 kHelmet{0.98f, 0.86f, 0.15f, 1.0f};
constexpr Vec4 kGlove{0.1f, 0.1f, 0.12f, 1.0f};

// Positions are in the units of kBikeSize, from which the callers size the group. The pieces stay
// inside it: the front wheel ends at 128 + 26 = 154 of 160, and the helmet at 128 + 18 = 146 of
// 150.
void paintBike(Painter& p, int bikeIndex) {
    const BikeSpec& bike = bikeSpec(bikeIndex);
    const Vec4 metal = bike.metal;
    const Vec4 dark = shade(metal, 0.45f);
    for (const auto& [piece, cx] : {std::pair{"RearWheel", 32.0f}, std::pair{"FrontWheel", 128.0f}}) {
        p.circle(piece, cx, 26, 26, kTyre);
        p.circle(std::string(piece) + "Rim", cx, 26, 17, shade(metal, 0.7f));
        p.circle(std::string(piece) + "Hub", cx, 26, 7, metal);
    }
    p.rect("SwingArm", 32, 22, 44, 8, dark, 4);
    // A high exhaust runs 20 units further up, level with the tail rather than the engine.
    p.rect("Exhaust", 36, bike.highExhaust ? 54 : 34, 46, 9, metal, 4.5f);
    p.rect("Engine", 60, 24, 34, 26, shade(metal, 0.35f), 6);
    p.rect("Fork", 122, 24, 8, 50, metal, 3);
    p.rect("Tail", 16, 52, 46, 12, bike.paint, 6);
    p.rect("Tank", 52, 44, 64, 22, bike.paint, 10);
    p.rect("Stripe", 58, 53, 52, 5, bike.trim, 2.5f);
    p.rect("FrontGuard", 108, 52, 38, 8, bike.paint, 4);
    p.rect("Plate", 112, 58, 16, 20, bike.trim, 4);
    p.rect("Seat", 28, 62, 46, 10, bike.seat, 5);
    p.rect("Bar", 112, 74, 24, 6, dark, 3);
    // The rider, standing on the pegs, leaning into the bar.
    p.rect("Thigh", 48, 62, 42, 14, shade(kDress, 0.8f), 7);
    p.rect("Shin", 82, 36, 13, 34, shade(kDress, 0.8f), 6.5f);
    p.rect("Boot", 80, 30, 22, 10, kGlove, 4);
    p.rect("Torso", 52, 72, 26, 46, kDress, 11);
    p.rect("UpperArm", 66, 94, 34, 12, kDress, 6);
    p.rect("Forearm", 94, 78, 12, 26, kDress, 6);
    p.rect("Glove", 104, 72, 14, 12, kGlove, 5);
    p.circle("Helmet", 72, 128, 18, kHelmet);
    p.rect("Visor", 78, 122, 15, 12, rgb(40, 46, 60), 5);
}

AdArt finish(Painter& scene, Painter& bike, const HouseAd& ad) {
    paintBike(bike, ad.bike);
    // Bare pointers to the scene and to the bike's group, good only while those elements exist.
    // The separate bike pointer lets the bike be moved without the scenery.
    return {&scene.box(), &bike.box()};
}

AdArt paintLevel(Painter& p, Vec2 size, const HouseAd& ad, const AdArtTextures& t) {
    const float w = size.x, h = size.y;
    // The first half of the levels gets the canyon, the rest the yard. With 10 levels, 4 is still
    // canyon and 5 is yard.
    const bool yard = ad.level >= counts::kLevels / 2;
    p.rect("Sky", 0, 0, w, h, look::kWhite).setTexture(yard ? t.yardSky : t.canyonSky);
    // The top of the floor strip; whatever stands on the floor takes it as its bottom edge.
    const float ground = h * 0.3f;
    if (yard) {
        // The sun's lower edge is at 0.42 - 0.13 = 0.29 of the height, just under the ground line
        // at 0.3, so the ground painted later covers it and the sun sits on the horizon.
        p.circle("Sun", w * 0.8f, h * 0.42f, h * 0.13f, rgb(255, 170, 96));
        p.rect("Crane", w * 0.08f, ground, w * 0.015f, h * 0.55f, rgb(70, 72, 78));
        // The arm's top, 0.52 + 0.03, meets the mast's top at 0.55.
        p.rect("CraneArm", w * 0.04f, ground + h * 0.52f, w * 0.3f, h * 0.03f, rgb(70, 72, 78));
        p.rect("ContainerRed", w * 0.56f, ground, w * 0.24f, h * 0.15f, rgb(178, 58, 44), h * 0.01f);
        p.rect("ContainerBlue", w * 0.6f, ground + h * 0.15f, w * 0.22f, h * 0.14f, rgb(44, 92, 160), h * 0.01f);
        p.rect("ContainerGreen", w * 0.8f, ground, w * 0.2f, h * 0.15f, rgb(60, 130, 92), h * 0.01f);
        p.rect("Lamp", w * 0.5f, ground, w * 0.008f, h * 0.4f, rgb(70, 72, 78));
        // Centred on the post: 0.5 plus half its 0.008 width gives 0.504.
        p.circle("LampLight", w * 0.504f, ground + h * 0.4f, h * 0.025f, rgb(255, 226, 150));
        p.rect("Ground", 0, 0, w, ground, look::kWhite).setTexture(t.yardFloor);
        // Both sides are taken from the height, so the crate stays square in a box of any
        // proportions.
        p.rect("Crate", w * 0.14f, ground, h * 0.11f, h * 0.11f, rgb(166, 118, 64), h * 0.008f);
        p.rect("CrateTop", w * 0.14f + h * 0.022f, ground + h * 0.11f, h * 0.11f, h * 0.11f, rgb(150, 104, 56),
               h * 0.008f);
    } else {
        p.circle("Sun", w * 0.82f, h * 0.78f, h * 0.09f, rgb(255, 244, 200));
        p.rect("FarMesa", w * 0.02f, ground, w * 0.26f, h * 0.34f, rgb(205, 120, 84), h * 0.02f);
        p.rect("FarMesaTwo", w * 0.6f, ground, w * 0.34f, h * 0.26f, rgb(205, 120, 84), h * 0.02f);
        p.rect("Mesa", w * 0.3f, ground, w * 0.16f, h * 0.22f, rgb(196, 98, 62), h * 0.02f);
        // Reaches 0.02 of the width past the mesa on both sides and hides its top edge.
        p.rect("MesaCap", w * 0.28f, ground + h * 0.2f, w * 0.2f, h * 0.04f, rgb(158, 74, 50), h * 0.02f);
        p.rect("Cactus", w * 0.9f, ground, h * 0.04f, h * 0.16f, rgb(74, 140, 72), h * 0.02f);
        p.rect("CactusArm", w * 0.9f - h * 0.04f, ground + h * 0.06f, h * 0.04f, h * 0.07f, rgb(74, 140, 72),
               h * 0.02f);
        p.rect("Ground", 0, 0, w, ground, look::kWhite).setTexture(t.sand);
    }
    // The jump: a kicker on the left, the landing on the right, coins over the gap.
    const Vec4 deck = yard ? rgb(110, 112, 118) : rgb(226, 178, 112);
    p.rect("Kicker", w * 0.08f, ground, w * 0.16f, h * 0.1f, deck, h * 0.02f);
    p.rect("KickerLip", w * 0.2f, ground, w * 0.06f, h * 0.16f, shade(deck, 0.85f), h * 0.02f);
    p.rect("Landing", w * 0.74f, ground, w * 0.2f, h * 0.08f, deck, h * 0.02f);
    for (int i = 0; i < 3; ++i) {
        const float cx = w * (0.5f + 0.09f * static_cast<float>(i));
        // The middle coin is raised to make an arc: the centres come out at 0.66, 0.72 and 0.66 of
        // the height, at 0.5, 0.59 and 0.68 of the width.
        const float cy = h * (0.62f - 0.06f * static_cast<float>(i == 1 ? -1 : 0)) + h * 0.04f;
        p.circle("Coin" + std::to_string(i), cx, cy, h * 0.045f, look::kGold);
        p.circle("CoinFace" + std::to_string(i), cx, cy, h * 0.028f, rgb(230, 170, 30));
    }
    // Starts at the landing's top, 0.08 of the height above the ground; the flag begins at 0.93 +
    // 0.006, the pole's right edge.
    p.rect("FlagPole", w * 0.93f, ground + h * 0.08f, w * 0.006f, h * 0.3f, rgb(60, 60, 66));
    p.rect("Flag", w * 0.936f, ground + h * 0.27f, h * 0.14f, h * 0.1f, look::kWhite).setTexture(t.checks);
    const float bikeHeight = h * 0.42f;
    // One unit for both axes keeps the bike's proportions. In a box 250 high the bike is 105 high,
    // the unit is 0.7 and the width 112. It is placed at 0.36 of the height, above the ground at
    // 0.3, so it hangs in mid-jump.
    const float unit = bikeHeight / kBikeSize.y;
    Painter bike = p.group("Bike", w * 0.3f, h * 0.36f, kBikeSize.x * unit, bikeHeight, unit);
    return finish(p, bike, ad);
}

AdArt paintShowroom(Painter& p, Vec2 size, const HouseAd& ad, const AdArtTextures& t) {
    const float w = size.x, h = size.y;
    const Vec4 paint = bikeSpec(ad.bike).paint;
    p.rect("Back", 0, 0, w, h, look::kWhite).setTexture(t.showroom);
    // A faint full-size veil in the bike's paint tints the backdrop. It comes before the floor and
    // the turntable, so they keep their own colours.
    p.rect("Glow", 0, 0, w, h, Vec4(Vec3(paint), 0.18f));
    p.circle("Spot", w * 0.5f, h * 0.52f, h * 0.46f, Vec4(1.0f, 1.0f, 1.0f, 0.07f));
    p.rect("Floor", 0, 0, w, h * 0.2f, rgb(26, 28, 34));
    // Centred by starting half its width left of the middle. The width depends on the height
    // alone, so a box narrower than 1.4 times its height lets the turntable stick out on both
    // sides.
    p.rect("Turntable", w * 0.5f - h * 0.7f, h * 0.12f, h * 1.4f, h * 0.12f, rgb(58, 62, 72), h * 0.06f);
    p.rect("TurntableRim", w * 0.5f - h * 0.66f, h * 0.2f, h * 1.32f, h * 0.03f, shade(paint, 1.1f), h * 0.015f);
    const float bikeHeight = h * 0.58f;
    const float unit = bikeHeight / kBikeSize.y;
    const float bikeWidth = kBikeSize.x * unit;
    // The wheels start at 0.22 of the height, within the rim's band from 0.2 to 0.23, so the bike
    // appears to stand on the turntable.
    Painter bike = p.group("Bike", w * 0.5f - bikeWidth * 0.5f, h * 0.22f, bikeWidth, bikeHeight, unit);
    return finish(p, bike, ad);
}

}  // namespace

// Without drawing, the six fields share one 1 x 1 texture, so the painters find a texture in each
// field and no pattern has to be generated.
AdArtTextures::AdArtTextures(bool drawn) {
    if (!drawn) {
        const auto plain = std::make_shared<const sl::Texture>("AdArtPlain", 1, 1);
        canyonSky = yardSky = sand = yardFloor = checks = showroom = plain;
        return;
    }
    canyonSky = sl::makeGradientTexture(4, 64, rgb(41, 107, 219), rgb(184, 214, 242));
    yardSky = sl::makeGradientTexture(4, 64, rgb(61, 56, 107), rgb(255, 148, 82));
    sand = sl::makeSandTexture(64);
    yardFloor = sl::makeNoiseTexture(64, rgb(92, 90, 94), 0.25f, 0.3f);
    checks = sl::makeChecksTexture(32, Vec4(1.0f), rgb(20, 20, 24), 4);
    showroom = sl::makeGradientTexture(4, 64, rgb(20, 24, 34), rgb(54, 58, 70));
}

AdArt paintHouseAdArt(sl::Engine& engine, sl::GameObject& parent, const std::string& name, const sl::ui::Box& box,
                      const HouseAd& ad, const AdArtTextures& textures) {
    sl::GameObject& root = sl::ui::createElement(engine, parent, name, box);
    // The ad's name is both the root's name and the prefix of its pieces. A unit of 1 makes the
    // scene's numbers canvas units, the same as box.size.
    Painter painter(engine, root, name, 1.0f);
    return ad.kind == HouseAd::Kind::Level ? paintLevel(painter, box.size, ad, textures)
                                           : paintShowroom(painter, box.size, ad, textures);
}

}  // namespace ads
