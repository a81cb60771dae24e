// Every word on every screen reads: its colour against what lies under it, the
// faces and panels it is drawn on, has a contrast ratio of at least 4.5:1 (the
// usual measure: relative luminances (L1 + 0.05) / (L2 + 0.05)). Text with an
// outline carries its own contrast; text over nothing but the 3D view is not
// judged here (what lies under it moves).
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/screens/ScreenWorld.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace screens;

constexpr float kLeast = 4.5f;

float channel(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float luminance(sl::Vec3 c) { return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b); }
float contrast(sl::Vec3 a, sl::Vec3 b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// An image's colour at canvas point `at`: its texture there times its colour.
sl::Vec4 faceColour(const sl::Image& image, const sl::Rect& box, sl::Vec2 at) {
    sl::Vec4 c = image.drawColor();
    const auto& texture = image.texture();
    if (texture && texture->format == sl::TextureFormat::Rgba8 && !texture->rgba.empty()) {
        const sl::Rect uv = image.uvRect();
        const sl::Vec2 f = glm::clamp((at - box.min) / glm::max(box.size(), sl::Vec2(1.0f)), 0.0f, 1.0f);
        const float u = uv.min.x + f.x * uv.width(), v = uv.min.y + (1.0f - f.y) * uv.height();
        const int x = std::clamp(static_cast<int>(u * texture->width), 0, texture->width - 1);
        const int y = std::clamp(static_cast<int>(v * texture->height), 0, texture->height - 1);
        const size_t i = (static_cast<size_t>(y) * texture->width + x) * 4;
        c *= sl::Vec4(texture->rgba[i], texture->rgba[i + 1], texture->rgba[i + 2], texture->rgba[i + 3]) / 255.0f;
    }
    return c;
}

class TextContrast : public ScreenWorld {
protected:
    void expectEveryWordReads(const std::string& screen) {
        const std::vector<sl::UiElement> elements = ui().layout();
        const std::vector<const sl::UiElement*> shown = onScreen(elements);
        for (size_t i = 0; i < shown.size(); ++i) {
            const auto* text = dynamic_cast<const sl::Text*>(shown[i]->graphic);
            if (!text || text->text().empty() || text->drawColor().a < 0.05f) continue;
            const sl::Vec2 at = shown[i]->placement.canvasRect().centre();
            // What lies under the words, composited from the top down until something solid.
            sl::Vec3 under(0.0f);
            float left = 1.0f;  // how much of what lies further down still shows
            for (size_t j = i; j-- > 0 && left > 0.02f;) {
                const auto* image = dynamic_cast<const sl::Image*>(shown[j]->graphic);
                const sl::Rect box = shown[j]->placement.canvasRect();
                if (!image || !box.contains(at)) continue;
                const sl::Vec4 face = faceColour(*image, box, at);
                under += left * face.a * sl::Vec3(face);
                left *= 1.0f - face.a;
            }
            if (left > 0.1f) continue;  // over the 3D view
            const sl::Vec4 ink = text->drawColor();
            const float ratio = contrast(sl::Vec3(ink) * ink.a + under * (1.0f - ink.a), under / (1.0f - left));
            EXPECT_GE(ratio, kLeast) << screen << ": '" << text->text() << "' (" << shown[i]->object->name() << ") "
                                     << ratio << ":1";
        }
    }
};

TEST_F(TextContrast, EveryMenuScreen) {
    walkMenu([&](const std::string& screen) { expectEveryWordReads(screen); });
}

TEST_F(TextContrast, EveryGaragePage) {
    walkGarage([&](const std::string& screen) { expectEveryWordReads(screen); });
}

TEST_F(TextContrast, TheCompletePanel) {
    walkComplete([&](const std::string& screen) { expectEveryWordReads(screen); });
}

TEST_F(TextContrast, ThePuzzle) {
    walkPuzzle([&](const std::string& screen) { expectEveryWordReads(screen); });
}

}  // namespace
