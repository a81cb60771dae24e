// The renderer through the frame, offscreen (SDL_VIDEODRIVER=offscreen): a small
// fixed scene of sky, sand-coloured ground, a red crate and a sun, checked at
// pixels whose world positions are known. Colours are compared with tolerances,
// never byte for byte.
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGrade.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkySettings.h"
#include "engine/render/Window.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace sl {
namespace {

// Renders a small known scene into images and checks the colours at chosen world points. The
// window is made once for the suite, while each test gets a new Engine, Renderer and scene, so
// changed settings do not leak between tests. A test usually alters a component or renderer
// setting, calls frame() to run one engine frame and capture it, then finds its pixels through
// screenOf and pixel. Comparisons are made against another frame of the same scene or against
// loose colour bounds, and the renderer's stats and skip counter cover what an image cannot show.
// The last test uses no fixture, because it needs window creation to fail.
constexpr int kWidth = 480;
constexpr int kHeight = 270;

struct Rgb {
    float r, g, b;
    float luma() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
};

Rgb pixel(const Texture& image, Vec2 at) {
    // Points at or past the border read the nearest edge pixel. Rows run from the top, four bytes
    // to a pixel, and alpha is left out of the result.
    const int x = std::clamp(static_cast<int>(at.x), 0, image.width - 1);
    const int y = std::clamp(static_cast<int>(at.y), 0, image.height - 1);
    const size_t i = (static_cast<size_t>(y) * image.width + x) * 4;
    return {image.rgba[i] / 255.0f, image.rgba[i + 1] / 255.0f, image.rgba[i + 2] / 255.0f};
}

// Mean absolute difference per channel, 0..255.
double meanDifference(const Texture& a, const Texture& b) {
    double sum = 0.0;
    // The loop runs over a's bytes and indexes b alike, so both images must have the same size.
    // Every fourth byte is alpha and is skipped, which is why the divisor counts three channels.
    for (size_t i = 0; i < a.rgba.size(); ++i) {
        if (i % 4 != 3) sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    }
    return sum / (static_cast<double>(a.width) * a.height * 3);
}

// Pixels where some channel differs by more than `tolerance`.
size_t pixelsDiffering(const Texture& a, const Texture& b, int tolerance) {
    size_t count = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
            // Strictly greater: a difference equal to the tolerance still counts as the same. The
            // break counts a pixel once, however many of its channels differ.
            if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > tolerance) {
                ++count;
                break;
            }
        }
    }
    return count;
}

class RendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        options.vsync = false;
        // Without a context create gives null, which is kept as it is so that SetUp can skip the
        // tests. Ownership moves into the raw static pointer until TearDownTestSuite takes it
        // back.
        window_ = Window::create(options).release();
    }
    static void TearDownTestSuite() {
        std::unique_ptr<Window> owned(window_);
        window_ = nullptr;
    }

    void SetUp() override {
        // Skipping here keeps the rest of SetUp from dereferencing a null window, and the test
        // body does not run.
        if (!window_) GTEST_SKIP() << "no OpenGL 3.3 context could be created (set SDL_VIDEODRIVER=offscreen)";
        renderer = &engine.addSystem(std::make_unique<Renderer>(*window_));
        // Frames that are not presented can always be captured after drawing. Shown ones are kept
        // only on request, so frame() depends on this setting.
        renderer->setPresent(false);
        ASSERT_TRUE(renderer->valid());
        buildScene();
    }

    // The ground box is 1 thick and centred at y = -0.5, so its top is the plane y = 0. The crate
    // is 2 wide and centred at (0, 1, 0): it stands on that plane and its near face is at z = -1.
    // The tests take their sample points from these numbers, so moving either box means changing
    // them too.
    void buildScene() {
        GameObject& cam = engine.createObject("Camera");
        cam.transform().setPosition(Vec3(0, 2, -10));
        cam.transform().lookAt(Vec3(0, 1, 0));
        camera = &cam.addComponent<Camera>();
        camera->fieldOfView = 50.0f;

        GameObject& sun = engine.createObject("Sun");
        light = &sun.addComponent<Light>();
        light->setDirection(Vec3(0.5f, -0.8f, 0.4f));

        GameObject& air = engine.createObject("Sky");
        sky = &air.addComponent<SkySettings>();
        // No fog by default, so ground pixels at different distances can be compared directly.
        sky->fogDensity = 0.0f;

        GameObject& ground = engine.createObject("Ground");
        ground.transform().setPosition(Vec3(0, -0.5f, 5));
        groundMesh = std::make_shared<Mesh>(makeBox(Vec3(60, 1, 40), Vec4(0.92f, 0.76f, 0.5f, 1)));
        ground.addComponent<MeshRenderer>(groundMesh);

        GameObject& crate = engine.createObject("Crate");
        crate.transform().setPosition(Vec3(0, 1, 0));
        crateMesh = std::make_shared<Mesh>(makeBox(Vec3(2), Vec4(0.9f, 0.2f, 0.15f, 1)));
        crateRenderer = &crate.addComponent<MeshRenderer>(crateMesh, std::make_shared<Material>("Crate"));
    }

    Texture frame() {
        engine.frame(1.0f / 60.0f);
        std::optional<Texture> image = renderer->captureFrame();
        // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(image.has_value());
        return image ? *image : Texture();
    }

    Vec2 screenOf(const Vec3& world) const {
        // Uses the camera as it stands now, so call it after any camera move. The point must lie
        // in front of the camera, because the optional is dereferenced unchecked; the conversion
        // to Vec2 drops the depth.
        return Vec2(*camera->worldToScreenPoint(world, Vec2(kWidth, kHeight)));
    }

    static Window* window_;
    Engine engine;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
    Light* light = nullptr;
    SkySettings* sky = nullptr;
    MeshRenderer* crateRenderer = nullptr;
    std::shared_ptr<Mesh> groundMesh, crateMesh;
};

