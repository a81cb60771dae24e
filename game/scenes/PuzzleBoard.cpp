// The picture puzzle's screen. The tiles are interface elements of the puzzle
// canvas (so a touch, a click or a script reaches them by name), and each
// carries its look as a 3D child: a slab with a piece of the poster on its
// face. The board's camera sits on the picture element, straight in front of
// the canvas's centre, at the distance where the canvas plane z = 0 fills the
// view exactly: one canvas unit is one unit of that world, so each slab is
// drawn where its element is hit, and it turns with the element's own turn.
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkySettings.h"
#include "engine/render/Texture.h"
#include "engine/ui/KeyClick.h"
#include "engine/ui/Widgets.h"
#include "game/content/PosterArt.h"
#include "game/content/sounds/SoundId.h"
#include "game/puzzle/SceneControl.h"
#include "game/puzzle/ShownUntilWon.h"
#include "game/puzzle/TouchRotate.h"
#include "game/scenes/FirstRun.h"
#include "game/ui/Look.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace scenes {

namespace {

using sl::Anchor;
using sl::Mesh;
using sl::Vec2;
using sl::Vec3;
using sl::Vec4;

constexpr float kTile = 190.0f;       // canvas units across a tile
constexpr float kGap = 8.0f;
constexpr float kTileDepth = 18.0f;
constexpr float kBoardDrop = 24.0f;   // the board sits this far below the canvas's centre
constexpr float kCameraDistance = 1200.0f;
constexpr int kColumns = 3;
constexpr int kRows = 2;
constexpr int kPosterWidth = 960;
constexpr int kPosterHeight = 640;
// How each tile starts: quarter turns from upright (at least one turned).
constexpr std::array<int, SceneControl::kTiles> kStartTurns{1, 3, 0, 2, 1, 3};

const Vec4 kTileEdge{0.2f, 0.12f, 0.1f, 1.0f};
const Vec4 kTray{0.16f, 0.1f, 0.09f, 1.0f};
const Vec4 kRim{0.36f, 0.2f, 0.13f, 1.0f};

Vec2 tileCentre(int column, int row) {
    return Vec2((column - 1) * (kTile + kGap), -kBoardDrop + (0.5f - row) * (kTile + kGap));
}

// A face facing -z, `size` across, showing the poster from uvMin to uvMax (v = 0 the top).
Mesh posterFace(float size, Vec2 uvMin, Vec2 uvMax) {
    Mesh m;
    const float h = size * 0.5f;
    m.positions = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
    m.normals.assign(4, Vec3(0, 0, -1));
    m.colors.assign(4, Vec4(1.0f));
    m.uvs = {{uvMin.x, uvMax.y}, {uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}};
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

Mesh tileMesh(int column, int row) {
    const Mesh slab = sl::makeBox(Vec3(kTile - 2.0f, kTile - 2.0f, kTileDepth), kTileEdge);
    const Vec2 uvMin(static_cast<float>(column) / kColumns, static_cast<float>(row) / kRows);
    const Vec2 uvMax(static_cast<float>(column + 1) / kColumns, static_cast<float>(row + 1) / kRows);
    const Mesh face = posterFace(kTile - 2.0f, uvMin, uvMax);
    return sl::mergeMeshes({{&slab, glm::translate(sl::Mat4(1.0f), Vec3(0, 0, kTileDepth * 0.5f))},
                            {&face, glm::translate(sl::Mat4(1.0f), Vec3(0, 0, -0.5f))}},
                           sl::MergeSlots::OnePerPart);
}

// The tray the tiles lie in, with a raised rim, and its shadow on the backdrop.
Mesh trayMesh() {
    const float w = kColumns * kTile + (kColumns - 1) * kGap, h = kRows * kTile + (kRows - 1) * kGap;
    const float rim = 22.0f;
    const Mesh back = sl::makeBox(Vec3(w + 2 * rim, h + 2 * rim, 24.0f), kTray);
    const Mesh side = sl::makeBox(Vec3(rim, h + 2 * rim, 30.0f), kRim);
    const Mesh cap = sl::makeBox(Vec3(w + 2 * rim, rim, 30.0f), kRim);
    auto at = [](float x, float y, float z) { return glm::translate(sl::Mat4(1.0f), Vec3(x, y, z)); };
    const float y0 = -kBoardDrop;
    return sl::mergeMeshes({{&back, at(0, y0, kTileDepth + 12.0f)},
                            {&side, at(-(w + rim) * 0.5f, y0, 3.0f)},
                            {&side, at((w + rim) * 0.5f, y0, 3.0f)},
                            {&cap, at(0, y0 + (h + rim) * 0.5f, 3.0f)},
                            {&cap, at(0, y0 - (h + rim) * 0.5f, 3.0f)}});
}

// A dark warm wall behind the board, brighter behind it: a radial falloff.
std::shared_ptr<sl::Texture> backdropTexture() {
    constexpr int kSize = 256;
    auto t = std::make_shared<sl::Texture>("PuzzleBackdrop", kSize, kSize);
    t->repeat = false;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Vec2 d = (Vec2(x, y) + 0.5f) / static_cast<float>(kSize) - Vec2(0.5f, 0.46f);
            const float glow = std::exp(-glm::dot(d, d) * 9.0f);
            const Vec3 c = glm::mix(Vec3(0.05f, 0.03f, 0.07f), Vec3(0.62f, 0.26f, 0.16f), glow);
            t->setPixel(x, y, static_cast<std::uint8_t>(c.r * 255), static_cast<std::uint8_t>(c.g * 255),
                        static_cast<std::uint8_t>(c.b * 255));
        }
    }
    return t;
}

