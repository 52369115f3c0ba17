#pragma once
// Taking a shirt: a person asks the host for a slot, the host grants or
// refuses it, and the slot is marked as played by a person.
#include <cstdint>

#include "Game/Game/Message/Message.h"

class CPlayerSelectionMessage {
public:
    static void SetAsHumanControlled(int32_t team, int32_t player);
    static void RequestSelectPlayer(int32_t team, int32_t player, int32_t playerId);
    // A shirt button's press: only a slot nobody plays or a bot's is asked
    // for; false, and nothing sent, for another.
    static bool RequestShirt(int32_t team, int32_t player, int32_t playerId);
    static void SelectPlayerSuccessful(int32_t team, int32_t player, int32_t allocation, int32_t playerId);
    // Names no slot: the refusal carries only the asker.
    static void SelectPlayerFailed(int32_t playerId);

    // The handlers of RequestSelectPlayer (the host's grant or refusal),
    // SelectPlayerSuccessful and SelectPlayerFailed; false for another type.
    static bool Process(const CMessage::SInst& inst);

    // The host's count of shirts granted, so a slot's allocation number
    // tells the newer of two claims; zeroed once per visit to the match.
    static int32_t AllocationCounter();
    static void ResetAllocationCounter();
    // The host gives a free slot (no allocation, no grant on its way) to the
    // user: the next allocation number, a pending grant, the announcement.
    // False, and nothing sent, when the slot is not free.
    static bool GrantSlot(int32_t team, int32_t player, int32_t playerId);
    // The user a pending grant of the slot goes to; -1 for none.
    static int32_t PendingGrantee(int32_t team, int32_t player);
    // The host: a granted slot whose details have not yet been applied.
    static bool IsGrantPending(int32_t team, int32_t player);
    // The slot's details were applied: its allocation number is set.
    static void OnDetailsApplied(int32_t team, int32_t player);
    // A new match: no grant of the last one is on its way.
    static void ClearPendingGrants();
};
