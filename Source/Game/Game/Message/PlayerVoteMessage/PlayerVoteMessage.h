#pragma once
// The vote to kick a person out of the match: the request and the two
// answers. All immediate.
#include <cstdint>

#include "Game/Game/Message/Message.h"

class CPlayerVoteMessage {
public:
    // target is the object id (team << 4 | player) of the person to be kicked.
    static void RequestVoteToKickPlayer(int32_t team, int32_t player, uint8_t target);
    static void SendYesVoteToKickPlayer(int32_t team, int32_t player);
    static void SendNoVoteToKickPlayer(int32_t team, int32_t player);

    // The handlers of the request (the vote opens on the requester's team
    // only) and the two answers; false for another type.
    static bool Process(const CMessage::SInst& inst);
};
