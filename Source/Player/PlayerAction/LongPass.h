#pragma once
// The long pass of the player with the ball.
#include "Player/PlayerAction/KickAction.h"

class CLongPass : public KickAction::TKick<CLongPass> {
public:
    static constexpr float c_fBaseMaxSpeed = 57.0f;
    static const KickAction::SKick c_Kick;
};

extern CLongPass LongPass;
