// Sits on the complete panel and on the fail panel: when a panel opens, the coins
// picked up in this run (BodyTrigger::Coincount, 5 per coin, one coin of balance
// per point) are added to the stored balance and mirrored in Gameplay::s.
//
// Invariant: a run credits its coins once. A crash followed by the end marker
// opens both panels, and a panel may be opened again; neither may pay the run
// twice, so RunStatics::coinsCredited is raised by the first credit and lowered
// only when the next run begins (BodyTrigger::beginRun).
#pragma once

#include "engine/core/Behaviour.h"

class failcompleteCoins : public sl::Behaviour {
public:
    void onEnable() override;
};
