// The course editor's PROVE, EXPORT and import: what CourseEditor.h's side
// panel and list add for proving a course and sharing it.
#include "game/editor/CourseEditor.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/NothingDrawn.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/levels/LevelLoader.h"
#include "game/content/levels/LevelWriter.h"
#include "game/editor/CourseRecords.h"
#include "game/editor/CourseStore.h"
#include "game/ghost/Medals.h"
#include "game/ui/Look.h"
#include "game/state/GameCounts.h"
#include "game/state/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace {

// Labels are optional in the scene, so a null one is skipped here; setColor and setActive calls
// need their own null check.
void setText(sl::Text* label, const std::string& text) {
    if (label) label->setText(text);
}

std::string medalName(Medal m) {
    switch (m) {
        case Medal::Gold: return "GOLD";
        case Medal::Silver: return "SILVER";
        case Medal::Bronze: return "BRONZE";
        case Medal::None: break;
    }
    return "";
}

std::string percent(float share) { return std::to_string(static_cast<int>(std::lround(share * 100.0f))) + "%"; }

}  // namespace

// Tells the caller whether the name was one of these two buttons, not whether the action worked: a
// refused proof still returns true.
bool CourseEditor::proofButton(std::string_view button) {
    if (button == "ProveCourse") {
        prove();
        return true;
    }
    if (button == "ExportCourse") {
        exportCourse();
        return true;
    }
    return false;
}

// Hashes the text the writer makes of the draft, not the bytes in file_, so the two stand for the
// same course only once the draft is saved. With no draft open it gives 0.
std::uint64_t CourseEditor::currentPrint() const {
    return draft_ ? proof::fingerprint(levels::writeLevelText(draft_->course())) : 0;
}

// Starts a run only for a draft with an empty verdict that has just been saved. The call returns
// at once; watchProof() follows the run and picks up its result.
void CourseEditor::prove() {
    if (proving_) return;  // one proof at a time; a change to the course stops it
    if (!draft_->verdict().empty()) {
        refresh("NOT PROVEN: " + draft_->verdict());
        return;
    }
    // The save must come before the start: the run is given file_ together with the draft's
    // fingerprint, and both have to mean the same text.
    if (!save()) return;
    std::string why;
    proving_ = proof::ProofRun::start(file_, currentPrint(), draft_->course(), dataFolder / "proof-rides", why);
    if (!proving_) {
        refresh("CANNOT PROVE: " + why);
        return;
    }
    refresh("PROVING: THE AUTOPILOT RIDES THE COURSE ON EVERY BIKE");
}

// Meant to be called again and again while a run is on: each call polls once, then either moves
// the bar or hands over the finished result.
void CourseEditor::watchProof() {
    if (!proving_) return;
    // A run that draws nothing has frames that take no real time: each waits
    // up to its own length for the rides, so a script's seconds stay seconds.
    proving_->poll(sl::framesAreDrawn(engine()) ? 0.0 : std::min(0.05, double(time().unscaledDeltaTime)));
    if (!proving_->done()) {
        // The fill is stretched by its anchors, from the left edge to the share done: at a
        // progress of 0.4 it covers the left 40% of its parent.
        if (proofFill) proofFill->setAnchors(sl::Vec2(0.0f), sl::Vec2(proving_->progress(), 1.0f));
        setText(proofStatus, "PROVING ON " + std::to_string(counts::kBikes) + " BIKES " + percent(proving_->progress()));
        return;
    }
    // The result is copied out before the reset destroys the run that holds it. proving_ has to be
    // empty before proofFinished(), which may change the medals and so the fingerprint:
    // showProof() would take a run still held for one on an outdated course and report it as
    // stopped.
    proof::Proof result = proving_->result();
    proving_.reset();
    proofFinished(std::move(result));
}

// Drops the run without storing a result, so the course keeps whatever record it had. Does nothing
// when no run is on, and `why` goes both to the log and to the proof line.
void CourseEditor::cancelProof(const std::string& why) {
    if (!proving_) return;
    proving_.reset();
    sl::logInfo("editor: {}", why);
    setText(proofStatus, why);
}

