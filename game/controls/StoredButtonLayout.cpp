#include "game/controls/StoredButtonLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/controls/ControlLayout.h"

#include <algorithm>
#include <cmath>

namespace StoredButtonLayout {

namespace {

bool flagSet(const sl::Prefs& prefs, const FloatKey& flag) { return flag.get(prefs) == 1.0f; }

void warnIgnored(int k, const char* what) {
    sl::logWarn("stored control layout: driving button {} has a stored {} that is not a number; keeping the scene's", k,
                what);
}

// The canvas area a button's centre must stay in to be reachable.
sl::Vec2 canvasSize(const sl::GameObject& button) {
    const auto* canvas = button.getComponentInParent<sl::Canvas>();
    // A button outside any canvas is measured against the reference resolution.
    return canvas ? canvas->size() : sl::Canvas::kReferenceResolution;
}

}  // namespace

std::optional<float> opacity(const sl::Prefs& prefs, int k) {
    const StoredButtonKeys keys = ControlLayout::storedKeys(k);
    if (!flagSet(prefs, keys.opacityFlag)) return std::nullopt;
    const float stored = keys.opacity.get(prefs);
    // NaN has to be caught before the clamp, which would return it unchanged. An infinity needs no
    // check, as the clamp brings it to the nearer limit.
    if (std::isnan(stored)) {
        warnIgnored(k, "transparency");
        return std::nullopt;
    }
    return std::clamp(stored, 0.0f, 1.0f);
}

std::optional<float> size(const sl::Prefs& prefs, int k) {
    const StoredButtonKeys keys = ControlLayout::storedKeys(k);
    if (!flagSet(prefs, keys.sizeFlag)) return std::nullopt;
    const float stored = keys.size.get(prefs);
    if (std::isnan(stored)) {
        warnIgnored(k, "size");
        return std::nullopt;
    }
    return std::clamp(stored, ControlLayout::kSmallestSize, ControlLayout::kLargestSize);
}

std::optional<sl::Vec3> position(const sl::Prefs& prefs, int k) {
    const StoredButtonKeys keys = ControlLayout::storedKeys(k);
    if (!flagSet(prefs, keys.positionFlag)) return std::nullopt;
    const sl::Vec3 stored(keys.x.get(prefs), keys.y.get(prefs), keys.z.get(prefs));
    // Infinities are refused here too, because x and y get no clamp in this function. One bad
    // coordinate discards all three.
    if (!std::isfinite(stored.x) || !std::isfinite(stored.y) || !std::isfinite(stored.z)) {
        warnIgnored(k, "position");
        return std::nullopt;
    }
    return sl::Vec3(stored.x, stored.y, std::clamp(stored.z, -kDepthLimit, kDepthLimit));
}

namespace {

// The least shift along one axis that puts [low, high] within [0, extent]; a
// span longer than the extent gets its middle on it.
float shiftOnto(float low, float high, float extent) {
    // With an extent of 1280, a span from -1000 to 400 is too long to fit; its middle, -300, moves
    // to 0, a shift of 300. A span of 1250 to 1300 does fit and shifts by -20 below.
    if (high - low > extent) return std::clamp((low + high) * 0.5f, 0.0f, extent) - (low + high) * 0.5f;
    if (low < 0.0f) return -low;
    if (high > extent) return extent - high;
    return 0.0f;
}

}  // namespace

void store(sl::Prefs& prefs, const FloatKey& key, float value) {
    // Without the has() test, a missing key whose get() already returns an equal value would never
    // be written.
    if (!key.has(prefs) || key.get(prefs) != value) key.set(prefs, value);
}

void placeOnCanvas(sl::GameObject& button, sl::Vec3 position) {
    const sl::Vec2 area = canvasSize(button);
    // Clamp the pivot first, so the box is near the canvas and its size finite to add.
    position.x = std::clamp(position.x, -area.x, 2.0f * area.x);
    position.y = std::clamp(position.y, -area.y, 2.0f * area.y);
    auto* rect = button.getComponent<sl::RectTransform>();
    if (!rect) {
        const sl::Vec2 shift(shiftOnto(position.x, position.x, area.x), shiftOnto(position.y, position.y, area.y));
        button.transform().setPosition(position + sl::Vec3(shift, 0.0f));
        return;
    }
    // Placed on the canvas as it is now, not through the transforms: a hidden
    // element's transforms still hold the layout of the window it was built for.
    rect->setCanvasPosition(sl::Vec2(position));
    const sl::Rect box = rect->canvasRect();
    const sl::Vec2 shift(shiftOnto(box.min.x, box.max.x, area.x), shiftOnto(box.min.y, box.max.y, area.y));
    rect->setCanvasPosition(sl::Vec2(position) + shift);
    sl::Vec3 local = button.transform().localPosition();
    local.z = position.z;
    button.transform().setLocalPosition(local);
}

}  // namespace StoredButtonLayout
