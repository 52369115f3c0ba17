#pragma once
// The play set of the goal kick: its one play is CDefaultGoalKickPlay.
#include "RestartPlays/SetPlays/CPlaySetBase.h"

class CGoalKickPlays : public CPlaySetBase {
public:
    CGoalKickPlays();
};
