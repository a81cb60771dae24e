#include "game/scenes/StartScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/puzzle/prefs.h"
#include "game/scenes/FirstRun.h"
#include "game/scenes/MenuScene.h"

namespace scenes {

namespace {

// The menu scene's objects that make its background; the first-run switch
// hides and shows them as one.
constexpr const char* kMenuBackground[] = {"MenuCamera", "Canyon", "MenuGrade"};
constexpr const char* kMenuCanvas = "MenuCanvas";

// Builds the intro and the puzzle the first time the first-run content shows.
class FirstRunContent : public sl::Behaviour {
public:
    FirstRunContent(const Services& services, sl::GameObject* background, sl::GameObject* canvas)
        : services_(services), background_(background), canvas_(canvas) {}
    void awake() override {
        sl::GameObject& puzzle = buildPuzzle(engine(), services_, gameObject(), background_, canvas_);
        buildIntro(engine(), gameObject(), puzzle);
    }

private:
    Services services_;
    sl::GameObject* background_;
    sl::GameObject* canvas_;
};

sl::GameObject& gatherMenuBackground(sl::Engine& engine) {
    sl::GameObject& background = engine.createObject("MenuBackground");
    for (const char* name : kMenuBackground) {
        sl::GameObject* part = engine.findIncludingInactive(name);
        if (part && !part->parent()) {
            part->setParent(&background);
        } else {
            sl::logWarn("Start scene: the menu has no '{}' at its top level; it shows during the first run", name);
        }
    }
    return background;
}

}  // namespace

void buildStartScene(sl::Engine& engine, const Services& services) {
    buildMenuScene(engine, services);
    sl::GameObject& background = gatherMenuBackground(engine);
    sl::GameObject* canvas = engine.findIncludingInactive(kMenuCanvas);
    if (!canvas) sl::logWarn("Start scene: the menu has no '{}'; the first run cannot hand over to it", kMenuCanvas);

    // Both start hidden, so nothing of what `prefs` hides is made or laid out
    // at the start; `prefs` shows one side before the first frame is drawn.
    background.setActive(false);
    if (canvas) canvas->setActive(false);
    sl::GameObject& firstRun = engine.createObject("FirstRun");
    firstRun.setActive(false);
    firstRun.addComponent<FirstRunContent>(services, &background, canvas);

    auto& firstRunSwitch = engine.createObject("FirstRunSwitch").addComponent<prefs>();
    firstRunSwitch.Scene = &firstRun;
    firstRunSwitch.BG = &background;
    firstRunSwitch.Menu = canvas;
}

}  // namespace scenes
