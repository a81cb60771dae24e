// The garage's interface, from the bottom up: the drag surface that turns the
// orbit camera (under every button), the store canvas (top bar and the bikes,
// helmet and rider pages), the coins page, and the three message panels.
//
// Every locked item's overlay lies over its texture button and is itself the
// item's purchase button ("BuyColor7", "BuyHelmet2"), showing a padlock and the
// price; once the item is owned the garage hides the overlay and the texture
// button beneath can be pressed. A free look (the first of each set) has no
// overlay. The pickers, their captions, prices and locks are the garage's shop
// rows (game/state/ShopItems.h), so a set shows however many rows it has.
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Widgets.h"
#include "game/camera/OrbitDragArea.h"
#include "game/camera/RG_RotateAround.h"
#include "game/content/BikeSpecs.h"
#include "game/content/GarageTextures.h"
#include "game/garage/BikeRatings.h"
#include "game/garage/Garage.h"
#include "game/garage/GaragePanel.h"
#include "game/garage/ShownWhileAnyActive.h"
#include "game/scenes/GarageSceneParts.h"
#include "game/scenes/InterfaceClicks.h"
#include "game/state/GameCounts.h"
#include "game/state/NumberFormat.h"
#include "game/garage/PriceTags.h"
#include "game/scenes/MenuIcons.h"
#include "game/ui/PanelBuilder.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>

