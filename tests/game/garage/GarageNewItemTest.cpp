// A new item is one row: the garage built with the program's rows plus one
// shows it in its set with its caption, price and lock, sells it at its price
// under its own key and wears it once bought, and the bigger set still lays
// out with no swatch over another.
#include "GarageWorld.h"

#include "engine/render/Material.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using garagetest::GarageWorld;

struct NewItem {
    const char* what;
    shop::Item row;
    const char* tab;      // where it is on show
    const char* picker;   // the set's panel
    std::string swatch;   // its texture button
    std::string lock;     // its purchase overlay
    TextureList Garage::*looks;
    MaterialRef Garage::*wearer;
};

TEST(GarageNewItem, OneMoreRowIsShownPricedLockedSoldAndWorn) {
    const NewItem cases[] = {
        {"a fourth helmet", {shop::Kind::Helmet, 0, 4, "GOLD", "Bike3 carbon", "", 900, "h4"}, "HelmetTab", "HelmetPicker",
         "H5", "BuyHelmet4", &Garage::Helmettex, &Garage::Helmet},
        {"a fourth paint for bike 0", {shop::Kind::Paint, 0, 13, "GOLD", "Bike3 carbon", "", 900, "c13"}, "BikesTab", "Paint0",
         "B1_5", "BuyColor13", &Garage::Bike_1tex, &Garage::Bike_1},
    };
    for (const NewItem& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<shop::Item> rows(std::begin(shop::kItems), std::end(shop::kItems));
        rows.push_back(c.row);
        GarageWorld w(rows);
        Garage& garage = w.enter(900.0f);
        w.click(c.tab);

        ASSERT_TRUE(w.shown(c.swatch));
        EXPECT_EQ(w.text(std::string(c.picker) + "Caption5"), "GOLD");
        EXPECT_TRUE(w.shown(c.lock)) << "not owned: its lock lies over it";
        EXPECT_EQ(w.text(c.lock + "Price"), "900");

        // Five swatches, none over another.
        std::vector<const sl::RectTransform*> swatches;
        for (int k = 1; k <= 5; ++k) {
            const sl::GameObject* b = w.engine.find(c.swatch.substr(0, c.swatch.size() - 1) + std::to_string(k));
            ASSERT_NE(b, nullptr);
            swatches.push_back(b->getComponent<sl::RectTransform>());
        }
        for (size_t a = 0; a < swatches.size(); ++a) {
            for (size_t b = a + 1; b < swatches.size(); ++b) {
                const sl::Vec2 gap = glm::abs(swatches[a]->anchoredPosition() - swatches[b]->anchoredPosition());
                const sl::Vec2 reach = 0.5f * (swatches[a]->size() + swatches[b]->size());
                EXPECT_TRUE(gap.x >= reach.x || gap.y >= reach.y) << "swatches " << a + 1 << " and " << b + 1 << " overlap";
            }
        }

        w.click(c.lock);
        EXPECT_EQ(GameplayStatics::s, 0.0f);
        EXPECT_EQ(shop::keyOf(c.row).get(w.prefs()), 1);
        EXPECT_FALSE(w.shown(c.lock)) << "bought: the lock goes";
        w.click(c.swatch);
        EXPECT_EQ((garage.*c.wearer)->mainTexture, (garage.*c.looks)[4]);
        EXPECT_EQ((garage.*c.looks)[4]->name, "Bike3 carbon");
    }
}

}  // namespace