Window* RendererTest::window_ = nullptr;

TEST_F(RendererTest, SkyCrateAndShadowWhereTheyBelong) {
    const Texture image = frame();
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);

    const Rgb top = pixel(image, {kWidth / 2.0f, 2});
    EXPECT_GT(top.b, top.r + 0.2f) << "the top of the view is blue sky";
    EXPECT_GT(top.b, top.g);

    // The middle of the crate's near face, used as the crate sample in many tests below.
    const Rgb centre = pixel(image, screenOf(Vec3(0, 1, -1)));
    EXPECT_GT(centre.r, 0.5f) << "the crate's lit red face is at the centre";
    EXPECT_LT(centre.g, 0.35f);
    EXPECT_LT(centre.b, 0.35f);

    // The sun shines towards +x, down and away: the crate's shadow falls to its
    // right and behind it; the ground in front-left is in full sun.
    const Rgb shadow = pixel(image, screenOf(Vec3(1.6f, 0, 1.2f)));
    const Rgb sunny = pixel(image, screenOf(Vec3(-3, 0, -2)));
    EXPECT_GT(sunny.r, sunny.b) << "sand is warm";
    EXPECT_LT(shadow.luma(), sunny.luma() * 0.8f) << "shadow " << shadow.luma() << " vs sun " << sunny.luma();

    // The same ground point must brighten once shadows are off, which shows that it was dark
    // because of the shadow and not its place.
    light->shadows = false;
    const Texture unshadowed = frame();
    EXPECT_GT(pixel(unshadowed, screenOf(Vec3(1.6f, 0, 1.2f))).luma(), shadow.luma() + 0.1f);

    // Optional: with the variable set to a path, the first, shadowed frame is also saved there for
    // viewing.
    if (const char* out = std::getenv("STUNTLINE_RENDER_PNG")) {
        EXPECT_TRUE(writePng(image, out));
    }
}

// The ground behind the crate is shaded only when the crate casts and the
// ground takes shadows.
TEST_F(RendererTest, ShadowsFallOnlyFromCastersOntoReceivers) {
    const Vec3 shaded(1.6f, 0, 1.2f);
    // Taken once before the switches change. The ground has one colour and one flat top, so a
    // point without shadow should match this sunlit one.
    const float sunLuma = pixel(frame(), screenOf(Vec3(-3, 0, -2))).luma();
    MeshRenderer* ground = engine.find("Ground")->getComponent<MeshRenderer>();
    const struct {
        bool cast, receive, shadowed;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const auto& c : cases) {
        // Both switches are set in every round, so no case depends on the one before it.
        crateRenderer->castShadows = c.cast;
        ground->receiveShadows = c.receive;
        const float luma = pixel(frame(), screenOf(shaded)).luma();
        if (c.shadowed) {
            EXPECT_LT(luma, sunLuma * 0.8f) << "cast " << c.cast << ", receive " << c.receive;
        } else {
            EXPECT_NEAR(luma, sunLuma, 0.03f) << "cast " << c.cast << ", receive " << c.receive;
        }
    }
}

