// The things placed on a course being edited: coin runs, checkpoints, props
// and decorations, selected one at a time, moved on the grid, placed from the
// catalogue the twenty courses use and removed.
#include "game/editor/CourseDraft.h"

#include "game/content/levels/LevelVocabulary.h"
#include "game/content/levels/Tags.h"
#include "game/state/NumberFormat.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace editor {
namespace {

using levels::DecorationKind;
using levels::SectionType;

// Step for x on all four kinds of item, and for a decoration's height and z as well, so scenery
// moves in coarser steps than what stands on the course.
constexpr float kItemGrid = 0.5f;     // metres along the course
// Also the step for a prop's z, which itemRule pairs with a range of -20 to 20.
constexpr float kHeightGrid = 0.1f;   // metres up, for what stands on the course
constexpr float kBesideTheLine = 2.4f;  // where most of the twenty courses' props stand

// The tag a prop of this kind carries in the twenty courses, most of the time.
std::string_view usualTag(std::string_view kind) {
    // The tag matters beyond its label: addProp considers the riding line only for a prop tagged
    // kDestroy, so of the kinds listed here only fence and pallet can be placed there.
    if (kind == "fence" || kind == "pallet") return tags::kDestroy;
    if (kind == "barrel" || kind == "drum") return tags::kFlame;
    if (kind == "crates" || kind == "crate" || kind == "tyres") return tags::kRigidOn;
    if (kind == "glass") return tags::kTransparent;
    return tags::kUntagged;
}

// A decoration as the twenty courses use its kind: where it stands and how it moves.
levels::Decoration usualDecoration(DecorationKind kind) {
    levels::Decoration d;
    // The enum value is used directly as an index, so the order of DecorationKind has to match the
    // order of levels::decorationKinds(). A kind inserted in one and not the other would give
    // decorations the wrong name.
    d.kind = std::string(levels::decorationKinds()[static_cast<std::size_t>(kind)]);
    // The depth for a kind whose case sets none: the fan sets only height, scale and rotation, and
    // so stands at 12. x is left alone here, because addDecoration works it out from the selected
    // section.
    d.z = 12.0f;
    switch (kind) {
        case DecorationKind::Windmill: d.z = 14.0f, d.rotation = levels::RotationMotion{.z = true, .speed = 80.0f}; break;
        case DecorationKind::Fan:
            d.height = 4.0f, d.scale = 1.6f, d.rotation = levels::RotationMotion{.z = true, .speed = 240.0f};
            break;
        case DecorationKind::Cloud:
            d.height = 30.0f, d.z = 100.0f, d.scale = 6.0f;
            d.moveforward = levels::MoveForwardMotion{.forward = true, .speed = 0.6f};
            break;
        case DecorationKind::Balloon:
            d.height = 30.0f, d.z = 80.0f, d.scale = 3.0f;
            d.moveforward = levels::MoveForwardMotion{.forward = true, .speed = 0.5f};
            break;
        case DecorationKind::Truck: d.z = 22.0f, d.moveforward = levels::MoveForwardMotion{.forward = true, .speed = 4.0f}; break;
        case DecorationKind::Tumbleweed:
            d.z = 9.0f, d.moveforward = levels::MoveForwardMotion{.forward = true, .speed = 3.0f};
            break;
        case DecorationKind::Water: d.z = 8.0f, d.scale = 30.0f, d.scrollwater = levels::ScrollWaterMotion{.scrollSpeed = 0.4f}; break;
        case DecorationKind::Crane: d.z = 30.0f, d.scale = 2.0f, d.rotation = levels::RotationMotion{.y = true, .speed = 6.0f}; break;
        case DecorationKind::Mesa: d.z = 40.0f, d.scale = 3.0f; break;
        case DecorationKind::Chimney:
        case DecorationKind::Tower: d.z = 30.0f; break;
        case DecorationKind::Container: d.z = 9.5f; break;
        case DecorationKind::Cactus:
        case DecorationKind::Rock: d.z = 6.0f; break;
        case DecorationKind::Lamp:
        case DecorationKind::Sign: d.z = 5.0f; break;
    }
    return d;
}

std::string_view kindWord(ItemKind kind) {
    switch (kind) {
        case ItemKind::Coins: return "COINS";
        case ItemKind::Checkpoint: return "CHECKPOINT";
        case ItemKind::Prop: return "PROP";
        case ItemKind::Decoration: return "DECORATION";
    }
    return "";
}

}  // namespace

