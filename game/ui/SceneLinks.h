// Scene links: the object references and object lists a scene hands to its
// behaviours (the riding scene's Gameplay and panels, the garage, the menu,
// the puzzle and the first-run switch).
//
// Scenes are built to match the index meanings the behaviours rely on, so a
// missing entry is a scene fault, not a game state. These helpers turn such a
// fault into one log line naming the owner and the link, and do nothing else:
// the game never stops on a badly built scene.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace sl {
class GameObject;
}

using ObjectList = std::vector<sl::GameObject*>;

// `list`[index], or nullptr (with a log line) when the index is outside the
// list or the slot empty.
sl::GameObject* linkAt(const ObjectList& list, std::ptrdiff_t index, std::string_view owner, std::string_view link);

// Activates or deactivates `object`; a missing one is logged and skipped.
void setLinkActive(sl::GameObject* object, bool active, std::string_view owner, std::string_view link);

// Activates or deactivates `list`[index]; a missing entry is logged and skipped.
void setLinkActive(const ObjectList& list, std::ptrdiff_t index, bool active, std::string_view owner,
                   std::string_view link);