TEST_F(RendererTest, FogFadesDistantGroundTowardsTheFogColour) {
    // About 31 units from the camera and still on the ground, which ends at z = 25. The nearby
    // point below is about 9 units away, and the view of both passes left of the crate.
    const Vec3 far(-6, 0, 20);
    const Rgb clear = pixel(frame(), screenOf(far));
    sky->fogDensity = 0.08f;
    sky->fogColor = Vec3(0.2f, 0.9f, 0.2f);
    const Rgb fogged = pixel(frame(), screenOf(far));
    // Distance in RGB space to the fog colour set above; the two must be changed together.
    auto distanceToFog = [](const Rgb& c) { return glm::length(Vec3(c.r, c.g, c.b) - Vec3(0.2f, 0.9f, 0.2f)); };
    EXPECT_LT(distanceToFog(fogged), distanceToFog(clear) * 0.6f);
    const Rgb nearby = pixel(frame(), screenOf(Vec3(-3, 0, -2)));
    EXPECT_GT(distanceToFog(nearby), distanceToFog(fogged)) << "near ground keeps more of its colour";
}

TEST_F(RendererTest, EachColourGradeChangesTheFrameItsOwnWay) {
    GameObject& effects = engine.createObject("Effect");
    ColorGrade& grade = effects.addComponent<ColorGrade>();
    // Each quality draws the view its own way: stretched from a smaller view
    // (1), straight into the frame (4), multisampled and resolved (6).
    for (int quality : {1, 4, 6}) {
        SCOPED_TRACE("quality " + std::to_string(quality));
        renderer->setQuality(quality);
        // The previous round ended with the effect switched off for its ungraded frame, so it has
        // to be switched on again.
        effects.setActive(true);
        std::vector<Texture> images;
        // The order fixes the indices used below: 0 Classic, 1 Colorful, 2 Realistic, 3 Soft.
        for (ColorGradeKind kind :
             {ColorGradeKind::Classic, ColorGradeKind::Colorful, ColorGradeKind::Realistic, ColorGradeKind::Soft}) {
            grade.kind = kind;
            images.push_back(frame());
        }
        // Classic is the neutral frame: the same as no grade at all.
        effects.setActive(false);
        // No pixel may differ by more than 2 of 255 in any channel. This is drawn at the same
        // quality as the graded images, so only the grade can make a difference.
        EXPECT_LE(pixelsDiffering(frame(), images[0], 2), 0u);
        for (size_t a = 0; a < images.size(); ++a) {
            for (size_t b = a + 1; b < images.size(); ++b) {
                EXPECT_GT(meanDifference(images[a], images[b]), 3.0) << "grades " << a << " and " << b;
            }
        }
        const Rgb classic = pixel(images[0], screenOf(Vec3(0, 1, -1)));
        const Rgb colorful = pixel(images[1], screenOf(Vec3(0, 1, -1)));
        EXPECT_GT(colorful.r - colorful.g, classic.r - classic.g) << "Colorful saturates the red crate";
        const Rgb soft = pixel(images[3], screenOf(Vec3(0, 1, -1)));
        EXPECT_GT(soft.b, classic.b) << "Soft lifts the blacks";
    }
}

// The Colorful grade of one colour, as the grade defines it.
Rgb colorfulOf(const Rgb& c) {
    const float l = c.luma();
    // First the distance from luma grows by 1.35, then contrast by 1.06 around 0.5, then the tint
    // and the clamp. For (0.8, 0.2, 0.2) luma is about 0.328: green falls to about 0.135, while
    // red passes 1 and is clamped.
    auto channel = [&](float v, float tint) { return std::clamp(((l + (v - l) * 1.35f - 0.5f) * 1.06f + 0.5f) * tint, 0.0f, 1.0f); };
    return {channel(c.r, 1.02f), channel(c.g, 1.0f), channel(c.b, 1.03f)};
}

