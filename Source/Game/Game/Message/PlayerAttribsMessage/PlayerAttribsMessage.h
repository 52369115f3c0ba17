#pragma once
// A slot's attributes as every peer must know them: the person's details, his
// avatar items, and the kits of the teams.
#include <cstdint>

#include "Game/Game/Message/Message.h"

class CPlayerAttribsMessage {
public:
    static constexpr int32_t c_iNameUnits = 16;
    static constexpr int32_t c_iNumPowerUpFlags = 5;
    static constexpr int32_t c_iNumAvatarItems = 31;
    static constexpr int32_t c_iNumKitItems = 5;

    // Type SetPlayerName: allocation number, player id, the name in 16 units
    // (a shorter one ends with a zero unit), the slot kind and the five
    // power-up flags.
    static void SetPlayerDetails(int32_t team, int32_t player, int32_t allocation, int32_t playerId,
                                 const char16_t* name, uint8_t slotKind, const bool (&powerUps)[c_iNumPowerUpFlags]);
    static void SetPlayerAvatarData(int32_t team, int32_t player, const uint16_t (&ids)[c_iNumAvatarItems]);
    // The object names the team and the kit type (0 keeper, 1 outfield) in
    // the place of the player.
    static void SetPlayerKitData(int32_t team, int32_t kitType, const uint16_t (&ids)[c_iNumKitItems]);

    // The handlers of the details (a slot kind outside 0 to 4 refuses them;
    // the newer of two claims of one person keeps its slot), the avatar and
    // the kit data; false for another type.
    static bool Process(const CMessage::SInst& inst);
};
