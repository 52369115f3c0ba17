#pragma once
// The plays that can be run for one restart state.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

class IPlaySet {
public:
    virtual ~IPlaySet() {}
    virtual int32_t GetNumPlaysAvailable() const = 0;
    // The restart state (EGamePlayState) the set serves.
    virtual int32_t GetGamePlayState() const = 0;
    virtual void AssignPlayersToKeyPositionsForPlay(int32_t play) = 0;
    virtual QvVec3& GetPlayerPosForPlayNum(QvVec3& out, int32_t team, int32_t player, int32_t play) = 0;
    virtual void InitializeAIPlayersWithSetPlaySkills(int32_t play) = 0;
};
