/*
 * Runs the editor's detail panel, where a course section and the things on it are changed by
 * number. Presses arrive by name in ButtonFunction, change the draft held by the CourseEditor and
 * mostly end in say, which hands it a message. Typing in a field is a gesture on that draft:
 * beginTyping opens it, nudge and readKeys work within it, and apply or cancel closes it. editing_
 * names the field meanwhile and typed_ holds its characters, so both are cleared together in
 * stopTyping.
 */
#include "game/editor/CourseDetails.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/content/levels/LevelVocabulary.h"
#include "game/editor/CourseEditor.h"
#include "game/editor/ValueField.h"
#include "game/state/OwnCourseRide.h"
#include "game/state/NumberFormat.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

using editor::ItemAxis;
using editor::ItemKind;
using editor::Measure;
using levels::SectionType;

// Fields below this index are the section's measures, the rest the selected item's axes. The casts
// below need both enums in field order: field 4 becomes axis 4 - 3 = 1.
constexpr std::size_t kSectionFields = 3;
// Counts the sign and the point too: "-1234.56" just fits.
constexpr std::size_t kLongestNumber = 8;

void setLabel(sl::Button* button, const std::string& text) {
    if (!button) return;
    if (auto* label = button->gameObject().findChild("Label")) {
        if (auto* t = label->getComponent<sl::Text>()) t->setText(text);
    }
}

Measure measureOf(std::size_t field) { return static_cast<Measure>(field); }
ItemAxis axisOf(std::size_t field) { return static_cast<ItemAxis>(field - kSectionFields); }

}  // namespace

void CourseDetails::start() {
    for (std::size_t f = 0; f < fields.size(); ++f) {
        // f is captured by value, so each field keeps its own index after the loop has moved on.
        if (fields[f]) fields[f]->onNudge = [this, f](int direction) { nudge(f, direction); };
    }
    // Back from a ride started here: the panel is open again, on the same kinds.
    if (const auto back = std::exchange(reopen_, std::nullopt)) {
        propKind_ = back->propKind;
        decorationKind_ = back->decorationKind;
        show(true);
        if (auto* system = engine().findSystem<sl::UiSystem>()) system->events().setFocus(openFocus, false);
    }
    refresh();
}

void CourseDetails::show(bool open) {
    if (sidePanel) sidePanel->setActive(!open);
    if (detailPanel) detailPanel->setActive(open);
}

// Hiding the panel in the middle of typing must not leave the draft's gesture open.
void CourseDetails::onDisable() {
    if (editing_) cancel();
}

// Empty without a draft, and for an item field while nothing is selected. refresh then shows "-"
// and disables the field, and beginTyping refuses it.
std::optional<float> CourseDetails::fieldValue(std::size_t field) const {
    const editor::CourseDraft* d = editor ? editor->draft() : nullptr;
    if (!d) return std::nullopt;
    if (field < kSectionFields) return d->value(measureOf(field));
    if (!d->selectedItem()) return std::nullopt;
    return d->itemValue(*d->selectedItem(), axisOf(field));
}

std::optional<editor::MeasureRule> CourseDetails::fieldRule(std::size_t field) const {
    const editor::CourseDraft* d = editor ? editor->draft() : nullptr;
    if (!d) return std::nullopt;
    if (field < kSectionFields) return d->rule(measureOf(field));
    if (!d->selectedItem()) return std::nullopt;
    return d->itemRule(*d->selectedItem(), axisOf(field));
}

// Needs a draft to write to: nudge comes here only after reading a value from it, apply only while
// a field is being typed in.
editor::Setting CourseDetails::setField(std::size_t field, float value) {
    editor::CourseDraft* d = editor->editing();
    return field < kSectionFields ? d->setMeasure(measureOf(field), value) : d->moveItem(axisOf(field), value);
}

// What each field is called for the section or the thing it holds.
std::string CourseDetails::fieldWord(std::size_t field) const {
    const editor::CourseDraft* d = editor ? editor->draft() : nullptr;
    // Flat supplies the words when there is no draft or the selected index lies past the last
    // section.
    const SectionType type = d && d->selected() < d->course().sections.size() ? d->course().sections[d->selected()].type
                                                                               : SectionType::Flat;
    switch (field) {
        case 0: return std::string(editor::measureWord(type, editor::Measure::Length));
        case 1: return std::string(editor::measureWord(type, editor::Measure::Height));
        case 2: return std::string(editor::measureWord(type, editor::Measure::Angle));
        case 3: return "AT";
        case 4: return "UP";
        default: return "Z";
    }
}

