// The course editor's detail panel, opened from the side panel's MORE: the
// selected section's measures and the selected thing's place as fields to
// type into, the things on the course one by one, the catalogue of props and
// decorations the twenty courses use, and RIDE FROM HERE (the selected
// checkpoint, or the start). Every button calls ButtonFunction with its name.
//
// A field is typed into after a click or Return on it: digits, "." and "-",
// backspace; Return (or a click, or gamepad A) applies the number, put on the
// grid and inside the format's range with the status line saying where it
// was kept; Escape (gamepad B) leaves the value as it was. While a field is
// being typed into, the arrows (d-pad) nudge it a grid step; its nudges and
// its number are one undo step.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/editor/CourseDraft.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sl {
class Button;
class GameObject;
class Text;
}  // namespace sl

class CourseEditor;
class ValueField;

class CourseDetails : public sl::Behaviour {
public:
    // The six fields, in the order of kFieldNames.
    static constexpr std::array<std::string_view, 6> kFieldNames = {"LengthField", "HeightField", "AngleField",
                                                                    "ItemXField",  "ItemHeightField", "ItemZField"};

    CourseEditor* editor = nullptr;
    sl::GameObject* sidePanel = nullptr;    // the side panel this one stands in for
    sl::GameObject* detailPanel = nullptr;
    std::array<ValueField*, 6> fields{};
    sl::Text* sectionLabel = nullptr;
    sl::Text* itemLabel = nullptr;
    sl::Button* placeProp = nullptr;
    sl::Button* placeDecoration = nullptr;
    sl::Button* rideFromHere = nullptr;
    sl::Button* propTag = nullptr;
    sl::Button* openFocus = nullptr;   // where the keyboard goes as the panel opens
    sl::Button* closeFocus = nullptr;  // and as it closes (the side panel's MORE)

    void start() override;
    void update() override;
    void onDisable() override;
    // True when the button is this panel's.
    bool ButtonFunction(std::string_view button);
    // Labels after every change (the editor's view is built again then too).
    void refresh();
    bool typing() const { return editing_.has_value(); }

private:
    std::optional<float> fieldValue(std::size_t field) const;
    std::optional<editor::MeasureRule> fieldRule(std::size_t field) const;
    editor::Setting setField(std::size_t field, float value);
    std::string fieldWord(std::size_t field) const;
    void beginTyping(std::size_t field);
    void nudge(std::size_t field, int direction);
    void apply();
    void cancel();
    void stopTyping();
    void readKeys();
    void say(const std::string& message);
    void show(bool open);  // this panel in the side panel's place, or the side panel back

    std::optional<std::size_t> editing_;
    std::string typed_;
    std::size_t propKind_ = 0;
    std::size_t decorationKind_ = 0;
    // Kept across a ride started from this panel, for its return.
    struct Reopen {
        std::size_t propKind;
        std::size_t decorationKind;
    };
    static inline std::optional<Reopen> reopen_;
};
