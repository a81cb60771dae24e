// Best times and ghosts through whole headless rides of the real riding scene,
// the autopilot pressing the driving handlers: the first finish stores the best
// and its ghost; the same ride again (the same inputs at the fixed step) is not
// better, keeps the ghost it equals, and is shadowed by that ghost within the
// recording's quantisation all the way.
#include "app/runner/CoreSystems.h"
#include "app/runner/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLookup.h"
#include "game/content/BikeLayout.h"
#include "game/content/BikeSpecs.h"
#include "game/ghost/GhostFile.h"
#include "game/ghost/GhostRider.h"
#include "game/riding/Autopilot.h"
#include "game/scenes/GameScenes.h"
#include "game/state/Keys.h"
#include "game/state/SharedFields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

constexpr int kLevel = 3;

struct RideResult {
    bool finished = false;
    bool newBest = false;
    bool hadGhost = false;
    int comparedSamples = 0;
    float worstGhostGap = 0.0f;  // metres between the ghost's frame and the bike's, at its samples
};

// An engine over `dir` with the autopilot riding level kLevel, the ride asked for.
void startRide(sl::Engine& engine, const std::filesystem::path& dir) {
    resetSharedFieldsForTests();
    sl::app::Options options;
    options.headless = true;
    options.dataDir = dir.string();
    sl::app::addCoreSystems(engine, options);
    // Kept for the whole test program: longer than any engine it is handed to.
    static const AutopilotRequest asked = [] {
        AutopilotRequest request;
        request.quitWhenDone = false;
        return request;
    }();
    scenes::registerGameScenes(engine, {.autopilot = &asked});
    MenuStatics::LevelNo = kLevel;
    keys::CheckPoint.set(sl::storedSettings(engine), 0.0f);
}

RideResult ride(const std::filesystem::path& dir) {
    sl::Engine engine;
    startRide(engine, dir);
    engine.loadScene("Game");

    RideResult result;
    constexpr float kFrame = 1.0f / 60.0f;
    for (int frame = 0; frame < 60 * 150 && !result.finished; ++frame) {
        engine.frame(kFrame);
        result.finished = timerStatics::tmeroff && BikeControllerStatics::isControllable == false;
        sl::GameObject* ghost = engine.find("Ghost");
        sl::GameObject* body = engine.find("Body");
        if (!ghost || !body || timerStatics::tmeroff) continue;
        result.hadGhost = true;
        const sl::Vec3 centre = bikeLayout(bikeSpec(0)).bodyCentre;
        const sl::Vec3 ghostBody = ghost->transform().position() + ghost->transform().rotation() * centre;
        // Compared where the recording has a sample: between samples the ghost
        // glides while the bike moves in whole physics steps.
        const GhostRecording& recording = ghost->getComponent<GhostRider>()->recording();
        const float at = (timerStatics::tmer - recording.startClock()) / GhostRecording::kSampleSeconds;
        if (std::fabs(at - std::round(at)) > 1e-3f) continue;
        ++result.comparedSamples;
        result.worstGhostGap = std::max(result.worstGhostGap, glm::distance(ghostBody, body->transform().position()));
    }
    for (int i = 0; i < 10; ++i) engine.frame(kFrame);
    result.newBest = RunStatics::newBest;
    return result;
}

std::vector<char> fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(BestRun, TheFirstFinishIsTheBestAndTheSameRideAgainRacesItsGhost) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("stuntline-bestrun-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);

    const RideResult first = ride(dir);
    ASSERT_TRUE(first.finished);
    EXPECT_TRUE(first.newBest);
    EXPECT_FALSE(first.hadGhost);
    const std::filesystem::path file = ghostfile::pathFor(dir, kLevel);
    const auto stored = ghostfile::load(dir, kLevel);
    ASSERT_TRUE(stored.has_value());
    EXPECT_LT(std::filesystem::file_size(file), 100u * 1024u) << "twenty levels' ghosts stay under 2 MB";
    const std::vector<char> firstGhost = fileBytes(file);

    const RideResult second = ride(dir);
    ASSERT_TRUE(second.finished);
    EXPECT_TRUE(second.hadGhost);
    EXPECT_FALSE(second.newBest) << "an equal time is not a better one";
    EXPECT_EQ(fileBytes(file), firstGhost) << "an equal time keeps the old ghost";
    // At its samples the ghost is the live ride to the millimetre.
    EXPECT_GT(second.comparedSamples, 100);
    EXPECT_LT(second.worstGhostGap, 0.003f);

    // A damaged ghost: the ride goes on without one.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a ghost";
    const RideResult third = ride(dir);
    EXPECT_TRUE(third.finished);
    EXPECT_FALSE(third.hadGhost);
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// The replay shows the run's clock and how far along it is, and starts over on RESTART.
TEST(BestRun, TheReplayShowsTheRunsClockAndProgressAndRestarts) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("stuntline-replay-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    sl::Engine engine;
    startRide(engine, dir);
    keys::RemoveAD.set(sl::storedSettings(engine), 1);
    engine.loadScene("Game");
    constexpr float kFrame = 1.0f / 60.0f;
    auto run = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) engine.frame(kFrame);
    };
    for (int frame = 0; frame < 60 * 150 && !engine.find("CompletePanel"); ++frame) engine.frame(kFrame);
    ASSERT_TRUE(engine.find("CompletePanel"));
    run(0.5f);

    auto clockShown = [&] { return std::stof(sl::ui::labelText(engine, "ReplayClock").value_or("-1")); };
    auto fillWidth = [&] { return engine.find("ReplayProgressFill")->getComponent<sl::RectTransform>()->size().x; };
    ASSERT_TRUE(sl::ui::clickByName(engine, "Replay"));
    run(0.1f);
    ASSERT_TRUE(engine.find("ReplayCanvas"));
    const GhostRecording& recording = engine.find("ReplayBike")->getComponent<GhostRider>()->recording();
    const float start = recording.startClock(), length = recording.endClock() - start;
    run(1.0f);
    EXPECT_NEAR(clockShown(), start + 1.05f, 0.1f) << "the run's own clock, as the ride showed it";
    EXPECT_NEAR(fillWidth(), 300.0f * 1.05f / length, 300.0f * 0.1f / length);

    ASSERT_TRUE(sl::ui::clickByName(engine, "ReplayRestart"));
    run(0.05f);
    EXPECT_NEAR(clockShown(), start, 0.1f) << "from the start again";
    EXPECT_LT(fillWidth(), 300.0f * 0.1f / length);

    ASSERT_TRUE(sl::ui::clickByName(engine, "ReplayBack"));
    run(0.1f);
    EXPECT_TRUE(engine.find("CompletePanel"));
    EXPECT_FALSE(engine.find("ReplayCanvas"));
    std::filesystem::remove_all(dir);
}

}  // namespace