void CourseDetails::refresh() {
    const editor::CourseDraft* d = editor ? editor->draft() : nullptr;
    if (!d) return;
    for (std::size_t f = 0; f < fields.size(); ++f) {
        ValueField* field = fields[f];
        if (!field) continue;
        const auto value = fieldValue(f);
        std::string text = fieldWord(f) + " " + (value ? formatHundredths(*value) : std::string("-"));
        // The underscore is the caret: with "12" typed, field 4 reads "UP 12_". Until something is
        // typed, the present value stands before it.
        if (editing_ == f) text = fieldWord(f) + " " + (typed_.empty() ? (value ? formatHundredths(*value) : "") : typed_) + "_";
        setLabel(field, text);
        field->setInteractable(value.has_value());
    }
    const std::size_t s = d->selected();
    if (sectionLabel) {
        sectionLabel->setText("SECTION " + std::to_string(s + 1) + " / " + std::to_string(d->course().sections.size()) +
                              "  " + upperCase(levels::sectionTypeName(d->course().sections[s].type)));
    }
    if (itemLabel) itemLabel->setText(d->describeItem());
    setLabel(placeProp, "+ PROP: " + upperCase(levels::propKinds()[propKind_]));
    setLabel(placeDecoration, "+ DECOR: " + upperCase(levels::decorationKinds()[decorationKind_]));
    const auto& item = d->selectedItem();
    // Only a selected checkpoint changes where the ride begins. Its index counts from 0 and the
    // label from 1, so index 0 reads "RIDE FROM CHECKPOINT 1".
    const bool fromCheckpoint = item && item->kind == ItemKind::Checkpoint;
    setLabel(rideFromHere, fromCheckpoint ? "RIDE FROM CHECKPOINT " + std::to_string(item->index + 1) : "RIDE FROM START");
    if (propTag) propTag->setInteractable(item && item->kind == ItemKind::Prop);
}

void CourseDetails::say(const std::string& message) {
    if (editor) editor->show(message);
}

// False means the name was not handled here: there is no draft, or no branch below knows it.
bool CourseDetails::ButtonFunction(std::string_view b) {
    editor::CourseDraft* d = editor ? editor->editing() : nullptr;
    if (!d) return false;
    for (std::size_t f = 0; f < kFieldNames.size(); ++f) {
        if (b != kFieldNames[f]) continue;
        // A second press on the field being typed in keeps the number; a press on another field
        // keeps it first and then starts there.
        if (editing_ == f) {
            apply();
        } else {
            if (editing_) apply();
            beginTyping(f);
        }
        return true;
    }
    auto ui = [&]() { return engine().findSystem<sl::UiSystem>(); };
    if (b == "EditorMore" || b == "DetailBack") {
        // Switching panels drops unfinished typing, unlike the buttons further down, which keep
        // it.
        if (editing_) cancel();
        const bool open = b == "EditorMore";
        show(open);
        if (auto* system = ui()) {
            const bool frame = system->events().focusFrameVisible();
            system->events().setFocus(open ? openFocus : closeFocus, frame);
        }
        say("");
        return true;
    }
    // Must come before anything below changes the selection: setField writes to whatever is
    // selected, so a late apply would put the number on another item.
    if (editing_) apply();
    if (b == "PrevItem" || b == "NextItem") {
        const auto items = d->items();
        // say returns nothing, so the comma and true after it make each such branch report the
        // press as handled.
        if (items.empty()) return say("NOTHING ON THE COURSE YET"), true;
        std::size_t at = 0;
        if (const auto& now = d->selectedItem()) {
            const auto found = std::find(items.begin(), items.end(), *now);
            const std::size_t here = static_cast<std::size_t>(found - items.begin());
            // Both ways wrap round. The size is added before the 1 is taken off because the index
            // is unsigned: with 4 items, the one before 0 is (0 + 4 - 1) % 4 = 3. A selection no
            // longer in the list starts again at 0.
            at = found == items.end() ? 0 : b == "NextItem" ? (here + 1) % items.size() : (here + items.size() - 1) % items.size();
        } else if (b == "PrevItem") {
            at = items.size() - 1;
        }
        d->selectItem(items[at]);
        return say(""), true;
    }
    if (b == "RemoveItem") return d->removeItem() ? say("") : say("SELECT A THING TO REMOVE"), true;
    if (b == "PropTag") return d->nextPropTag(), say(""), true;
    const std::size_t props = levels::propKinds().size();
    const std::size_t decorations = levels::decorationKinds().size();
    if (b == "PropKindPrev") return propKind_ = (propKind_ + props - 1) % props, say(""), true;
    if (b == "PropKindNext") return propKind_ = (propKind_ + 1) % props, say(""), true;
    if (b == "DecorKindPrev") return decorationKind_ = (decorationKind_ + decorations - 1) % decorations, say(""), true;
    if (b == "DecorKindNext") return decorationKind_ = (decorationKind_ + 1) % decorations, say(""), true;
    if (b == "PlaceProp") return d->addProp(levels::propKinds()[propKind_]), say(""), true;
    if (b == "PlaceDecoration") {
        // The cast turns a place in decorationKinds() into the enum, so the list and the enum must
        // share one order. A prop is passed as its list entry instead.
        return d->addDecoration(static_cast<levels::DecorationKind>(decorationKind_)), say(""), true;
    }
    if (b == "DetailUndo") return d->undo(), say(""), true;
    if (b == "DetailRedo") return d->redo(), say(""), true;
    if (b == "RideFromHere") {
        const auto& item = d->selectedItem();
        // Without a selected checkpoint the ride gets no index and begins at the start. The kinds
        // are remembered only if a ride is really under way afterwards.
        editor->ride(item && item->kind == ItemKind::Checkpoint ? std::optional<std::size_t>(item->index) : std::nullopt);
        // The ride comes back to this panel as it left it.
        if (OwnCourseRide::riding()) reopen_ = Reopen{propKind_, decorationKind_};
        return true;
    }
    return false;
}

