/*
 * Turns button events into calls on Gameplay through weak handles, resolved at each event and not
 * at linking, so a button may outlive the controller.
 */
#include "game/riding/RunButtons.h"

#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "game/riding/Gameplay.h"

#include <string>

namespace {

auto relay(Gameplay& gameplay, GameplayRelay call) {
    return [target = sl::WeakRef<Gameplay>(gameplay), call] {
        if (Gameplay* g = target.get()) (g->*call)();
    };
}

}  // namespace

void linkPanelButton(sl::Button& button, Gameplay& gameplay) {
    button.bindClick([target = sl::WeakRef<Gameplay>(gameplay)](const std::string& name) {
        if (Gameplay* g = target.get()) g->GamePlayButtons(name);
    });
}

void linkHeldButton(sl::Button& button, Gameplay& gameplay, GameplayRelay onPress, GameplayRelay onRelease) {
    // Press and release carry separate handles, so a controller that goes away in mid-hold simply
    // misses the release.
    button.onPress = relay(gameplay, onPress);
    button.onRelease = relay(gameplay, onRelease);
}

void linkClickButton(sl::Button& button, Gameplay& gameplay, GameplayRelay onClick) {
    button.onClick = relay(gameplay, onClick);
}
