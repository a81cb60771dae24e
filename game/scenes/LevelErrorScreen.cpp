/*
 * Puts up the panel that stands in for a ride whose level cannot be loaded, and ends an unattended
 * run straight away. The panel prints the reason exactly as it is passed in; shortening a loader
 * message is a separate step, done by calling shortLevelReason beforehand. The builder makes its
 * own camera and canvas, and reports to the autopilot last, so the whole screen exists before a
 * quit is requested.
 */
#include "game/scenes/LevelErrorScreen.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Widgets.h"
#include "game/riding/Autopilot.h"
#include "game/scenes/InterfaceClicks.h"
#include "game/state/OwnCourseRide.h"
#include "game/state/SceneNames.h"
#include "game/state/SharedFields.h"

#include <cstdio>

namespace scenes {

namespace {

using sl::Anchor;
using sl::Vec3;
using sl::Vec4;

constexpr std::size_t kShownReason = 220;  // characters; the log has the rest

// An autopilot run has nobody to read the panel: it reports a run that never
// started and ends, as a ride past its time limit would.
void reportToAutopilot(sl::Engine& engine, const AutopilotRequest* request, int level) {
    // With no request this is not an autopilot run: nothing is reported and the panel stays up
    // until HOME is pressed.
    if (!request) return;
    const std::string line = "result: level=" + std::to_string(level) + " finished=0 crashed=0 coins=0 time=0.0 x=0.0";
    if (request->report) {
        request->report(line);
    } else {
        std::printf("%s\n", line.c_str());
        // Flushed so the line gets out before the quit requested below, even when stdout is a
        // buffered pipe.
        std::fflush(stdout);
    }
    engine.requestQuit();
}

}  // namespace

std::string shortLevelReason(const std::string& error, const std::filesystem::path& file) {
    std::string reason = error;
    const std::string full = file.generic_string();
    // Searching back from position 0 matches only a path that opens the message: for
    // levels/a/07.txt, "levels/a/07.txt:12: bad" becomes "07.txt:12: bad". A path further in is
    // left alone.
    if (!full.empty() && reason.rfind(full, 0) == 0) reason = file.filename().generic_string() + reason.substr(full.size());
    // Cut after the path is shortened, so folder names do not use up the allowance. A
    // 300-character reason keeps its first 220 and ends at 223 with the dots.
    if (reason.size() > kShownReason) reason = reason.substr(0, kShownReason) + "...";
    return reason;
}

void buildLevelErrorScreen(sl::Engine& engine, const Services& services, int level, const std::string& reason) {
    // The sky behind the panel, as the ride would have had it.
    sl::GameObject& camera = engine.createObject("LevelErrorCamera");
    camera.transform().setPosition(Vec3(0.0f, 4.0f, -12.0f));
    camera.transform().lookAt(Vec3(0.0f, 6.0f, 0.0f));
    camera.addComponent<sl::Camera>().fieldOfView = 55.0f;

    sl::GameObject& canvas = sl::ui::createCanvas(engine, "LevelErrorCanvas", 5);
    sl::GameObject& panel =
        sl::ui::createPanel(engine, canvas, "LevelErrorPanel", {Anchor::Centre, {0, 0}, {940, 440}}).gameObject();
    sl::ui::createLabel(engine, panel, "LevelErrorTitle", kLevelErrorTitle, {Anchor::Top, {0, -34}, {900, 70}}, 46)
        .setColor(Vec4(1.0f, 0.8f, 0.15f, 1.0f));
    sl::Text& text = sl::ui::createLabel(engine, panel, "LevelErrorText", reason, {Anchor::Centre, {0, 20}, {860, 170}}, 28);
    text.setWrap(true);
    sl::Button& home = sl::ui::createButton(engine, panel, "LevelErrorHome", "HOME", {Anchor::Bottom, {0, 36}, {320, 90}},
                                            Vec4(0.3f, 0.33f, 0.38f, 1.0f));
    // Where the pause panel's "Home" goes.
    home.onClick = [&engine] {
        // An own-course ride returns to the editor, with LevelNo set from menuLevel before that
        // scene is loaded; the return keeps the menu from being loaded as well.
        if (OwnCourseRide::riding()) {
            MenuStatics::LevelNo = OwnCourseRide::menuLevel;
            engine.loadScene(scene::kEditor.name);
            return;
        }
        engine.loadScene(scene::kMenu.name);
    };
    addClickSounds(canvas, services);

    reportToAutopilot(engine, services.autopilot, level);
}

}  // namespace scenes
