// Everything the garage sells or gives away, one row per item: which set it
// is in, the number its buy button passes, the caption under its swatch, the
// picture it wears (painted by game/content/GarageTextures under that name),
// its price and the stored int key that holds 1 once it is bought.
//
// The garage's pickers, its lock overlays, its charges and the stored key
// families ("u", "c", "h", "o" run 1..their item count) are all read from
// these rows, so a new helmet is one row here plus its picture.
//
// Within a set the rows are in swatch order, the free stock look first: the
// first swatch is button 1 ("H1"), and sold item n lies over the swatch its
// row sits at. Paint items are numbered by bike in the order 0, 3, 1, 2 (saves
// hold them so): 1-3 are bike 0's, 4-6 bike 3's, 7-9 bike 1's, 10-12 bike 2's.
#pragma once

#include "game/state/KeyTypes.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace shop {

enum class Kind { Bike, Paint, Helmet, Outfit };

struct Item {
    Kind kind;
    int bike;                     // the bike a paint goes on, or the bike sold; 0 for helmets and suits
    int number;                   // what its buy button passes, 1..; 0 for a free look or bike 0
    std::string_view name;        // the swatch's caption ("" for a bike: its name is its tuning's)
    std::string_view look;        // the picture's name ("" for a bike: it shows its model)
    std::string_view handlebar;   // bike 1's paints only: the handlebar finish that goes with it
    int price;                    // in coins; 0 when free
    std::string_view key;         // "" when free

    constexpr bool sold() const { return !key.empty(); }
    bool operator==(const Item&) const = default;
};

using Items = std::span<const Item>;

// clang-format off
inline constexpr Item kItems[] = {
    // The bikes; bike 0 is everyone's from the start.
    {Kind::Bike, 0, 0, "", "", "", 0, ""},
    {Kind::Bike, 1, 1, "", "", "", 500, "u1"},
    {Kind::Bike, 2, 2, "", "", "", 1000, "u2"},
    {Kind::Bike, 3, 3, "", "", "", 2000, "u3"},
    // Paint jobs of each bike.
    {Kind::Paint, 0, 0, "STOCK", "Bike0 stock", "", 0, ""},
    {Kind::Paint, 0, 1, "RACING", "Bike0 racing", "", 250, "c1"},
    {Kind::Paint, 0, 2, "FLAMES", "Bike0 flames", "", 500, "c2"},
    {Kind::Paint, 0, 3, "CAMO", "Bike0 desert camo", "", 750, "c3"},
    {Kind::Paint, 1, 0, "STOCK", "Bike1 stock", "Bike1 bar stock", 0, ""},
    {Kind::Paint, 1, 7, "RACING", "Bike1 racing", "Bike1 bar white", 250, "c7"},
    {Kind::Paint, 1, 8, "ICE FLAMES", "Bike1 ice flames", "Bike1 bar anodised", 500, "c8"},
    {Kind::Paint, 1, 9, "CHECKERS", "Bike1 checkers", "Bike1 bar black", 750, "c9"},
    {Kind::Paint, 2, 0, "STOCK", "Bike2 stock", "", 0, ""},
    {Kind::Paint, 2, 10, "RACING", "Bike2 racing", "", 250, "c10"},
    {Kind::Paint, 2, 11, "TOXIC", "Bike2 toxic flames", "", 500, "c11"},
    {Kind::Paint, 2, 12, "ZEBRA", "Bike2 zebra", "", 750, "c12"},
    {Kind::Paint, 3, 0, "STOCK", "Bike3 stock", "", 0, ""},
    {Kind::Paint, 3, 4, "RACING", "Bike3 racing", "", 250, "c4"},
    {Kind::Paint, 3, 5, "FLAMES", "Bike3 flames", "", 500, "c5"},
    {Kind::Paint, 3, 6, "CARBON", "Bike3 carbon", "", 750, "c6"},
    // Helmets.
    {Kind::Helmet, 0, 0, "STOCK", "Helmet stock", "", 0, ""},
    {Kind::Helmet, 0, 1, "RACER", "Helmet racer", "", 500, "h1"},
    {Kind::Helmet, 0, 2, "CHECKER", "Helmet checker", "", 700, "h2"},
    {Kind::Helmet, 0, 3, "INFERNO", "Helmet inferno", "", 1000, "h3"},
    // Rider suits.
    {Kind::Outfit, 0, 0, "STOCK", "Suit stock", "", 0, ""},
    {Kind::Outfit, 0, 1, "PRO", "Suit pro", "", 700, "o1"},
    {Kind::Outfit, 0, 2, "CAMO", "Suit camo", "", 1200, "o2"},
    {Kind::Outfit, 0, 3, "NEON", "Suit neon", "", 1500, "o3"},
};
// clang-format on

// The stored key family of each kind: item n's key is the letter and n.
constexpr std::string_view keyPrefix(Kind kind) {
    switch (kind) {
        case Kind::Bike: return "u";
        case Kind::Paint: return "c";
        case Kind::Helmet: return "h";
        case Kind::Outfit: return "o";
    }
    return "";
}

constexpr IntKey keyOf(const Item& item) { return IntKey(KeyName(item.key)); }

// How many items of `kind` are sold.
constexpr int soldCount(Kind kind, Items items = kItems) {
    int n = 0;
    for (const Item& item : items) n += item.kind == kind && item.sold() ? 1 : 0;
    return n;
}

// How many rows of `kind` there are, free ones included (bike rows: the bikes).
constexpr int rowCount(Kind kind, Items items = kItems) {
    int n = 0;
    for (const Item& item : items) n += item.kind == kind ? 1 : 0;
    return n;
}

// The sold item of `kind` numbered `number`; nullptr when there is none.
constexpr const Item* find(Kind kind, int number, Items items = kItems) {
    for (const Item& item : items) {
        if (item.kind == kind && item.sold() && item.number == number) return &item;
    }
    return nullptr;
}

// The bike row of bike n; nullptr when there is none.
constexpr const Item* bike(int n, Items items = kItems) {
    for (const Item& item : items) {
        if (item.kind == Kind::Bike && item.bike == n) return &item;
    }
    return nullptr;
}

// Whether the rows hang together: every sold item's key is its family's letter
// and its number, the numbers of a kind run 1..count once each, a free row
// has no number and costs nothing, and every look has its picture's name.
constexpr bool wellFormed(Items items = kItems) {
    for (const Item& item : items) {
        if (!item.sold()) {
            if (item.number != 0 || item.price != 0) return false;
            continue;
        }
        if (item.price <= 0 || item.number < 1) return false;
        if (KeyName(item.key) != KeyName(keyPrefix(item.kind), item.number)) return false;
        if (item.number > soldCount(item.kind, items)) return false;
        for (const Item& other : items) {
            if (&other != &item && other.kind == item.kind && other.sold() && other.number == item.number) return false;
        }
    }
    for (const Item& item : items) {
        if (item.kind != Kind::Bike && (item.look.empty() || item.name.empty())) return false;
    }
    return true;
}
static_assert(wellFormed(), "a shop row's key, number or price does not fit its set");

}  // namespace shop
