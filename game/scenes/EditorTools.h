// The course editor's tools beyond the side panel: the handles over the view
// with the area that takes the view's taps and drags, and the detail panel of
// typed values, the things on the course and the catalogue of props and
// decorations (game/editor/CourseViewControl.h, game/editor/CourseDetails.h).
#pragma once

#include <functional>
#include <string_view>

namespace sl {
class Engine;
class GameObject;
}  // namespace sl

class CourseDetails;
class CourseViewControl;

namespace scenes {

// Under `root`, before anything else there, so the panels stand over them.
void buildCourseHandles(sl::Engine& engine, sl::GameObject& root, CourseViewControl& control);
// Beside the side panel, in its place while open.
void buildDetailPanel(sl::Engine& engine, sl::GameObject& root, CourseDetails& details);

}  // namespace scenes