// Pairs each thing with its x and sorts by that. The sort is stable, so things at the same x keep
// the order they were gathered in: coins, checkpoints, props, decorations, and by index within a
// kind. A coin run and a prop both at 20 come out coin run first. Each index points into the
// vector of its own kind, so a list fetched before a change may no longer match the course after
// it.
std::vector<ItemRef> CourseDraft::items() const {
    std::vector<std::pair<float, ItemRef>> found;
    const levels::LevelData& c = course_;
    for (std::size_t i = 0; i < c.coins.size(); ++i) found.push_back({c.coins[i].x, {ItemKind::Coins, i}});
    for (std::size_t i = 0; i < c.checkpoints.size(); ++i) found.push_back({c.checkpoints[i].x, {ItemKind::Checkpoint, i}});
    for (std::size_t i = 0; i < c.props.size(); ++i) found.push_back({c.props[i].x, {ItemKind::Prop, i}});
    for (std::size_t i = 0; i < c.decorations.size(); ++i) found.push_back({c.decorations[i].x, {ItemKind::Decoration, i}});
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ItemRef> out;
    for (const auto& f : found) out.push_back(f.second);
    return out;
}

void CourseDraft::selectItem(std::optional<ItemRef> item) {
    // A reference to something that is not there becomes no selection at all. X is the axis to
    // test with, because every kind of item has one.
    if (item && !itemValue(*item, ItemAxis::X)) item.reset();
    item_ = item;
    if (!item_) return;
    // The section it stands on is selected with it, so its handles show.
    const float x = *itemValue(*item_, ItemAxis::X);
    for (std::size_t s = 0; s < course_.sections.size(); ++s) {
        // The end of a section is exclusive: with sections ending at 20 and 35, a thing at exactly
        // 20 belongs to the second. Whatever stands before the course falls to the first section
        // and whatever stands beyond it to the last, which decorations need since they may lie up
        // to 300 m outside.
        if (x < sectionEnd(s) || s + 1 == course_.sections.size()) {
            select(s);
            break;
        }
    }
}

// Doubles as the test for whether an item exists: the result is empty for an index past the end
// and for an axis the kind does not have. selectItem, itemRule and removeItem all lean on this
// before they index anything.
std::optional<float> CourseDraft::itemValue(ItemRef item, ItemAxis axis) const {
    const levels::LevelData& c = course_;
    switch (item.kind) {
        case ItemKind::Coins:
            if (item.index >= c.coins.size() || axis == ItemAxis::Z) return std::nullopt;
            return axis == ItemAxis::X ? c.coins[item.index].x : c.coins[item.index].height;
        case ItemKind::Checkpoint:
            if (item.index >= c.checkpoints.size() || axis == ItemAxis::Z) return std::nullopt;
            return axis == ItemAxis::X ? c.checkpoints[item.index].x : c.checkpoints[item.index].height;
        case ItemKind::Prop: {
            if (item.index >= c.props.size()) return std::nullopt;
            const levels::Prop& p = c.props[item.index];
            return axis == ItemAxis::X ? p.x : axis == ItemAxis::Height ? p.height : p.z;
        }
        case ItemKind::Decoration: {
            if (item.index >= c.decorations.size()) return std::nullopt;
            const levels::Decoration& d = c.decorations[item.index];
            // An absolute y takes precedence over the height where the decoration has one.
            // moveItem writes to the same member that is read here, so the two must keep the same
            // preference.
            return axis == ItemAxis::X ? d.x : axis == ItemAxis::Height ? d.y.value_or(d.height) : d.z;
        }
    }
    return std::nullopt;
}

