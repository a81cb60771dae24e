// Keeps a companion object active exactly while its own object is: placed on
// a panel or a page, it shows what belongs with it (the menu's bike beside the
// main menu, a tab's highlight beside its page) and hides it again.
#pragma once

#include "engine/core/Behaviour.h"

namespace sl {
class GameObject;
}

class PanelActive : public sl::Behaviour {
public:
    sl::GameObject* Menu = nullptr;  // the companion

    void onEnable() override;
    void onDisable() override;
};
