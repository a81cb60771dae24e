/*
 * Runs the course editor's two views, a paged list of the courses in the folder and a panel that
 * edits one open draft. Whether draft_ holds a value tells them apart: showList() empties it and
 * open() fills it. Buttons arrive by name in ButtonFunction(), which deals with the list first and
 * passes edits on to change(), after which refresh() writes the draft's state back to the labels.
 * A ride saves the course and leaves a copy of the draft in a static slot, from which the next
 * start() takes it up again.
 */
#include "game/editor/CourseEditor.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/editor/CourseStore.h"
#include "game/state/OwnCourseRide.h"
#include "game/state/SceneNames.h"

#include <array>
#include <utility>

namespace {

using levels::SectionType;
using editor::Measure;

// Limits only what is typed in typeName(); names that come with a loaded course are not cut to it.
constexpr std::size_t kLongestName = 40;

struct AddButton {
    std::string_view name;
    SectionType type;
};

// Ties a button's name to the section it adds, so a new section type needs just one more row and
// the array's size. AddCoins and AddCheckpoint are absent because change() handles them
// separately.
constexpr std::array<AddButton, 9> kAddButtons = {{{"AddFlat", SectionType::Flat},
                                                   {"AddSlope", SectionType::Slope},
                                                   {"AddKicker", SectionType::Kicker},
                                                   {"AddLanding", SectionType::Landing},
                                                   {"AddGap", SectionType::Gap},
                                                   {"AddStairs", SectionType::Stairs},
                                                   {"AddBridge", SectionType::Bridge},
                                                   {"AddPlatform", SectionType::Platform},
                                                   {"AddQuarter", SectionType::Quarter}}};

// Lets the callers pass a label that is not set, so a layout may leave some out.
void setText(sl::Text* label, const std::string& text) {
    if (label) label->setText(text);
}

// The draft a ride left behind, kept across the scene loads.
std::optional<editor::CourseDraft>& waitingDraft() {
    // Being static, it outlives the CourseEditor object that filled it. It holds the whole draft
    // with its undo and redo lists, which loading the file again would not bring back.
    static std::optional<editor::CourseDraft> draft;
    return draft;
}

}  // namespace

void CourseEditor::start() {
    // A save killed half-way left its temporary file; nothing else will.
    courses::removeStaleTemporaries(folder);
    // An import from the command line or a drop elsewhere: the list shows what came of it.
    if (std::exchange(courses::PendingImport::fresh, false) || courses::PendingImport::waiting) {
        // The import takes precedence over a return from a ride, and forgetting the ridden file
        // keeps a later start() from reopening it.
        OwnCourseRide::file.clear();
        showList();
        return;
    }
    // Back from a ride: the course ridden opens again where it was left.
    if (OwnCourseRide::riding()) {
        // Taking the path out empties it, so one ride reopens its course once.
        const std::filesystem::path ridden = std::exchange(OwnCourseRide::file, {});
        if (auto kept = std::exchange(waitingDraft(), std::nullopt)) {
            open(std::move(*kept), ridden);
            return;
        }
        std::string error;
        // With no draft kept, the saved file is the next best source; the course then opens
        // without its earlier undo steps.
        if (auto course = courses::load(ridden, &error)) {
            open(std::move(*course), ridden);
            return;
        }
        sl::logWarn("editor: the course ridden cannot be opened again: {}", error);
    }
    waitingDraft().reset();
    showList();
}

void CourseEditor::showList() {
    // Changes not yet saved go with the draft, as this method does not save them.
    draft_.reset();
    typing_ = false;
    listed_.clear();
    const auto found = courses::list(folder);
    // Course0 ... are the rows of the page shown; the pages go on past eight courses.
    const std::size_t rows = courseButtons.size();
    // Rounds up, so 17 courses on 8 rows make (17 + 7) / 8 = 3 pages. An empty folder still counts
    // as one page, which keeps pages - 1 from wrapping around.
    const std::size_t pages = rows == 0 ? 1 : std::max<std::size_t>(1, (found.size() + rows - 1) / rows);
    // Brings the page back into range when there are fewer courses than before, or when
    // CoursesNext has counted past the last page.
    page_ = std::min(page_, pages - 1);
    for (std::size_t i = 0; i < rows; ++i) {
        sl::Button* button = courseButtons[i];
        if (!button) continue;
        const std::size_t at = page_ * rows + i;
        const bool shown = at < found.size();
        button->gameObject().setActive(shown);
        if (shown) {
            // Filled in row order, because ButtonFunction opens listed_[i] for the button named
            // "Course" and i.
            listed_.push_back(found[at].file);
            if (auto* label = button->gameObject().findChild("Label")) {
                if (auto* text = label->getComponent<sl::Text>()) text->setText(found[at].name);
            }
        }
    }
    if (previousPage) previousPage->setInteractable(page_ > 0);
    if (nextPage) nextPage->setInteractable(page_ + 1 < pages);
    for (sl::Button* turn : {previousPage, nextPage})
        if (turn) turn->gameObject().setActive(pages > 1);
    if (pageLabel) {
        pageLabel->gameObject().setActive(pages > 1);
        pageLabel->setText("PAGE " + std::to_string(page_ + 1) + " / " + std::to_string(pages));
    }
    if (listPanel) listPanel->setActive(true);
    if (editPanel) editPanel->setActive(false);
    if (showTopBanners) showTopBanners(true);
    focus(listFocus);
    proving_.reset();
    describeListed();
    showImport();
}

