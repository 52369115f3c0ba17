#pragma once
// The slot-kind messages: a peer asks every peer (itself included) to fill a
// slot with a kind; the handlers fill it through CGamePlayer at the
// message's due frame.
#include <cstdint>

#include "Game/Game/Message/Message.h"

class CGamePlayerMessage {
public:
    static void SetPlayerAsNone(int32_t team, int32_t player);
    static void SetPlayerAsKeeper(int32_t team, int32_t player);
    static void SetPlayerAsBot(int32_t team, int32_t player);
    static void SetPlayerAsDummy(int32_t team, int32_t player);
    // SetPlayerAsBot when the rules allow bots, else SetPlayerAsNone.
    static void SetPlayerAsBotOrNoneAccordingToGameRules(int32_t team, int32_t player);

    // The handler of the four types (the dispatcher's entry); false for any
    // other type or an object id outside the slots.
    static bool Process(const CMessage::SInst& inst);
};
