// Scene links of the riding scene's behaviours: the object references and object
// lists that the scene hands to Gameplay, BodyTrigger and the panel components.
//
// The scene is built to match the index meanings the behaviours rely on, so a
// missing entry is a scene fault, not a game state. These helpers turn such a
// fault into one log line naming the owner and the link, and do nothing else:
// a ride never stops on a badly built scene.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace sl {
class GameObject;
}

using ObjectList = std::vector<sl::GameObject*>;

// `list`[index], or nullptr (with a log line) when the list is too short or the slot empty.
sl::GameObject* linkAt(const ObjectList& list, std::size_t index, std::string_view owner, std::string_view link);

// Activates or deactivates `object`; a missing one is logged and skipped.
void setLinkActive(sl::GameObject* object, bool active, std::string_view owner, std::string_view link);

// Activates or deactivates `list`[index]; a missing entry is logged and skipped.
void setLinkActive(const ObjectList& list, std::size_t index, bool active, std::string_view owner,
                   std::string_view link);
