#include "game/scenes/EditorViewItems.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/content/levels/CourseGeometry.h"
#include "game/props/moveforward.h"
#include "game/scenes/CourseObjects.h"
#include "game/scenes/Scenery.h"

namespace scenes {

std::vector<sl::Vec3> buildEditorThings(sl::Engine& engine, sl::GameObject& parent, const levels::LevelData& course) {
    std::vector<sl::Vec3> placed;
    if (course.props.empty() && course.decorations.empty()) return placed;
    const levels::CourseGeometry geometry = levels::buildCourse(course);
    for (const levels::PropPlacement& prop : geometry.props) {
        buildProp(engine, parent, prop, course.theme);
    }
    const SceneryPlan ground = sceneryPlanFor(geometry);
    for (const levels::DecorationPlacement& decoration : geometry.decorations) {
        sl::GameObject& look = buildDecoration(engine, parent, decoration, course.theme, ground);
        // The ride stands what is behind the course on its backdrop's ground,
        // which the editor does not draw: here it stands where the file puts it.
        const std::string& kind = decoration.decoration.kind;
        if (kind != "cloud" && kind != "balloon") look.transform().setPosition(decoration.position);
        // What drives along the course in the ride stays where it is put here.
        for (moveforward* drive : look.getComponentsInChildren<moveforward>()) drive->setEnabled(false);
        placed.push_back(look.transform().position());
    }
    return placed;
}

}  // namespace scenes
