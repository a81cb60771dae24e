// A level's course as the riding scene builds it: every triangle of the ground
// is drawn once, the face towards the camera on its own renderer that skips
// the shadow lookups, and the course left behind for the autopilot keeps its
// profile once the triangles were handed over.
#include "RunWorld.h"

#include "engine/render/MaterialRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/levels/LevelLoader.h"
#include "game/scenes/LevelCourse.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using runtest::RunWorld;

struct BuiltCourse {
    RunWorld world;
    scenes::LevelCourse* course = nullptr;

    explicit BuiltCourse(int level) {
        world.engine.addSystem(std::make_unique<sl::MaterialRegistry>());
        sl::GameObject& entry = world.object("Level", false);
        course = &entry.addComponent<scenes::LevelCourse>(level, scenes::levelsDirectory() / levels::levelFileName(level));
        entry.setActive(true);  // the first activation builds the course
        world.frames(1);
    }

    sl::MeshRenderer& renderer(const char* name) {
        sl::GameObject* o = world.engine.find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->getComponent<sl::MeshRenderer>();
    }
};

bool facesTheCameraAtTheNearEdge(const sl::Mesh& mesh, size_t triangle) {
    for (size_t k = 0; k < 3; ++k) {
        const std::uint32_t v = mesh.indices[triangle * 3 + k];
        if (mesh.normals[v].z > -0.999f || std::abs(mesh.positions[v].z + levels::kGroundHalfWidth) > 1e-4f)
            return false;
    }
    return true;
}

class GroundFace : public ::testing::TestWithParam<int> {};

TEST_P(GroundFace, IsDrawnApartWithoutShadowLookupsAndNoTriangleIsLost) {
    const int level = GetParam();
    const auto data = levels::loadLevel(scenes::levelsDirectory() / levels::levelFileName(level));
    ASSERT_TRUE(data);
    const size_t groundTriangles = levels::buildCourse(*data).pieces.front().mesh.triangleCount();

    BuiltCourse built(level);
    ASSERT_TRUE(built.course->built());
    sl::MeshRenderer& body = built.renderer("Ground");
    sl::MeshRenderer& face = built.renderer("GroundFace");
    EXPECT_TRUE(body.receiveShadows);
    EXPECT_FALSE(face.receiveShadows);
    EXPECT_TRUE(face.castShadows);  // the course still shades scenery behind it
    EXPECT_EQ(face.material(), body.material());

    const sl::Mesh& faceMesh = *face.mesh();
    const sl::Mesh& bodyMesh = *body.mesh();
    ASSERT_GT(faceMesh.triangleCount(), 0u);
    EXPECT_EQ(faceMesh.triangleCount() + bodyMesh.triangleCount(), groundTriangles);
    for (size_t t = 0; t < faceMesh.triangleCount(); ++t) ASSERT_TRUE(facesTheCameraAtTheNearEdge(faceMesh, t)) << t;
    for (size_t t = 0; t < bodyMesh.triangleCount(); ++t) ASSERT_FALSE(facesTheCameraAtTheNearEdge(bodyMesh, t)) << t;
    EXPECT_EQ(faceMesh.uvs.size(), faceMesh.positions.size());

    // The triangles went to the renderers and colliders; the rest of the course stays.
    const levels::CourseGeometry* kept = built.course->geometry();
    ASSERT_NE(kept, nullptr);
    for (const levels::CoursePiece& piece : kept->pieces) {
        EXPECT_TRUE(piece.mesh.positions.empty());
        EXPECT_TRUE(piece.collision.indices.empty());
    }
    EXPECT_TRUE(kept->surfaceHeightAt(kept->motorcyclePoint.x).has_value());
}

// A canyon level of ground alone, and a yard level with bridges and platforms.
INSTANTIATE_TEST_SUITE_P(Levels, GroundFace, ::testing::Values(0, 19));

}  // namespace
