#include "game/scenes/LevelCourse.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MaterialRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/levels/LevelLoader.h"
#include "game/scenes/CourseObjects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace scenes {

namespace {

std::shared_ptr<sl::Mesh> toMesh(levels::MeshData data) {
    auto mesh = std::make_shared<sl::Mesh>();
    mesh->positions = std::move(data.positions);
    mesh->normals = std::move(data.normals);
    mesh->colors = std::move(data.colors);
    mesh->indices = std::move(data.indices);
    // Planar UVs in metres so a repeating ground texture could sit on it.
    mesh->uvs.reserve(data.positions.size());
    for (const sl::Vec3& p : mesh->positions) mesh->uvs.emplace_back(p.x * 0.25f, p.z * 0.25f + p.y * 0.25f);
    mesh->drawOnly = true;  // the colliders have their own triangles
    return mesh;
}

// The ground's face towards the camera is nearer to it than anything on the
// course, and the sun shines from behind the camera, so nothing ever throws a
// shadow on it; yet it covers much of the screen. It is drawn apart, without
// the shadow lookups, the dearest part of its pixels.
struct GroundParts {
    levels::MeshData body;
    levels::MeshData face;
};

bool onGroundFace(const levels::MeshData& data, size_t triangle) {
    for (size_t k = 0; k < 3; ++k) {
        const std::uint32_t v = data.indices[triangle * 3 + k];
        if (data.normals[v].z > -0.999f || std::abs(data.positions[v].z + levels::kGroundHalfWidth) > 1e-4f) return false;
    }
    return true;
}

GroundParts splitGroundFace(const levels::MeshData& data) {
    GroundParts parts;
    for (size_t t = 0; t < data.triangleCount(); ++t) {
        levels::MeshData& to = onGroundFace(data, t) ? parts.face : parts.body;
        for (size_t k = 0; k < 3; ++k) {
            const std::uint32_t v = data.indices[t * 3 + k];
            to.indices.push_back(static_cast<std::uint32_t>(to.positions.size()));
            to.positions.push_back(data.positions[v]);
            to.normals.push_back(data.normals[v]);
            to.colors.push_back(data.colors[v]);
        }
    }
    return parts;
}

// A light strata pattern laid over the course's colours: layered bands with
// grit across the front face (u along x, v up the face, 4 m a repeat), ruts
// along the top. Its mean is just under white, so the colours keep their weight.
std::shared_ptr<sl::Texture> strataTexture() {
    constexpr int kSize = 128;
    auto tex = std::make_shared<sl::Texture>("CourseStrata", kSize, kSize);
    auto hash = [](std::uint32_t a, std::uint32_t b) {
        std::uint32_t h = a * 374761393u + b * 668265263u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
    };
    for (int y = 0; y < kSize; ++y) {
        // Bands a few texels to a few dozen tall, each its own brightness.
        const int band = (y * 7 + static_cast<int>(8.0f * std::sin(static_cast<float>(y) * 0.21f))) / 16;
        const float layer = 0.84f + 0.16f * hash(static_cast<std::uint32_t>(band), 17u);
        for (int x = 0; x < kSize; ++x) {
            const float wave = 0.03f * std::sin(6.2831853f * static_cast<float>(x) / kSize * 3.0f + static_cast<float>(band));
            const float grit = 0.10f * (hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)) - 0.5f);
            const float v = std::clamp(layer + wave + grit, 0.0f, 1.0f);
            const auto c = static_cast<std::uint8_t>(v * 255.0f);
            tex->setPixel(x, y, c, c, c);
        }
    }
    return tex;
}

std::shared_ptr<sl::Material> courseMaterial(sl::MaterialRegistry& materials) {
    auto material = materials.get("Course");
    if (!material->mainTexture) material->mainTexture = strataTexture();
    return material;
}

}  // namespace

sl::Vec3 bikeRestPoint(const levels::CourseGeometry& course) {
    sl::Vec3 p = course.motorcyclePoint;
    if (const std::optional<float> surface = course.surfaceHeightAt(p.x)) p.y = *surface + 0.02f;
    return p;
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

void LevelCourse::build(levels::CourseGeometry& course) {
    built_ = true;
    sl::Engine& e = engine();
    sl::GameObject& root = gameObject();
    auto& materials = *e.findSystem<sl::MaterialRegistry>();
    for (size_t i = 0; i < course.pieces.size(); ++i) {
        levels::CoursePiece& piece = course.pieces[i];
        sl::GameObject& o = e.createObject(i == 0 ? "Ground" : "Deck", &root);
        o.setTag(piece.tag);
        if (i == 0) {
            GroundParts parts = splitGroundFace(piece.mesh);
            piece.mesh = {};
            o.addComponent<sl::MeshRenderer>(toMesh(std::move(parts.body)), courseMaterial(materials));
            auto& face = e.createObject("GroundFace", &o).addComponent<sl::MeshRenderer>(toMesh(std::move(parts.face)),
                                                                                        courseMaterial(materials));
            face.receiveShadows = false;
        } else {
            o.addComponent<sl::MeshRenderer>(toMesh(std::move(piece.mesh)), courseMaterial(materials));
        }
        o.addComponent<sl::MeshCollider>(std::move(piece.collision.positions), std::move(piece.collision.indices));
    }
    e.createObject("MotorcyclePoint", &root).transform().setPosition(bikeRestPoint(course));
    e.createObject("StartPoint", &root).transform().setPosition(course.startPoint);
    sl::GameObject& coins = e.createObject("CourseCoins", &root);
    for (const sl::Vec3& c : course.coins) buildCoin(e, coins, c, coinSound);
    for (const auto& c : course.checkpoints) buildCheckpoint(e, root, c, course.theme);
    for (const auto& p : course.props) buildProp(e, root, p, course.theme);
    buildFinish(e, root, course.finishLine, course.endMarker);
    const SceneryPlan ground = sceneryPlanFor(course);
    for (const auto& d : course.decorations) buildDecoration(e, root, d, course.theme, ground);
}

}  // namespace scenes
