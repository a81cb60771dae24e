// The garage's links to its scene objects, checked where they are used: a
// missing entry is a scene fault, logged once per use with the list's name and
// skipped, so a badly built showroom never stops the game.
#pragma once

#include <string_view>
#include <vector>

namespace sl {
class GameObject;
}

namespace garage {

using Objects = std::vector<sl::GameObject*>;

// `list`[index], or nullptr (with a log line) when the list is too short or the slot empty.
sl::GameObject* entry(const Objects& list, int index, std::string_view link);
// Activates or deactivates `list`[index]; a missing entry is logged and skipped.
void setActive(const Objects& list, int index, bool active, std::string_view link);
// Activates or deactivates `object`; a missing one is logged and skipped.
void setActive(sl::GameObject* object, bool active, std::string_view link);

}  // namespace garage
