#pragma once
// The ground pass of the player with the ball.
#include "Player/PlayerAction/KickAction.h"

class CShortPass : public KickAction::TKick<CShortPass> {
public:
    static constexpr float c_fBaseMaxSpeed = 20.0f;
    static const KickAction::SKick c_Kick;
};

extern CShortPass ShortPass;
