/*
 * Plays the recorder's finished run on a display copy of the bike and swaps cameras, panel and
 * overlay around it. begin sets the scene up, update refreshes the clock and bar each frame and
 * calls end once the rider has finished and the hold has run out, and end undoes the swap.
 * playing_ guards all three, so a second begin or a stray end changes nothing.
 */
#include "game/ghost/RunReplay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/BikeLayout.h"
#include "game/content/BikeSpecs.h"
#include "game/ghost/GhostRider.h"
#include "game/ghost/RunRecorder.h"
#include "game/riding/CameraFollow.h"
#include "game/state/GameCounts.h"
#include "game/state/NumberFormat.h"
#include "game/state/SharedFields.h"

#include <algorithm>

void RunReplay::begin() {
    if (playing_) return;
    RunRecorder* recorder = engine().findObjectOfType<RunRecorder>();
    if (!recorder || recorder->recording().empty()) {
        sl::logWarn("RunReplay: this run has no recording to replay");
        return;
    }
    const int bike = GarageStatics::bikeIndex;
    // The copy is built on the first replay only; end merely deactivates it, so later replays
    // reuse it with its rider.
    if (!model_.root) {
        model_ = buildDisplayBike(engine(), bike, "ReplayBike", sl::Vec3(0.0f));
        prefixPartNames(model_, "Replay");
        rider_ = &model_.root->addComponent<GhostRider>();
    }
    model_.root->setActive(true);
    rider_->play(recorder->recording(), model_, bikeLayout(bikeSpec(bike)).bodyCentre, true);
    showRealBike(false);
    if (sl::GameObject* camera = replayCamera.get()) {
        auto* follow = camera->getComponent<CameraFollow>();
        sl::GameObject* body = model_.root->child(0);  // "Body"
        // Every bike's slot gets the same body, so the camera follows the copy whichever index is
        // in use.
        if (follow && body) follow->targets.assign(counts::kBikes, body);
        if (follow) follow->target = body;
        camera->setActive(true);
    }
    if (auto* o = finishCamera.get()) o->setActive(false);
    if (auto* o = completePanel.get()) o->setActive(false);
    if (auto* o = overlay.get()) o->setActive(true);
    playing_ = true;
    heldSeconds_ = 0.0f;
}

// While playing, only the rider, the hold and the display are reset; cameras, panel and hidden
// parts are already as begin left them. Clearing the hold lets a restart at the line play the
// whole run again.
void RunReplay::restart() {
    if (!playing_) {
        begin();
        return;
    }
    RunRecorder* recorder = engine().findObjectOfType<RunRecorder>();
    if (!recorder || !rider_) return;
    const int bike = GarageStatics::bikeIndex;
    rider_->play(recorder->recording(), model_, bikeLayout(bikeSpec(bike)).bodyCentre, true);
    heldSeconds_ = 0.0f;
    showProgress();
}

void RunReplay::end() {
    if (!playing_) return;
    playing_ = false;
    if (model_.root) model_.root->setActive(false);
    showRealBike(true);
    if (auto* o = replayCamera.get()) o->setActive(false);
    if (auto* o = finishCamera.get()) o->setActive(true);
    if (auto* o = overlay.get()) o->setActive(false);
    if (auto* o = completePanel.get()) o->setActive(true);
}

void RunReplay::update() {
    if (!playing_ || !rider_) return;
    showProgress();
    if (!rider_->finished()) return;
    heldSeconds_ += time().deltaTime;
    if (heldSeconds_ >= kHoldAtEnd) end();
}

void RunReplay::showProgress() {
    const GhostRecording& run = rider_->recording();
    // The floor keeps the division below from being by zero when a run starts and ends on the same
    // clock.
    const float length = std::max(run.endClock() - run.startClock(), 1e-3f);
    // The rider's clock reads the level clock of the recording.
    const float played = std::clamp(rider_->clock() - run.startClock(), 0.0f, length);
    if (sl::Text* t = clock.get()) t->setText(formatF1(run.startClock() + played));
    // With a width of 300, a run from 0 to 24 seconds shows 6 seconds played as 300 * 6 / 24 = 75
    // units.
    if (sl::RectTransform* fill = progressFill.get()) fill->setSize({progressWidth * played / length, fill->size().y});
}

void RunReplay::showRealBike(bool shown) {
    if (!shown) {
        hidden_.clear();
        RunRecorder* recorder = engine().findObjectOfType<RunRecorder>();
        if (!recorder) return;
        for (sl::MeshRenderer* part : recorder->gameObject().getComponentsInChildren<sl::MeshRenderer>()) {
            // Parts already off are not listed, so showing the bike again does not switch them on.
            if (!part->enabled()) continue;
            part->setEnabled(false);
            hidden_.emplace_back(part);
        }
        return;
    }
    for (auto& part : hidden_) {
        // The references are weak, so a part destroyed during the replay is skipped.
        if (sl::MeshRenderer* p = part.get()) p->setEnabled(true);
    }
    hidden_.clear();
}
