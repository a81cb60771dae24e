// Cost of the interface per frame: a menu canvas of 200 elements (80 buttons
// with labels, their icons, panels and a backdrop) laid out, turned into overlay
// quads, relabelled, and tapped.
#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using sl::Anchor;
namespace ui = sl::ui;

// Each benchmark builds its own scene before its timing loop, so building the menu is not
// measured. The click handlers capture `this`, so a scene has to stay where it was built for as
// long as its buttons can be tapped.
struct MenuScene {
    MenuScene() {
        ui_->setScreenSize({1920, 1080});
        sl::GameObject& canvas = ui::createCanvas(engine, "MenuCanvas");
        ui::createImage(engine, canvas, "Backdrop", {Anchor::Stretch, {0, 0}, {0, 0}}, {0.2f, 0.4f, 0.8f, 1.0f});
        for (int p = 0; p < 4; ++p) {
            // Panels start at x = 20, 330, 640 and 950; at 300 wide that leaves a gap of 10
            // between neighbours.
            sl::Image& panel = ui::createPanel(engine, canvas, "Panel" + std::to_string(p),
                                               {Anchor::Left, {20.0f + 310.0f * p, 0}, {300, 680}});
            for (int b = 0; b < 20; ++b) {
                // Numbers run on across panels, 0 to 79: panel 2, button 1 is n = 41, named
                // "Level41" but labelled "Level 42".
                const int n = p * 20 + b;
                const float x = (b % 2) ? 75.0f : -75.0f;
                // Two buttons share a row because b / 2 is an integer division: b = 18 and 19 both
                // give row 9, y = 300 - 576 = -276.
                const float y = 300.0f - 64.0f * static_cast<float>(b / 2);
                sl::Button& button = ui::createButton(engine, panel.gameObject(), "Level" + std::to_string(n),
                                                      "Level " + std::to_string(n + 1), {Anchor::Centre, {x, y}, {140, 56}});
                button.onClick = [this] { ++clicks; };
                labels.push_back(button.gameObject().findChild("Label")->getComponent<sl::Text>());
                // Icons go to the whole first panel and 15 buttons of the second. With 1 backdrop,
                // 4 panels, 80 buttons and 80 labels, these 35 make up the 200 elements.
                if (n < 35) {
                    ui::createImage(engine, button.gameObject(), "Lock", {Anchor::Right, {-6, 0}, {36, 36}},
                                    {1, 1, 1, 0.9f}, 8.0f);
                }
            }
        }
        engine.frame(1.0f / 60.0f);  // fonts and first layout outside the timing
    }

    sl::Engine engine;
    // Must stay declared after `engine`, since members are initialised in declaration order and
    // this one calls into it. The pointer does not own the system.
    sl::UiSystem* ui_ = &engine.addSystem(std::make_unique<sl::UiSystem>(engine));
    std::vector<sl::Text*> labels;
    int clicks = 0;
};

void BM_MenuLayout(benchmark::State& state) {
    MenuScene scene;
    for (auto _ : state) benchmark::DoNotOptimize(scene.ui_->layout().size());
    state.counters["elements"] = static_cast<double>(scene.ui_->elements().size());
}
BENCHMARK(BM_MenuLayout);

void BM_MenuLayoutAndOverlay(benchmark::State& state) {
    MenuScene scene;
    sl::Overlay overlay;
    for (auto _ : state) {
        // Cleared on each pass, so the quad count reported after the loop is that of the last
        // pass, not a running total.
        overlay.clear();
        scene.ui_->buildOverlay(overlay);
        benchmark::DoNotOptimize(overlay.quads().data());
    }
    state.counters["elements"] = static_cast<double>(scene.ui_->elements().size());
    state.counters["quads"] = static_cast<double>(overlay.quads().size());
}
BENCHMARK(BM_MenuLayoutAndOverlay);

// The whole engine frame with the interface system and nothing else.
void BM_MenuFrame(benchmark::State& state) {
    MenuScene scene;
    for (auto _ : state) scene.engine.frame(1.0f / 60.0f);
}
BENCHMARK(BM_MenuFrame);

// Twenty labels change every frame, like clocks and coin counters.
void BM_MenuWithChangingLabels(benchmark::State& state) {
    MenuScene scene;
    sl::Overlay overlay;
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        // Each label's number grows by 7 per pass (label 0 reads "7.5", then "14.5"), so no label
        // is given the text it already shows.
        for (int i = 0; i < 20; ++i) scene.labels[static_cast<size_t>(i)]->setText(std::to_string(tick * 7 + i) + ".5");
        overlay.clear();
        scene.ui_->buildOverlay(overlay);
        benchmark::DoNotOptimize(overlay.quads().data());
    }
}
BENCHMARK(BM_MenuWithChangingLabels);

// A tap: press and release each lay out and raycast.
void BM_MenuTap(benchmark::State& state) {
    MenuScene scene;
    // Worked out once, after the constructor's frame has done the first layout, so the lookup and
    // conversion stay out of the timing.
    const sl::Vec2 at = scene.ui_->canvasToWindow(
        scene.engine.find("Level41")->getComponent<sl::RectTransform>()->canvasRect().centre());
    for (auto _ : state) {
        scene.ui_->events().processPointer(0, sl::PointerPhase::Began, at);
        scene.ui_->events().processPointer(0, sl::PointerPhase::Ended, at);
    }
    // Fails the run when no tap was counted, so the time of taps that miss is not reported as a
    // result. A single click is enough to pass.
    if (scene.clicks == 0) state.SkipWithError("the taps did not reach the button");
}
BENCHMARK(BM_MenuTap);

}  // namespace

BENCHMARK_MAIN();