TEST_F(RendererTest, GradesDrawnWithTheViewGradeSkyGroundAndCrateOnceAndFollowTheirStrength) {
    GameObject& effects = engine.createObject("Effect");
    ColorGrade& grade = effects.addComponent<ColorGrade>(ColorGradeKind::Classic);
    const Texture neutral = frame();
    grade.kind = ColorGradeKind::Colorful;
    const Texture colorful = frame();
    for (const Vec2 at : {Vec2(kWidth / 2.0f, 2.0f), screenOf(Vec3(0, 1, -1)), screenOf(Vec3(-3, 0, -2))}) {
        // The expected colour is worked out from the ungraded frame at the same pixel. The three
        // points cover sky, crate and ground; grading one of them twice or not at all would miss
        // the expected value where the grade changes the colour by more than 0.02.
        const Rgb expected = colorfulOf(pixel(neutral, at));
        const Rgb drawn = pixel(colorful, at);
        EXPECT_NEAR(drawn.r, expected.r, 0.02f) << "at " << at.x << ", " << at.y;
        EXPECT_NEAR(drawn.g, expected.g, 0.02f) << "at " << at.x << ", " << at.y;
        EXPECT_NEAR(drawn.b, expected.b, 0.02f) << "at " << at.x << ", " << at.y;
    }
    // At strength 0 every grade is the neutral frame, whether folded or a pass.
    grade.strength = 0.0f;
    for (ColorGradeKind kind : {ColorGradeKind::Colorful, ColorGradeKind::Realistic, ColorGradeKind::Soft}) {
        grade.kind = kind;
        EXPECT_LE(pixelsDiffering(frame(), neutral, 2), 0u) << colorGradeName(kind);
    }
    grade.strength = 0.5f;
    grade.kind = ColorGradeKind::Colorful;
    const Texture half = frame();
    EXPECT_GT(meanDifference(half, neutral), 1.0);
    EXPECT_GT(meanDifference(half, colorful), 1.0);
    const Vec2 crate = screenOf(Vec3(0, 1, -1));
    // Red minus green at the crate, as a measure of saturation that grows with the grade's
    // strength.
    auto redness = [&](const Texture& image) { return pixel(image, crate).r - pixel(image, crate).g; };
    EXPECT_GT(redness(half), redness(neutral)) << "half strength saturates the crate less than the full grade";
    EXPECT_LT(redness(half), redness(colorful));
}

TEST_F(RendererTest, QualityOneDrawsFewerPixelsThanQualitySix) {
    renderer->setQuality(6);
    const Texture sharp = frame();
    // Read straight after its frame and held in its own variable, because the next frames bring
    // new numbers.
    const RenderStats high = renderer->stats();
    const Texture sharpAgain = frame();
    renderer->setQuality(1);
    const Texture coarse = frame();
    const RenderStats low = renderer->stats();

    EXPECT_EQ(high.renderWidth, kWidth);
    EXPECT_LT(low.renderWidth, high.renderWidth);
    EXPECT_LT(low.renderHeight, high.renderHeight);
    EXPECT_EQ(low.windowWidth, kWidth) << "the frame is stretched back to the window";
    EXPECT_EQ(coarse.width, kWidth);
    EXPECT_EQ(pixelsDiffering(sharp, sharpAgain, 2), 0u) << "the same frame renders the same";
    // More than 480 of the 129600 pixels must differ. The repeated sharp frame above shows that
    // the same settings alone give no such difference.
    EXPECT_GT(pixelsDiffering(sharp, coarse, 2), static_cast<size_t>(kWidth)) << "coarse edges differ";
}

