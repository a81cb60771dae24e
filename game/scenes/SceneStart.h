// What every scene of the game does as it is built: the stored graphics quality
// takes effect, so a quality chosen in the settings applies from the next scene on.
#pragma once

namespace sl {
class Engine;
}

namespace scenes {

void applyStoredQuality(sl::Engine& engine);

}  // namespace scenes