// The grid and the format's ranges (docs/levels.md) for where each thing stands.
std::optional<MeasureRule> CourseDraft::itemRule(ItemRef item, ItemAxis axis) const {
    // Past this check the item exists and has the axis, so the cases below need not look at Z for
    // coins and checkpoints.
    if (!itemValue(item, axis)) return std::nullopt;
    const float begin = course_.courseBeginX;
    // The last section is taken to be the finish, and the course must have at least one section,
    // because size() - 1 on an empty list would wrap around.
    const float end = sectionEnd(course_.sections.size() - 1);
    const float finishLine = sectionBegin(course_.sections.size() - 1);
    const float bike = course_.start.motorcycleX;
    switch (item.kind) {
        case ItemKind::Coins:
            // Coins may lie from the motorcycle's start up to the end marker inside the finish:
            // with the finish beginning at 200 and its marker at 10, the last place is 210.
            if (axis == ItemAxis::X) return MeasureRule{kItemGrid, bike, finishLine + course_.sections.back().endMarker};
            return MeasureRule{kHeightGrid, 0.3f, 10.0f};
        case ItemKind::Checkpoint:
            // Checkpoints keep 10 m from the motorcycle's start and 5 m from where the finish
            // section begins, so they have a narrower stretch than coins.
            if (axis == ItemAxis::X) return MeasureRule{kItemGrid, bike + 10.0f, finishLine - 5.0f};
            return MeasureRule{kHeightGrid, 0.0f, 3.0f};
        case ItemKind::Prop:
            if (axis == ItemAxis::X) return MeasureRule{kItemGrid, begin, end};
            if (axis == ItemAxis::Height) return MeasureRule{kHeightGrid, 0.0f, 10.0f};
            return MeasureRule{kHeightGrid, -20.0f, 20.0f};
        case ItemKind::Decoration:
            if (axis == ItemAxis::X) return MeasureRule{kItemGrid, begin - 300.0f, end + 300.0f};
            if (axis == ItemAxis::Height) return MeasureRule{kItemGrid, -100.0f, 200.0f};
            return MeasureRule{kItemGrid, -200.0f, 400.0f};
    }
    return std::nullopt;
}

