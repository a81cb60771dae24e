/*
 * Builds the garage scene by filling one Garage component step by step: the shop rows and the
 * showroom's objects first, then the painted looks and the materials they go on, and last the
 * interface. The order matters, because the interface builder reads the rows, texture lists and
 * materials back out of the Garage while it makes the pickers.
 */
#include "game/scenes/GarageScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/content/BikeBuilder.h"
#include "game/content/GarageTextures.h"
#include "game/content/RiderLooks.h"
#include "game/garage/Garage.h"
#include "game/menu/AudioSystemSet.h"
#include "game/scenes/GarageSceneParts.h"
#include "game/scenes/SceneStart.h"

namespace scenes {

namespace {

// The pictures of one set's rows, in their order: each row's look, or the
// handlebar finish that goes with it.
TextureList paintAll(const std::vector<shop::Item>& rows, std::string_view shop::Item::*look) {
    // One picture is pushed per row, so picture k belongs to row k; the pickers pair them by that
    // index.
    TextureList textures;
    for (const shop::Item& row : rows) textures.push_back(garagelooks::paint(row.*look));
    return textures;
}

// The looks on sale and the program-wide materials they go on: the same
// material objects the riding scene's bikes and rider draw with.
void stockGarage(sl::Engine& engine, Garage& garage) {
    using shop::Kind;
    garage.Bike_1tex = paintAll(garage.set(Kind::Paint, 0), &shop::Item::look);
    garage.Bike_2tex = paintAll(garage.set(Kind::Paint, 1), &shop::Item::look);
    // The second bike's rows are painted twice, by body look and by handlebar finish, so one index
    // picks a matching pair from both lists.
    garage.Bike_2Handletex = paintAll(garage.set(Kind::Paint, 1), &shop::Item::handlebar);
    garage.Bike_3tex = paintAll(garage.set(Kind::Paint, 2), &shop::Item::look);
    garage.Bike_4tex = paintAll(garage.set(Kind::Paint, 3), &shop::Item::look);
    garage.Helmettex = paintAll(garage.set(Kind::Helmet), &shop::Item::look);
    garage.Dresstex = paintAll(garage.set(Kind::Outfit), &shop::Item::look);

    // For the first two bikes slot 1 is taken as well, as the handlebar material; the other two
    // use slot 0 alone.
    const auto bike0 = bikeFrameMaterials(engine, 0);
    const auto bike1 = bikeFrameMaterials(engine, 1);
    garage.Bike_1 = bike0[0];
    garage.Bike_1Handle = bike0[1];
    garage.Bike_2 = bike1[0];
    garage.Bike_2Handle = bike1[1];
    garage.Bike_3 = bikeFrameMaterials(engine, 2)[0];
    garage.Bike_4 = bikeFrameMaterials(engine, 3)[0];
    const RiderLooks rider(engine);
    garage.Helmet = rider.helmet;
    garage.Dress = rider.dress;
}

sl::AudioSource* playMusic(sl::Engine& engine, const Services& services) {
    // Without sounds no music object is made, and MusicClip is set to null.
    if (!services.sounds) return nullptr;
    auto& music = engine.createObject("GarageMusic").addComponent<sl::AudioSource>();
    music.setClip(services.clip(sounds::SoundId::MenuMusic));
    music.setLoop(true);
    music.setCategory(sl::AudioCategory::Music);
    music.setVolume(0.6f);
    return &music;
}

}  // namespace

void buildGarageScene(sl::Engine& engine, const Services& services, shop::Items items) {
    applyStoredQuality(engine);
    // The player's stored volumes: music on the showroom's theme.
    engine.createObject("AudioSettings").addComponent<AudioSystemSet>().MusicClip = playMusic(engine, services);
    const garagescene::Showroom room = garagescene::buildShowroom(engine);

    Garage& garage = engine.createObject("Garage").addComponent<Garage>();
    garage.shopItems = items;
    garage.Bikes.assign(room.bikes.begin(), room.bikes.end());
    garage.BikesModel = room.bikesModel;
    garage.CharacterModel = room.characterModel;
    garage.HelmetModel = room.helmetModel;
    // Needs shopItems in place, since it asks the garage for its sets, and must come before the
    // interface.
    stockGarage(engine, garage);
    garagescene::buildStoreInterface(engine, services, garage, *room.orbit);
}

}  // namespace scenes
