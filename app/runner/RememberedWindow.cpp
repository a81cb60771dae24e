/*
 * Turns a window's place into one stored line of text and back, and builds the options a run opens
 * its window with. rememberWindow() writes through windowPlaceText(), and
 * rememberedWindowOptions() reads through parseWindowPlace(), so both must agree on the order of
 * the five numbers. Defaults come first, then the stored place, then the command line, each step
 * overwriting the one before. Nothing is kept here between calls.
 */
#include "app/runner/RememberedWindow.h"

#include "app/runner/CheckedNumber.h"
#include "app/runner/Options.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/state/Keys.h"

#include <sstream>
#include <vector>

namespace sl::app {

namespace {

constexpr double kFarthest = 100000.0;  // window units from the desktop's origin

}  // namespace

std::string windowPlaceText(const WindowPlace& place) {
    return std::to_string(place.x) + " " + std::to_string(place.y) + " " + std::to_string(place.width) + " " +
           std::to_string(place.height) + " " + (place.fullscreen ? "1" : "0");
}

std::optional<WindowPlace> parseWindowPlace(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    if (words.size() != 5) return std::nullopt;
    // One range for each word, in the order windowPlaceText() writes them. The bounds are whole
    // numbers well inside int, so the casts below neither round nor overflow. A single bad word
    // rejects the whole place.
    const NumberRange ranges[5] = {{-kFarthest, kFarthest, true},
                                   {-kFarthest, kFarthest, true},
                                   {kMinWindowWidth, kMaxWindowWidth, true},
                                   {kMinWindowHeight, kMaxWindowHeight, true},
                                   {0, 1, true}};
    int values[5];
    for (int i = 0; i < 5; ++i) {
        std::string error;
        const std::optional<double> v = parseChecked(words[i], ranges[i], error);
        if (!v) return std::nullopt;
        values[i] = static_cast<int>(*v);
    }
    return WindowPlace{values[0], values[1], values[2], values[3], values[4] == 1};
}

WindowOptions rememberedWindowOptions(const Options& options, const Prefs& prefs) {
    WindowOptions out;
    const bool remembers = options.screenshot.empty() && !options.bench;
    const std::string text = remembers ? keys::WindowPlace.get(prefs) : std::string();
    const std::optional<WindowPlace> stored = parseWindowPlace(text);
    if (!stored && !text.empty()) {
        logWarn("Stored settings: WindowPlace '{}' is not a window's place (x y width height fullscreen); the window "
                "opens at its default size",
                text);
    }
    // With "120 80 1280 720 1" stored and --width 800 given, the window opens at 120, 80 with 800
    // x 720 and not fullscreen: the missing height still comes from the store.
    if (stored) {
        out.x = stored->x;
        out.y = stored->y;
        out.width = stored->width;
        out.height = stored->height;
        out.fullscreen = stored->fullscreen;
    }
    // A size asked for is a window of that size, unless fullscreen is asked for too.
    if (options.width || options.height) out.fullscreen = false;
    if (options.width) out.width = *options.width;
    if (options.height) out.height = *options.height;
    if (options.fullscreen) out.fullscreen = true;
    return out;
}

void rememberWindow(Prefs& prefs, const Window& window) { keys::WindowPlace.set(prefs, windowPlaceText(window.place())); }

}  // namespace sl::app