namespace scenes::garagescene {

namespace {

using sl::Anchor;
using sl::Vec2;
using sl::Vec4;
using sl::ui::Box;

using NameHandler = void (Garage::*)(std::string_view);
using ItemHandler = void (Garage::*)(int);

// Alpha zero, so the full-screen drag surface leaves the showroom behind it in view.
const Vec4 kClear{0.0f};
const Vec4 kLockShade{0.02f, 0.03f, 0.05f, 0.82f};  // the look still shows through, its price reads
const Vec4 kDim{0.0f, 0.0f, 0.0f, 0.62f};
const Vec4 kCaption{0.72f, 0.75f, 0.82f, 1.0f};
// The video offers, deep enough that their gold and white words read on them.
const Vec4 kOffer{0.1f, 0.28f, 0.62f, 1.0f};
const Vec4 kFreeOffer{0.06f, 0.38f, 0.14f, 1.0f};
// Opaque, unlike the shades above, so the coins page hides the store canvas it lies over.
const Vec4 kPageBack{0.05f, 0.06f, 0.09f, 1.0f};
const Vec4 kCard{0.1f, 0.12f, 0.17f, 1.0f};

// The two cards mirror each other: the same size and height, each 24 in from its own side of the
// screen.
constexpr Box kLeftCard{Anchor::Left, {24, -20}, {310, 390}};
constexpr Box kRightCard{Anchor::Right, {-24, -20}, {310, 390}};
// The tabs sit left of centre, clear of the balance on the right.
constexpr float kTabX[3] = {-265.0f, -65.0f, 135.0f};
// The tabs' centres are 200 apart, so this width leaves a gap of 10 between neighbours.
constexpr float kTabWidth = 190.0f;
// The top bar hangs under the two top banners, its tabs' marks just below it.
constexpr float kTopBarY = look::kUnderBanners;
// The tabs are 76 high, so going 82 down from their top leaves a gap of 6 above the mark.
constexpr float kTabMarkY = kTopBarY - 82.0f;
constexpr Box kBottomAction{Anchor::Bottom, {0, 30}, {360, 100}};

// Wires a button's click to a garage handler that takes the button's name.
std::function<void(sl::Button&)> to(Garage& garage, NameHandler handler) {
    // The click holds the garage weakly, so one that arrives after the garage is gone does
    // nothing. The result is a function to apply to a button, which lets a panel plan use one
    // handler for many buttons; the handler tells them apart by the name it is given.
    sl::WeakRef<Garage> ref(garage);
    return [ref, handler](sl::Button& b) {
        b.bindClick([ref, handler](const std::string& name) {
            if (Garage* g = ref.get()) (g->*handler)(name);
        });
    };
}

// Binds the item's number into the click, so the handler does not have to read it out of the
// button's name as those wired by `to` do. It assigns onClick outright, replacing a handler set
// earlier.
void toItem(sl::Button& button, Garage& garage, ItemHandler handler, int item) {
    sl::WeakRef<Garage> ref(garage);
    button.onClick = [ref, handler, item] {
        if (Garage* g = ref.get()) (g->*handler)(item);
    };
}

sl::Image& icon(sl::Engine& e, sl::GameObject& parent, std::string name, const Box& box,
                std::shared_ptr<sl::Texture> texture, Vec4 colour = look::kWhite) {
    sl::Image& image = sl::ui::createImage(e, parent, std::move(name), box, colour);
    image.setTexture(std::move(texture));
    // Icons can lie on a button, as the padlock does on a lock overlay, and must not catch the
    // press meant for it.
    image.setRaycastTarget(false);
    return image;
}

sl::Text& leftLabel(sl::Engine& e, sl::GameObject& parent, std::string name, std::string text, const Box& box,
                    float size, Vec4 colour = look::kWhite) {
    sl::Text& t = sl::ui::createLabel(e, parent, std::move(name), std::move(text), box, size);
    t.setAlignment(sl::HorizontalAlign::Left, sl::VerticalAlign::Middle);
    t.setColor(colour);
    return t;
}

// A see-through badge with a coin and a number: the balance in view.
sl::Text& balanceBadge(sl::Engine& e, sl::GameObject& parent, const std::string& name, const Box& box) {
    sl::GameObject& back = sl::ui::createImage(e, parent, name + "Badge", box, look::kBadge, box.size.y * 0.5f).gameObject();
    coinIcon(e, back, name + "Coin", {Anchor::Left, {12, 0}, {56, 56}});
    // Sized so the largest balance, seven digits, fits on one line.
    constexpr float kDigitsWidth = 7 * 0.72f;  // ems
    // The 90 is the 78 in front of the number plus 12 behind it. A badge 280 wide leaves 190, and
    // 190 / 5.04 caps the text at about 37.7; the heading size is used when it is smaller than
    // that.
    const float room = box.size.x - 90;
    return leftLabel(e, back, name, "0", {Anchor::Left, {78, 0}, {room, box.size.y}},
                     std::min(look::kHeading, room / kDigitsWidth));
}

// --- Pickers: a set's looks in a grid, the sold ones behind their locks -----------------

struct PickerPlan {
    // One plan describes one picker. The rows decide how many swatches there are and give their
    // captions, prices and locks, while `looks` and `locks` point at lists the garage owns, so the
    // garage must outlive the building of the panel.
    std::string name;            // the panel's object name
    std::string title;
    std::string buttonPrefix;    // "B2_", "H", "D": the texture buttons are prefix + 1, 2, …
    const TextureList* looks;    // one per row, in the rows' order
    std::vector<shop::Item> rows;
    NameHandler choose;
    std::string buyPrefix;       // "BuyColor", "BuyHelmet", "BuyOutfit"
    ItemHandler buy;
    ObjectList* locks;           // the garage's overlay list, indexed by item - 1
    bool shown;
    MaterialRef wearer;          // the material the looks go on: its look is framed as worn
};

// Swatch k of `count`: four sit two by two in the card; more share the same
// block in more columns and rows, smaller.
struct SwatchGrid {
    int columns, rows;
    float scale;
};
SwatchGrid gridFor(int count) {
    // Finds the smallest square that holds the count, starting from two columns. Four looks give 2
    // columns, 2 rows and scale 1; five give 3 columns, 2 rows and scale 2/3. An empty set still
    // yields one row.
    int columns = 2;
    while (columns * columns < count) ++columns;
    const int rows = std::max(1, (count + columns - 1) / columns);
    return {columns, rows, 2.0f / static_cast<float>(std::max({2, columns, rows}))};
}

Box swatchBox(int k, int count) {
    constexpr float kPitchX = 144.0f, kPitchY = 152.0f, kSide = 118.0f, kMiddleY = -24.0f;
    const SwatchGrid g = gridFor(count);
    // Column and row are measured from the middle of the grid, which keeps the block centred on
    // the card, and the row value falls as k grows because y points up. With four looks, k = 3
    // gives column 0.5 and row -0.5, so the centre lies at (72, -100).
    const float column = static_cast<float>(k % g.columns) - 0.5f * static_cast<float>(g.columns - 1);
    const float row = 0.5f * static_cast<float>(g.rows - 1) - static_cast<float>(k / g.columns);
    return {Anchor::Centre, {column * kPitchX * g.scale, kMiddleY + row * kPitchY * g.scale}, {kSide * g.scale, kSide * g.scale}};
}

// The price tags of a panel, made with its first.
PriceTags& tagsOf(sl::GameObject& panel) {
    if (auto* tags = panel.getComponent<PriceTags>()) return *tags;
    return panel.addComponent<PriceTags>();
}

// Lays a purchase button over swatch k, in the same box, so it covers the look's own button until
// it is hidden. Two indices are at work: k is the place in the grid, while the object names, the
// purchase handler and the lock list go by row.number, which need not equal k + 1.
void addLock(sl::Engine& e, sl::GameObject& panel, Garage& garage, const PickerPlan& entry, int k) {
    const shop::Item& row = entry.rows[static_cast<size_t>(k)];
    const int count = static_cast<int>(entry.rows.size());
    const float s = gridFor(count).scale;
    const std::string name = entry.buyPrefix + std::to_string(row.number);
    sl::Button& overlay = sl::ui::createButton(e, panel, name, "", swatchBox(k, count), kLockShade);
    toItem(overlay, garage, entry.buy, row.number);
    sl::GameObject& o = overlay.gameObject();
    icon(e, o, name + "Padlock", {Anchor::Centre, {0, 16 * s}, {46 * s, 46 * s}}, garagelooks::padlockIcon());
    coinIcon(e, o, name + "Coin", {Anchor::Bottom, {-34 * s, 12 * s}, {24 * s, 24 * s}});
    sl::Text& price = leftLabel(e, o, name + "Price", formatInt(row.price), {Anchor::Bottom, {18 * s, 8 * s}, {70 * s, 32 * s}},
                                26 * s, look::kGold);
    // The tag gets the price text alone; the coins page hands over the button's image as well.
    tagsOf(panel).add(nullptr, &price, static_cast<float>(row.price));
    // Grown on demand, because the four paint pickers share one list and each knows only its own
    // numbers. Item 7 needs a size of 7 and lands at index 6; a number without a lock, such as a
    // free look's, stays null. Numbers must start at 1.
    if (entry.locks->size() < static_cast<size_t>(row.number)) entry.locks->resize(static_cast<size_t>(row.number), nullptr);
    (*entry.locks)[static_cast<size_t>(row.number - 1)] = &o;
}

// A gold frame around the look being worn; it moves to a look when it is chosen.
sl::RectTransform& wornFrame(sl::Engine& e, sl::GameObject& panel, const std::string& name, int worn, int count) {
    // The frame is an empty square with four strips along its inner edges, so the look inside
    // stays uncovered and moving the one parent moves them all. With four looks the swatch is 118
    // wide, the frame 130 and the strips 6, which puts them just outside the picture.
    const Box at = swatchBox(worn, count);
    const float s = gridFor(count).scale;
    const float side = at.size.x + 12 * s, edge = 6 * s;
    sl::GameObject& frame = sl::ui::createElement(e, panel, name, {Anchor::Centre, at.position, {side, side}});
    const Box edges[4] = {{Anchor::Top, {0, 0}, {side, edge}}, {Anchor::Bottom, {0, 0}, {side, edge}},
                          {Anchor::Left, {0, 0}, {edge, side}}, {Anchor::Right, {0, 0}, {edge, side}}};
    for (int k = 0; k < 4; ++k) {
        sl::ui::createImage(e, frame, name + "Edge" + std::to_string(k), edges[k], look::kGold, 3).setRaycastTarget(false);
    }
    return *frame.getComponent<sl::RectTransform>();
}

// The look the material wears now: the one whose picture it carries (by name,
// since a later visit paints the pictures again), else the stock look.
int wornLook(const PickerPlan& entry) {
    // With no material, or a material without a texture, the loop is skipped and the answer is 0,
    // the first swatch. The same happens when no picture in the list has the texture's name. Null
    // entries in the list are passed over.
    const auto& texture = entry.wearer ? entry.wearer->mainTexture : nullptr;
    for (size_t k = 0; texture && k < entry.looks->size(); ++k) {
        if ((*entry.looks)[k] && (*entry.looks)[k]->name == texture->name) return static_cast<int>(k);
    }
    return 0;
}

BuiltPanel buildPicker(sl::Engine& e, sl::GameObject& page, Garage& garage, const PickerPlan& entry) {
    // Works in two stages: the plan lists the buttons and captions, and its carry step adds what
    // needs the finished panel, namely the pictures, the frame, the wrapped clicks and the locks.
    PanelPlan panel{.parent = &page,
                    .name = entry.name,
                    .box = kRightCard,
                    .title = LabelPlan{entry.name + "Title", entry.title, {Anchor::Top, {0, -16}, {290, 52}}, 34, look::kGold},
                    .onButton = to(garage, entry.choose),
                    .startHidden = !entry.shown};
    const int count = static_cast<int>(entry.rows.size());
    const float scale = gridFor(count).scale;
    for (int k = 0; k < count; ++k) {
        // These names count places in the grid from 1, and the choosing handler receives them:
        // "B2_3" is the third look of the second bike. The white colour leaves the picture put on
        // the button untinted.
        panel.buttons.push_back({entry.buttonPrefix + std::to_string(k + 1), "", swatchBox(k, count), look::kWhite});
        const Box s = swatchBox(k, count);
        panel.labels.push_back({entry.name + "Caption" + std::to_string(k + 1), std::string(entry.rows[static_cast<size_t>(k)].name),
                                {Anchor::Centre, {s.position.x, s.position.y - 73.0f * scale}, {140 * scale, 26 * scale}},
                                19 * scale, kCaption});
    }
    // Holds the plan by reference, so this step must run before buildPicker returns. The click
    // handlers made inside live longer and therefore copy what they need.
    panel.carry = [&e, &garage, &entry, count](BuiltPanel& p) {
        // The second bound covers a looks list shorter than the rows: the buttons left over stay
        // without a picture.
        for (int k = 0; k < count && static_cast<size_t>(k) < entry.looks->size(); ++k) {
            if (auto* face = p.buttons[static_cast<size_t>(k)]->gameObject().getComponent<sl::Image>()) {
                face->setTexture((*entry.looks)[static_cast<size_t>(k)]);
            }
        }
        sl::RectTransform& frame = wornFrame(e, *p.panel, entry.name + "Worn", wornLook(entry), count);
        sl::WeakRef<sl::RectTransform> moves(frame);
        for (int k = 0; k < count; ++k) {
            sl::Button& b = *p.buttons[static_cast<size_t>(k)];
            // The handler that `to` put on the button is moved into a new one, which calls it
            // first and then shifts the frame to this swatch. The button must already be wired at
            // this point, or there would be nothing to take over. The frame is held weakly, like
            // the garage in `to`.
            auto choose = std::move(b.onClick);
            const Vec2 to = swatchBox(k, count).position;
            b.onClick = [choose, moves, to] {
                if (choose) choose();
                if (sl::RectTransform* f = moves.get()) f->setAnchoredPosition(to);
            };
        }
        // Locks are made after the texture buttons and the frame, so that they lie on top. A row
        // that is not sold gets none, and its button can be pressed from the start.
        for (int k = 0; k < count; ++k) {
            if (entry.rows[static_cast<size_t>(k)].sold()) addLock(e, *p.panel, garage, entry, k);
        }
    };
    return buildPanel(e, panel);
}

// --- The bikes page ------------------------------------------------------------------

sl::GameObject& buildStatSheet(sl::Engine& e, sl::GameObject& page, int bike) {
    // `bike` counts from 0, as the tuning and ratings lookups expect; only the printed line adds
    // 1. The first bike's sheet is the one that starts visible.
    const std::string name = "Stats" + std::to_string(bike);
    const BikeSpec& tuning = bikeSpec(bike);
    const auto ratings = bikeRatings(bike);
    PanelPlan sheet{.parent = &page,
                    .name = name,
                    .box = kLeftCard,
                    .title = LabelPlan{name + "Name", upperCase(tuning.name), {Anchor::Top, {0, -18}, {300, 48}}, 30, look::kGold},
                    .labels = {{name + "Line",
                                fmt::format("BIKE {} OF {}  \u00b7  {:.1f} KG", bike + 1, counts::kBikes, bikeMass(bike)),
                                {Anchor::Top, {0, -68}, {290, 28}}, 19, kCaption}},
                    .startHidden = bike != 0};
    sheet.carry = [&e, name, ratings](BuiltPanel& p) {
        // Keeps a long bike name on one line, as the rating rows below sit at fixed heights.
        p.title->setWrap(false);
        for (size_t r = 0; r < ratings.size(); ++r) {
            // Each rating takes 66 in height: the second caption sits at -178 and its bar 32
            // lower, at -210.
            const float top = -112.0f - 66.0f * static_cast<float>(r);
            const std::string row = name + std::string(ratings[r].caption);
            leftLabel(e, *p.panel, row + "Caption", std::string(ratings[r].caption), {Anchor::Top, {0, top}, {262, 28}}, 22);
            sl::GameObject& track =
                sl::ui::createImage(e, *p.panel, row + "Bar", {Anchor::Top, {0, top - 32}, {262, 18}},
                                    sl::ui::Palette::kTrack, 9)
                    .gameObject();
            // The fill is a child of the track and grows from its left end, so a rating of 0.5 is
            // 131 wide out of 262. Ratings are expected between 0 and 1; a larger one would run
            // past the track.
            sl::ui::createImage(e, track, row + "Fill", {Anchor::Left, {0, 0}, {262.0f * ratings[r].fill, 18}},
                                sl::ui::Palette::kFill, 9);
        }
    };
    return *buildPanel(e, sheet).panel;
}

// Makes one badge per sold bike and a single BUY button for them all. The badges share one box, so
// two active at once would overlap; they start hidden and are reached through Bikelocks. The
// follower is given the badges to watch and the button to show, which ties BUY to a lock being in
// view.
void buildBikeLocks(sl::Engine& e, sl::GameObject& page, Garage& garage) {
    sl::GameObject& locks = sl::ui::createElement(e, page, "Lockspanel", {Anchor::Stretch, {0, 0}, {0, 0}});
    garage.Lockspanel = &locks;
    auto& follower = locks.addComponent<ShownWhileAnyActive>();
    for (const shop::Item& sold : garage.set(shop::Kind::Bike)) {
        if (!sold.sold()) continue;
        // Here bikes count from 1, unlike in buildStatSheet: bike n has its badge at index n - 1,
        // and a free bike before a sold one leaves a null slot.
        const int n = sold.bike;
        const std::string name = "Bike" + std::to_string(n) + "Lock";
        sl::GameObject& badge =
            sl::ui::createImage(e, locks, name, {Anchor::Bottom, {0, 150}, {430, 72}}, kLockShade, 36).gameObject();
        icon(e, badge, name + "Padlock", {Anchor::Left, {18, 0}, {46, 46}}, garagelooks::padlockIcon());
        leftLabel(e, badge, name + "Text", "LOCKED", {Anchor::Left, {74, 0}, {170, 60}}, 32);
        coinIcon(e, badge, name + "Coin", {Anchor::Left, {250, 0}, {40, 40}});
        sl::Text& price = leftLabel(e, badge, name + "Price", formatInt(sold.price), {Anchor::Left, {298, 0}, {120, 60}}, 36,
                                    look::kGold);
        tagsOf(locks).add(nullptr, &price, static_cast<float>(sold.price));
        badge.setActive(false);
        if (garage.Bikelocks.size() < static_cast<size_t>(n)) garage.Bikelocks.resize(static_cast<size_t>(n), nullptr);
        garage.Bikelocks[static_cast<size_t>(n - 1)] = &badge;
        follower.watched.emplace_back(&badge);
    }
    sl::Button& buy = sl::ui::createButton(e, locks, "BuyBike", "BUY", kBottomAction, look::kGo);
    to(garage, &Garage::BuySystem)(buy);
    // Starts hidden to match the badges, which are all inactive at this point.
    buy.gameObject().setActive(false);
    follower.shown = &buy.gameObject();
}

sl::GameObject& buildBikesPage(sl::Engine& e, sl::GameObject& canvas, Garage& garage) {
    sl::GameObject& page = sl::ui::createElement(e, canvas, "BikesPage", {Anchor::Stretch, {0, 0}, {0, 0}});
    sl::ui::createImage(e, page, "BikesTabMark", {Anchor::Top, {kTabX[0], kTabMarkY}, {kTabWidth - 30, 8}}, look::kGold, 4);
    // Pushed in bike order, so the index in the list is the bike, counted from 0.
    for (int n = 0; n < counts::kBikes; ++n) garage.Specifcations.push_back(&buildStatSheet(e, page, n));

    // The garage keeps a separately named list and material for each bike; these arrays let the
    // loop reach them by number. Both must be filled by now, because the picker reads the pictures
    // and the worn look while it is built.
    const TextureList* paints[counts::kBikes] = {&garage.Bike_1tex, &garage.Bike_2tex, &garage.Bike_3tex, &garage.Bike_4tex};
    const MaterialRef wearers[counts::kBikes] = {garage.Bike_1, garage.Bike_2, garage.Bike_3, garage.Bike_4};
    for (int n = 0; n < counts::kBikes; ++n) {
        // The four pickers share one purchase handler and one lock list, so a paint's number must
        // be unique across all bikes; a repeated one would overwrite the other's slot. Only the
        // first bike's picker starts visible.
        const PickerPlan entry{"Paint" + std::to_string(n), "PAINT", "B" + std::to_string(n + 1) + "_", paints[n],
                               garage.set(shop::Kind::Paint, n), &Garage::BikeBodyFunction, "BuyColor",
                               &Garage::BuySystemBikeColor, &garage.BikeColorLock, n == 0, wearers[n]};
        garage.Panels[index(paintsOf(n))] = buildPicker(e, page, garage, entry).panel;
    }

    // The arrows stand clear of the 360-wide button between them: their inner edges are at 222
    // from the centre and the button's at 180, a gap of 42.
    for (auto [name, label, x] : {std::tuple{"Left", "\u25c0", -272.0f}, std::tuple{"Right", "\u25b6", 272.0f}}) {
        sl::Button& arrow = sl::ui::createButton(e, page, name, label, {Anchor::Bottom, {x, 30}, {100, 100}});
        to(garage, &Garage::StoreFunction)(arrow);
    }
    // Takes the same box as the BUY button, so the two are meant to be seen in turn. It is a plain
    // image with a label, with no click of its own.
    sl::GameObject& select = sl::ui::createImage(e, page, "Select", kBottomAction, Vec4(0.14f, 0.5f, 0.22f, 0.92f), 25)
                                 .gameObject();
    sl::ui::createLabel(e, select, "SelectText", "\u2714 SELECTED", {Anchor::Stretch, {0, 0}, {0, 0}}, 40);
    garage.Select = &select;
    buildBikeLocks(e, page, garage);
    return page;
}

// --- The helmet and rider pages --------------------------------------------------------

sl::GameObject& buildLooksPage(sl::Engine& e, sl::GameObject& canvas, Garage& garage, const PickerPlan& entry,
                               const std::string& pageName, float tabX, const char* heading, const char* hint) {
    // The helmet and rider pages share this layout of tab mark, hint card and picker; the plan,
    // the names, the tab position and the wording are what differ.
    sl::GameObject& page = sl::ui::createElement(e, canvas, pageName, {Anchor::Stretch, {0, 0}, {0, 0}});
    sl::ui::createImage(e, page, pageName + "TabMark", {Anchor::Top, {tabX, kTabMarkY}, {kTabWidth - 30, 8}}, look::kGold, 4);
    // The hint card is 230 high against the picker's 390, so it is raised by half the difference
    // to line up their top edges: its centre goes from -20 to 60, and both tops come out at 175.
    buildPanel(e, {.parent = &page,
                   .name = pageName + "Info",
                   .box = {Anchor::Left, {kLeftCard.position.x, kLeftCard.position.y + 0.5f * (kLeftCard.size.y - 230.0f)},
                           {kLeftCard.size.x, 230}},
                   .title = LabelPlan{pageName + "Heading", heading, {Anchor::Top, {0, -16}, {290, 50}}, 34, look::kGold},
                   .labels = {{pageName + "Hint", hint, {Anchor::Top, {0, -74}, {270, 140}}, 24, look::kWhite, true}},
                   .startHidden = false});
    buildPicker(e, page, garage, entry);
    // The bikes page is not hidden by its builder, so it is the page open at the start.
    page.setActive(false);
    return page;
}

// --- The top bar ----------------------------------------------------------------------

void buildTopBar(sl::Engine& e, sl::GameObject& canvas, Garage& garage) {
    sl::Button& back = sl::ui::createButton(e, canvas, "BackToMainMenu", "\u25c0 MENU", {Anchor::TopLeft, {20, kTopBarY}, {190, 76}},
                                            look::kQuiet);
    // The same handler serves the two arrows of the bikes page, so the button's name is what sets
    // this one apart.
    to(garage, &Garage::StoreFunction)(back);
    for (auto [name, label, x] : {std::tuple{"BikesTab", "BIKES", kTabX[0]}, std::tuple{"HelmetTab", "HELMETS", kTabX[1]},
                                  std::tuple{"CharacterTab", "RIDER", kTabX[2]}}) {
        sl::Button& tab = sl::ui::createButton(e, canvas, name, label, {Anchor::Top, {x, kTopBarY}, {kTabWidth, 76}}, look::kInfo);
        to(garage, &Garage::StoreTabs)(tab);
        if (auto* word = tab.gameObject().getComponentInChildren<sl::Text>()) word->setSize(32.0f);
    }
    // The offset of 108 is the coins button's 20 margin and 76 width plus a gap of 12.
    garage.highscoretext = &balanceBadge(e, canvas, "highscoretext", {Anchor::TopRight, {-108, kTopBarY}, {280, 76}});
    sl::Button& coins = sl::ui::createButton(e, canvas, "CoinsTab", "+", {Anchor::TopRight, {-20, kTopBarY}, {76, 76}}, look::kGo);
    to(garage, &Garage::StoreTabs)(coins);
}

// --- The coins page -------------------------------------------------------------------

sl::GameObject& buildCoinsPage(sl::Engine& e, Garage& garage) {
    // The page has a canvas of its own with sort order 2, above the store's 1. The back button
    // brings its own handler for changing pages, while the offers added below name none and take
    // the plan's onButton, which asks for a video.
    PanelPlan page{.canvas = "CoinsCanvas",
                   .sortOrder = 2,
                   .name = "CoinsPage",
                   .box = {Anchor::Stretch, {0, 0}, {0, 0}},
                   .title = LabelPlan{"CoinsTitle", "GET COINS", {Anchor::Top, {0, -22}, {640, 86}}, look::kTitle, look::kGold},
                   .buttons = {{"CoinsTabClose", "\u25c0 BACK", {Anchor::TopLeft, {20, kTopBarY}, {190, 76}}, look::kQuiet,
                                to(garage, &Garage::StoreTabs)}},
                   .labels = {{"CoinsFooter", "A video pays once it is watched to the end.", {Anchor::Bottom, {0, 22}, {900, 32}},
                               22, kCaption}},
                   .onButton = to(garage, &Garage::ShowRewrdedAd)};
    for (size_t k = 0; k < counts::kVideoOffers.size(); ++k) {
        const counts::VideoOffer& offer = counts::kVideoOffers[k];
        // Lays the offers out three to a row: k = 4 goes to x = 0, y = -158. There are two heights
        // only, so a seventh offer would land on top of the fourth.
        const float x = -370.0f + 370.0f * static_cast<float>(k % 3);
        const float y = k < 3 ? 92.0f : -158.0f;
        const std::string name = offer.button;
        page.buttons.push_back({name, "", {Anchor::Centre, {x, y}, {340, 224}}, offer.balanceNeeded == 0 ? kFreeOffer : kOffer});
        // The carry step below finds its labels again by the offer's button name plus "Pays" or
        // "Needs", so a suffix changed here must be changed there too.
        page.labels.push_back({name + "Pays", "+" + formatInt(offer.pays), {Anchor::Centre, {x + 28, y + 50}, {250, 74}}, 56, look::kGold});
        page.labels.push_back({name + "Watch", "\u25b6 WATCH A VIDEO", {Anchor::Centre, {x, y - 16}, {320, 34}}, 24});
        page.labels.push_back({name + "Needs",
                               offer.balanceNeeded == 0 ? std::string("FREE") : "NEEDS " + formatInt(offer.balanceNeeded) + " COINS",
                               {Anchor::Centre, {x, y - 66}, {320, 34}}, 24, look::kWhite});
    }
    page.carry = [&e, &garage](BuiltPanel& p) {
        if (auto* back = p.panel->getComponent<sl::Image>()) {
            back->setColor(kPageBack);
            back->setCornerRadius(0.0f);
        }
        for (size_t k = 0; k < counts::kVideoOffers.size(); ++k) {
            const sl::Text* pays = p.label(std::string(counts::kVideoOffers[k].button) + "Pays");
            const sl::RectTransform* rect = pays->gameObject().getComponent<sl::RectTransform>();
            const Vec2 at = rect->anchoredPosition();
            // Subtracting 28 undoes the label's shift from the button's centre, and 112 more puts
            // the coin left of the amount. For the first offer the label is at -342 and the coin
            // at -482.
            coinIcon(e, *p.panel, std::string(counts::kVideoOffers[k].button) + "Coin", {Anchor::Centre, {at.x - 28 - 112, at.y}, {54, 54}});
        }
        garage.highscoretext1 = &balanceBadge(e, *p.panel, "highscoretext1", {Anchor::TopRight, {-20, kTopBarY}, {300, 76}});
        auto& tags = p.panel->addComponent<PriceTags>();
        for (const counts::VideoOffer& offer : counts::kVideoOffers) {
            // The amount here is the balance an offer asks for, not what it pays, and it is 0 for
            // a free one.
            tags.add(p.button(offer.button)->gameObject().getComponent<sl::Image>(),
                     p.label(std::string(offer.button) + "Needs"), static_cast<float>(offer.balanceNeeded));
        }
    };
    return *buildPanel(e, page).panel;
}

// --- Messages -------------------------------------------------------------------------

struct Message {
    GaragePanel panel;  // named "Panel" and its index, as scripts know it
    const char* title;
    const char* text;
    Vec4 colour;
};

// Adding a row makes another message, but its enum value must have its own slot in Panels, as that
// index gives both the object's name and its place in the list.
constexpr Message kMessages[] = {
    {GaragePanel::CantBuy, "CAN'T BUY THAT", "You need more coins, or it is yours already. Ride levels or watch a video on the coins page to earn more.",
     look::kStopText},
    {GaragePanel::NoVideo, "NO VIDEO READY", "There is no video to watch right now. Please try again in a little while.", look::kGold},
    {GaragePanel::BuyBikeFirst, "BUY THE BIKE FIRST", "Paint jobs open up once the bike is yours. Buy it, then choose its colours.", look::kGold},
};

void buildMessages(sl::Engine& e, const Services& services, Garage& garage) {
    // Sort order 3 puts messages above both the store and the coins page, so one can appear over
    // either.
    sl::GameObject& canvas = sl::ui::createCanvas(e, "MessageCanvas", 3);
    garage.Panels[index(GaragePanel::MessageCanvas)] = &canvas;
    for (const Message& m : kMessages) {
        const std::string name = "Panel" + std::to_string(index(m.panel));
        // The dimming image covers the whole screen and is what gets shown and hidden; the card
        // inside is built visible and simply follows its parent. Its OK button has the same name
        // in every message, so BuySystem cannot tell from it which one was closed.
        sl::GameObject& dim = sl::ui::createImage(e, canvas, name, {Anchor::Stretch, {0, 0}, {0, 0}}, kDim).gameObject();
        buildPanel(e, {.parent = &dim,
                       .name = name + "Card",
                       .box = {Anchor::Centre, {0, 0}, {700, 380}},
                       .title = LabelPlan{name + "Title", m.title, {Anchor::Top, {0, -28}, {660, 70}}, 54, m.colour},
                       .buttons = {{"failpurchaseclose", "OK", {Anchor::Bottom, {0, 32}, {260, 90}}, look::kGo}},
                       .labels = {{name + "Text", m.text, {Anchor::Centre, {0, 14}, {620, 130}}, look::kSmall, look::kWhite, true}},
                       .onButton = to(garage, &Garage::BuySystem),
                       .carry =
                           [](BuiltPanel& p) {
                               if (auto* card = p.panel->getComponent<sl::Image>()) card->setColor(kCard);
                           },
                       .startHidden = false});
        dim.setActive(false);
        garage.Panels[index(m.panel)] = &dim;
    }
    addClickSounds(canvas, services);
}

}  // namespace

void buildStoreInterface(sl::Engine& engine, const Services& services, Garage& garage, RG_RotateAround& orbit) {
    // Gives every panel a null slot before the builders write to theirs by index. It has to come
    // first: the bikes page fills in its paint pickers and buildMessages its panels from inside,
    // and a later assign would wipe them.
    garage.Panels.assign(kGaragePanels, nullptr);

    sl::GameObject& orbitCanvas = sl::ui::createCanvas(engine, "OrbitCanvas", 0);
    orbitCanvas.getComponent<sl::Canvas>()->setNavigable(false);
    // Sits on the canvas with the lowest sort order, so the store's buttons, the coins page and
    // the messages all lie above it and a drag reaches the camera only where nothing covers it.
    sl::ui::createImage(engine, orbitCanvas, "DragArea", {Anchor::Stretch, {0, 0}, {0, 0}}, kClear)
        .gameObject()
        .addComponent<OrbitDragArea>()
        .orbit = &orbit;
    garage.Panels[index(GaragePanel::OrbitCanvas)] = &orbitCanvas;

    sl::GameObject& store = sl::ui::createCanvas(engine, "GarageCanvas", 1);
    garage.Panels[index(GaragePanel::StoreCanvas)] = &store;
    buildTopBar(engine, store, garage);
    garage.Panels[index(GaragePanel::BikesPage)] = &buildBikesPage(engine, store, garage);
    // The plan is a temporary that lasts until this call returns, which is long enough for the
    // picker's building steps that refer to it.
    garage.Panels[index(GaragePanel::HelmetPage)] = &buildLooksPage(
        engine, store, garage,
        {"HelmetPicker", "HELMETS", "H", &garage.Helmettex, garage.set(shop::Kind::Helmet), &Garage::HelmetFunction,
         "BuyHelmet", &Garage::BuySystemHelmet, &garage.HelmetLock, true, garage.Helmet},
        "HelmetPage", kTabX[1], "HELMET", "Pick a shell for your rider. It goes with you on every ride.");
    garage.Panels[index(GaragePanel::RiderPage)] = &buildLooksPage(
        engine, store, garage,
        {"SuitPicker", "SUITS", "D", &garage.Dresstex, garage.set(shop::Kind::Outfit), &Garage::DressFunction, "BuyOutfit",
         &Garage::BuySystemCharacter, &garage.DresLock, true, garage.Dress},
        "RiderPage", kTabX[2], "RIDER SUIT", "Dress your rider. Locked suits show their price: tap one to buy it.");
    // Called after the top bar and all three pages are in place, so the canvas is handed over
    // complete.
    addClickSounds(store, services);

    sl::GameObject& coins = buildCoinsPage(engine, garage);
    garage.Panels[index(GaragePanel::CoinsPage)] = &coins;
    // buildCoinsPage returns the page's panel, so its parent is passed to cover the canvas, as for
    // the store.
    addClickSounds(*coins.parent(), services);
    buildMessages(engine, services, garage);
}

}  // namespace scenes::garagescene