void CourseEditor::focus(sl::Button* button, bool showFrame) {
    if (auto* ui = engine().findSystem<sl::UiSystem>()) ui->events().setFocus(button, showFrame);
}

void CourseEditor::ride(std::optional<std::size_t> checkpoint) {
    // Saving comes first because the ride is handed the file and not the draft; for a new course
    // it is also what gives file_ its name. A failed save stops the ride.
    if (!draft_ || !save() || !rideCourse) return;
    if (checkpoint && *checkpoint >= draft_->course().checkpoints.size()) checkpoint.reset();
    // A copy, stored before rideCourse is called so that it is there when start() next looks for
    // it.
    waitingDraft() = *draft_;
    rideCourse(file_, checkpoint);
}

void CourseEditor::open(levels::LevelData course, std::filesystem::path file) {
    // Wraps plain level data in a new draft. A draft kept from a ride goes straight to the other
    // overload and keeps its history.
    open(editor::CourseDraft(std::move(course)), std::move(file));
}

void CourseEditor::open(editor::CourseDraft draft, std::filesystem::path file) {
    if (!courses::PendingImport::waiting) courses::PendingImport::message.clear();  // read; the list moves on
    draft_.emplace(std::move(draft));
    file_ = std::move(file);
    if (listPanel) listPanel->setActive(false);
    if (editPanel) editPanel->setActive(true);
    if (showTopBanners) showTopBanners(false);
    focus(editFocus);
    refresh();
}

bool CourseEditor::save() {
    if (!draft_) return false;
    // The file name is chosen once, from the course's name at the first save. Renaming the course
    // later still saves to the same file, and a retry after a failed save uses the same path.
    if (file_.empty()) file_ = courses::newFileFor(folder, draft_->course().name);
    std::string error;
    if (!courses::save(file_, draft_->course(), &error)) {
        sl::logWarn("editor: course not saved: {}", error);
        refresh("NOT SAVED: " + error);
        return false;
    }
    refresh("SAVED " + file_.filename().string());
    return true;
}

void CourseEditor::refresh(std::string message) {
    if (!draft_) return;
    const levels::LevelData& c = draft_->course();
    const bool ready = draft_->verdict().empty();
    // A message passed in, such as the outcome of a save, lasts until the next refresh without
    // one, which shows the verdict again.
    if (message.empty()) message = ready ? "READY: SAVE OR RIDE" : draft_->verdict();
    setText(status, message);
    setText(coinsLeft, "COINS LEFT " + std::to_string(draft_->coinsLeft()));
    setText(sectionInfo, std::to_string(draft_->selected() + 1) + " / " + std::to_string(c.sections.size()) + "  " +
                             draft_->describeSelected());
    // The underscore stands in for a cursor: while DUNE is being typed, the label reads DUNE_.
    setText(courseName, typing_ ? typed_ + "_" : c.name);
    setText(themeLabel, c.theme == levels::Theme::Canyon ? "CANYON" : "YARD");
    if (showCourse) showCourse(*draft_);
    showProof();
}

