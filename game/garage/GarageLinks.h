// The garage's links to its scene objects, checked where they are used with
// the one scene-link checker (game/ui/SceneLinks.h), named as the garage's.
#pragma once

#include "game/garage/GaragePanel.h"
#include "game/ui/SceneLinks.h"

#include <string_view>

namespace garage {

using Objects = ObjectList;

inline constexpr std::string_view kLinkOwner = "Garage";

inline sl::GameObject* entry(const Objects& list, int index, std::string_view link) {
    return linkAt(list, index, kLinkOwner, link);
}
inline void setActive(const Objects& list, int index, bool active, std::string_view link) {
    setLinkActive(list, index, active, kLinkOwner, link);
}
inline void setActive(const Objects& panels, GaragePanel panel, bool active) {
    setLinkActive(panels, static_cast<int>(index(panel)), active, kLinkOwner, "Panels");
}
inline void setActive(sl::GameObject* object, bool active, std::string_view link) {
    setLinkActive(object, active, kLinkOwner, link);
}

}  // namespace garage
