// The interface drawn by the real renderer (offscreen): its quads reach the
// renderer's overlay and land where layout says, text included.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using sl::Anchor;
using sl::Vec2;
using sl::Vec4;
namespace ui = sl::ui;

// Draws one interface frame in a hidden window, reads the picture back and samples pixels whose
// colours follow from the layout. The window is created first, then the engine with its input,
// interface and renderer systems, then the widgets; one frame is run before the capture. The
// backdrop and button colours lie far further apart than the comparison tolerance, so a sample
// cannot match both.
constexpr Vec4 kBackdrop{0.1f, 0.2f, 0.6f, 1.0f};
constexpr Vec4 kFace{0.95f, 0.55f, 0.1f, 1.0f};

// Rows are stored top first, four bytes per pixel, and p is cut down to whole pixels; it must lie
// inside the image. At width 960, (225, 372) starts at byte (372 * 960 + 225) * 4 = 1429380.
Vec4 pixelAt(const sl::Texture& image, Vec2 p) {
    const size_t i = (static_cast<size_t>(p.y) * image.width + static_cast<size_t>(p.x)) * 4;
    return Vec4(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]) / 255.0f;
}

::testing::AssertionResult near(Vec4 a, Vec4 b) {
    // All four channels must be within 0.03, about 7 of 255 levels, which absorbs rounding to
    // bytes.
    if (glm::all(glm::lessThan(glm::abs(a - b), Vec4(0.03f)))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << a.r << ", " << a.g << ", " << a.b << ") expected (" << b.r
                                         << ", " << b.g << ", " << b.b << ")";
}

TEST(RenderedInterface, ButtonsAndLabelsAppearWhereTheLayoutPutsThem) {
    sl::WindowOptions options;
    options.width = 960;
    options.height = 540;
    options.hidden = true;
    options.vsync = false;
    std::unique_ptr<sl::Window> window = sl::Window::create(options);
    // A machine without a usable graphics context skips the test instead of failing it.
    if (!window) GTEST_SKIP() << "no OpenGL 3.3 context could be created (set SDL_VIDEODRIVER=offscreen)";
    {
        // The renderer was given the window by reference, so this scope ends the engine while the
        // window still exists.
        sl::Engine engine;
        auto& input = engine.addSystem(std::make_unique<sl::Input>());
        input.setScreenSize(window->drawableSize());
        auto& system = engine.addSystem(std::make_unique<sl::UiSystem>(engine));
        auto& renderer = engine.addSystem(std::make_unique<sl::Renderer>(*window));
        renderer.setPresent(false);
        ASSERT_TRUE(renderer.valid());

        sl::GameObject& canvas = ui::createCanvas(engine, "Canvas");
        ui::createImage(engine, canvas, "Backdrop", {Anchor::Stretch, {0, 0}, {0, 0}}, kBackdrop);
        // Units 100..500 across become pixels 75..375. Vertically 100..240 units are measured from
        // the bottom, so the top edge is 540 - 180 = 360 and the lower one 540 - 75 = 465.
        sl::Button& play = ui::createButton(engine, canvas, "Play", "PLAY 12/20", {Anchor::BottomLeft, {100, 100}, {400, 140}}, kFace);
        ui::createLabel(engine, canvas, "Message", "You Don't Have Enough Coins To Skip Level.",
                        {Anchor::Top, {0, -40}, {900, 120}}, 40);
        engine.frame(1.0f / 60.0f);

        EXPECT_EQ(renderer.stats().overlayQuads, static_cast<int>(system.lastOverlay().quads().size()));
        const std::optional<sl::Texture> image = renderer.captureFrame();
        ASSERT_TRUE(image);
        // Setting the variable saves the picture for viewing; no check depends on it.
        if (const char* path = std::getenv("STUNTLINE_UI_SNAPSHOT")) renderer.writePng(path);

        // 960 x 540: 0.75 pixels per unit. The button spans x 75..375, y 360..465 in pixels.
        EXPECT_TRUE(near(pixelAt(*image, {225, 372}), kFace)) << "inside the button, above its label";
        EXPECT_TRUE(near(pixelAt(*image, {60, 372}), kBackdrop)) << "left of the button";
        EXPECT_TRUE(near(pixelAt(*image, {225, 350}), kBackdrop)) << "above the button";
        // Three pixels in from both the left and top edges: inside the rectangle but outside its
        // rounded corner.
        EXPECT_TRUE(near(pixelAt(*image, {78, 363}), kBackdrop)) << "the corners are rounded";
        // The label draws white letters with dark outlines across the button's middle row.
        int white = 0, dark = 0;
        const sl::Rect face = play.gameObject().getComponent<sl::RectTransform>()->windowRect();
        for (float x = face.min.x; x < face.max.x; x += 1.0f) {
            const Vec4 c = pixelAt(*image, {x, face.centre().y});
            // Each comparison adds 0 or 1. The face colour counts as neither, with green too low
            // for white and red too high for dark.
            white += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
            dark += c.r < 0.25f && c.g < 0.25f && c.b < 0.25f;
        }
        EXPECT_GT(white, 10);
        EXPECT_GT(dark, 10);
    }
}

}  // namespace