TEST_F(RendererTest, ChangedMeshAndMaterialShowInTheNextFrame) {
    const Vec2 at = screenOf(Vec3(0, 1, -1));
    const Rgb before = pixel(frame(), at);
    for (Vec4& c : crateMesh->colors) c = Vec4(0.1f, 0.3f, 0.95f, 1);
    // The colours are edited in place, so changed() has to follow for the renderer to take up the
    // new data.
    crateMesh->changed();
    const Rgb recoloured = pixel(frame(), at);
    EXPECT_GT(recoloured.b, before.b + 0.3f);

    // A two-colour texture scrolled by half its width swaps what the face shows.
    auto halves = std::make_shared<Texture>("Halves", 2, 1);
    // Without smoothing each texel keeps a hard edge, so the face shows plain white or black and
    // no blend of the two.
    halves->smooth = false;
    halves->setPixel(0, 0, 255, 255, 255);
    halves->setPixel(1, 0, 0, 0, 0);
    Material& material = *crateRenderer->material();
    material.mainTexture = halves;
    const Vec2 leftHalf = screenOf(Vec3(-0.5f, 1, -1));
    const float whiteSide = pixel(frame(), leftHalf).luma();
    // Half the width is one of the two texels, so the sampled point moves from the white one to
    // the black one.
    material.setTextureOffset(Material::kMainTexture, Vec2(0.5f, 0));
    const float scrolled = pixel(frame(), leftHalf).luma();
    EXPECT_LT(scrolled, whiteSide * 0.5f);
}

TEST_F(RendererTest, AFineSmoothTextureSeenSmallShowsItsMeanColour) {
    // A one-texel checker repeated many times across the face: only a mip chain
    // of averages turns it into an even grey (no mip levels: an incomplete,
    // black texture; no averaging: black and white speckle).
    auto checker = std::make_shared<Texture>("Checker", 64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Each 2 x 2 block holds two texels of 255 and two of 0. Their mean of 127.5 rounds up
            // to 128, the grey of the flat reference below.
            const std::uint8_t v = (x + y) % 2 ? 255 : 0;
            checker->setPixel(x, y, v, v, v);
        }
    }
    auto flat = std::make_shared<Texture>("Flat", 64, 64);
    flat->smooth = false;  // needs no mip levels: the reference
    for (std::uint8_t& b : flat->rgba) b = 128;
    // The loop above also wrote 128 into the alpha bytes; this makes the reference opaque again.
    for (size_t i = 3; i < flat->rgba.size(); i += 4) flat->rgba[i] = 255;
    Material& material = *crateRenderer->material();
    // Set on the material and not on a texture, so both frames use the same scale. The 64 texels
    // repeat 16 times, 1024 in all, which is more than the 480 pixels of the whole frame's width.
    material.textureScale = Vec2(16.0f);
    std::vector<Vec2> face;
    for (float x : {-0.6f, -0.2f, 0.2f, 0.6f}) face.push_back(screenOf(Vec3(x, 1.2f, -1)));
    material.mainTexture = flat;
    const Texture greyFace = frame();
    material.mainTexture = checker;
    const Texture checkerFace = frame();
    for (const Vec2& at : face) {
        EXPECT_NEAR(pixel(checkerFace, at).luma(), pixel(greyFace, at).luma(), 0.04f);
    }
}

TEST_F(RendererTest, GlassAndParticlesBlendOverWhatIsBehindThem) {
    const Vec2 at = screenOf(Vec3(0, 1, -1));
    const Rgb crate = pixel(frame(), at);

    GameObject& glass = engine.createObject("Glass");
    // Between the camera and the crate's near face. The line of sight to the sampled point crosses
    // z = -3 at height 1.22, inside the 1 x 1 pane that spans 0.5 to 1.5.
    glass.transform().setPosition(Vec3(0, 1, -3));
    auto tint = std::make_shared<Material>("Glass", Vec4(0.1f, 0.9f, 0.1f, 0.5f));
    tint->transparent = true;
    tint->unlit = true;
    glass.addComponent<MeshRenderer>(std::make_shared<Mesh>(makeQuad(Vec2(1.0f))), tint);
    // An even mix gives green 0.45 plus half of the crate's own, and leaves half of the crate's
    // red.
    const Rgb behindGlass = pixel(frame(), at);
    EXPECT_GT(behindGlass.g, crate.g + 0.2f) << "green glass tints the crate";
    EXPECT_GT(behindGlass.r, 0.25f) << "the red crate still shows through";
    // The spark is compared with the bare crate, so the glass must be out of the way first.
    glass.setActive(false);

    GameObject& sparks = engine.createObject("Sparks");
    sparks.transform().setPosition(Vec3(0, 1, -2));
    ParticleSystem& burst = sparks.addComponent<ParticleSystem>(5);
    // No speed, no gravity and a long life keep the single particle in front of the sampled point.
    burst.startSpeed = 0.0f;
    burst.gravity = Vec3(0.0f);
    burst.lifetime = 10.0f;
    burst.startSize = burst.endSize = 0.8f;
    burst.startColor = burst.endColor = Vec4(1, 1, 1, 1);
    burst.additive = true;
    burst.emit(1);
    const Rgb sparked = pixel(frame(), at);
    EXPECT_EQ(renderer->stats().particles, 1);
    EXPECT_GT(sparked.g, crate.g + 0.4f) << "a glowing spark brightens the view";
}