sl::GameObject& meshObject(sl::Engine& e, sl::GameObject& parent, std::string name, Mesh mesh,
                           std::vector<std::shared_ptr<sl::Material>> materials, const Vec3& at) {
    sl::GameObject& o = e.createObject(std::move(name), &parent);
    o.transform().setLocalPosition(at);
    auto& r = o.addComponent<sl::MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)));
    r.setMaterials(std::move(materials));
    r.castShadows = false;
    return o;
}

float fieldOfViewFor(float canvasHeight) { return 2.0f * std::atan(canvasHeight * 0.5f / kCameraDistance) * sl::kRadToDeg; }

// Keeps the board's camera seeing the canvas's whole height, which is more
// than 720 units on a window narrower than 16:9.
class FillsCanvasHeight : public sl::Behaviour {
public:
    void lateUpdate() override {
        const auto* canvas = gameObject().getComponentInParent<sl::Canvas>();
        auto* camera = gameObject().getComponent<sl::Camera>();
        if (canvas && camera) camera->fieldOfView = fieldOfViewFor(canvas->size().y);
    }
};

void buildStage(sl::Engine& e, sl::GameObject& picture) {
    sl::GameObject& eye = e.createObject("PuzzleCamera", &picture);
    eye.transform().setLocalPosition(Vec3(0.0f, 0.0f, -kCameraDistance));
    auto& camera = eye.addComponent<sl::Camera>();
    camera.fieldOfView = fieldOfViewFor(sl::Canvas::kReferenceResolution.y);
    eye.addComponent<FillsCanvasHeight>();
    camera.nearClip = 100.0f;
    camera.farClip = 4000.0f;
    auto& sky = eye.addComponent<sl::SkySettings>();
    sky.fogDensity = 0.0f;
    sky.topColor = sky.horizonColor = sky.groundColor = Vec3(0.05f, 0.03f, 0.07f);
    sky.sunGlow = 0.0f;
    auto& sun = e.createObject("PuzzleLight", &picture).addComponent<sl::Light>();
    sun.setDirection(glm::normalize(Vec3(0.35f, -0.55f, 0.75f)));
    sun.shadows = false;
    sun.intensity = 0.9f;
    sun.color = Vec3(1.0f, 0.9f, 0.78f);
    sun.ambientColor = Vec3(0.42f, 0.36f, 0.4f);

    auto wall = std::make_shared<sl::Material>("PuzzleBackdrop");
    wall->mainTexture = backdropTexture();
    wall->unlit = true;
    meshObject(e, picture, "PuzzleBackdrop", sl::makeQuad(Vec2(4200.0f, 2400.0f)), {wall}, Vec3(0, 0, 600.0f));
    meshObject(e, picture, "PosterTray", trayMesh(), {std::make_shared<sl::Material>("PosterTray")}, Vec3(0.0f));
}

std::shared_ptr<sl::Material> posterMaterial() {
    auto m = std::make_shared<sl::Material>("PosterTiles");
    m->unlit = true;
    m->mainTexture = std::make_shared<sl::Texture>("PosterUnpainted", 2, 2);
    return m;
}