void CourseDetails::beginTyping(std::size_t field) {
    if (!fieldValue(field)) return;
    editing_ = field;
    typed_.clear();
    // Arrow steps change the draft at once, so the gesture has to be open before the first of them
    // for cancel to cover them all.
    editor->editing()->beginGesture();
    if (ValueField* f = fields[field]) {
        f->editing = true;
        if (auto* ui = engine().findSystem<sl::UiSystem>()) ui->events().setFocus(f, true);
    }
    say("TYPE A NUMBER: RETURN KEEPS IT, ESCAPE DOES NOT; ARROWS STEP IT");
}

void CourseDetails::nudge(std::size_t field, int direction) {
    const auto value = fieldValue(field);
    const auto rule = fieldRule(field);
    // Steps count only for the field being typed in. They start from the draft's value, not the
    // typed text, which is dropped: at 5 with a step of 0.5, direction -1 asks for 4.5.
    if (!value || !rule || editing_ != field) return;
    typed_.clear();
    const editor::Setting done = setField(field, *value + rule->step * static_cast<float>(direction));
    say(done.limit.empty() ? fieldWord(field) + " " + formatHundredths(done.changed ? done.value : *value) : done.limit);
}

void CourseDetails::apply() {
    if (!editing_) return;
    const std::size_t field = *editing_;
    std::string message;
    // With nothing typed the draft is left alone, so values reached by arrow steps stand.
    if (!typed_.empty()) {
        char* end = nullptr;
        const float wanted = std::strtof(typed_.c_str(), &end);
        // The whole text must be a number: a lone "-" or "." gives strtof nothing to read, and the
        // field keeps its value.
        if (end == typed_.c_str() || *end != '\0' || !std::isfinite(wanted)) {
            message = "\"" + typed_ + "\" IS NOT A NUMBER";
        } else {
            const editor::Setting done = setField(field, wanted);
            // Read back from the draft, which may hold another value than the one asked for; the
            // limit then gives the reason in the message.
            const float now = fieldValue(field).value_or(wanted);
            message = fieldWord(field) + " " + formatHundredths(now);
            if (!done.limit.empty()) message += ", NOT " + typed_ + ": " + done.limit;
        }
    }
    editor->editing()->endGesture();
    stopTyping();
    say(message);
}

void CourseDetails::cancel() {
    if (!editing_) return;
    // Copied because stopTyping empties editing_ and the message still needs the index.
    const std::size_t field = *editing_;
    if (editor && editor->editing()) editor->editing()->cancelGesture();
    stopTyping();
    say(fieldWord(field) + " AS IT WAS");
}

void CourseDetails::stopTyping() {
    // The field's own mark is cleared first, while editing_ still says which field it is.
    if (editing_ && fields[*editing_]) fields[*editing_]->editing = false;
    editing_.reset();
    typed_.clear();
}

void CourseDetails::update() {
    if (editing_) readKeys();
}

void CourseDetails::readKeys() {
    const sl::Input* input = engine().findSystem<sl::Input>();
    if (!input) return;
    // Escape comes before all other keys, so a digit or Return pressed in the same frame has no
    // effect.
    if (input->keyDown("escape") || input->gamepadButtonDown("b")) return cancel();
    bool changed = false;
    auto add = [&](char c) {
        // Characters beyond the limit are dropped and do not count as a change.
        if (typed_.size() < kLongestNumber) typed_ += c, changed = true;
    };
    for (char c = '0'; c <= '9'; ++c) {
        if (input->keyDown(std::string(1, c)) || input->keyDown("keypad " + std::string(1, c))) add(c);
    }
    // One point at most, and a minus only as the first character, so the text can grow only
    // towards a number.
    if ((input->keyDown(".") || input->keyDown("keypad .")) && typed_.find('.') == std::string::npos) add('.');
    if ((input->keyDown("-") || input->keyDown("keypad -")) && typed_.empty()) add('-');
    if (input->keyDown("backspace") && !typed_.empty()) typed_.pop_back(), changed = true;
    // Return on the field itself reaches it as a press; anywhere else, here.
    auto* ui = engine().findSystem<sl::UiSystem>();
    // Return on the focused field already applies through ButtonFunction. Applying here as well
    // would end the typing, and the press could then begin it anew.
    const bool onField = ui && ui->events().focused() == fields[*editing_];
    if (!onField && (input->keyDown("return") || input->keyDown("keypad enter"))) return apply();
    if (changed) refresh();
}
