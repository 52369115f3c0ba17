#pragma once
// The messages of people in the match's slots: asking for and acknowledging
// every slot's details, a person joining or parting a slot, and the time taken
// off an inactive person's presence.
#include <cstdint>

#include "Game/Game/Message/Message.h"

class CPlayerMessage {
public:
    static void RequestAllPlayerDetails(int32_t playerId);
    // Noted in the join watch first, which expects it back.
    static void PlayerJoined(int32_t team, int32_t player);
    static void PlayerParted(int32_t team, int32_t player);
    static void AdjustGameTracking(int32_t team, int32_t player, int32_t playerId);
    static void AcknowledgeAllPlayerDetails(int32_t playerId);

    // The chat's joined and left notices (MainFastFindString); until they
    // are looked up, the keys themselves.
    static void LoadTextIDs(const char16_t* (*findString)(const char* key));

    // The handlers of RequestAllPlayerDetails (the host's answer),
    // PlayerJoined, PlayerParted, AdjustGameTracking and
    // AcknowledgeAllPlayerDetails; false for another type.
    static bool Process(const CMessage::SInst& inst);
};

// The id names this machine's user (never while nobody is logged in).
bool IsLocalUserPlayerId(int32_t playerId);
