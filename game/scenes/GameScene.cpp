#include "game/scenes/GameScene.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGrade.h"
#include "engine/ui/Text.h"
#include "engine/render/MaterialRegistry.h"
#include "game/content/levels/LevelLoader.h"
#include "game/content/sounds/SoundId.h"
#include "game/menu/AudioSystemSet.h"
#include "game/riding/BikeController.h"
#include "game/riding/BodyTrigger.h"
#include "game/riding/CameraFollow.h"
#include "game/riding/CheckPointController.h"
#include "game/riding/Gameplay.h"
#include "game/riding/RidingBike.h"
#include "game/riding/SendCollisionToParent.h"
#include "game/riding/Autopilot.h"
#include "game/scenes/BestRun.h"
#include "game/riding/CameraLead.h"
#include "game/riding/CrashCameraPunch.h"
#include "game/riding/DrivingInputRelay.h"
#include "game/scenes/GameHud.h"
#include "game/scenes/LevelCourse.h"
#include "game/scenes/LevelErrorScreen.h"
#include "game/scenes/RiderModels.h"
#include "game/riding/RidePopUps.h"
#include "game/riding/RunHudMeters.h"
#include "game/scenes/SceneStart.h"
#include "game/riding/StartWalk.h"
#include "game/scenes/Scenery.h"
#include "game/riding/WreckFraming.h"
#include "game/state/GameCounts.h"
#include "game/state/OwnCourseRide.h"
#include "game/editor/CourseRecords.h"
#include "game/ghost/GhostFile.h"
#include "game/state/Keys.h"
#include "game/state/Wallet.h"
#include "game/state/SharedFields.h"
#include "engine/prefs/StoredSettings.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace scenes {

static_assert(levels::kLevelCount == counts::kLevels, "the level files and the game count the same levels");

namespace {

using sl::Vec3;

sl::GameObject& camera(sl::Engine& e, const char* name, const Vec3& position, const Vec3& lookAt, float fov) {
    sl::GameObject& o = e.createObject(name);
    o.transform().setPosition(position);
    o.transform().lookAt(lookAt);
    o.addComponent<sl::Camera>().fieldOfView = fov;
    o.addComponent<sl::AudioListener>();
    return o;
}

// The chosen level's course: where the scene places the bike (levels 10-19
// keep this placement) and the finish camera; nothing, with the loader's
// message in `error`, when the file does not load.
std::optional<levels::CourseGeometry> loadCourse(const std::filesystem::path& file, std::string& error) {
    const auto data = levels::loadLevel(file, &error);
    if (!data) return std::nullopt;
    return levels::buildCourse(*data);
}

struct BikeSet {
    std::array<sl::GameObject*, counts::kBikes> roots{};
    std::array<sl::GameObject*, counts::kBikes> riders{};
};

// Everything a bike carries for one run: the rider's contact handler, the
// checkpoint sensor, the knock-on handler on its parts, and the finish rider.
void equipBike(sl::Engine& e, const Services& services, RidingBike& bike, const GameHud& hud, sl::GameObject& ridingCamera,
               sl::GameObject& endCamera, sl::GameObject& cheering) {
    BikeAssembly& parts = bike.parts;
    if (parts.engineSound) parts.engineSound->setClip(services.clip(sounds::SoundId::EngineLoop));
    bike.controller->Mobile = true;  // driving flags come from the buttons and the input relay
    bike.controller->highscoretext = hud.highscoretext;

    sl::GameObject& finishRider = buildRiderModel(e, "FinishRider", RiderPose::ArmsUp, &parts.body->gameObject());
    finishRider.transform().setLocalPosition(Vec3(-0.25f, -0.15f, 0.0f));
    finishRider.setActive(false);

    if (parts.rider.sensor) {
        auto& trigger = parts.rider.sensor->addComponent<BodyTrigger>();
        trigger.bonesCrackSound = services.clip(sounds::SoundId::BoneCrack);
        trigger.hitSound = services.clip(sounds::SoundId::Hit);
        trigger.oohCrowdSound = services.clip(sounds::SoundId::CrowdOoh);
        trigger.Cam = &ridingCamera;
        trigger.EndCam = &endCamera;
        trigger.CheeringSound = &cheering;
        trigger.body = &parts.body->gameObject();
        trigger.Rider = {parts.rider.root, &finishRider};
        trigger.Coins = hud.runCoins;
    }

    sl::GameObject& sensor = e.createObject("CheckpointSensor", &parts.body->gameObject());
    sensor.setLayer(parts.body->gameObject().layer());
    // Up off the ground, so riding it is not tested against the course at
    // every step; the markers' triggers stand four metres tall.
    sensor.transform().setLocalPosition(Vec3(0.0f, 0.3f, 0.0f));
    auto& box = sensor.addComponent<sl::BoxCollider>(Vec3(1.6f, 0.8f, 0.6f));
    box.setTrigger(true);
    auto& chime = sensor.addComponent<sl::AudioSource>();
    chime.setClip(services.clip(sounds::SoundId::CheckpointChime));
    chime.setPlayOnEnable(true);
    chime.setEnabled(false);
    sensor.addComponent<CheckPointController>();

    auto change = e.findSystem<sl::MaterialRegistry>()->get("Shattered");
    change->transparent = true;
    change->color = sl::Vec4(0.9f, 0.95f, 1.0f, 0.25f);
    for (sl::Rigidbody* part : {parts.body, parts.frontWheel, parts.rearWheel, parts.frontFork, parts.rearFork}) {
        if (part) part->gameObject().addComponent<SendCollisionToParent>().change = change;
    }
}

// An own course's best run and ghost are its own, keyed by its text.
void findOwnBest(sl::Engine& engine, int level) {
    OwnCourseRide::records.clear();
    OwnCourseRide::best = 0.0f;
    const auto print = courses::printOfFile(OwnCourseRide::file);
    if (!print) return;
    OwnCourseRide::records = courses::recordFolder(courses::recordsIn(sl::storedSettingsFolder(engine)), *print);
    if (const auto ghost = ghostfile::load(OwnCourseRide::records, level)) OwnCourseRide::best = ghost->bestTime;
}

}  // namespace