TEST_F(RendererTest, OverlayDrawsRoundedClippedQuadsOverTheView) {
    const Texture plain = frame();
    OverlayQuad button;
    button.min = {40, 40};
    button.max = {140, 100};
    button.color = {1, 1, 0, 1};
    // The rounding at the first corner is centred at (60, 60). Pixel (41, 41) is about 27 from
    // there, beyond the radius of 20, while (90, 70) is well inside.
    button.cornerRadius = 20;
    renderer->overlay().add(button);
    OverlayQuad clipped;
    clipped.min = {200, 40};
    clipped.max = {300, 100};
    clipped.color = {0, 1, 1, 1};
    // The clip cuts the quad at x = 250, so the sample at 220 is drawn and the one at 280 is not.
    clipped.clipMin = {200, 40};
    clipped.clipMax = {250, 100};
    renderer->overlay().add(clipped);
    const Texture image = frame();

    const Rgb inside = pixel(image, {90, 70});
    EXPECT_NEAR(inside.r, 1.0f, 0.01f);
    EXPECT_NEAR(inside.b, 0.0f, 0.01f);
    // The very corner lies outside the rounding: the view shows through.
    EXPECT_NEAR(pixel(image, {41, 41}).b, pixel(plain, {41, 41}).b, 0.01f);
    EXPECT_NEAR(pixel(image, {220, 70}).g, 1.0f, 0.01f);
    EXPECT_NEAR(pixel(image, {280, 70}).b, pixel(plain, {280, 70}).b, 0.01f) << "clipped half is not drawn";
    // Quads last for one frame, so anything that should stay on screen has to be added again
    // before each frame.
    EXPECT_TRUE(renderer->overlay().quads().empty()) << "the overlay is cleared after drawing";
    EXPECT_EQ(renderer->overlay().size, Vec2(kWidth, kHeight));
}

TEST_F(RendererTest, AClippedQuadKeepsItsTextureWhereItWouldHaveBeen) {
    // Four vertical stripes; the clip keeps the middle two, whose colours must
    // stay where the whole quad would have put them.
    auto stripes = std::make_shared<Texture>("Stripes", 4, 1);
    stripes->smooth = false;
    const std::uint8_t shades[4] = {0, 255, 0, 255};
    // The shades give blue, red, blue, red from left to right. On a quad 80 pixels wide each
    // stripe covers 20.
    for (int x = 0; x < 4; ++x) stripes->setPixel(x, 0, shades[x], 0, 255 - shades[x]);
    frame();
    OverlayQuad quad;
    quad.min = {100, 100};
    quad.max = {180, 140};
    // The quad holds a plain pointer, so the texture must stay alive until the frame has been
    // drawn.
    quad.texture = stripes.get();
    quad.clipMin = {120, 0};
    quad.clipMax = {160, 270};
    renderer->overlay().add(quad);
    const Texture clippedFrame = frame();
    EXPECT_NEAR(pixel(clippedFrame, {130, 120}).r, 1.0f, 0.01f) << "second stripe";
    // If the whole texture were squeezed into the 40 visible pixels, x = 150 would fall in the
    // fourth stripe and be red, so this check catches it.
    EXPECT_NEAR(pixel(clippedFrame, {150, 120}).b, 1.0f, 0.01f) << "third stripe";
    const Rgb outside = pixel(clippedFrame, {110, 120});
    EXPECT_FALSE(outside.b > 0.99f && outside.r < 0.01f) << "the first stripe is clipped away";
}

