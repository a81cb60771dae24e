// The puzzle's and the first-run switch's scene links: objects set up in the
// scene. A missing one is a fault of the scene's assembly; it is logged once
// per use, naming the owner and the link, and skipped.
#pragma once

#include <string_view>

namespace sl {
class GameObject;
}

namespace puzzlelinks {

void show(sl::GameObject* object, bool active, std::string_view owner, std::string_view link);

}  // namespace puzzlelinks