// Keeps the poster's material where the painter finds it.
class PosterLook : public sl::Behaviour {
public:
    explicit PosterLook(std::shared_ptr<sl::Material> material) : material(std::move(material)) {}
    std::shared_ptr<sl::Material> material;
};

void buildTiles(sl::Engine& e, const Services& services, sl::GameObject& picture, SceneControl& control) {
    auto face = posterMaterial();
    picture.addComponent<PosterLook>(face);
    auto edge = std::make_shared<sl::Material>("PosterTileEdge");
    for (int i = 0; i < SceneControl::kTiles; ++i) {
        const int column = i % kColumns, row = i / kColumns;
        const std::string name = "Tile" + std::to_string(i);
        // Seen through: the element only takes the touch; its child draws it.
        sl::Image& hit = sl::ui::createImage(e, picture, name, {Anchor::Centre, tileCentre(column, row), {kTile, kTile}},
                                             Vec4(1.0f, 1.0f, 1.0f, 0.0f));
        sl::GameObject& tile = hit.gameObject();
        tile.addComponent<sl::KeyClick>();  // the arrows and return turn it too
        meshObject(e, tile, name + "Look", tileMesh(column, row), {edge, face}, Vec3(0.0f));
        auto& click = tile.addComponent<sl::AudioSource>();
        click.setClip(services.clip(sounds::SoundId::TileClick));
        click.setPlayOnEnable(false);
        click.setCategory(sl::AudioCategory::UI);
        auto& rotate = tile.addComponent<TouchRotate>();
        rotate.audioData = &click;
        rotate.setQuarterTurns(kStartTurns[static_cast<size_t>(i)]);
        control.pictures[static_cast<size_t>(i)] = &tile.transform();
    }
}

// The title's place, under the two top banners and above the board.
constexpr sl::ui::Box kTitleBox{Anchor::Top, {0, look::kUnderBanners}, {900, 84}};

sl::GameObject& buildWinText(sl::Engine& e, sl::GameObject& canvas) {
    // In the title's place (the title goes at the win), so the mended poster stays in view.
    sl::Image& plate = sl::ui::createImage(e, canvas, "winText", {Anchor::Top, {0, kTitleBox.position.y + 6}, {760, 96}},
                                           Vec4(0.06f, 0.04f, 0.08f, 0.92f), 40.0f);
    plate.setRaycastTarget(false);
    sl::Text& words = sl::ui::createLabel(e, plate.gameObject(), "winTextWords", "POSTER FIXED!",
                                          {Anchor::Stretch, {0, 0}, {0, 0}}, look::kTitle);
    words.setColor(look::kGold);
    plate.gameObject().setActive(false);
    return plate.gameObject();
}

}  // namespace

sl::GameObject& buildPuzzle(sl::Engine& e, const Services& services, sl::GameObject& parent,
                            sl::GameObject* menuBackground, sl::GameObject* menuCanvas) {
    sl::GameObject& root = e.createObject("Puzzle", &parent);
    auto& control = root.addComponent<SceneControl>();
    sl::GameObject& canvas = sl::ui::createCanvas(e, "PuzzleCanvas", 2);
    canvas.setParent(&root, false);
    sl::GameObject& picture = sl::ui::createElement(e, canvas, "PuzzlePicture", {Anchor::Stretch, {0, 0}, {0, 0}});
    buildStage(e, picture);
    sl::ui::createLabel(e, picture, "PuzzleTitle", "FIX THE POSTER", kTitleBox, look::kTitle)
        .gameObject()
        .addComponent<ShownUntilWon>();
    sl::ui::createLabel(e, picture, "PuzzleHint", "TAP A TILE TO TURN IT", {Anchor::Bottom, {0, 30}, {900, 50}},
                        look::kSmall)
        .gameObject()
        .addComponent<ShownUntilWon>();
    buildTiles(e, services, picture, control);
    control.winText = &buildWinText(e, canvas);
    control.picture = &picture;
    control.BG = menuBackground;
    control.Menu = menuCanvas;
    root.setActive(false);
    return root;
}

void paintPuzzlePoster(sl::Engine& engine, sl::GameObject& puzzle) {
    for (PosterLook* look : puzzle.getComponentsInChildren<PosterLook>(true)) {
        look->material->mainTexture = paintGamePoster(engine, kPosterWidth, kPosterHeight);
    }
}

}  // namespace scenes
