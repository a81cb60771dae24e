// Scripts find objects by name, and the driver refuses a name that more than
// one object carries. So every scene, built as the program builds it, keeps
// its names unique except for the copies listed here, each with its reason.
#include "app/runner/CoreSystems.h"
#include "app/runner/Options.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/scenes/GameScenes.h"
#include "game/state/SharedFields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <unistd.h>

namespace {

// Assemblies built more than once, whose parts repeat their names from copy
// to copy: the four garage bikes with their riders (only the chosen one is
// active; in the garage, the showroom bikes and the rider's preview bike), the ridden course (a coin, a checkpoint, a piece, a prop or a
// decoration per item of the level file, named by its kind), the two
// backdrops (the intro's canyon among them), the rider models of the start
// and finish, and the intro's stunt bike.
bool isAssemblyRoot(const std::string& name) {
    static const std::regex roots(
        "Bike[0-9]+|Level[0-9]+|Canyon|Yard|StartRider|StartRiderWaving|FinishRider|CharacterModel|IntroCanyon|StuntBike|CourseView");
    return std::regex_match(name, roots);
}

bool insideAssembly(const sl::GameObject& o) {
    for (const sl::GameObject* p = o.parent(); p; p = p->parent()) {
        if (isAssemblyRoot(p->name())) return true;
    }
    return false;
}

// Names repeated outside assemblies, and why.
const std::map<std::string, std::string> kRepeatedOnPurpose = {
    {"Label", "the caption child of every button; scripts name the button"},
    {"Restart", "the handler's button name, on the driving overlay and three panels; one is shown at a time"},
    {"Home", "the handler's button name, on three panels; one is shown at a time"},
    {"LevelBack", "the menu's button name, on both level sets; one is shown at a time"},
    {"Fill", "the bar inside every slider; scripts name the slider"},
    {"Handle", "the knob of every slider; scripts name the slider"},
    {"failpurchaseclose", "the garage handler's button name, on its three message panels; one is shown at a time"},
};

// Names scripts use that have copies: at most one of them may be active.
const std::set<std::string> kOneActiveAtATime = {"Restart", "Home", "LevelBack", "Body", "Torso", "failpurchaseclose"};


class SceneNames : public ::testing::TestWithParam<std::pair<const char*, int>> {
protected:
    void TearDown() override { std::filesystem::remove_all(dir()); }
    static std::filesystem::path dir() {
        return std::filesystem::temp_directory_path() / ("stuntline-names-" + std::to_string(::getpid()));
    }
};

TEST_P(SceneNames, OnlyAssembliesAndListedNamesRepeat) {
    const auto [scene, level] = GetParam();
    sl::app::Options options;
    options.headless = true;
    options.dataDir = dir().string();
    sl::Engine engine;
    sl::app::addCoreSystems(engine, options);
    engine.addSystem(sl::AudioSystem::create(sl::AudioSystem::Mode::Silent));
    scenes::registerGameScenes(engine);
    MenuStatics::LevelNo = level;
    ASSERT_TRUE(engine.loadScene(scene));
    // Past the countdown: the course is built and the driving overlay shown.
    for (int i = 0; i < 300; ++i) engine.frame(1.0f / 60.0f);

    std::map<std::string, std::vector<const sl::GameObject*>> byName;
    for (const auto& o : engine.objects()) {
        if (!o->destroyQueued()) byName[o->name()].push_back(o.get());
    }
    for (const auto& [name, objects] : byName) {
        if (objects.size() < 2) continue;
        const bool allInAssemblies =
            std::all_of(objects.begin(), objects.end(), [](const sl::GameObject* o) { return insideAssembly(*o); });
        EXPECT_TRUE(allInAssemblies || kRepeatedOnPurpose.count(name))
            << scene << " " << level << ": " << objects.size() << " objects are named '" << name << "'";
        if (kOneActiveAtATime.count(name)) {
            const auto active = std::count_if(objects.begin(), objects.end(),
                                              [](const sl::GameObject* o) { return o->activeInHierarchy(); });
            EXPECT_LE(active, 1) << scene << " " << level << ": '" << name << "'";
        }
    }
}

std::vector<std::pair<const char*, int>> everyScene() {
    // "Start" from a fresh install: the menu with the first-run content built beside it.
    std::vector<std::pair<const char*, int>> out = {{"Menu", 0}, {"Start", 0}, {"Garage", 0}, {"Sandbox", 0}, {"Editor", 0}};
    for (int level = 0; level < 20; ++level) out.emplace_back("Game", level);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneNames, ::testing::ValuesIn(everyScene()),
                         [](const auto& info) { return std::string(info.param.first) + std::to_string(info.param.second); });

}  // namespace

namespace {

// The scene catalogue is what the program registers: each name and build index
// loads that scene, and the riding scene is the menu's build index 2.
TEST(SceneCatalogue, EverySceneIsRegisteredByItsNameAndBuildIndex) {
    sl::Engine engine;
    scenes::registerGameScenes(engine);
    for (const SceneId& id : scene::kAll) {
        SCOPED_TRACE(std::string(id.name));
        EXPECT_TRUE(engine.hasScene(id.name));
        ASSERT_TRUE(engine.loadScene(id.buildIndex));
        // Only asked for: nothing is built, so no systems are needed.
    }
    EXPECT_EQ(scene::kGame.buildIndex, 2);
}

}  // namespace