void buildGameScene(sl::Engine& engine, const Services& services) {
    applyStoredQuality(engine);
    // An own course from the editor rides in the place of the first level of
    // its theme (its file's number), which is what the menu's level stands for meanwhile.
    int level = std::clamp(MenuStatics::LevelNo, 0, counts::kLevels - 1);
    std::filesystem::path file = levelsDirectory() / levels::levelFileName(level);
    if (OwnCourseRide::riding()) file = OwnCourseRide::file;
    std::string error;
    std::optional<levels::CourseGeometry> course = loadCourse(file, error);
    if (course && OwnCourseRide::riding()) {
        level = course->theme == levels::Theme::Canyon ? 0 : levels::kFirstYardLevel;
        MenuStatics::LevelNo = level;
        findOwnBest(engine, level);
    }
    if (!course) {
        sl::logError("level {} cannot be ridden: {}", level, error);
        buildLevelErrorScreen(engine, services, level, shortLevelReason(error, file));
        return;
    }
    const Vec3 start = bikeRestPoint(*course);
    const Vec3 finish = course->finishLine;

    // The balance as stored, so the overlay shows it from the first frame.
    Wallet(sl::storedSettings(engine)).reload();

    // Gameplay first, so the interface can be wired to it.
    sl::GameObject& controller = engine.createObject("Gameplay");
    auto& gameplay = controller.addComponent<Gameplay>();
    GameHud hud = buildGameHud(engine, gameplay, services);

    // Scenery: [0] the yard (levels 10-19), [1] the canyon (levels 0-9).
    const SceneryPlan plan = sceneryPlanFor(*course);
    sl::GameObject& yard = buildYardScenery(engine, plan);
    sl::GameObject& canyon = buildCanyonScenery(engine, plan);
    yard.setActive(false);
    canyon.setActive(false);
    gameplay.Env = {&yard, &canyon};

    // Level entries: each builds its course when activated.
    sl::GameObject& levelsRoot = engine.createObject("Levels");
    for (int n = 0; n < counts::kLevels; ++n) {
        sl::GameObject& entry = engine.createObject("Level" + std::to_string(n), &levelsRoot);
        auto& entryCourse = entry.addComponent<LevelCourse>(n, levelsDirectory() / levels::levelFileName(n));
        entryCourse.coinSound = services.clip(sounds::SoundId::CoinPickup);
        if (n == level) entryCourse.preload(std::move(*course));
        entry.setActive(false);
        gameplay.Levels.push_back(&entry);
    }

    // Cameras: [0] rides along, [1] and [2] frame the start.
    // Close and low: the bike fills about a sixth of the width, seen side-on
    // with the course top just in view; the camera follows a lead point ahead
    // of the bike (CameraLead) rather than the bike itself.
    sl::GameObject& ridingCamera = camera(engine, "RidingCamera", start + Vec3(2.2f, 1.0f, -7.5f), start, 52.0f);
    auto& followCamera = ridingCamera.addComponent<CameraFollow>();
    followCamera.distance = 7.5f;
    followCamera.height = 1.2f;
    // The bike rides in the x-y plane, so the view never needs to turn; after a
    // crash the rider's tumbling hand must not swing it round the wreck.
    followCamera.rotationDamping = 0.0f;
    ridingCamera.addComponent<WreckFraming>().panel = hud.failPanel;
    ridingCamera.addComponent<CrashCameraPunch>();
    // The start: the rider, the bike and the starter side by side, near enough to read.
    sl::GameObject& wideCamera = camera(engine, "StartCameraWide", start + Vec3(0.0f, 1.6f, -8.5f), start + Vec3(-0.6f, 0.6f, 0), 48.0f);
    sl::GameObject& closeCamera = camera(engine, "StartCameraClose", start + Vec3(-1.0f, 1.6f, -5.5f), start + Vec3(-2.5f, 1.2f, 0), 45.0f);
    closeCamera.setActive(false);
    ridingCamera.setActive(false);
    gameplay.Cameras = {&ridingCamera, &wideCamera, &closeCamera};
    sl::GameObject& endCamera = camera(engine, "FinishCamera", finish + Vec3(14.0f, 3.5f, -11.0f), finish + Vec3(4.0f, 1.0f, 0), 50.0f);
    endCamera.setActive(false);

    // The crowd at the finish.
    sl::GameObject& cheering = engine.createObject("CheeringSound");
    if (services.sounds) cheering.addComponent<sl::AudioSource>().setClip(services.clip(sounds::SoundId::CrowdCheering));
    cheering.setActive(false);

    // Bikes: all four built, only the chosen one will be active.
    auto& follow = *ridingCamera.getComponent<CameraFollow>();
    std::array<sl::GameObject*, counts::kBikes> riders{};
    std::array<sl::AudioSource*, counts::kBikes> engineSounds{};
    for (int i = 0; i < counts::kBikes; ++i) {
        RidingBike bike = buildRidingBike(engine, i, start);
        equipBike(engine, services, bike, hud, ridingCamera, endCamera, cheering);
        gameplay.Bikes.push_back(bike.parts.root);
        sl::GameObject& lead = engine.createObject("CameraLead" + std::to_string(i));
        lead.addComponent<CameraLead>().bike = bike.parts.body ? &bike.parts.body->gameObject() : bike.parts.root;
        follow.targets.push_back(&lead);
        riders[i] = bike.parts.rider.root;
        engineSounds[static_cast<size_t>(i)] = bike.parts.engineSound;
        if (i != 0) bike.parts.root->setActive(false);
    }
    for (int i = 0; i < counts::kBikes; ++i) {
        sl::GameObject* body = follow.targets[static_cast<size_t>(i)].get()->getComponent<CameraLead>()->bike.get();
        hud.progress->bikes.push_back(body);
        hud.popUps->bikes.push_back(body);
    }
    hud.progress->startX = start.x;
    hud.progress->finishX = finish.x;
    // Riders: [0] and [5] are the start's two figures, standing on the course at
    // "StartPoint" (where levels 0-9 move them; 10-19 keep this placement): the
    // rider, who walks up behind the bike during the countdown, and the starter
    // with his flag in front of it, turned half towards the camera.
    sl::GameObject& startGroup = engine.createObject("StartRiders");
    startGroup.transform().setPosition(course->startPoint);
    const float toBike = start.x - course->startPoint.x;
    sl::GameObject& waiting = buildRiderModel(engine, "StartRider", RiderPose::Standing, &startGroup);
    waiting.transform().setLocalPosition(Vec3(0.0f, 0.0f, -course->startPoint.z));
    waiting.addComponent<StartWalk>().distance = std::max(0.0f, toBike - 0.9f);
    sl::GameObject& waving = buildStarterModel(engine, "StartRiderWaving", &startGroup);
    waving.transform().setLocalPosition(Vec3(toBike + 2.6f, 0.0f, 0.0f));
    waving.transform().setEulerAngles(Vec3(0, 135, 0));
    gameplay.Rider = {&waiting, riders[0], riders[1], riders[2], riders[3], &waving};
    for (int i = 0; i < counts::kBikes; ++i) {
        if (riders[i]) riders[i]->setActive(false);
    }
    gameplay.PosObjects = {nullptr, &startGroup};

    // Colour effects, one active at a time.
    // Named as the settings' effect buttons.
    const struct {
        const char* name;
        sl::ColorGradeKind kind;
    } grades[] = {{"classic", sl::ColorGradeKind::Classic},
                   {"Colorful", sl::ColorGradeKind::Colorful},
                   {"Realistic", sl::ColorGradeKind::Realistic},
                   {"Soft", sl::ColorGradeKind::Soft}};
    for (const auto& grade : grades) {
        sl::GameObject& effect = engine.createObject(grade.name);
        effect.addComponent<sl::ColorGrade>(grade.kind);
        gameplay.Effects.push_back(&effect);
    }

    // Music: three tracks, one chosen at random at start.
    for (size_t i = 0; i < sounds::kRideMusic.size(); ++i) {
        sl::GameObject& track = engine.createObject("Music" + std::to_string(i + 1));
        auto& source = track.addComponent<sl::AudioSource>();
        source.setClip(services.clip(sounds::kRideMusic[i]));
        source.setLoop(true);
        source.setCategory(sl::AudioCategory::Music);
        source.setVolume(0.7f);
        if (i != 0) track.setActive(false);
        gameplay.sounds.push_back(&track);
    }

    // The player's stored volumes: music on the three tracks, game sound on the
    // four bikes' engines, interface sound on the pause panel's clicks.
    auto& volumes = engine.createObject("AudioSettings").addComponent<AudioSystemSet>();
    volumes.Gameplay = true;
    volumes.MusicClip = gameplay.sounds[0]->getComponent<sl::AudioSource>();
    volumes.MusicClipS = {gameplay.sounds[1]->getComponent<sl::AudioSource>(), gameplay.sounds[2]->getComponent<sl::AudioSource>()};
    volumes.SoundClip = engineSounds[0];
    volumes.SoundClipS = {engineSounds[1], engineSounds[2], engineSounds[3]};
    volumes.UISoundClip = hud.pausePanel->parent()->getComponent<sl::AudioSource>();

    addBestRunPieces(engine, hud, gameplay.Bikes, endCamera, level);

    gameplay.CountLetters = {hud.countLetters[0], hud.countLetters[1]};
    gameplay.CkeckSkip = hud.checkSkip;
    gameplay.highscoretext = hud.highscoretext;
    gameplay.ControllerCanvas = hud.controllerCanvas;
    gameplay.CompletePanel = hud.completePanel;
    gameplay.FailPanel = hud.failPanel;
    gameplay.PausePanel = hud.pausePanel;
    gameplay.GameplayCanvas = hud.gameplayCanvas;

    controller.addComponent<DrivingInputRelay>().gameplay = &gameplay;
    if (services.autopilot) {
        auto& pilot = controller.addComponent<Autopilot>();
        pilot.gameplay = &gameplay;
        pilot.request = services.autopilot;
        pilot.level = level;
        sl::WeakRef<LevelCourse> course;
        if (level >= 0 && level < static_cast<int>(gameplay.Levels.size()) && gameplay.Levels[static_cast<size_t>(level)]) {
            course = gameplay.Levels[static_cast<size_t>(level)]->getComponent<LevelCourse>();
        }
        pilot.courseShape = [course]() -> const levels::CourseGeometry* {
            const LevelCourse* built = course.get();
            return built ? built->geometry() : nullptr;
        };
    }
}

}  // namespace scenes
