// The complete panel's best-time line: when the panel opens it shows this run
// as the new best ("NEW BEST! 43.2") or the level's best to beat ("BEST 41.8").
#pragma once

#include "engine/core/Behaviour.h"

class BestTimeLabel : public sl::Behaviour {
public:
    void onEnable() override;
};
