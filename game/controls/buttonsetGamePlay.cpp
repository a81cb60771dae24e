#include "game/controls/buttonsetGamePlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/ui/Image.h"
#include "game/state/Keys.h"

namespace {

bool flagSet(const sl::Prefs& prefs, const FloatKey& flag) { return flag.get(prefs) == 1.0f; }

}  // namespace

void buttonsetGamePlay::start() {
    for (int k = 0; k < kButtonCount; ++k) applyTransparency(k);
    for (int k = 0; k < kButtonCount; ++k) applySize(k);
    for (int k = 0; k < kButtonCount; ++k) applyPosition(k);
}

void buttonsetGamePlay::applyTransparency(int k) {
    const sl::Prefs& prefs = sl::storedSettings(engine());
    if (!flagSet(prefs, keys::tFlag(k))) return;
    alphavalue[k] = keys::t(k).get(prefs);
    sl::Image* image = btn[k] ? btn[k]->getComponent<sl::Image>() : nullptr;
    if (!image) {
        sl::logWarn("buttonsetGamePlay: driving button {} has no image; its stored transparency is not shown", k);
        return;
    }
    image->setColor(sl::Vec4(1.0f, 1.0f, 1.0f, alphavalue[k]));
}

void buttonsetGamePlay::applySize(int k) {
    const sl::Prefs& prefs = sl::storedSettings(engine());
    if (!flagSet(prefs, keys::sFlag(k))) return;
    scalevalue[k] = keys::s(k).get(prefs);
    if (!btn[k]) {
        sl::logWarn("buttonsetGamePlay: driving button {} is not set up in the scene", k);
        return;
    }
    btn[k]->transform().setLocalScale(sl::Vec3(scalevalue[k], scalevalue[k], kDepthScale));
}

void buttonsetGamePlay::applyPosition(int k) {
    const sl::Prefs& prefs = sl::storedSettings(engine());
    if (!flagSet(prefs, keys::buttonXFlag(k))) return;
    if (!btn[k]) {
        sl::logWarn("buttonsetGamePlay: driving button {} is not set up in the scene", k);
        return;
    }
    btn[k]->transform().setPosition(
        sl::Vec3(keys::buttonX(k).get(prefs), keys::buttonY(k).get(prefs), keys::buttonZ(k).get(prefs)));
}
