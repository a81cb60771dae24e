/*
 * Sets a riding scene up to record runs, show the stored best run as a ghost and replay the run
 * just ridden. addBestRunPieces puts the recorders on first, then has addGhost load and start the
 * ghost, and last has addReplay build a camera, an overlay and the director that owns the
 * playback. The overlay's two buttons and the one on the complete panel reach that director
 * through one weak handle. The replay camera and overlay are made inactive, so building them
 * changes nothing on screen.
 */
#include "game/scenes/BestRun.h"

#include "engine/core/Engine.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/render/Camera.h"
#include "engine/ui/Widgets.h"
#include "game/content/BikeLayout.h"
#include "game/content/BikeSpecs.h"
#include "game/content/DisplayBike.h"
#include "game/ghost/BestTimeLabel.h"
#include "game/ghost/GhostFile.h"
#include "game/ghost/GhostRider.h"
#include "game/ghost/RunRecorder.h"
#include "game/ghost/RunReplay.h"
#include "game/riding/CameraFollow.h"
#include "game/scenes/GameHud.h"
#include "game/riding/RunHudMeters.h"
#include "game/state/Keys.h"
#include "game/ui/Look.h"
#include "game/state/OwnCourseRide.h"

namespace scenes {

namespace {

using sl::Anchor;

// A ride without a ghost is a normal outcome: a negative level, the GhostsOff setting at 1, or a
// load that returns nothing each end the function before any object is made.
void addGhost(sl::Engine& engine, const GameHud& hud, int level) {
    if (level < 0 || keys::GhostsOff.get(sl::storedSettings(engine)) == 1) return;
    // An own course's ghost lies with its records, never with the level it rides in place of.
    if (OwnCourseRide::riding() && OwnCourseRide::records.empty()) return;
    std::optional<StoredGhost> ghost =
        ghostfile::load(OwnCourseRide::riding() ? OwnCourseRide::records : sl::storedSettingsFolder(engine), level);
    if (!ghost) return;
    DisplayBike model = buildDisplayBike(engine, ghost->bike, "Ghost", sl::Vec3(0.0f));
    makeGhostly(model);
    prefixPartNames(model, "Ghost");
    // The recording is moved out of `ghost` here, so whatever else is needed from it, such as the
    // bike, has to be read before this call. The body centre comes from model.index, the bike that
    // was really built, so that it fits the model being moved.
    model.root->addComponent<GhostRider>().play(std::move(ghost->recording), model,
                                                bikeLayout(bikeSpec(model.index)).bodyCentre);
    // A HUD without a progress display is allowed; the ghost then rides without a mark on it.
    if (hud.progress) hud.progress->ghost = model.root;
}

void addReplay(sl::Engine& engine, const GameHud& hud, sl::GameObject& finishCamera) {
    sl::GameObject& camera = engine.createObject("ReplayCamera");
    camera.addComponent<sl::Camera>().fieldOfView = 50.0f;
    auto& follow = camera.addComponent<CameraFollow>();
    follow.distance = 8.5f;
    follow.height = 2.2f;
    camera.setActive(false);

    sl::GameObject& overlay = sl::ui::createCanvas(engine, "ReplayCanvas", 7);
    sl::ui::createLabel(engine, overlay, "ReplayTitle", "REPLAY", {Anchor::Top, {0, -20}, {400, 80}}, look::kHeading)
        .setColor(look::kGold);
    sl::Button& back = sl::ui::createButton(engine, overlay, "ReplayBack", "BACK",
                                            {Anchor::TopRight, {-24, look::kUnderBanners}, {200, 80}}, look::kQuiet);
    // BACK takes 200 from the right edge inwards after a margin of 24, so -240 leaves a gap of 16
    // between the two buttons.
    sl::Button& again = sl::ui::createButton(engine, overlay, "ReplayRestart", "RESTART",
                                             {Anchor::TopRight, {-240, look::kUnderBanners}, {200, 80}}, look::kAction);
    if (auto* words = again.gameObject().getComponentInChildren<sl::Text>()) words->setSize(32.0f);
    // The run's clock and its progress, as the ride showed them, under the title.
    sl::ui::createImage(engine, overlay, "ReplayClockBack", {Anchor::Top, {0, -100}, {200, 70}}, look::kBadge, 35.0f);
    sl::Text& clock = sl::ui::createLabel(engine, overlay, "ReplayClock", "0.0", {Anchor::Top, {0, -104}, {200, 62}}, 48);
    // Sizes the bar's element and is also handed to the director as progressWidth; keep it one
    // constant, or the two would disagree on how long a full bar is.
    constexpr float kBarWidth = 300.0f;
    sl::GameObject& bar = sl::ui::createElement(engine, overlay, "ReplayProgress", {Anchor::Top, {0, -182}, {kBarWidth, 12}});
    sl::ui::createImage(engine, bar, "ReplayProgressTrack", {Anchor::Stretch, {0, 0}, {0, 0}}, look::kBadge, 6.0f);
    sl::Image& fill = sl::ui::createImage(engine, bar, "ReplayProgressFill", {Anchor::Left, {0, 0}, {0, 12}}, look::kGo, 6.0f);
    fill.setRaycastTarget(false);
    overlay.setActive(false);

    auto& director = engine.createObject("ReplayDirector").addComponent<RunReplay>();
    director.completePanel = hud.completePanel;
    director.finishCamera = &finishCamera;
    director.replayCamera = &camera;
    director.overlay = &overlay;
    director.clock = &clock;
    director.progressFill = fill.gameObject().getComponent<sl::RectTransform>();
    director.progressWidth = kBarWidth;
    // Each click handler copies this handle and checks it before use, so a click that comes after
    // the director is gone does nothing.
    sl::WeakRef<RunReplay> handle(&director);
    back.onClick = [handle] {
        if (RunReplay* d = handle.get()) d->end();
    };
    again.onClick = [handle] {
        if (RunReplay* d = handle.get()) d->restart();
    };
    // Dereferenced without a check: the complete panel must have been built before this function
    // runs.
    sl::GameObject& panel = *hud.completePanel;
    // On the result grid's first row, under the title: the best time beside the replay.
    sl::ui::createLabel(engine, panel, "BestTime", "", {Anchor::Centre, {-110, 178}, {580, 44}}, look::kSmall)
        .gameObject()
        .addComponent<BestTimeLabel>();
    // The boxes are centred on their offsets: the best time spans -400 to 180 and this button 205
    // to 395, so the row has a gap of 25 between them.
    sl::Button& replay = sl::ui::createButton(engine, panel, "Replay", "REPLAY", {Anchor::Centre, {300, 178}, {190, 54}},
                                              look::kInfo);
    replay.onClick = [handle] {
        if (RunReplay* d = handle.get()) d->begin();
    };
}

}  // namespace

void addBestRunPieces(sl::Engine& engine, const GameHud& hud, const std::vector<sl::GameObject*>& bikes,
                      sl::GameObject& finishCamera, int level) {
    for (sl::GameObject* bike : bikes) {
        // The list may hold null entries, which are skipped.
        if (bike) bike->addComponent<RunRecorder>();
    }
    addGhost(engine, hud, level);
    addReplay(engine, hud, finishCamera);
}

}  // namespace scenes
