/*
 * Builds the editor's camera, light and panels, then joins CourseEditor, CourseViewControl and
 * CourseDetails by pointers and callbacks. Most buttons send a name to the editor's
 * ButtonFunction; the editor draws, marks a failed proof, shows banners and starts a ride through
 * the functions set on it at the end. The course view is never patched: its objects are destroyed
 * and built anew from the draft. The builders depend on their order, because the proof strip hangs
 * under the edit panel and the import rows extend the buttons of the list.
 */
#include "game/scenes/EditorScene.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialRegistry.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/ads/ADManager.h"
#include "game/content/levels/CoursePlacement.h"
#include "game/content/levels/CourseProfile.h"
#include "game/editor/CourseDetails.h"
#include "game/editor/CourseEditor.h"
#include "game/editor/CourseViewControl.h"
#include "game/editor/CourseStore.h"
#include "game/scenes/EditorTools.h"
#include "game/scenes/EditorViewItems.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneStart.h"
#include "game/state/Keys.h"
#include "game/state/SharedFields.h"
#include "game/ui/Look.h"

#include <memory>
#include <optional>
#include <string>

namespace scenes {
namespace {

using sl::Anchor;
using sl::Vec2;
using sl::Vec3;
using sl::Vec4;

constexpr Vec4 kGroundTop{0.86f, 0.62f, 0.36f, 1.0f};
constexpr Vec4 kGroundSide{0.62f, 0.34f, 0.22f, 1.0f};
constexpr Vec4 kYardTop{0.42f, 0.44f, 0.48f, 1.0f};
constexpr Vec4 kYardSide{0.26f, 0.27f, 0.31f, 1.0f};
constexpr Vec4 kSelected{1.0f, 0.85f, 0.2f, 0.18f};

// Each piece gets a mesh of its own, while the material is shared with the other pieces that name
// it. The colours of the solid pieces therefore lie in their meshes, and a change to the material
// would show on all of them.
void addPiece(sl::Engine& e, sl::GameObject& parent, const char* name, sl::Mesh mesh, std::shared_ptr<sl::Material> m,
              const Vec3& at) {
    sl::GameObject& o = e.createObject(name, &parent);
    o.transform().setPosition(at);
    o.addComponent<sl::MeshRenderer>(std::make_shared<sl::Mesh>(std::move(mesh)), std::move(m));
}

// The course side-on as the draft stands: each stretch of ground extruded,
// the selected section behind a see-through band, coins, checkpoints, props,
// decorations, the start and the finish (the view control places the camera).
void showCourse(sl::Engine& e, sl::GameObject& root, CourseViewControl& control, const editor::CourseDraft& draft) {
    // The list of children is copied first, so that destroying a child cannot disturb the list
    // being walked. Whatever hangs under this root goes, so nothing lasting may be put there.
    const std::vector<sl::Transform*> old = root.transform().children();
    for (sl::Transform* child : old) child->gameObject().destroy();
    auto& materials = *e.findSystem<sl::MaterialRegistry>();
    auto plain = materials.get("EditorCourse");
    auto band = materials.get("EditorSelected");
    // The registry hands out this material by name, and its settings are written again at each
    // redraw. The band needs both the flag and the low alpha of kSelected for the ground to show
    // through it.
    band->transparent = true;
    band->color = kSelected;
    const levels::LevelData& c = draft.course();
    const levels::CourseProfile profile = levels::buildProfile(c);
    const bool canyon = c.theme == levels::Theme::Canyon;
    for (const levels::Stretch& s : profile.stretches) {
        // A single point spans no ground, so there is nothing to extrude.
        if (s.points.size() < 2) continue;
        addPiece(e, root, "EditorGround", sl::extrudeProfile(s.points, 6.0f, canyon ? kGroundTop : kYardTop,
                                                            canyon ? kGroundSide : kYardSide, 4.0f),
                 plain, Vec3(0.0f));
    }
    // The band spans the selected section exactly. For a section from 40 to 60 with the riding
    // line at 2 in its middle, the box is 20 wide, centred at x 50 and y 5, and reaches from y -2
    // to 12. The line is read only at the middle, so on a long slope the band does not follow the
    // ground.
    const float from = draft.sectionBegin(draft.selected());
    const float to = draft.sectionEnd(draft.selected());
    const float middleY = profile.ridingLineAt(0.5f * (from + to));
    addPiece(e, root, "EditorSelection", sl::makeBox(Vec3(to - from, 14.0f, 0.2f)), band,
             Vec3(0.5f * (from + to), middleY + 3.0f, -3.3f));
    for (const levels::CoinGroup& g : c.coins) {
        // Each coin takes its height from the riding line at its own x, so a group follows the
        // ground under it. With x 10, spacing 2 and count 3 the coins stand at 10, 12 and 14; a
        // count of zero draws none.
        for (int k = 0; k < g.count; ++k) {
            const float x = g.x + g.spacing * static_cast<float>(k);
            addPiece(e, root, "EditorCoin", sl::makeSphere(0.4f, 8, look::kGold), plain,
                     Vec3(x, profile.ridingLineAt(x) + g.height, -0.5f));
        }
    }
    // Boxes are placed by their centres, so this one and the start and finish posts are raised by
    // half their height to stand on the riding line: 2 for a height of 4, 1 for 2, 3 for 6.
    for (const levels::Checkpoint& cp : c.checkpoints)
        addPiece(e, root, "EditorCheckpoint", sl::makeBox(Vec3(0.4f, 4.0f, 0.4f), look::kInfo), plain,
                 Vec3(cp.x, profile.ridingLineAt(cp.x) + 2.0f, -1.0f));
    addPiece(e, root, "EditorStart", sl::makeBox(Vec3(0.6f, 2.0f, 0.6f), look::kGo), plain,
             Vec3(c.start.motorcycleX, profile.ridingLineAt(c.start.motorcycleX) + 1.0f, -1.0f));
    addPiece(e, root, "EditorFinish", sl::makeBox(Vec3(0.5f, 6.0f, 0.5f), look::kWhite), plain,
             Vec3(profile.finishLineX, profile.ridingLineAt(profile.finishLineX) + 3.0f, -1.0f));
    // Replaced with each redraw, so the control's positions belong to the decorations just built
    // and not to the destroyed ones.
    control.drawnDecorations = buildEditorThings(e, root, c);
}

// The ride starts where the game's paid checkpoint restart would put the bike
// (the stored "CheckPoint" and its marker's place), or at the start: a
// checkpoint left stored by an earlier ride must not place this one.
void startAtCheckpoint(sl::Engine& e, const std::filesystem::path& file, std::optional<std::size_t> checkpoint) {
    sl::Prefs& prefs = sl::storedSettings(e);
    std::optional<Vec3> marker;
    // This asks whether an index was given, not whether it is above zero: checkpoint 0 is a valid
    // choice. The course is read back from the file, so the file must be written before this runs.
    // If it does not load, or the index is past its end (3 in a course of three), the marker stays
    // empty and the ride begins at the start.
    if (checkpoint) {
        if (const auto course = courses::load(file); course && *checkpoint < course->checkpoints.size()) {
            const levels::Checkpoint& cp = course->checkpoints[*checkpoint];
            marker = levels::standingOnCourse(levels::buildProfile(*course), cp.x, cp.height);
        }
    }
    if (marker) {
        keys::CheckPointX.set(prefs, marker->x);
        keys::CheckPointY.set(prefs, marker->y);
        keys::CheckPointZ.set(prefs, marker->z);
    }
    // Written in both cases. Without a marker the stored coordinates keep their old values, and
    // only this 0 says that they do not count.
    keys::CheckPoint.set(prefs, marker ? 1.0f : 0.0f);
}

using Handler = std::function<void(std::string_view)>;

// The handler is copied into the click, so the caller's own copy may go, but what it captured by
// reference must live as long as the button. The name is more than a label for the object:
// ButtonFunction works by it, so renaming a button here means changing the code that answers it.
sl::Button& button(sl::Engine& e, sl::GameObject& parent, const std::string& name, const std::string& label,
                   const sl::ui::Box& box, const Handler& handler, Vec4 colour = look::kAction) {
    sl::Button& b = sl::ui::createButton(e, parent, name, label, box, colour);
    b.bindClick([handler](const std::string& n) { handler(n); });
    if (auto* caption = b.gameObject().findChild("Label")) caption->getComponent<sl::Text>()->setSize(16.0f);
    return b;
}

sl::Text& label(sl::Engine& e, sl::GameObject& parent, const std::string& name, const sl::ui::Box& box, float size) {
    sl::Text& t = sl::ui::createLabel(e, parent, name, "", box, size);
    t.setWrap(true);
    return t;
}

void buildList(sl::Engine& e, sl::GameObject& canvas, CourseEditor& editor, const Handler& handler) {
    sl::Image& panel = sl::ui::createPanel(e, canvas, "CourseList", {Anchor::Stretch, {0, 0}, {0, 0}});
    sl::GameObject& p = panel.gameObject();
    sl::ui::createLabel(e, p, "CourseListTitle", "MY COURSES", {Anchor::Top, {0, -30}, {1000, 90}}, look::kTitle);
    editor.listFocus = &button(e, p, "NewCourse", "NEW COURSE", {Anchor::Top, {0, -140}, {420, 70}}, handler, look::kGo);
    // Two columns, filled left to right: the integer division gives 0 and 1 the row at -230, 2 and
    // 3 the row at -310. The fourth row lies at -470; a fifth would begin at -550 and run into the
    // page buttons at -560.
    for (int i = 0; i < CourseEditor::kListedCourses; ++i) {
        const float column = i % 2 == 0 ? -220.0f : 220.0f;
        const float row = -230.0f - 80.0f * static_cast<float>(i / 2);
        editor.courseButtons.push_back(&button(e, p, "Course" + std::to_string(i), "COURSE", {Anchor::Top, {column, row}, {420, 66}},
                                               handler, look::kInfo));
    }
    // Past eight courses, the rows turn in pages.
    editor.previousPage = &button(e, p, "CoursesPrev", "< PAGE", {Anchor::Top, {-300, -560}, {200, 66}}, handler, look::kQuiet);
    editor.nextPage = &button(e, p, "CoursesNext", "PAGE >", {Anchor::Top, {300, -560}, {200, 66}}, handler, look::kQuiet);
    editor.pageLabel = &sl::ui::createLabel(e, p, "CoursesPage", "", {Anchor::Top, {0, -560}, {360, 66}}, look::kSmall);
    button(e, p, "CoursesBack", "BACK", {Anchor::BottomLeft, {24, 24}, {200, 84}}, handler, look::kQuiet);
    editor.listPanel = &p;
}

// The side panel: three columns of buttons, row by row from the top.
void buildEditPanel(sl::Engine& e, sl::GameObject& canvas, CourseEditor& editor, const Handler& handler,
                    CourseViewControl& control, CourseDetails& details) {
    sl::GameObject& root = sl::ui::createElement(e, canvas, "CourseEditPanel", {Anchor::Stretch, {0, 0}, {0, 0}});
    buildCourseHandles(e, root, control);
    sl::Image& side = sl::ui::createImage(e, root, "EditorSidePanel", {Anchor::TopRight, {0, 0}, {420, 720}}, look::kPanel);
    sl::GameObject& s = side.gameObject();
    // Down the whole right edge at any shape (a 4:3 canvas is taller than 720);
    // the buttons stay where they are, under its top.
    if (auto* box = s.getComponent<sl::RectTransform>()) {
        // With both anchors on the right edge, the width is a plain 420. Vertically the anchors
        // span the parent, and the size only adds to that span, so 0 means the full height: 960 on
        // a canvas 960 high.
        box->setAnchors(Vec2(1.0f, 0.0f), Vec2(1.0f, 1.0f));
        box->setSize(Vec2(420.0f, 0.0f));
    }
    // Cells are 128 by 48 with gaps of 6, hence the steps of 134 and 54. Cell (2, 7) starts at x
    // 280 and y -390. Column 2 ends at 408 of the panel's 420, and row 12 ends at 708 of the 720
    // the layout counts on, so neither a further column nor a further row fits.
    auto cell = [](int column, int row) {
        return sl::ui::Box{Anchor::TopLeft, {12.0f + 134.0f * static_cast<float>(column), -12.0f - 54.0f * static_cast<float>(row)}, {128, 48}};
    };
    editor.sectionInfo = &label(e, s, "SectionInfo", {Anchor::TopLeft, {12, -8}, {396, 60}}, 22.0f);
    // The first string is the name sent to the handler, the second only what the player reads.
    // Column and row place each button whatever its order in the table. Column 2 is left free in
    // rows 7, 8 and 9 for MORE, the coin count and the theme, which are added after the loop.
    const struct {
        const char* name;
        const char* text;
        int column;
        int row;
        Vec4 colour;
    } rows[] = {
        {"PrevSection", "< SECTION", 0, 1, look::kQuiet},   {"NextSection", "SECTION >", 2, 1, look::kQuiet},
        {"RemoveSection", "REMOVE", 1, 1, look::kStop},
        {"AddFlat", "+ FLAT", 0, 2, look::kAction},         {"AddSlope", "+ SLOPE", 1, 2, look::kAction},
        {"AddKicker", "+ KICKER", 2, 2, look::kAction},     {"AddLanding", "+ LANDING", 0, 3, look::kAction},
        {"AddGap", "+ GAP", 1, 3, look::kAction},           {"AddStairs", "+ STAIRS", 2, 3, look::kAction},
        {"AddBridge", "+ BRIDGE", 0, 4, look::kAction},     {"AddPlatform", "+ PLATFORM", 1, 4, look::kAction},
        {"AddQuarter", "+ QUARTER", 2, 4, look::kAction},
        {"LengthDown", "LENGTH -", 0, 5, look::kInfo},      {"LengthUp", "LENGTH +", 1, 5, look::kInfo},
        {"MoveEarlier", "MOVE <", 2, 5, look::kQuiet},
        {"HeightDown", "HEIGHT -", 0, 6, look::kInfo},      {"HeightUp", "HEIGHT +", 1, 6, look::kInfo},
        {"MoveLater", "MOVE >", 2, 6, look::kQuiet},
        {"AngleDown", "ANGLE -", 0, 7, look::kInfo},        {"AngleUp", "ANGLE +", 1, 7, look::kInfo},
        {"AddCoins", "+ COINS", 0, 8, look::kGold},         {"RemoveCoins", "- COINS", 1, 8, look::kGold},
        {"AddCheckpoint", "+ CHECKPT", 0, 9, look::kGo},    {"RemoveCheckpoint", "- CHECKPT", 1, 9, look::kGo},
        {"ToggleTheme", "THEME", 0, 10, look::kQuiet},      {"NextBackdrop", "BACKDROP", 1, 10, look::kQuiet},
        {"RenameCourse", "RENAME", 2, 10, look::kQuiet},
        {"Undo", "UNDO", 0, 11, look::kQuiet},              {"Redo", "REDO", 1, 11, look::kQuiet},
        {"SaveCourse", "SAVE", 2, 11, look::kGo},
        {"EditorClose", "CLOSE", 0, 12, look::kQuiet},      {"RideCourse", "RIDE", 1, 12, look::kGo},
    };
    for (const auto& r : rows) {
        sl::Button& b = button(e, s, r.name, r.text, cell(r.column, r.row), handler, r.colour);
        // The string_view makes this a comparison of the characters; two plain char pointers would
        // compare addresses.
        if (std::string_view(r.name) == "NextSection") editor.editFocus = &b;
    }
    // This button answers to the details, not to the editor, so it is built apart from the table
    // with a handler of its own.
    details.closeFocus = &button(e, s, "EditorMore", "MORE >", cell(2, 7),
                                 [&details](std::string_view name) { details.ButtonFunction(name); }, look::kInfo);
    details.sidePanel = &s;
    editor.coinsLeft = &label(e, s, "CoinsLeft", cell(2, 8), 22.0f);
    editor.themeLabel = &label(e, s, "CourseTheme", cell(2, 9), 22.0f);
    editor.courseName = &label(e, root, "CourseName", {Anchor::TopLeft, {24, -16}, {800, 60}}, look::kBody);
    editor.status = &label(e, root, "EditorStatus", {Anchor::BottomLeft, {24, 16}, {820, 110}}, look::kCaption);
    buildDetailPanel(e, root, details);
    editor.editPanel = &root;
}

// Under the course view: PROVE and EXPORT, the proof's progress bar and its line.
void buildProofStrip(sl::Engine& e, CourseEditor& editor, const Handler& handler) {
    // The edit panel must have been built by now: buildEditPanel sets this pointer as its last
    // step. As a child of that panel, the strip is shown and hidden with it.
    sl::GameObject& root = *editor.editPanel;
    sl::GameObject& strip = sl::ui::createElement(e, root, "ProofStrip", {Anchor::BottomLeft, {24, 128}, {820, 120}});
    button(e, strip, "ProveCourse", "PROVE", {Anchor::BottomLeft, {0, 0}, {150, 56}}, handler, look::kGo);
    button(e, strip, "ExportCourse", "EXPORT", {Anchor::BottomLeft, {162, 0}, {150, 56}}, handler, look::kAction);
    sl::Image& bar = sl::ui::createImage(e, strip, "ProofBar", {Anchor::BottomLeft, {326, 14}, {360, 28}},
                                         sl::ui::Palette::kTrack, 14.0f);
    sl::Image& fill = sl::ui::createImage(e, bar.gameObject(), "ProofFill", {Anchor::Stretch, {0, 0}, {0, 0}},
                                          look::kGold, 14.0f);
    // Both anchors start at the left edge, so the fill has no width but the bar's full height.
    // Moving the right anchor widens it in proportion: at 0.25 it covers 90 of the bar's 360.
    fill.gameObject().getComponent<sl::RectTransform>()->setAnchors(Vec2(0.0f), Vec2(0.0f, 1.0f));
    editor.proofBar = &bar.gameObject();
    editor.proofFill = fill.gameObject().getComponent<sl::RectTransform>();
    editor.proofStatus = &label(e, strip, "ProofStatus", {Anchor::BottomLeft, {0, 62}, {820, 50}}, look::kCaption);
    // Where the bar is while a proof runs: the verdict in a word, once there is one.
    editor.proofVerdict = &label(e, strip, "ProofVerdict", {Anchor::BottomLeft, {326, 4}, {360, 48}}, 30.0f);
    // The verdict takes the same left edge and width as the bar, so the two share one place.
    // Hiding the bar hides the fill inside it too.
    bar.gameObject().setActive(false);
}

// Where a proof failed: a red post on the course, kept apart from the view
// the draft rebuilds.
void showProofMarker(sl::Engine& e, sl::GameObject& root, const editor::CourseDraft* draft, std::optional<float> x) {
    const std::vector<sl::Transform*> old = root.transform().children();
    for (sl::Transform* child : old) child->gameObject().destroy();
    // The old marker is already gone at this point, so a call without a position, or with no draft
    // open, simply clears it.
    if (!x || !draft) return;
    const levels::CourseProfile profile = levels::buildProfile(draft->course());
    auto plain = e.findSystem<sl::MaterialRegistry>()->get("EditorCourse");
    const float ground = profile.ridingLineAt(*x);
    // In front of the selection band, whose tint would dull it.
    constexpr Vec4 kFailRed{0.95f, 0.12f, 0.1f, 1.0f};
    // The flag's numbers follow from the post's. For a failure at x 100 the post spans 99.6 to
    // 100.4 and the flag, centred at 101.7, spans 100.4 to 103, so they touch. Both end 8 above
    // the ground. Change the size of one and the other must move.
    addPiece(e, root, "ProofFailMarker", sl::makeBox(Vec3(0.8f, 8.0f, 0.8f), kFailRed), plain,
             Vec3(*x, ground + 4.0f, -4.0f));
    addPiece(e, root, "ProofFailFlag", sl::makeBox(Vec3(2.6f, 1.6f, 0.3f), look::kWhite), plain,
             Vec3(*x + 1.7f, ground + 7.2f, -4.0f));
}

// On the list: under each course's name its proof and best time; over it,
// while there is one to read, what an import came to, with its choice while
// a name is taken (a card over the list, so it keeps clear of the rows).
void buildImportRows(sl::Engine& e, CourseEditor& editor, const Handler& handler) {
    sl::GameObject& p = *editor.listPanel;
    // Goes over the buttons buildList has made, so that must run first. The info labels are
    // appended in the same order, which lets one index serve a course's button and its info line.
    for (std::size_t i = 0; i < editor.courseButtons.size(); ++i) {
        sl::GameObject& b = editor.courseButtons[i]->gameObject();
        // Lifts the bottom of the caption to 30 percent of the button's height, to make room at
        // the foot for the info line.
        if (auto* caption = b.findChild("Label")) caption->getComponent<sl::RectTransform>()->setAnchors(Vec2(0.0f, 0.3f), Vec2(1.0f));
        sl::Text& info = sl::ui::createLabel(e, b, "Course" + std::to_string(i) + "Info", "", {Anchor::Bottom, {0, 4}, {400, 24}}, 13.0f);
        editor.courseInfos.push_back(&info);
    }
    constexpr Vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
    constexpr Vec4 kCard{0.17f, 0.2f, 0.27f, 1.0f};
    // Made after the rows, as a later child of the list, so it is drawn over them. The card and
    // all it holds hang under it, and switching this one object shows or hides the whole import
    // message.
    sl::Image& dim = sl::ui::createImage(e, p, "ImportPanel", {Anchor::Stretch, {0, 0}, {0, 0}}, kDim);
    sl::Image& card = sl::ui::createImage(e, dim.gameObject(), "ImportCard", {Anchor::Centre, {0, -20}, {1000, 300}}, kCard, 24.0f);
    sl::GameObject& c = card.gameObject();
    sl::ui::createLabel(e, c, "ImportTitle", "IMPORT", {Anchor::Top, {0, -16}, {600, 50}}, look::kBody).setColor(look::kGold);
    editor.listStatus = &label(e, c, "ImportStatus", {Anchor::Top, {0, -76}, {940, 120}}, look::kCaption);
    sl::GameObject& choice = sl::ui::createElement(e, c, "ImportChoice", {Anchor::Bottom, {0, 24}, {700, 64}});
    button(e, choice, "ImportReplace", "REPLACE", {Anchor::Left, {0, 0}, {220, 64}}, handler, look::kStop);
    button(e, choice, "ImportKeepBoth", "KEEP BOTH", {Anchor::Centre, {0, 0}, {220, 64}}, handler, look::kGo);
    button(e, choice, "ImportCancel", "CANCEL", {Anchor::Right, {0, 0}, {220, 64}}, handler, look::kQuiet);
    // OK lies exactly where KEEP BOTH does, centred and 24 above the card's foot. Only one of OK
    // and the choice may be active at a time, and the choice starts hidden.
    sl::Button& ok = button(e, c, "ImportOk", "OK", {Anchor::Bottom, {0, 24}, {220, 64}}, handler, look::kGo);
    choice.setActive(false);
    dim.gameObject().setActive(false);
    editor.importChoice = &choice;
    editor.importOk = &ok;
    editor.importPanel = &dim.gameObject();
}

}  // namespace

void buildEditorScene(sl::Engine& engine) {
    applyStoredQuality(engine);
    // Time belongs to the engine and not to this scene, so the editor sets normal speed itself,
    // whatever value stood before.
    engine.time().timeScale = 1.0f;
    sl::GameObject& camera = engine.createObject("EditorCamera");
    camera.addComponent<sl::Camera>().fieldOfView = 50.0f;
    camera.addComponent<sl::AudioListener>();
    camera.transform().setPosition(Vec3(0.0f, 8.0f, -48.0f));
    auto& sky = engine.createObject("EditorSky").addComponent<sl::SkySettings>();
    sky.topColor = Vec3(0.26f, 0.5f, 0.86f);
    sky.horizonColor = Vec3(0.9f, 0.8f, 0.62f);
    engine.createObject("EditorSun").addComponent<sl::Light>().setDirection(Vec3(0.3f, -0.8f, 0.5f));
    // Two roots, because each drawing function destroys all children of the root it is given. With
    // a single one, redrawing the course would remove the proof marker, and a new marker would
    // remove the course.
    sl::GameObject& view = engine.createObject("CourseView");
    sl::GameObject& proofView = engine.createObject("ProofView");

    sl::GameObject& canvas = sl::ui::createCanvas(engine, "EditorCanvas");
    auto& editor = engine.createObject("CourseEditor").addComponent<CourseEditor>();
    editor.folder = courses::folderIn(sl::storedSettingsFolder(engine));
    editor.dataFolder = sl::storedSettingsFolder(engine);
    // Refers to the editor component itself, and the buttons hold copies of this function, so the
    // component must stay alive as long as they do.
    const Handler handler = [&editor](std::string_view name) { editor.ButtonFunction(name); };
    auto& control = engine.createObject("CourseViewControl").addComponent<CourseViewControl>();
    control.editor = &editor;
    control.camera = &camera;
    auto& details = engine.createObject("CourseDetails").addComponent<CourseDetails>();
    details.editor = &editor;
    buildEditPanel(engine, canvas, editor, handler, control, details);
    buildList(engine, canvas, editor, handler);
    buildProofStrip(engine, editor, handler);
    buildImportRows(engine, editor, handler);
    // The draft is asked for at each call and not captured, so the marker stands on the course as
    // it is then.
    editor.showProofMarker = [&engine, &proofView, &editor](std::optional<float> x) {
        showProofMarker(engine, proofView, editor.draft(), x);
    };
    // The details are refreshed after the drawing, so they follow each change to the course that
    // the editor shows.
    editor.showCourse = [&engine, &view, &control, &details](const editor::CourseDraft& draft) {
        showCourse(engine, view, control, draft);
        details.refresh();
    };
    // Without an ad manager there are no banners to switch, and the call does nothing.
    editor.showTopBanners = [](bool shown) {
        ADManager* ads = ADManager::Instance();
        if (!ads) return;
        if (shown) {
            ads->ShowBannerTopLeft();
            ads->ShowBannerTopRight();
        } else {
            ads->HideBannerTopLeft();
            ads->HideBannerTopRight();
        }
    };
    // Everything the return needs is kept in statics, since the scene's own objects do not last
    // through the load: the menu's level number, the course file and the camera's place. All of
    // it, and the stored checkpoint, must be set before loadScene.
    editor.rideCourse = [&engine, &control](const std::filesystem::path& file, std::optional<std::size_t> checkpoint) {
        // The ride borrows the menu's level number for the course's theme;
        // the editor gives it back when the ride comes home.
        OwnCourseRide::menuLevel = MenuStatics::LevelNo;
        OwnCourseRide::file = file;
        CourseViewControl::kept = control.place();
        startAtCheckpoint(engine, file, checkpoint);
        engine.loadScene(kGameSceneIndex);
    };
    // Hidden last, when its children are built, while the list stays active: the scene opens on
    // the list.
    editor.editPanel->setActive(false);
}

}  // namespace scenes
