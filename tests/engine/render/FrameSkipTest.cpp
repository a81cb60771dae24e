// Leaving out unchanged frames: the signature moves with every input of the
// drawing and stays put otherwise, and the skip decision honours exposure and
// the periodic refresh. No GL is needed for the signature.
#include "engine/render/detail/FrameSignature.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGrade.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Overlay.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Quality.h"

#include <gtest/gtest.h>

#include <functional>

namespace sl {
namespace {

using detail::FrameSkip;
using detail::frameSignature;

struct SignatureScene {
    Engine engine;
    Overlay overlay;
    Vec2 window{640.0f, 360.0f};
    Camera* camera = nullptr;
    MeshRenderer* crate = nullptr;
    std::shared_ptr<Material> paint = std::make_shared<Material>("Paint");
    std::shared_ptr<Texture> decal = std::make_shared<Texture>("Decal", 4, 4);
    ColorGrade* grade = nullptr;
    ParticleSystem* dust = nullptr;

    SignatureScene() {
        camera = &engine.createObject("Camera").addComponent<Camera>();
        engine.createObject("Sun").addComponent<Light>();
        grade = &engine.createObject("Grade").addComponent<ColorGrade>();
        paint->mainTexture = decal;
        crate = &engine.createObject("Crate").addComponent<MeshRenderer>(std::make_shared<Mesh>(makeBox(Vec3(1))), paint);
        dust = &engine.createObject("Dust").addComponent<ParticleSystem>();
        engine.frame(0.0f);  // starts and enables everything
        overlay.add(OverlayQuad{Vec2(10), Vec2(50), Vec2(0), Vec2(1), Vec4(1), decal.get()});
    }

    std::uint64_t signature() { return frameSignature(engine, overlay, window, qualityLevel(4), 45.0f); }
};

TEST(FrameSignature, StaysPutForAStillSceneAndMovesWithEachInputOfTheDrawing) {
    const std::pair<const char*, std::function<void(SignatureScene&)>> changes[] = {
        {"camera moved", [](SignatureScene& s) { s.camera->transform().setPosition(Vec3(0, 0, 0.01f)); }},
        {"field of view", [](SignatureScene& s) { s.camera->fieldOfView = 61.0f; }},
        {"mesh moved", [](SignatureScene& s) { s.crate->transform().setPosition(Vec3(1, 0, 0)); }},
        {"mesh edited", [](SignatureScene& s) { s.crate->mesh()->changed(); }},
        {"mesh hidden", [](SignatureScene& s) { s.crate->gameObject().setActive(false); }},
        {"material colour", [](SignatureScene& s) { s.paint->color.g = 0.5f; }},
        {"texture scrolled", [](SignatureScene& s) { s.paint->textureOffset.x = 0.25f; }},
        {"texture repainted", [](SignatureScene& s) { ++s.decal->version; }},
        {"grade strength", [](SignatureScene& s) { s.grade->strength = 0.5f; }},
        {"particle emitted", [](SignatureScene& s) { s.dust->emit(1); }},
        {"interface quad", [](SignatureScene& s) { s.overlay.add(OverlayQuad{}); }},
        {"window resized", [](SignatureScene& s) { s.window.x = 800.0f; }},
    };
    for (const auto& [what, change] : changes) {
        SignatureScene scene;
        const std::uint64_t still = scene.signature();
        EXPECT_EQ(scene.signature(), still) << "nothing changed";
        scene.engine.frame(1.0f / 60.0f);
        EXPECT_EQ(scene.signature(), still) << "a frame of a still scene";
        change(scene);
        EXPECT_NE(scene.signature(), still) << what;
    }
}

TEST(FrameSkip, SkipsRepeatsUntilExposedOrARefreshIsDue) {
    FrameSkip skip;
    EXPECT_FALSE(skip.unchanged(7, false)) << "the first frame is drawn";
    EXPECT_TRUE(skip.unchanged(7, false));
    EXPECT_FALSE(skip.unchanged(8, false)) << "a changed frame is drawn";
    EXPECT_TRUE(skip.unchanged(8, false));
    EXPECT_FALSE(skip.unchanged(8, true)) << "an exposed window is redrawn";
    int skippedInARow = 0;
    while (skip.unchanged(8, false)) ++skippedInARow;
    EXPECT_EQ(skippedInARow, FrameSkip::kRefreshEveryFrames - 1);
    EXPECT_EQ(skip.skipped(), 2 + skippedInARow);
}

}  // namespace
}  // namespace sl
