// The garage's rows: what every sold item costs and which stored key marks it
// owned stay as saves already hold them, the key families follow the rows, and
// the check that guards the rows refuses rows that do not hang together.
#include "game/state/Keys.h"
#include "game/state/ShopItems.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using shop::Kind;

// Two tests walk the real shop::kItems rows, and a third feeds small hand-made sets to
// shop::wellFormed. The first copies the sold rows into a map by key and compares it with the
// table written out here, so a changed price, bike or key fails until this table changes too. The
// second depends on the order of the rows, the third on changing a good set in one respect at a
// time.
TEST(ShopItems, SoldItemsKeepTheKeysPricesAndBikesSavesKnow) {
    struct Sold {
        Kind kind;
        int bike;
        int price;
    };
    // Paint items run by bike in the order 0, 3, 1, 2.
    const std::map<std::string, Sold> expected{
        {"u1", {Kind::Bike, 1, 500}},     {"u2", {Kind::Bike, 2, 1000}},    {"u3", {Kind::Bike, 3, 2000}},
        {"c1", {Kind::Paint, 0, 250}},    {"c2", {Kind::Paint, 0, 500}},    {"c3", {Kind::Paint, 0, 750}},
        {"c4", {Kind::Paint, 3, 250}},    {"c5", {Kind::Paint, 3, 500}},    {"c6", {Kind::Paint, 3, 750}},
        {"c7", {Kind::Paint, 1, 250}},    {"c8", {Kind::Paint, 1, 500}},    {"c9", {Kind::Paint, 1, 750}},
        {"c10", {Kind::Paint, 2, 250}},   {"c11", {Kind::Paint, 2, 500}},   {"c12", {Kind::Paint, 2, 750}},
        {"h1", {Kind::Helmet, 0, 500}},   {"h2", {Kind::Helmet, 0, 700}},   {"h3", {Kind::Helmet, 0, 1000}},
        {"o1", {Kind::Outfit, 0, 700}},   {"o2", {Kind::Outfit, 0, 1200}},  {"o3", {Kind::Outfit, 0, 1500}},
    };
    std::map<std::string, Sold> sold;
    for (const shop::Item& item : shop::kItems) {
        if (!item.sold()) continue;
        // emplace refuses a key already present, so two sold rows sharing a key fail here instead
        // of the second being dropped unnoticed.
        EXPECT_TRUE(sold.emplace(std::string(item.key), Sold{item.kind, item.bike, item.price}).second) << item.key;
        const auto stored = keys::find(item.key);
        // Must stop the test when the key is missing, because the next line dereferences the
        // result.
        ASSERT_TRUE(stored) << item.key << " is not a stored key";
        EXPECT_EQ(stored->type, KeyType::Int);
    }
    // Equal sizes, together with finding each expected key below, prove the two key sets are the
    // same; an extra sold item fails here.
    ASSERT_EQ(sold.size(), expected.size());
    for (const auto& [key, want] : expected) {
        SCOPED_TRACE(key);
        ASSERT_EQ(sold.count(key), 1u);
        EXPECT_EQ(sold.at(key).kind, want.kind);
        EXPECT_EQ(sold.at(key).bike, want.bike);
        EXPECT_EQ(sold.at(key).price, want.price);
    }
    // The numbers just past each family's last item, and zero, must not be stored keys: c12
    // exists, c13 and c0 do not.
    for (const char* beyond : {"u4", "c13", "h4", "o4", "c0", "h0"}) EXPECT_FALSE(keys::find(beyond)) << beyond;
}

TEST(ShopItems, EverySetStartsWithItsFreeStockLook) {
    std::map<std::pair<Kind, int>, std::vector<shop::Item>> sets;
    for (const shop::Item& item : shop::kItems) {
        // push_back keeps the table's order, so front() below is the set's first row in kItems.
        if (item.kind != Kind::Bike) sets[{item.kind, item.bike}].push_back(item);
    }
    EXPECT_EQ(sets.size(), 6u) << "four bikes' paints, helmets, suits";
    for (const auto& [set, rows] : sets) {
        SCOPED_TRACE(rows.front().look);
        EXPECT_FALSE(rows.front().sold());
        EXPECT_EQ(rows.front().name, "STOCK");
        for (size_t k = 1; k < rows.size(); ++k) EXPECT_TRUE(rows[k].sold()) << rows[k].look;
    }
}

TEST(ShopItems, TheRowCheckRefusesRowsThatDoNotFit) {
    const shop::Item stock{Kind::Helmet, 0, 0, "STOCK", "Helmet stock", "", 0, ""};
    const shop::Item one{Kind::Helmet, 0, 1, "RACER", "Helmet racer", "", 500, "h1"};
    const shop::Item two{Kind::Helmet, 0, 2, "CHECKER", "Helmet checker", "", 700, "h2"};
    struct Case {
        const char* what;
        std::vector<shop::Item> rows;
        bool fits;
    };
    // Takes the item by value, so the change lands on a copy and the shared rows stay good for the
    // other cases. Where a number changes, its key changes with it, leaving the repeat (0, 1, 1)
    // or the gap (0, 1, 3) as the only fault.
    auto with = [](shop::Item item, auto change) {
        change(item);
        return item;
    };
    const Case cases[] = {
        {"a stock look and two items", {stock, one, two}, true},
        {"a key of another family", {stock, one, with(two, [](auto& i) { i.key = "o2"; })}, false},
        {"a key that is not its number", {stock, one, with(two, [](auto& i) { i.key = "h3"; })}, false},
        {"a number twice", {stock, one, with(two, [](auto& i) { i.number = 1; i.key = "h1"; })}, false},
        {"a gap in the numbers", {stock, one, with(two, [](auto& i) { i.number = 3; i.key = "h3"; })}, false},
        {"a free look with a price", {with(stock, [](auto& i) { i.price = 10; }), one, two}, false},
        {"a sold item for nothing", {stock, one, with(two, [](auto& i) { i.price = 0; })}, false},
        {"a look without a picture", {stock, one, with(two, [](auto& i) { i.look = ""; })}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(shop::wellFormed(c.rows), c.fits) << c.what;
}

}  // namespace