void CourseEditor::ButtonFunction(std::string_view button) {
    if (importButton(button)) return;
    if (button == "CoursesBack") {
        engine().loadScene(scene::kMenu.name);
        return;
    }
    if (button == "CoursesPrev" || button == "CoursesNext") {
        // Only the way back needs a check, since page_ is unsigned; going forward is clamped by
        // showList().
        if (button == "CoursesPrev" && page_ > 0) --page_;
        if (button == "CoursesNext") ++page_;
        showList();
        // Keep the keyboard on the page's turn while there is one to take.
        sl::Button* turn = button == "CoursesPrev" ? previousPage : nextPage;
        auto* ui = engine().findSystem<sl::UiSystem>();
        const bool shown = ui && ui->events().focusFrameVisible();
        // On reaching the last page the next button can no longer be used, so the focus falls back
        // to the list.
        focus(turn && turn->interactable() ? turn : listFocus, shown);
        return;
    }
    if (button == "NewCourse") {
        const std::string name = "MY COURSE " + std::to_string(courses::list(folder).size() + 1);
        // The empty path marks a course that has no file yet; save() picks one when it is first
        // needed.
        open(editor::CourseDraft::newCourse(levels::Theme::Canyon, name), {});
        return;
    }
    for (std::size_t i = 0; i < listed_.size(); ++i) {
        if (button != "Course" + std::to_string(i)) continue;
        std::string error;
        if (auto course = courses::load(listed_[i], &error)) {
            open(std::move(*course), listed_[i]);
        } else {
            sl::logWarn("editor: {}", error);
        }
        return;
    }
    // Everything below works on an open draft, and change() dereferences it without a test of its
    // own.
    if (!draft_) return;
    if (proofButton(button)) return;
    if (button == "EditorClose") return showList();
    if (button == "SaveCourse") {
        save();
        return;
    }
    if (button == "RideCourse") return ride(std::nullopt);
    if (button == "RenameCourse") {
        typing_ = !typing_;
        // The first press starts with an empty text. The second keeps what was typed so that the
        // next line can set it; if nothing was typed, the course keeps its old name.
        typed_ = typing_ ? "" : typed_;
        if (!typing_ && !typed_.empty()) draft_->setName(typed_);
        refresh();
        return;
    }
    // change() tells whether the button was one of its own, not whether the draft accepted the
    // change, so the labels are also refreshed after a refusal.
    if (change(button)) refresh();
}

// The panel's changes to the draft; true when one of them is the button's.
bool CourseEditor::change(std::string_view b) {
    editor::CourseDraft& d = *draft_;
    for (const AddButton& add : kAddButtons) {
        // The comma drops addSection's own result and returns true, and every line below does the
        // same.
        if (b == add.name) return d.addSection(add.type), true;
    }
    // The index is unsigned, so the first section is held at 0 instead of wrapping around.
    if (b == "PrevSection") return d.select(d.selected() > 0 ? d.selected() - 1 : 0), true;
    if (b == "NextSection") return d.select(d.selected() + 1), true;
    if (b == "RemoveSection") return d.removeSection(), true;
    if (b == "MoveEarlier") return d.moveSection(-1), true;
    if (b == "MoveLater") return d.moveSection(+1), true;
    if (b == "LengthUp") return d.step(Measure::Length, +1), true;
    if (b == "LengthDown") return d.step(Measure::Length, -1), true;
    if (b == "HeightUp") return d.step(Measure::Height, +1), true;
    if (b == "HeightDown") return d.step(Measure::Height, -1), true;
    if (b == "AngleUp") return d.step(Measure::Angle, +1), true;
    if (b == "AngleDown") return d.step(Measure::Angle, -1), true;
    if (b == "AddCoins") return d.addCoins(), true;
    if (b == "RemoveCoins") return d.removeCoins(), true;
    if (b == "AddCheckpoint") return d.addCheckpoint(), true;
    if (b == "RemoveCheckpoint") return d.removeCheckpoint(), true;
    if (b == "ToggleTheme") {
        return d.setTheme(d.course().theme == levels::Theme::Canyon ? levels::Theme::Yard : levels::Theme::Canyon), true;
    }
    if (b == "NextBackdrop") return d.nextBackdrop(), true;
    if (b == "Undo") return d.undo(), true;
    if (b == "Redo") return d.redo(), true;
    return false;
}

void CourseEditor::update() {
    if (typing_) typeName();
    takeDrops();
    watchProof();
}

// While the name is being typed: letters, digits and spaces add, backspace
// takes one away, Return keeps the name.
void CourseEditor::typeName() {
    const sl::Input* input = engine().findSystem<sl::Input>();
    if (!input || !draft_) return;
    bool changed = false;
    // Keys are checked in a fixed order, so two letters found down in the same pass are added
    // alphabetically, whichever was pressed first. Letters are stored as capitals.
    for (char c = 'a'; c <= 'z'; ++c) {
        if (input->keyDown(std::string(1, c)) && typed_.size() < kLongestName) {
            typed_ += static_cast<char>(c - 'a' + 'A');
            changed = true;
        }
    }
    for (char c = '0'; c <= '9'; ++c) {
        if (input->keyDown(std::string(1, c)) && typed_.size() < kLongestName) {
            typed_ += c;
            changed = true;
        }
    }
    // A name cannot begin with a space, as one is taken only after another character.
    if (input->keyDown("space") && !typed_.empty() && typed_.size() < kLongestName) typed_ += ' ', changed = true;
    if (input->keyDown("backspace") && !typed_.empty()) typed_.pop_back(), changed = true;
    if (input->keyDown("return")) {
        typing_ = false;
        if (!typed_.empty()) draft_->setName(typed_);
        changed = true;
    }
    // Refreshing only after a change leaves a status message standing while no key is pressed.
    if (changed) refresh();
}