// Needs an open draft. The result is stored first under the fingerprint the run was started with,
// then the draft is changed to suit it: medals for a proven course, the failing section selected
// for one that failed. A record that can't be written is only logged, and the player still sees
// the result.
void CourseEditor::proofFinished(proof::Proof result) {
    const std::filesystem::path records = courses::recordsIn(dataFolder);
    std::string error;
    if (!courses::saveProof(records, result, &error)) sl::logWarn("editor: {}", error);
    if (result.proven && result.medals) {
        // The medals proposed become the course's own. They change the file,
        // not the ride, so the proof goes with the new text too.
        if (draft_->setMedals(*result.medals) && save()) {
            // The new medals alter the written text and with it the fingerprint. Without this
            // second record, showProof() and exportCourse() would look up the new fingerprint and
            // find the course unproven.
            result.print = currentPrint();
            if (!courses::saveProof(records, result, &error)) sl::logWarn("editor: {}", error);
        }
    } else if (!result.proven) {
        draft_->select(proof::sectionAt(draft_->course(), result.failX));
    }
    refresh(proof::describe(result, draft_->course()));
}

// Shows one of three states, checked in this order: a run whose course has changed since, a run
// still going, or the stored record for the draft as it stands. The bar and verdict are cleared
// first, so no state inherits them from the one before.
void CourseEditor::showProof() {
    if (!draft_) return;
    const std::uint64_t print = currentPrint();
    if (proofBar) proofBar->setActive(false);
    setText(proofVerdict, "");
    // Texts are compared, not edits: a change that leaves the written text the same lets the run
    // go on.
    if (proving_ && proving_->print() != print) {
        cancelProof("PROOF STOPPED: THE COURSE CHANGED");
        if (proofStatus) proofStatus->setColor(look::kWhite);
        if (showProofMarker) showProofMarker(std::nullopt);
        // Returning here keeps the "PROOF STOPPED" line, which the lookup below would otherwise
        // overwrite.
        return;
    }
    if (proofBar) proofBar->setActive(proving_ != nullptr);
    if (proving_) {
        if (proofStatus) proofStatus->setColor(look::kWhite);
        if (proofFill) proofFill->setAnchors(sl::Vec2(0.0f), sl::Vec2(proving_->progress(), 1.0f));
        setText(proofStatus, "PROVING ON " + std::to_string(counts::kBikes) + " BIKES " + percent(proving_->progress()));
        if (showProofMarker) showProofMarker(std::nullopt);
        return;
    }
    // The record is found by fingerprint, so undoing a change back to a proven text brings its
    // proof back without another run.
    const auto p = courses::loadProof(courses::recordsIn(dataFolder), print);
    if (showProofMarker) showProofMarker(p && !p->proven ? std::optional<float>(p->failX) : std::nullopt);
    // Gold for a proven course, red where it failed, white while it waits.
    const sl::Vec4 colour = !p ? look::kWhite : p->proven ? look::kGold : look::kStopText;
    if (proofStatus) proofStatus->setColor(colour);
    if (proofVerdict) proofVerdict->setColor(colour);
    if (p) setText(proofVerdict, p->proven ? "PROVEN" : "NOT PROVEN");
    if (!p) {
        setText(proofStatus, "NOT PROVEN YET: PROVE IT TO EXPORT IT");
        return;
    }
    setText(proofStatus, proof::describe(*p, draft_->course()));
}

// The proof is checked against the draft, but it is file_ that gets copied, so the save in between
// makes the file hold the text just checked. A failed save therefore ends the export.
void CourseEditor::exportCourse() {
    const auto p = courses::loadProof(courses::recordsIn(dataFolder), currentPrint());
    if (!p || !p->proven) {
        refresh("NOT EXPORTED: ONLY A PROVEN COURSE CAN BE EXPORTED; PROVE IT FIRST");
        return;
    }
    if (!save()) return;
    std::string error;
    const auto out = courses::exportCourse(file_, courses::exportsIn(dataFolder), &error);
    if (!out) sl::logWarn("editor: course not exported: {}", error);
    refresh(out ? "EXPORTED TO " + std::filesystem::absolute(*out).string() : "NOT EXPORTED: " + error);
}

