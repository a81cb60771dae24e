// What the garage puts on show and sends out: distinct looks in every set, the
// stat sheet bars read from the tunings, and the choices riding into the next
// level on the very material objects the riding scene draws with.
#include "GarageWorld.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/content/BikeSpecs.h"
#include "game/content/GarageTextures.h"
#include "game/garage/BikeRatings.h"
#include "game/scenes/GameScenes.h"
#include "game/state/ShopItems.h"

#include <gtest/gtest.h>

namespace {

using garagetest::GarageWorld;

// Every set's pictures, painted under the names the shop's rows give them.
void expectDistinct(const std::vector<shop::Item>& rows, std::string_view shop::Item::*look, const std::string& set) {
    // With fewer than two rows the pair loop below would compare nothing and pass. A failed ASSERT
    // leaves only this helper, so the caller goes on to its next set.
    ASSERT_GE(rows.size(), 2u) << set;
    std::vector<std::shared_ptr<sl::Texture>> pictures;
    for (const shop::Item& row : rows) {
        // The member pointer picks which name of the row to paint, so one check serves both looks
        // and handlebars.
        pictures.push_back(garagelooks::paint(row.*look));
        ASSERT_TRUE(pictures.back()) << set << ": no picture called '" << row.*look << "'";
        EXPECT_EQ(pictures.back()->name, row.*look) << "the worn frame finds a look by its picture's name";
        EXPECT_GT(pictures.back()->width, 0);
    }
    for (size_t a = 0; a < pictures.size(); ++a) {
        // Starting at a + 1 compares each pair once and no picture with itself: three pictures
        // give 0-1, 0-2 and 1-2.
        for (size_t b = a + 1; b < pictures.size(); ++b) {
            EXPECT_NE(pictures[a]->rgba, pictures[b]->rgba) << set << ": looks " << a << " and " << b << " are the same picture";
        }
    }
}

std::vector<shop::Item> rowsOf(shop::Kind kind, int bike = 0) {
    std::vector<shop::Item> rows;
    for (const shop::Item& item : shop::kItems) {
        // The bike matters for paints only; for helmets and outfits the argument is ignored.
        if (item.kind == kind && (kind != shop::Kind::Paint || item.bike == bike)) rows.push_back(item);
    }
    return rows;
}

TEST(GarageLooks, EverySetHasDifferentPicturesUnderItsRowsNames) {
    for (int bike = 0; bike < kBikeCount; ++bike) {
        expectDistinct(rowsOf(shop::Kind::Paint, bike), &shop::Item::look, "paints of bike " + std::to_string(bike));
    }
    // Handlebars have no rows of their own: their names are a second field on the paint rows, read
    // here for bike 1.
    expectDistinct(rowsOf(shop::Kind::Paint, 1), &shop::Item::handlebar, "handlebars");
    expectDistinct(rowsOf(shop::Kind::Helmet), &shop::Item::look, "helmets");
    expectDistinct(rowsOf(shop::Kind::Outfit), &shop::Item::look, "suits");
    EXPECT_NE(garagelooks::paint("Bike0 stock")->rgba, garagelooks::paint("Bike3 stock")->rgba) << "each bike has its own stock paint";
    // An unknown name gives null, which is what lets expectDistinct notice a row without a
    // picture.
    EXPECT_EQ(garagelooks::paint("Bike9 nothing"), nullptr);
}

TEST(GarageLooks, StatBarsFollowTheTunings) {
    // The best bike of each measure fills its bar; the rest are their share of it.
    const int best[kRatingsPerBike] = {3, 3, 2, 3};  // speed, acceleration, flip, suspension
    for (int m = 0; m < kRatingsPerBike; ++m) {
        // The outer index is the bike, the inner the measure: best[2] is 2, so bike 2 must fill
        // the flip bar.
        EXPECT_FLOAT_EQ(bikeRatings(best[m])[static_cast<size_t>(m)].fill, 1.0f) << bikeRatings(0)[static_cast<size_t>(m)].caption;
    }
    EXPECT_FLOAT_EQ(bikeRatings(0)[0].fill, bikeSpec(0).speed / bikeSpec(3).speed);
    // The figure is the tuning's own value, where fill is a share of the best bike's.
    EXPECT_FLOAT_EQ(bikeRatings(1)[2].figure, bikeSpec(1).inAirRotationSpeed);
    EXPECT_LT(bikeRatings(0)[3].fill, bikeRatings(1)[3].fill) << "the starter's fork is the softest";
}

// A missing root, part or renderer gives null, so a wrong path fails the comparison instead of
// crashing the test.
sl::Material* slot(sl::GameObject* root, const char* path, size_t index) {
    sl::GameObject* part = root ? root->findChild(path) : nullptr;
    const auto* renderer = part ? part->getComponent<sl::MeshRenderer>() : nullptr;
    return renderer ? renderer->materialAt(index) : nullptr;
}

TEST(GarageLooks, ChoicesRideInTheNextLevelOnTheSameMaterials) {
    GarageWorld w;
    scenes::registerGameScenes(w.engine);
    keys::u(1).set(w.prefs(), 1);
    Garage& garage = w.enter();
    w.click("Right");
    w.click("B2_3");
    w.click("HelmetTab");
    w.click("H4");
    w.click("CharacterTab");
    w.click("D2");
    // The index counts from 0 and the garage's members from 1, so index 1 goes with Bike_2 below.
    ASSERT_EQ(GarageStatics::bikeIndex, 1);
    // The pointers are copied before the scene changes, so the checks after it need nothing from
    // the garage object.
    const auto paint = garage.Bike_2, handlebar = garage.Bike_2Handle, helmet = garage.Helmet, suit = garage.Dress;
    // The button names count from 1 and the arrays from 0: B2_3 is index 2, H4 is index 3 and D2
    // is index 1.
    const auto paintLook = garage.Bike_2tex[2], barLook = garage.Bike_2Handletex[2];
    const auto helmetLook = garage.Helmettex[3], suitLook = garage.Dresstex[1];
    EXPECT_EQ(paint->mainTexture, paintLook);
    EXPECT_EQ(paint->color, sl::Vec4(1.0f)) << "the picture is the whole look, untinted";

    w.engine.loadScene("Game");
    w.frames(2);
    // Scene objects count from 0 like bikeIndex, so Bike1 is the bike the garage calls Bike_2.
    sl::GameObject* bike = w.engine.find("Bike1");
    ASSERT_NE(bike, nullptr) << "the riding scene rides the bike chosen in the garage";
    // These compare addresses, so an equal-looking copy of a material would fail.
    EXPECT_EQ(slot(bike, "Body", 0), paint.get());
    EXPECT_EQ(slot(bike, "Body", 1), handlebar.get());
    EXPECT_EQ(slot(bike, "Rider/Head", 0), helmet.get());
    EXPECT_EQ(slot(bike, "Rider/Torso", 0), suit.get());
    // The same material could still have been given another picture during the load, so the
    // textures are checked again.
    EXPECT_EQ(paint->mainTexture, paintLook);
    EXPECT_EQ(handlebar->mainTexture, barLook);
    EXPECT_EQ(helmet->mainTexture, helmetLook);
    EXPECT_EQ(suit->mainTexture, suitLook);
}

}  // namespace