Setting CourseDraft::moveItem(ItemAxis axis, float wanted) {
    Setting out;
    // NaN and infinity are turned away before the rounding and clamping, which could not bring a
    // NaN into the range. The result then says unchanged, with a value of 0.
    if (!item_ || !std::isfinite(wanted)) return out;
    const auto rule = itemRule(*item_, axis);
    const auto now = itemValue(*item_, axis);
    if (!rule || !now) return out;
    out.value = *now;
    // The grid is counted from zero, not from the range's lower end: with a step of 0.5, a wanted
    // 12.3 becomes 25 steps, or 12.5. Clamping comes afterwards and may leave the grid, so a coin
    // run pulled to 3 when the motorcycle starts at 3.2 ends up at 3.2.
    float v = std::round(wanted / rule->step) * rule->step;
    if (v < rule->lo || v > rule->hi) {
        v = std::clamp(v, rule->lo, rule->hi);
        out.limit = "the format allows " + formatHundredths(rule->lo) + " to " + formatHundredths(rule->hi);
    }
    // Anything closer than a hundredth of a step counts as the same place, which absorbs float
    // rounding. A drag that stays within one grid cell therefore commits nothing and adds no undo
    // step, though limit may still be filled in.
    if (std::fabs(v - *now) < rule->step * 0.01f) return out;
    levels::LevelData c = course_;
    ItemRef moved = *item_;
    // Writes v to the one member the axis names. z is null for coins and checkpoints, and is never
    // followed for them because itemRule gave no rule for their Z and the method has already
    // returned.
    auto place = [&](float& x, float& height, float* z) {
        (axis == ItemAxis::X ? x : axis == ItemAxis::Height ? height : *z) = v;
    };
    switch (moved.kind) {
        case ItemKind::Coins: {
            place(c.coins[moved.index].x, c.coins[moved.index].height, nullptr);
            // Taken by value, since the sort moves the elements about and a reference would then
            // show another run. Looking the copy up again gives the new index: with runs at 10, 20
            // and 30, moving the first to 25 gives 20, 25, 30 and index 1. Among equal runs the
            // first is found.
            const levels::CoinGroup group = c.coins[moved.index];
            std::stable_sort(c.coins.begin(), c.coins.end(), [](const auto& p, const auto& q) { return p.x < q.x; });
            moved.index = static_cast<std::size_t>(std::find(c.coins.begin(), c.coins.end(), group) - c.coins.begin());
            break;
        }
        case ItemKind::Checkpoint: {
            place(c.checkpoints[moved.index].x, c.checkpoints[moved.index].height, nullptr);
            const levels::Checkpoint cp = c.checkpoints[moved.index];
            std::stable_sort(c.checkpoints.begin(), c.checkpoints.end(), [](const auto& p, const auto& q) { return p.x < q.x; });
            moved.index = static_cast<std::size_t>(std::find(c.checkpoints.begin(), c.checkpoints.end(), cp) -
                                                   c.checkpoints.begin());
            break;
        }
        case ItemKind::Prop: {
            // Props are not kept sorted by x, unlike coins and checkpoints, so the index stays
            // right and no search is needed. The same goes for decorations.
            levels::Prop& p = c.props[moved.index];
            place(p.x, p.height, &p.z);
            break;
        }
        case ItemKind::Decoration: {
            levels::Decoration& d = c.decorations[moved.index];
            // Both branches are lvalues, so place gets a reference to the real member and not to a
            // temporary. A decoration with an absolute y keeps using it, and its height is left as
            // it was.
            place(d.x, d.y ? *d.y : d.height, &d.z);
            break;
        }
    }
    out.changed = commit(std::move(c), selected_);
    out.value = v;
    // Selecting again after the commit stores the index found above and also picks the section now
    // under the item, which differs once it has been moved across a boundary.
    if (out.changed) selectItem(moved);
    return out;
}

// The index is read without a bounds check here, so item_ must refer to something still on the
// course. Numbers shown to the player start at 1, and the place along the course is added at the
// end for every kind.
std::string CourseDraft::describeItem() const {
    if (!item_) return "NOTHING SELECTED";
    const ItemRef item = *item_;
    const levels::LevelData& c = course_;
    std::size_t count = 0;
    std::string what;
    switch (item.kind) {
        case ItemKind::Coins:
            count = c.coins.size();
            what = "RUN OF " + std::to_string(c.coins[item.index].count);
            break;
        case ItemKind::Checkpoint: count = c.checkpoints.size(); break;
        case ItemKind::Prop:
            count = c.props.size();
            what = upperCase(c.props[item.index].kind) + ", " + upperCase(c.props[item.index].tag);
            break;
        case ItemKind::Decoration:
            count = c.decorations.size();
            what = upperCase(c.decorations[item.index].kind);
            break;
    }
    // Ends in one space and the next part begins with another, so the count is set off by two
    // spaces whether or not there is a description, as for a checkpoint.
    std::string text = std::string(kindWord(item.kind)) + " " + std::to_string(item.index + 1) + " / " + std::to_string(count) + " ";
    if (!what.empty()) text += " " + what;
    return text + " AT " + formatHundredths(*itemValue(item, ItemAxis::X)) + " M";
}

