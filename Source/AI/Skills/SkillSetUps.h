#pragma once
// What the team AI's actions write into the ball-playing skills they hand
// out, between taking a skill from the pool and offering it: the classes of
// those skills take these on beside ISkill, so the actions, below them, set
// them up without knowing the classes.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

class CTeamPlayer;

// The pass (type 3).
class IPassBallSetUp {
public:
    // Target (z 0) and the receiver's player index.
    virtual void SetTargetAndReceiver(const QvVec3& target, int32_t receiver) = 0;
    // 0 along the ground, 1 chipped.
    virtual void SetKickType(int32_t kickType) = 0;

protected:
    ~IPassBallSetUp() = default;
};

// The marking skill (type 6): the opponent's index in the other team.
class IMarkPlayerSetUp {
public:
    virtual void SetOpponent(int32_t opponent) = 0;

protected:
    ~IMarkPlayerSetUp() = default;
};

// The cross (type 9): its target for the player (two draws).
class ICrossBallSetUp {
public:
    virtual void ChooseTarget(CTeamPlayer* player) = 0;

protected:
    ~ICrossBallSetUp() = default;
};
