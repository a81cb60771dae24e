/*
 * Guards the use of scene references, warning and carrying on when one is missing; the list form
 * of setLinkActive looks its entry up through linkAt, which does the logging.
 */
#include "game/ui/SceneLinks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

sl::GameObject* linkAt(const ObjectList& list, std::ptrdiff_t index, std::string_view owner, std::string_view link) {
    // The sign is tested before the cast, because -1 as an unsigned size would be a huge number.
    if (index >= 0 && static_cast<std::size_t>(index) < list.size() && list[static_cast<std::size_t>(index)]) {
        return list[static_cast<std::size_t>(index)];
    }
    sl::logWarn("{}: {}[{}] is not set up in the scene ({} entries); skipped", owner, link, index, list.size());
    return nullptr;
}

void setLinkActive(sl::GameObject* object, bool active, std::string_view owner, std::string_view link) {
    if (!object) {
        sl::logWarn("{}: {} is not set up in the scene; skipped", owner, link);
        return;
    }
    object->setActive(active);
}

void setLinkActive(const ObjectList& list, std::ptrdiff_t index, bool active, std::string_view owner,
                   std::string_view link) {
    if (sl::GameObject* object = linkAt(list, index, owner, link)) object->setActive(active);
}
