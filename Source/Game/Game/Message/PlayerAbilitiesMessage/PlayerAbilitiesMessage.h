#pragma once
// A person's ability values, which every peer plays his slot with.
#include <cstdint>

#include "Game/Game/Message/Message.h"
#include "PlayerRecords/PlayerAbilities.h"

class CPlayerAbilitiesMessage {
public:
    // The 13 values as 52 bytes.
    static void SetPlayerAbilities(int32_t team, int32_t player, const CPlayerAbilities::Values& values);

    // The handler of SetPlayerAbilities; false for another type.
    static bool Process(const CMessage::SInst& inst);
};
