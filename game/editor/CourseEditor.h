// The course editor of the scene "Editor": the list of the player's courses
// and, once one is open, its draft with the side panel's changes, its view
// side-on and a save. Every button calls ButtonFunction with its own name.
//
// A course is saved only when the loader accepts it; until then the status
// line shows the loader's own message on it ("checkpoints: 0 checkpoint(s);
// a level needs at least two"), so what is missing is always said.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/editor/CourseDraft.h"
#include "game/editor/CourseImport.h"
#include "game/editor/CourseProof.h"
#include "game/editor/ProofRun.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sl {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace sl

class CourseEditor : public sl::Behaviour {
public:
    static constexpr int kListedCourses = 8;

    std::filesystem::path folder;  // courses/ in the data folder
    sl::GameObject* listPanel = nullptr;
    sl::GameObject* editPanel = nullptr;
    std::vector<sl::Button*> courseButtons;  // Course0 ... in list order
    sl::Text* status = nullptr;
    sl::Text* coinsLeft = nullptr;
    sl::Text* sectionInfo = nullptr;
    sl::Text* courseName = nullptr;
    sl::Text* themeLabel = nullptr;
    // Where the keyboard's focus goes when the list or a course opens, so
    // arrows and Return go on from there.
    sl::Button* listFocus = nullptr;
    sl::Button* editFocus = nullptr;
    // Builds the view of a course (the scene's part); called after every change.
    std::function<void(const editor::CourseDraft&)> showCourse;
    // The ads' two top banners shown or not (the scene's part): a course being
    // edited takes the whole screen, as the driving buttons' layout editor
    // does, and the banners come back with the list.
    std::function<void(bool shown)> showTopBanners;
    // Rides the saved course from its start or from one of its checkpoints (the scene's part).
    std::function<void(const std::filesystem::path&, std::optional<std::size_t> checkpoint)> rideCourse;
    // MY COURSES shows kListedCourses at a time; these turn the pages.
    sl::Button* previousPage = nullptr;
    sl::Button* nextPage = nullptr;
    sl::Text* pageLabel = nullptr;

    // Proving and sharing (see CourseProof.h, CourseImport.h): the data folder
    // the records and exports go in, the proof's line and progress bar, and
    // the marker on the course where a proof failed (the scene's part; no
    // place takes it away).
    std::filesystem::path dataFolder;
    sl::Text* proofStatus = nullptr;
    sl::Text* proofVerdict = nullptr;  // "PROVEN", "NOT PROVEN", or nothing
    sl::GameObject* proofBar = nullptr;
    sl::RectTransform* proofFill = nullptr;
    std::function<void(std::optional<float>)> showProofMarker;
    // Over the list: what an import came to (`importPanel`, shown while there
    // is something to read), its replace / keep both / cancel choice, and OK.
    sl::GameObject* importPanel = nullptr;
    sl::Text* listStatus = nullptr;
    sl::GameObject* importChoice = nullptr;
    sl::Button* importOk = nullptr;
    // Each listed course's proof and best time, under its name.
    std::vector<sl::Text*> courseInfos;

    void start() override;
    void update() override;
    void ButtonFunction(std::string_view button);

    const editor::CourseDraft* draft() const { return draft_ ? &*draft_ : nullptr; }
    // The draft for the view's handles and the detail panel, which call show()
    // after each change (the status line then says `message`, or the verdict).
    editor::CourseDraft* editing() { return draft_ ? &*draft_ : nullptr; }
    void show(std::string message = "") { refresh(std::move(message)); }
    // Saves and rides the course, from a checkpoint when one is given; the
    // draft, with its history and selection, waits here for the ride's return.
    void ride(std::optional<std::size_t> checkpoint);
    bool typingName() const { return typing_; }

private:
    void showList();
    void open(levels::LevelData course, std::filesystem::path file);
    void open(editor::CourseDraft draft, std::filesystem::path file);
    bool save();
    void refresh(std::string message = "");
    bool change(std::string_view button);
    void typeName();
    void focus(sl::Button* button, bool showFrame = false);

    // Proof and sharing (CourseEditorProof.cpp).
    bool proofButton(std::string_view button);
    std::uint64_t currentPrint() const;
    void prove();
    void watchProof();
    void cancelProof(const std::string& why);
    void proofFinished(proof::Proof result);
    void showProof();
    void exportCourse();
    bool importButton(std::string_view button);
    void takeDrops();
    void showImport();
    void describeListed();

    std::vector<std::filesystem::path> listed_;
    std::size_t page_ = 0;
    std::optional<editor::CourseDraft> draft_;
    std::filesystem::path file_;
    bool typing_ = false;
    std::string typed_;
    std::unique_ptr<proof::ProofRun> proving_;
};
