#include "game/scenes/LevelCourse.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MaterialRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/levels/LevelLoader.h"
#include "game/scenes/CourseObjects.h"

#include <cstdlib>

namespace scenes {

namespace {

std::shared_ptr<sl::Mesh> toMesh(const levels::MeshData& data) {
    auto mesh = std::make_shared<sl::Mesh>();
    mesh->positions = data.positions;
    mesh->normals = data.normals;
    mesh->colors = data.colors;
    mesh->indices = data.indices;
    // Planar UVs in metres so a repeating ground texture could sit on it.
    mesh->uvs.reserve(data.positions.size());
    for (const sl::Vec3& p : data.positions) mesh->uvs.emplace_back(p.x * 0.25f, p.z * 0.25f + p.y * 0.25f);
    return mesh;
}

}  // namespace

std::filesystem::path levelsDirectory() {
    if (const char* dir = std::getenv("STUNTLINE_LEVELS_DIR"); dir && *dir) return dir;
    return STUNTLINE_LEVELS_DIR;
}

void LevelCourse::awake() {
    if (geometry_) {
        build(*geometry_);
        return;
    }
    std::string error;
    const std::optional<levels::LevelData> level = levels::loadLevel(file_, &error);
    if (!level) {
        sl::logError("level {} cannot be built: {}", number_, error);
        failed_ = true;
        return;
    }
    geometry_ = levels::buildCourse(*level);
    build(*geometry_);
}

void LevelCourse::build(const levels::CourseGeometry& course) {
    built_ = true;
    sl::Engine& e = engine();
    sl::GameObject& root = gameObject();
    auto& materials = *e.findSystem<sl::MaterialRegistry>();
    for (size_t i = 0; i < course.pieces.size(); ++i) {
        const levels::CoursePiece& piece = course.pieces[i];
        sl::GameObject& o = e.createObject(i == 0 ? "Ground" : "Deck", &root);
        o.setTag(piece.tag);
        o.addComponent<sl::MeshRenderer>(toMesh(piece.mesh), materials.get("Course"));
        o.addComponent<sl::MeshCollider>(piece.collision.positions, piece.collision.indices);
    }
    e.createObject("MotorcyclePoint", &root).transform().setPosition(course.motorcyclePoint);
    e.createObject("StartPoint", &root).transform().setPosition(course.startPoint);
    sl::GameObject& coins = e.createObject("CourseCoins", &root);
    for (const sl::Vec3& c : course.coins) buildCoin(e, coins, c);
    for (const auto& c : course.checkpoints) buildCheckpoint(e, root, c, course.theme);
    for (const auto& p : course.props) buildProp(e, root, p, course.theme);
    buildFinish(e, root, course.finishLine, course.endMarker);
    for (const auto& d : course.decorations) buildDecoration(e, root, d, course.theme);
}

}  // namespace scenes