// Returns true for the import card's four buttons, even when there is nothing left to decide, and
// false for other names so that the caller can try them elsewhere.
bool CourseEditor::importButton(std::string_view button) {
    using courses::PendingImport;
    if (button == "ImportOk") {
        // OK clears a message that has been read, but never one that goes with a choice still
        // open.
        if (!PendingImport::waiting) PendingImport::message.clear();
        if (!draft_) showList();
        return true;
    }
    const bool replace = button == "ImportReplace";
    const bool both = button == "ImportKeepBoth";
    if (!replace && !both && button != "ImportCancel") return false;
    if (!PendingImport::waiting) return true;
    // Moving the value out leaves the optional engaged, so it is reset as well; otherwise
    // showImport() would go on asking about an import already settled.
    const courses::Incoming in = std::move(*PendingImport::waiting);
    PendingImport::waiting.reset();
    if (!replace && !both) {
        PendingImport::message = "NOT IMPORTED: " + in.course.name + " IS AS IT WAS";
    } else {
        std::string error;
        const auto taken = courses::takeIn(in, replace ? courses::Taking::Replace : courses::Taking::Rename, folder, &error);
        if (taken && replace) {
            PendingImport::message = "REPLACED " + in.course.name + " IN " + taken->filename().string();
        } else if (taken) {
            // takeIn() renames its own copy, so in.course still has the old name. The new one is
            // read back from the file, with the old name as the fallback.
            PendingImport::message = "KEPT BOTH: " + levels::readLevelName(*taken).value_or(in.course.name) + " IS " +
                                     taken->filename().string();
        } else {
            sl::logWarn("import: {}", error);
            PendingImport::message = "NOT IMPORTED: " + error;
        }
    }
    if (!draft_) showList();
    return true;
}

void CourseEditor::takeDrops() {
    const sl::Input* input = engine().findSystem<sl::Input>();
    // Without this early return, a call with nothing dropped would still rebuild the list or
    // overwrite the status line.
    if (!input || input->droppedFiles().empty()) return;
    for (const std::string& file : input->droppedFiles()) courses::offerImport(file, folder);
    // A course open stays open: the list shows the import once it is closed.
    if (draft_) {
        setText(status, courses::PendingImport::message + (courses::PendingImport::waiting ? " (CLOSE TO CHOOSE)" : ""));
        return;
    }
    showList();
}

// The card has three states: a question (choice shown, OK hidden), a plain message (OK shown,
// choice hidden), or nothing to say (card hidden and the focus left where it was).
void CourseEditor::showImport() {
    using courses::PendingImport;
    PendingImport::fresh = false;  // shown
    setText(listStatus, PendingImport::message);
    const bool asking = PendingImport::waiting.has_value();
    const bool shown = asking || !PendingImport::message.empty();
    if (importPanel) importPanel->setActive(shown);
    if (importChoice) importChoice->setActive(asking);
    if (importOk) importOk->gameObject().setActive(shown && !asking);
    if (!shown) return;
    // The keyboard goes to the card: the choice that loses nothing, or OK.
    sl::GameObject* keep = importChoice ? importChoice->findChild("ImportKeepBoth") : nullptr;
    focus(asking && keep ? keep->getComponent<sl::Button>() : importOk);
}

// Text i describes listed_[i]; texts beyond the end of the list are left untouched.
void CourseEditor::describeListed() {
    const std::filesystem::path records = courses::recordsIn(dataFolder);
    for (std::size_t i = 0; i < courseInfos.size(); ++i) {
        if (!courseInfos[i] || i >= listed_.size()) continue;
        std::string text = "NOT PROVEN YET";
        const auto print = courses::printOfFile(listed_[i]);
        const auto course = courses::load(listed_[i]);
        // A file that gives no fingerprint or doesn't load keeps the "NOT PROVEN YET" line.
        if (print && course) {
            if (const auto p = courses::loadProof(records, *print)) {
                text = p->proven ? "PROVEN " + formatF1(p->time) + " S"
                                 : "FAILS AT " + std::to_string(static_cast<int>(std::lround(p->failX))) + " M";
            }
            // The best time is looked up whether or not a proof exists, but under the same
            // fingerprint, so a time ridden on an earlier text isn't shown for the changed course.
            if (const auto best = courses::loadBest(records, *print, course->number)) {
                text += " · BEST " + formatF1(*best);
                if (const Medal m = medalFor(*best, course->medals); m != Medal::None) text += " " + medalName(m);
            }
        }
        courseInfos[i]->setText(text);
    }
}
