// A course as the editor holds it while the player shapes it: the level data,
// the selected section, and every change kept for undo and redo. Things on the
// course (coins, checkpoints, props, decorations, the start) belong to the
// section they stand on: they move with it when it is moved, grows or shrinks,
// and go with it when it is removed.
//
// A draft may be unfinished (coins still to place, no checkpoints yet); its
// verdict is the loader's own message on the text it would save, empty when
// the loader accepts it. Only a draft with an empty verdict is ever saved.
#pragma once

#include "game/content/levels/LevelData.h"
#include "game/content/levels/LevelVocabulary.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

// What a section's "length", "height" and "angle" steps change: for stairs the
// number of steps and their height, for a quarter its radius, for a gap its width.
enum class Measure { Length, Height, Angle };

// What a measure is called on a section of `type`, in the detail panel's
// fields and on the view's handles ("WIDTH" for a gap's length, "STEPS",
// "RADIUS", "LIP", ...).
std::string_view measureWord(levels::SectionType type, Measure measure);

// A measure's grid step and the format's range for it.
struct MeasureRule {
    float step;
    float lo;
    float hi;
};

// What a typed or dragged value became: on the grid, inside the range, and
// backed off towards the value before while the loader would refuse the
// section. `limit` says why it is not what was asked (empty when it is).
struct Setting {
    bool changed = false;
    float value = 0.0f;
    std::string limit;
};

// Things placed on the course, each belonging to the section it stands on.
enum class ItemKind { Coins, Checkpoint, Prop, Decoration };
enum class ItemAxis { X, Height, Z };

struct ItemRef {
    ItemKind kind = ItemKind::Coins;
    std::size_t index = 0;

    bool operator==(const ItemRef&) const = default;
};

// The loader's message on a course as it would be saved, without file and
// line (which mean nothing before it is saved); empty when it would load.
std::string verdictOf(const levels::LevelData& course);

class CourseDraft {
public:
    // A fresh course of the theme: level ground to a finish, with neither
    // coins nor checkpoints yet.
    static levels::LevelData newCourse(levels::Theme theme, std::string name);

    explicit CourseDraft(levels::LevelData course);

    const levels::LevelData& course() const { return course_; }
    std::size_t selected() const { return selected_; }
    // The loader's message on this course as it would be saved; empty when it would load.
    const std::string& verdict() const { return verdict_; }
    int coinsLeft() const;
    // Where each section begins and ends along x.
    float sectionBegin(std::size_t index) const;
    float sectionEnd(std::size_t index) const;
    // A short description of the selected section: "KICKER 8 M, 2 M UP, LIP 25".
    std::string describeSelected() const;

    // Each change returns false, and changes nothing, when it cannot be made
    // (a finish that would move, a length past the format's range, no room).
    void select(std::size_t index);
    bool addSection(levels::SectionType type);  // after the selected one, before the finish
    bool removeSection();
    bool moveSection(int direction);              // -1 earlier, +1 later
    bool step(Measure measure, int direction);    // one grid step up or down
    bool addCoins();                              // a run of up to five on the selected section
    bool removeCoins();                           // every coin on the selected section
    bool addCheckpoint();                         // in the middle of the selected section
    bool removeCheckpoint();
    bool setTheme(levels::Theme theme);
    bool nextBackdrop();
    bool setName(std::string name);
    bool setMedals(const levels::Medals& medals);  // the times a proof proposes

    // The selected section's measures: its rule (none where the type has no
    // such measure), its value (for stairs the number of steps) and a value
    // set outright (typed, or dragged by a handle).
    std::optional<MeasureRule> rule(Measure measure) const;
    std::optional<float> value(Measure measure) const;
    Setting setMeasure(Measure measure, float wanted);

    // Changes between beginGesture and endGesture (one drag of a handle, a
    // field's nudges) are one undo step; cancelGesture takes them all back.
    void beginGesture();
    void endGesture();
    void cancelGesture();

    // Things on the course, along it (by x), and the one selected, if any.
    std::vector<ItemRef> items() const;
    const std::optional<ItemRef>& selectedItem() const { return item_; }
    void selectItem(std::optional<ItemRef> item);
    // An item's place: x along the course, its height (above the surface, or
    // a decoration's absolute y where the file gives one) and z across it.
    std::optional<float> itemValue(ItemRef item, ItemAxis axis) const;
    std::optional<MeasureRule> itemRule(ItemRef item, ItemAxis axis) const;
    // Moves the selected item on the grid and inside the format's range; the
    // selection follows it (checkpoints stay in order).
    Setting moveItem(ItemAxis axis, float wanted);
    std::string describeItem() const;  // "PROP 2 / 5  FENCE, DESTROY"
    bool addProp(std::string_view kind);                    // beside the middle of the selected section
    bool addDecoration(levels::DecorationKind kind);        // behind it
    bool removeItem();
    bool nextPropTag();                                     // of the selected prop

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    bool undo();
    bool redo();

private:
    struct Snapshot {
        levels::LevelData course;
        std::size_t selected;
    };
    // Every change goes through here: the old state is kept for undo, the redo
    // list is dropped and the verdict worked out again.
    bool commit(levels::LevelData changed, std::size_t selected);
    void judge();
    std::optional<levels::LevelData> reshaped(Measure measure, float value) const;

    levels::LevelData course_;
    std::size_t selected_ = 0;
    std::string verdict_;
    std::vector<Snapshot> undo_;
    std::vector<Snapshot> redo_;
    std::optional<ItemRef> item_;
    bool gesture_ = false;
    bool gestureKept_ = false;  // the gesture's first change has kept the state before it
    bool stepBack(std::vector<Snapshot>& from, std::vector<Snapshot>& to);
};

}  // namespace editor
