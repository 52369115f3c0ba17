#pragma once
// What a set-play queue writes into the skill that passes to one of a few
// chosen team-mates (type 21) before queueing it: the receivers as player
// bits and the pass type. The skill's class takes this on beside ISkill.
#include <cstdint>

class IPassBallToPlayersSetUp {
public:
    virtual void ClearPotentialReceivers() = 0;
    // Players 1 to 4.
    virtual void AddPotentialReceiver(int32_t player) = 0;
    virtual void SetPassType(int32_t passType) = 0;

protected:
    ~IPassBallToPlayersSetUp() = default;
};
