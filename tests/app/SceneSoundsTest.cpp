// The sound library the scenes are handed is the one they play from: every
// scene's music, the interface clicks, the bike's engine, the course's coins,
// the checkpoint chime and the crowd get their clips from it, and none of them
// looks for a library of its own (a scene handed none is silent, as every
// headless test shows).
#include "app/runner/CoreSystems.h"
#include "app/runner/Options.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "game/content/sounds/SoundLibrary.h"
#include "game/scenes/GameScenes.h"
#include "game/state/SharedFields.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using sounds::SoundId;

struct Heard {
    const char* object;  // found by name, its child `part` when given
    const char* part;
    SoundId sound;
};

TEST(SceneSounds, EveryScenePlaysFromTheLibraryItIsHanded) {
    resetSharedFieldsForTests();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("stuntline-scene-sounds-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    sounds::SoundLibrary library{std::filesystem::path{}};  // outlives the engine; nothing on disk
    {
        sl::Engine engine;
        sl::app::Options options;
        options.headless = true;
        options.dataDir = dir.string();
        sl::app::addCoreSystems(engine, options);
        engine.addSystem(sl::AudioSystem::create(sl::AudioSystem::Mode::Silent));
        scenes::registerGameScenes(engine, {.sounds = &library});

        struct Scene {
            std::string name;
            std::vector<Heard> heard;
        };
        const Scene scenes[] = {
            {"Menu", {{"MenuMusic", nullptr, SoundId::MenuMusic}, {"SoundSample", nullptr, SoundId::CoinPickup},
                      {"MenuCanvas", nullptr, SoundId::InterfaceClick}}},
            {"Garage", {{"GarageMusic", nullptr, SoundId::MenuMusic}, {"GarageCanvas", nullptr, SoundId::InterfaceClick}}},
            {"Game", {{"Music1", nullptr, SoundId::RideMusic1}, {"Bike0", "Body", SoundId::EngineLoop},
                      {"Bike0", "Body/CheckpointSensor", SoundId::CheckpointChime},
                      {"CheeringSound", nullptr, SoundId::CrowdCheering}, {"Coin", nullptr, SoundId::CoinPickup}}},
        };
        for (const Scene& scene : scenes) {
            SCOPED_TRACE(scene.name);
            engine.loadScene(scene.name);
            engine.frame(1.0f / 60.0f);
            for (const Heard& h : scene.heard) {
                sl::GameObject* object = engine.findIncludingInactive(h.object);
                if (object && h.part) object = object->findChild(h.part);
                ASSERT_NE(object, nullptr) << h.object << (h.part ? std::string("/") + h.part : "");
                const auto* source = object->getComponent<sl::AudioSource>();
                ASSERT_NE(source, nullptr) << h.object;
                EXPECT_EQ(source->clip(), library.clip(h.sound)) << h.object;
            }
        }
    }
    std::filesystem::remove_all(dir);
    resetSharedFieldsForTests();
}

}  // namespace
