/*
 * Gives the garage checked access to its scene objects. entry turns a list and an index into an
 * object or a logged null, the list form of setActive builds on it, and the other form checks a
 * single link itself.
 */
#include "game/garage/GarageLinks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace garage {

namespace {
constexpr const char* kOwner = "Garage";
}

sl::GameObject* entry(const Objects& list, int index, std::string_view link) {
    // The sign is tested before the cast, since -1 would turn into a huge unsigned number, and the
    // size before the slot is read.
    if (index >= 0 && static_cast<size_t>(index) < list.size() && list[static_cast<size_t>(index)]) {
        return list[static_cast<size_t>(index)];
    }
    sl::logWarn("{}: {}[{}] is not set up in the scene ({} entries); skipped", kOwner, link, index, list.size());
    return nullptr;
}

void setActive(const Objects& list, int index, bool active, std::string_view link) {
    if (sl::GameObject* o = entry(list, index, link)) o->setActive(active);
}

void setActive(sl::GameObject* object, bool active, std::string_view link) {
    if (object) {
        object->setActive(active);
    } else {
        sl::logWarn("{}: {} is not set up in the scene; skipped", kOwner, link);
    }
}

}  // namespace garage