TEST_F(RendererTest, ACoverageTextureDrawsAsTheQuadsColourAtItsOpacity) {
    // Two columns of coverage, full and none, on a quad tinted red: the full
    // column is red, the empty one lets the view through. A texture that was
    // once a colour texture at the same address must not keep its old look.
    auto coverage = std::make_shared<Texture>("Coverage", 2, 1, TextureFormat::Alpha8);
    coverage->smooth = false;
    // An Alpha8 texture has one byte per pixel, so two bytes fill the 2 x 1 image despite the
    // member's name.
    coverage->rgba = {255, 0};
    const Texture plain = frame();
    OverlayQuad quad;
    quad.min = {100, 100};
    quad.max = {180, 140};
    quad.color = {1, 0, 0, 1};
    quad.texture = coverage.get();
    renderer->overlay().add(quad);
    const Texture drawn = frame();
    const Rgb full = pixel(drawn, {120, 120});
    EXPECT_NEAR(full.r, 1.0f, 0.01f);
    EXPECT_NEAR(full.g, 0.0f, 0.01f);
    // The second column covers x from 140 to 180. The same pixel is read again below, where it
    // must turn from unpainted to green.
    const Rgb empty = pixel(drawn, {160, 120});
    EXPECT_NEAR(empty.g, pixel(plain, {160, 120}).g, 0.01f) << "no coverage, no paint";

    *coverage = Texture("Coverage", 2, 1);  // RGBA at the same address: opaque green
    // The assignment replaced the whole texture, its settings included, so smoothing is switched
    // off anew. The quad's pointer still holds because the object itself did not move.
    coverage->smooth = false;
    for (int x = 0; x < 2; ++x) coverage->setPixel(x, 0, 0, 255, 0);
    quad.color = {1, 1, 1, 1};
    renderer->overlay().add(quad);
    const Rgb green = pixel(frame(), {160, 120});
    EXPECT_NEAR(green.g, 1.0f, 0.01f) << "re-uploaded as colour, read as colour";
    EXPECT_NEAR(green.r, 0.0f, 0.01f);
}

TEST_F(RendererTest, StaticMeshesAreUploadedOnceAndHiddenOnesNotDrawn) {
    frame();
    const RenderStats first = renderer->stats();
    // One call each for the ground and the crate. Drawing the sky and the crate's shadow adds
    // nothing to this count.
    EXPECT_EQ(first.drawCalls, 2);
    crateRenderer->gameObject().setActive(false);
    frame();
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    // Far behind the camera: culled.
    crateRenderer->gameObject().setActive(true);
    // The camera stands at z = -10 and looks towards +z, so the crate is now 40 units behind it.
    crateRenderer->transform().setPosition(Vec3(0, 1, -50));
    frame();
    EXPECT_EQ(renderer->stats().drawCalls, 1);
}

// A mesh far longer than the view (a course along a whole level) is drawn only
// where the view or the sun's box can see it, and looks as if it were whole.
TEST_F(RendererTest, ALongMeshDrawsOnlyTheRunsInSightAndLooksTheSame) {
    const auto row = [](float from, float to) {
        // The parts point at this one box, so it has to live until mergeMeshes has run.
        const Mesh box = makeBox(Vec3(3.0f, 1.5f, 3.0f), Vec4(0.3f, 0.5f, 0.9f, 1));
        std::vector<MeshPart> parts;
        for (float x = from; x < to; x += 4.0f) parts.push_back({&box, glm::translate(Mat4(1.0f), Vec3(x, 0.75f, 4))});
        return std::make_shared<Mesh>(mergeMeshes(parts));
    };
    GameObject& boxes = engine.createObject("Row");
    // Thirty boxes from x = -60 to 56, with the ends far outside the view. Both rows start at a
    // multiple of 4, so the boxes in sight stand at the same places in each.
    MeshRenderer& drawn = boxes.addComponent<MeshRenderer>(row(-60.0f, 60.0f));
    const Texture near = frame();

    const std::shared_ptr<Mesh> long2km = row(-1000.0f, 1000.0f);
    drawn.setMesh(long2km);
    const Texture whole = frame();
    EXPECT_EQ(pixelsDiffering(near, whole, 1), 0u);
    // The long row has 500 boxes of 12 triangles, 6000 in all, so fewer than 600 may be drawn,
    // with the ground and the crate included.
    EXPECT_LT(renderer->stats().triangles, static_cast<int>(long2km->triangleCount()) / 10);
    EXPECT_GT(renderer->stats().triangles, 24);  // the row in sight, the ground and the crate
}

