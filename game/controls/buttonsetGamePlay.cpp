#include "game/controls/buttonsetGamePlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/state/Keys.h"

#include <algorithm>
#include <cmath>

namespace {

bool flagSet(const sl::Prefs& prefs, const FloatKey& flag) { return flag.get(prefs) == 1.0f; }

void warnIgnored(int k, const char* what, float value) {
    sl::logWarn("buttonsetGamePlay: driving button {} has a stored {} of {}; keeping the scene's", k, what, value);
}

// The canvas area a button's centre must stay in to be reachable.
sl::Vec2 canvasSize(const sl::GameObject& button) {
    const auto* canvas = button.getComponentInParent<sl::Canvas>();
    return canvas ? canvas->size() : sl::Canvas::kReferenceResolution;
}

}  // namespace

void buttonsetGamePlay::start() {
    for (int k = 0; k < kButtonCount; ++k) applyTransparency(k);
    for (int k = 0; k < kButtonCount; ++k) applySize(k);
    for (int k = 0; k < kButtonCount; ++k) applyPosition(k);
}

void buttonsetGamePlay::applyTransparency(int k) {
    const sl::Prefs& prefs = sl::storedSettings(engine());
    if (!flagSet(prefs, ControlLayout::storedKeys(k).opacityFlag)) return;
    const float stored = ControlLayout::storedKeys(k).opacity.get(prefs);
    if (std::isnan(stored)) return warnIgnored(k, "transparency", stored);
    alphavalue[k] = std::clamp(stored, 0.0f, 1.0f);
    sl::Image* image = btn[k] ? btn[k]->getComponent<sl::Image>() : nullptr;
    if (!image) {
        sl::logWarn("buttonsetGamePlay: driving button {} has no image; its stored transparency is not shown", k);
        return;
    }
    image->setColor(sl::Vec4(1.0f, 1.0f, 1.0f, alphavalue[k]));
}

void buttonsetGamePlay::applySize(int k) {
    const sl::Prefs& prefs = sl::storedSettings(engine());
    if (!flagSet(prefs, ControlLayout::storedKeys(k).sizeFlag)) return;
    const float stored = ControlLayout::storedKeys(k).size.get(prefs);
    if (std::isnan(stored)) return warnIgnored(k, "size", stored);
    scalevalue[k] = std::clamp(stored, ControlLayout::kSmallestSize, ControlLayout::kLargestSize);
    if (!btn[k]) {
        sl::logWarn("buttonsetGamePlay: driving button {} is not set up in the scene", k);
        return;
    }
    btn[k]->transform().setLocalScale(sl::Vec3(scalevalue[k], scalevalue[k], kDepthScale));
}

void buttonsetGamePlay::applyPosition(int k) {
    const sl::Prefs& prefs = sl::storedSettings(engine());
    if (!flagSet(prefs, ControlLayout::storedKeys(k).positionFlag)) return;
    if (!btn[k]) {
        sl::logWarn("buttonsetGamePlay: driving button {} is not set up in the scene", k);
        return;
    }
    const StoredButtonKeys place = ControlLayout::storedKeys(k);
    const sl::Vec3 stored(place.x.get(prefs), place.y.get(prefs), place.z.get(prefs));
    if (!std::isfinite(stored.x) || !std::isfinite(stored.y) || !std::isfinite(stored.z)) {
        sl::logWarn("buttonsetGamePlay: driving button {} has a stored position that is not a number; keeping the scene's",
                    k);
        return;
    }
    const sl::Vec2 area = canvasSize(*btn[k]);
    const sl::Vec3 reachable(std::clamp(stored.x, 0.0f, area.x), std::clamp(stored.y, 0.0f, area.y),
                             std::clamp(stored.z, -kDepthLimit, kDepthLimit));
    btn[k]->transform().setPosition(reachable);
}
