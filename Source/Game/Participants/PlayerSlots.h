#pragma once
// The least the slots need of the players' per-slot records: each slot's
// kind and the attributes a kind sets (name, player id, power-ups, avatar).
// Index [team][player]; an index out of range is reported and changes
// nothing (reads answer the neutral value).
#include <cstdint>

enum EPlayerIncarnation : int32_t {
    ePlayerIncarnation_None = 0,
    ePlayerIncarnation_Keeper = 1, // an AI keeper
    ePlayerIncarnation_Human = 2,
    ePlayerIncarnation_Bot = 3,
    ePlayerIncarnation_Dummy = 4,
};

class CPlayerIncarnation {
public:
    // Every slot None.
    void Reset();
    int32_t Get(int32_t team, int32_t player) const;
    void Set(int32_t team, int32_t player, int32_t kind);

private:
    int32_t m_aiKind[2][5] = {};
};

extern CPlayerIncarnation PlayerIncarnation;

class CPlayerAttribs {
public:
    static constexpr int32_t c_iMaxNameLength = 16;
    static constexpr int32_t c_iNumPowerUps = 5; // CannonBall, GoalShield, ShockWave, SpeedBoots, golden boots
    static constexpr int32_t c_iNumAvatarItems = 31;

    // Every slot nobody's (player id -1), nameless, nothing unlocked.
    CPlayerAttribs();

    // At most 16 characters are kept; null is empty.
    void SetPlayerName(int32_t team, int32_t player, const char16_t* name);
    const char16_t* PlayerName(int32_t team, int32_t player) const;
    void SetPlayerId(int32_t team, int32_t player, int32_t id);
    int32_t PlayerId(int32_t team, int32_t player) const; // -1 for nobody
    void SetPowerUpsUnlocked(int32_t team, int32_t player, const bool (&unlocked)[c_iNumPowerUps]);
    bool IsPowerUpUnlocked(int32_t team, int32_t player, int32_t kind) const;
    void SetPlayerAvatarUniqueItemIDData(int32_t team, int32_t player, const uint16_t (&ids)[c_iNumAvatarItems]);
    uint16_t AvatarItemId(int32_t team, int32_t player, int32_t index) const;

private:
    struct SAttribs {
        char16_t m_szName[c_iMaxNameLength + 1];
        int32_t m_iPlayerId;
        uint8_t m_abPowerUpsUnlocked[c_iNumPowerUps];
        uint16_t m_auAvatarItemIds[c_iNumAvatarItems];
    };
    SAttribs m_Slots[2][5] = {};
};

extern CPlayerAttribs PlayerAttribs;