// Scenery that gives up its arrays once on the GPU still draws: frame after
// frame, and after a spell out of sight that ends in a scene change's clear-out
// of every copy the frame did not use.
TEST_F(RendererTest, ADrawOnlyMeshDropsItsArraysAndStaysDrawn) {
    const Texture before = frame();
    // Set before the frame that uploads the mesh again; once that frame is drawn, the positions
    // and indices are gone from the Mesh.
    crateMesh->drawOnly = true;
    crateMesh->changed();
    EXPECT_EQ(pixelsDiffering(before, frame(), 1), 0u);
    EXPECT_TRUE(crateMesh->positions.empty());
    EXPECT_TRUE(crateMesh->indices.empty());

    crateRenderer->gameObject().setActive(false);
    camera->transform().setPosition(Vec3(0.5f, 2, -10));  // a frame that is drawn, not repeated
    // The crate is hidden during the next frame, so its copy on the GPU goes unused just when
    // unused ones are cleared. With the arrays empty there is nothing to upload again, so that
    // copy must survive for the last comparison to hold.
    renderer->sceneUnloaded(engine);
    frame();
    camera->transform().setPosition(Vec3(0, 2, -10));
    crateRenderer->gameObject().setActive(true);
    EXPECT_EQ(pixelsDiffering(before, frame(), 1), 0u);
}

TEST_F(RendererTest, CaptureAndPngNeedARenderedFrame) {
    EXPECT_FALSE(renderer->captureFrame().has_value());
    // Fails here for want of a frame. The same call after frame() fails because of the folder
    // alone, so both causes are covered.
    EXPECT_FALSE(renderer->writePng("/nonexistent-folder/frame.png"));
    frame();
    EXPECT_FALSE(renderer->writePng("/nonexistent-folder/frame.png"));
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "stuntline_render_test.png";
    EXPECT_TRUE(renderer->writePng(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    std::filesystem::remove(path);

    // Shown frames go straight to the window and are kept only when asked.
    renderer->setPresent(true);
    // Calls the engine directly because the fixture's frame() expects an image, and a shown frame
    // that is not kept has none.
    engine.frame(1.0f / 60.0f);
    EXPECT_FALSE(renderer->captureFrame().has_value());
    // Only frames drawn from now on are kept, so a new one is needed before the capture.
    renderer->setKeepFrames(true);
    const Texture shown = frame();
    renderer->setPresent(false);
    EXPECT_EQ(pixelsDiffering(shown, frame(), 2), 0u) << "a kept shown frame is the frame itself";
}

TEST_F(RendererTest, ShownFramesThatRepeatAreLeftOutUntilSomethingChanges) {
    renderer->setPresent(true);
    engine.frame(1.0f / 60.0f);
    engine.frame(1.0f / 60.0f);
    engine.frame(1.0f / 60.0f);
    // The first of the three frames is drawn and the next two repeat it. The counter adds up over
    // the renderer's life, so the later checks expect it to stay at 2.
    EXPECT_EQ(renderer->framesSkipped(), 2);
    crateRenderer->transform().setPosition(Vec3(0.5f, 1, 0));
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(renderer->framesSkipped(), 2) << "a moved crate is drawn";

    // Kept frames (scripts, screenshots) and timed ones are always drawn.
    renderer->setKeepFrames(true);
    engine.frame(1.0f / 60.0f);
    // Switched back off before the next setting is tried, so that each of the two must prevent the
    // skip by itself. The scene is unchanged in both frames.
    renderer->setKeepFrames(false);
    renderer->setSkipUnchangedFrames(false);
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(renderer->framesSkipped(), 2);
}

TEST(WindowTest, NoDisplayFailsCleanlyPointingToHeadless) {
    // Copies the value, because the pointer from getenv may not stay valid once the environment
    // changes. An empty optional marks a variable that was not set, which is different from one
    // set to an empty string.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto driver = saved("SDL_VIDEODRIVER"), display = saved("DISPLAY"), wayland = saved("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // An EXPECT lets the test go on after a failure, so the environment is still restored for
    // whatever runs later in this process.
    EXPECT_EQ(Window::create(), nullptr);
    if (driver) setenv("SDL_VIDEODRIVER", driver->c_str(), 1);
    if (display) setenv("DISPLAY", display->c_str(), 1);
    if (wayland) setenv("WAYLAND_DISPLAY", wayland->c_str(), 1);
}

}  // namespace
}  // namespace sl
