// The render components and data that work without a GPU: they run in headless
// scenes, so their behaviour is tested through the engine's frame with no window.
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Quality.h"

#include <gtest/gtest.h>

namespace sl {
namespace {

// Exercises cameras, lights, materials, quality levels, particles and generated textures with no
// window. The scene-bound parts live on an Engine, and engine.frame advances time by the step it
// is given, so particle results follow from the frame count times that step. The quality and
// texture tests call free functions and need no Engine. The particle tests share a fixture whose
// Engine is new for each test, so objects and clocks do not carry over.
TEST(Camera, ActiveCameraIsTheLastEnabledOneInTheHierarchy) {
    Engine engine;
    EXPECT_EQ(Camera::main(engine), nullptr);
    GameObject& riding = engine.createObject("Riding");
    Camera& ridingCamera = riding.addComponent<Camera>();
    GameObject& intro = engine.createObject("Intro");
    Camera& introCamera = intro.addComponent<Camera>();
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(Camera::main(engine), &introCamera);
    // Intro was created after Riding, so its camera wins while it can. Switching off either the
    // component or its object must hand the answer back to the earlier camera.
    introCamera.setEnabled(false);
    EXPECT_EQ(Camera::main(engine), &ridingCamera);
    introCamera.setEnabled(true);
    intro.setActive(false);
    EXPECT_EQ(Camera::main(engine), &ridingCamera);
    riding.setActive(false);
    EXPECT_EQ(Camera::main(engine), nullptr);

    // The answer is remembered between changes: each kind of change must show.
    riding.setActive(true);
    EXPECT_EQ(Camera::main(engine), &ridingCamera);
    GameObject& cutScene = engine.createObject("CutScene");
    Camera& cutCamera = cutScene.addComponent<Camera>();
    EXPECT_EQ(Camera::main(engine), &cutCamera) << "a camera added later takes over";
    cutScene.destroy();
    EXPECT_EQ(Camera::main(engine), &ridingCamera) << "queued for destruction, before the frame ends";
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(Camera::main(engine), &ridingCamera);
    // Riding is active itself, but Intro was switched off above, so the inactive parent alone must
    // rule this camera out.
    riding.transform().setParent(&intro.transform(), false);
    EXPECT_EQ(Camera::main(engine), nullptr) << "moved under an inactive parent";
    // The camera is removed while its object stays, so waking Intro, which now also wakes Riding
    // below it, leaves introCamera as the one candidate.
    ridingCamera.gameObject().destroyComponent(ridingCamera);
    intro.setActive(true);
    EXPECT_EQ(Camera::main(engine), &introCamera) << "a destroyed component is never the answer";
}

TEST(Camera, SideViewSeesPlusXOnTheRightAndPlusYUp) {
    Engine engine;
    GameObject& object = engine.createObject("Camera");
    const Vec3 target(5, 1, 0);
    // Ten units back along z puts the camera at (5, 1, -10) looking towards +z. The target then
    // lands in the middle of 1280 x 720, and the z of its screen point is the distance, 10.
    object.transform().setPosition(target - Vec3(0, 0, 1) * 10.0f);
    object.transform().lookAt(target);
    const Camera& camera = object.addComponent<Camera>();
    const Vec2 screen(1280, 720);
    const Vec3 centre = *camera.worldToScreenPoint(target, screen);
    EXPECT_NEAR(centre.x, 640.0f, 0.5f);
    EXPECT_NEAR(centre.y, 360.0f, 0.5f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    EXPECT_GT(camera.worldToScreenPoint(target + Vec3(1, 0, 0), screen)->x, 640.0f);
    EXPECT_LT(camera.worldToScreenPoint(target + Vec3(0, 1, 0), screen)->y, 360.0f) << "pixel y grows downwards";
    EXPECT_FALSE(camera.worldToScreenPoint(target - Vec3(0, 0, 20), screen).has_value()) << "behind the camera";
    // Screen to world and back.
    const Vec3 world = camera.screenToWorldPoint(Vec2(100, 600), 7.0f, screen);
    // A pixel alone fixes only a ray, so the depth of 7 went in with it; projecting the result
    // must return the same pixel.
    const Vec3 back = *camera.worldToScreenPoint(world, screen);
    EXPECT_NEAR(back.x, 100.0f, 0.05f);
    EXPECT_NEAR(back.y, 600.0f, 0.05f);
}

TEST(Light, DirectionFollowsTheTransform) {
    Engine engine;
    Light& light = engine.createObject("Sun").addComponent<Light>();
    const Vec3 wanted = glm::normalize(Vec3(0.5f, -0.8f, 0.4f));
    // Three times unit length: direction() must come back normalised, or the dot product would not
    // be 1.
    light.setDirection(wanted * 3.0f);
    EXPECT_NEAR(glm::dot(light.direction(), wanted), 1.0f, 1e-5f);
    light.setDirection(Vec3(0, -1, 0));  // straight down needs another up hint
    EXPECT_NEAR(light.direction().y, -1.0f, 1e-5f);
}

TEST(MaterialRegistry, NamedMaterialsAreSharedAndOutliveScenes) {
    Engine engine;
    MaterialRegistry& registry = engine.addSystem(std::make_unique<MaterialRegistry>());
    // Registering does not run the builder: find still returns null below, until the scene is
    // loaded and a frame has run.
    engine.registerScene("Garage", 1, [](Engine& e) {
        e.findSystem<MaterialRegistry>()->get("Helmet")->mainTexture = makeChecksTexture(8, Vec4(1), Vec4(0, 0, 0, 1));
    });
    engine.registerScene("Game", 2, [](Engine&) {});
    EXPECT_EQ(registry.find("Helmet"), nullptr);
    engine.loadScene("Garage");
    engine.frame(1.0f / 60.0f);
    engine.loadScene("Game");
    engine.frame(1.0f / 60.0f);
    // The Game builder touches no material, so a textured Helmet here can only be the one Garage
    // set up before it was left.
    const std::shared_ptr<Material> helmet = registry.get("Helmet");
    ASSERT_NE(helmet->mainTexture, nullptr);
    EXPECT_EQ(helmet->mainTexture->name, "Checks");
    EXPECT_EQ(registry.get("Helmet"), helmet);
    EXPECT_EQ(registry.size(), 1u);
    // A texture name the material has no offset for is refused with false. The constant and the
    // literal "_MainTex" reach the same offset.
    EXPECT_FALSE(helmet->setTextureOffset("_BumpMap", Vec2(1, 0)));
    EXPECT_TRUE(helmet->setTextureOffset(Material::kMainTexture, Vec2(0.25f, 0)));
    EXPECT_EQ(helmet->getTextureOffset("_MainTex"), Vec2(0.25f, 0));
}

TEST(Quality, StoredValuesMapToLevelsAndOthersToHigh) {
    // Only the whole values 1 to 6 choose their own level. The rest fall back to 4: 2.5 is not
    // rounded to a neighbour, and 7 is not clamped to 6.
    const std::vector<std::pair<float, int>> cases = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5},  {6, 6},
                                                      {0, 4}, {7, 4}, {2.5f, 4}, {-1, 4}, {1e9f, 4}};
    for (const auto& [stored, level] : cases) EXPECT_EQ(qualityForStoredValue(stored).level, level) << stored;
    EXPECT_EQ(qualityForStoredValue(0).name, "High");
    ASSERT_NE(qualityByName("Extreme"), nullptr);
    EXPECT_EQ(qualityByName("Extreme")->level, 6);
    // Names match by exact case, and a miss gives null instead of the fallback level.
    EXPECT_EQ(qualityByName("extreme"), nullptr);
    for (int l = 2; l <= kQualityLevelCount; ++l) {
        // Each level costs at least as much as the one below it.
        EXPECT_GE(qualityLevel(l).renderScale, qualityLevel(l - 1).renderScale);
        EXPECT_GE(qualityLevel(l).shadowMapSize, qualityLevel(l - 1).shadowMapSize);
        EXPECT_GE(qualityLevel(l).msaaSamples, qualityLevel(l - 1).msaaSamples);
    }
    // The comparisons in the loop would also hold if all levels were equal, so the two ends are
    // compared strictly.
    EXPECT_LT(qualityLevel(1).renderScale, qualityLevel(6).renderScale);
}

class ParticleTest : public ::testing::Test {
protected:
    ParticleSystem& make(std::uint32_t seed = 1) {
        GameObject& o = engine.createObject("Dust");
        o.transform().setPosition(Vec3(2, 1, 0));
        return o.addComponent<ParticleSystem>(seed);
    }
    void run(int frames) {
        // Steps of 0.02 s: fifty frames make one second at time scale 1.
        for (int i = 0; i < frames; ++i) engine.frame(0.02f);
    }
    Engine engine;
};

TEST_F(ParticleTest, EmittedParticlesFlyFallAndDie) {
    ParticleSystem& dust = make();
    // With no spread and no variation, each particle leaves straight up at 5 units a second and
    // lives exactly 0.5 s, so the checks below can be narrow.
    dust.spreadAngle = 0.0f;
    dust.speedVariation = 0.0f;
    dust.lifetimeVariation = 0.0f;
    dust.startSpeed = 5.0f;
    dust.lifetime = 0.5f;
    dust.emit(10);
    EXPECT_FALSE(dust.isPlaying()) << "a burst does not start continuous emission";
    ASSERT_EQ(dust.aliveCount(), 10u);
    EXPECT_EQ(dust.particles()[0].position, Vec3(2, 1, 0));
    run(10);  // 0.2 s
    // Without gravity, 0.2 s at speed 5 would lift it from y = 1 to y = 2. The reference is read
    // before the next run, whose frames remove the particle.
    const Particle& p = dust.particles()[0];
    EXPECT_NEAR(p.position.x, 2.0f, 1e-4f);
    EXPECT_GT(p.position.y, 1.5f) << "thrown up";
    EXPECT_LT(p.velocity.y, 5.0f) << "gravity slows it";
    EXPECT_LT(p.color.a, 1.0f) << "fades over its life";
    EXPECT_GT(p.size, dust.startSize);
    // Thirty frames in all are 0.6 s, past the 0.5 s lifetime.
    run(20);
    EXPECT_EQ(dust.aliveCount(), 0u);
}

TEST_F(ParticleTest, PlayingEmitsAtTheRateAndStopLetsThemFinish) {
    ParticleSystem& dust = make();
    dust.rate = 50.0f;
    dust.lifetime = 10.0f;
    dust.lifetimeVariation = 0.0f;
    dust.play();
    run(50);  // 1 s
    // A rate of 50 for 1 s, with a lifetime too long for any to die. One either way is allowed for
    // rounding at the frame steps.
    EXPECT_NEAR(static_cast<int>(dust.aliveCount()), 50, 1);
    dust.stop();
    run(10);
    EXPECT_NEAR(static_cast<int>(dust.aliveCount()), 50, 1);
    // About 50 are still alive, so a burst of 100 finds room for only about ten more.
    dust.maxParticles = 60;
    dust.emit(100);
    EXPECT_EQ(dust.aliveCount(), 60u);
}

TEST_F(ParticleTest, SameSeedSameSpray) {
    ParticleSystem& a = make(7);
    ParticleSystem& b = make(7);
    a.emit(5);
    b.emit(5);
    run(3);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
    // Two equal sprays would prove little if all particles flew alike, so two of the same spray
    // must differ.
    EXPECT_NE(a.particles()[0].velocity, a.particles()[1].velocity);
}

TEST_F(ParticleTest, SlowsWithTheTimeScale) {
    ParticleSystem& dust = make();
    dust.lifetime = 1.0f;
    dust.lifetimeVariation = 0.0f;
    dust.emit(1);
    // Sixty frames of 0.02 s at scale 0.01 make an age of 0.012 s. Unscaled they would make 1.2 s,
    // and the particle would have died at 1 s.
    engine.time().timeScale = 0.01f;
    run(60);
    ASSERT_EQ(dust.aliveCount(), 1u);
    EXPECT_NEAR(dust.particles()[0].age, 0.012f, 1e-3f);
}

TEST(ProceduralTextures, PatternsHaveTheirSizeAndRepeatingOnesTile) {
    const Vec4 red(1, 0, 0, 1), white(1);
    const std::vector<std::shared_ptr<Texture>> repeating = {
        makeStripesTexture(64, red, white, 4), makeChecksTexture(64, red, white, 8),
        makeCamouflageTexture(64, {Vec4(0.3f, 0.4f, 0.2f, 1), Vec4(0.5f, 0.45f, 0.3f, 1), Vec4(0.1f, 0.15f, 0.1f, 1)}),
        makeNoiseTexture(64, Vec4(0.5f, 0.5f, 0.5f, 1), 0.3f), makeSandTexture(64)};
    for (const auto& t : repeating) {
        SCOPED_TRACE(t->name);
        ASSERT_EQ(t->width, 64);
        ASSERT_EQ(t->rgba.size(), 64u * 64u * 4u);
        EXPECT_TRUE(t->repeat);
        // Seamless: the last column flows into the first about as smoothly as neighbours do.
        int seam = 0, inner = 0;
        for (int y = 0; y < 64; ++y) {
            for (int c = 0; c < 3; ++c) {
                // Columns 63 and 0 touch when the texture repeats; columns 31 and 32, neighbours
                // in the middle, give the yardstick.
                seam += std::abs(t->rgba[(y * 64 + 63) * 4 + c] - t->rgba[(y * 64) * 4 + c]);
                inner += std::abs(t->rgba[(y * 64 + 31) * 4 + c] - t->rgba[(y * 64 + 32) * 4 + c]);
            }
        }
        // The slack averages 8 steps per channel: 64 rows x 3 channels x 8 = 1536.
        EXPECT_LE(seam, inner + 64 * 3 * 8);
    }
}

TEST(ProceduralTextures, EachDigitPaintsADifferentPlate) {
    const Vec4 plate(1), ink(0, 0, 0, 1);
    std::vector<std::vector<std::uint8_t>> seen;
    for (int d = 0; d <= 9; ++d) {
        const auto t = makeNumberTexture(32, d, plate, ink);
        for (const auto& other : seen) EXPECT_NE(t->rgba, other) << "digit " << d;
        seen.push_back(t->rgba);
    }
    EXPECT_NE(makeNumberTexture(32, 1, plate, ink)->rgba, makeNumberTexture(32, -1, plate, ink)->rgba);
    // Byte 3 is the alpha of the first pixel, a corner of the image.
    EXPECT_EQ(makeNumberTexture(32, 1, plate, ink)->rgba[3], 0) << "corners outside the plate are clear";
}

TEST(ProceduralTextures, GradientRunsTopToBottom) {
    const auto t = makeGradientTexture(4, 16, Vec4(0, 0, 1, 1), Vec4(1, 0, 0, 1));
    EXPECT_EQ(t->rgba[2], 255);
    // Rows hold 4 pixels of 4 bytes, so the last of the 16 rows starts at byte 15 x 16 = 240.
    EXPECT_EQ(t->rgba[(15 * 4) * 4], 255);
    EXPECT_EQ(t->rgba[(15 * 4) * 4 + 2], 0);
}

}  // namespace
}  // namespace sl
