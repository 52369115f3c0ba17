#pragma once
// The chipped pass of the player with the ball.
#include "Player/PlayerAction/KickAction.h"

class CChipPass : public KickAction::TKick<CChipPass> {
public:
    static constexpr float c_fBaseMaxSpeed = 40.0f;
    static const KickAction::SKick c_Kick;
};

extern CChipPass ChipPass;
