/*
 * In each late step it folds the watched objects' own active flags into one bool and switches the
 * shown object only on a difference.
 */
#include "game/garage/ShownWhileAnyActive.h"

#include "engine/core/GameObject.h"

#include <algorithm>

void ShownWhileAnyActive::lateUpdate() {
    sl::GameObject* object = shown.get();
    if (!object) return;
    const bool any = std::any_of(watched.begin(), watched.end(), [](const sl::WeakRef<sl::GameObject>& w) {
        const sl::GameObject* o = w.get();
        return o && o->activeSelf();
    });
    if (object->activeSelf() != any) object->setActive(any);
}