bool CourseDraft::addProp(std::string_view kind) {
    const auto size = levels::propKindSize(kind);
    // propKindSize is empty for a kind it does not know, which is refused here along with a 201st
    // prop.
    if (!size || selected_ >= course_.sections.size() || course_.props.size() >= 200) return false;
    levels::Prop p;
    p.kind = std::string(kind);
    p.tag = std::string(usualTag(kind));
    p.size = *size;
    // Rounds the middle of the section to the grid. For a section from 10 to 25.3 the quotient is
    // 35.3, which rounds to 35 and gives 17.5.
    p.x = std::round((sectionBegin(selected_) + sectionEnd(selected_)) / (2.0f * kItemGrid)) * kItemGrid;
    // A wall to ride through goes on the riding line where the format lets it
    // (flat ground, clear of the start and the checkpoints); everything else beside it.
    const SectionType under = course_.sections[selected_].type;
    // Half the prop's length plus 3 m has to lie between its middle and the start, and the same
    // for every checkpoint: a prop 1 m long needs 3.5 m.
    bool clear = std::fabs(p.x - course_.start.motorcycleX) >= 0.5f * p.size.x + 3.0f;
    for (const auto& cp : course_.checkpoints) clear = clear && std::fabs(p.x - cp.x) >= 0.5f * p.size.x + 3.0f;
    const bool onLine = p.tag == tags::kDestroy && clear && (under == SectionType::Flat || under == SectionType::Finish);
    p.z = onLine ? 0.0f : kBesideTheLine;
    levels::LevelData c = course_;
    c.props.push_back(p);
    if (!commit(std::move(c), selected_)) return false;
    // Appended at the back, so the new prop has the last index of the committed course. The
    // earlier selection stays when the commit fails.
    item_ = ItemRef{ItemKind::Prop, course_.props.size() - 1};
    return true;
}

bool CourseDraft::addDecoration(DecorationKind kind) {
    if (selected_ >= course_.sections.size() || course_.decorations.size() >= 400) return false;
    levels::Decoration d = usualDecoration(kind);
    // The same rounding to the section's middle as in addProp; height, depth and motion come from
    // usualDecoration.
    d.x = std::round((sectionBegin(selected_) + sectionEnd(selected_)) / (2.0f * kItemGrid)) * kItemGrid;
    levels::LevelData c = course_;
    c.decorations.push_back(d);
    if (!commit(std::move(c), selected_)) return false;
    item_ = ItemRef{ItemKind::Decoration, course_.decorations.size() - 1};
    return true;
}

bool CourseDraft::removeItem() {
    if (!item_ || !itemValue(*item_, ItemAxis::X)) return false;
    levels::LevelData c = course_;
    const auto at = static_cast<std::ptrdiff_t>(item_->index);
    switch (item_->kind) {
        case ItemKind::Coins: c.coins.erase(c.coins.begin() + at); break;
        case ItemKind::Checkpoint: c.checkpoints.erase(c.checkpoints.begin() + at); break;
        case ItemKind::Prop: c.props.erase(c.props.begin() + at); break;
        case ItemKind::Decoration: c.decorations.erase(c.decorations.begin() + at); break;
    }
    // Cleared because the index would now name the next thing of that kind, or nothing if the last
    // one was removed.
    item_.reset();
    return commit(std::move(c), selected_);
}

bool CourseDraft::nextPropTag() {
    if (!item_ || item_->kind != ItemKind::Prop || item_->index >= course_.props.size()) return false;
    // This local hides the tags namespace for the rest of the method, so constants such as
    // tags::kDestroy are better used outside it.
    const auto tags = levels::propTags();
    levels::LevelData c = course_;
    // Refers into the copy, so the draft itself does not change until commit takes it.
    std::string& tag = c.props[item_->index].tag;
    const auto at = std::find(tags.begin(), tags.end(), tag);
    // Goes round the list: the last tag is followed by the first, and a tag not in the list also
    // starts again at the first.
    tag = std::string(at == tags.end() || at + 1 == tags.end() ? tags.front() : *(at + 1));
    return commit(std::move(c), selected_);
}

}  // namespace editor
