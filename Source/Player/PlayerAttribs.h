#pragma once
// Per slot of the match who is in it: the person's user id and name, the
// power-ups he may use and the 31 avatar item ids of his look. The state
// record copies the ten records as raw bytes, so the record is a fixed
// layout with its padding always zero.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Shared/Seams/Seam.h"

struct SPlayerAttribsRecord {
    static constexpr int32_t c_iNameLength = 16;
    static constexpr int32_t c_iNumAvatarItems = 31;

    int32_t PlayerID;                  // -1 for a computer player or an empty slot
    char16_t Name[c_iNameLength];      // not terminated when all 16 are used
    uint8_t IsCannonBallUnlocked;
    uint8_t IsGoalShieldUnlocked;
    uint8_t IsShockWaveUnlocked;
    uint8_t IsSpeedBootsUnlocked;
    uint8_t IsGoldenBootsUnlocked;
    uint8_t m_aPad[3];
    uint16_t PlayerAvatarUniqueItemIDData[c_iNumAvatarItems];
    uint8_t m_aPad2[2];

    // The flag of a power-up kind (cannon ball, goal shield, shock wave,
    // speed boots, golden boots); null for no kind.
    uint8_t* PowerUpFlag(int32_t kind);
    const uint8_t* PowerUpFlag(int32_t kind) const;
};
static_assert(sizeof(SPlayerAttribsRecord) == 108);
static_assert(offsetof(SPlayerAttribsRecord, Name) == 4 && offsetof(SPlayerAttribsRecord, IsCannonBallUnlocked) == 36);
static_assert(offsetof(SPlayerAttribsRecord, PlayerAvatarUniqueItemIDData) == 44);

// What the attributes ask of the footballer's body and look and of the avatar
// catalogue, which sit above them; the match fills the entries.
struct SPlayerAttribsNeighbours {
    ZENTRO_SEAM_TABLE(PlayerAttribsNeighbours);
    // CPlayer::ConstructAvatar: rebuilds the slot's look from its ids.
    ZENTRO_SEAM(void(int32_t team, int32_t player), ConstructAvatar);
    // CPlayerAnim::SInst::SetPlayerBuildFromPlayerAvatarItems: the body scale.
    ZENTRO_SEAM(void(int32_t team, int32_t player), SetPlayerBuildFromPlayerAvatarItems);
    // CPlayerAvatar: the catalogue's index of the item with that id in that
    // avatar slot.
    ZENTRO_SEAM(int32_t(int32_t avatarSlot, uint16_t id), AvatarItemIndex);
};

extern SPlayerAttribsNeighbours PlayerAttribsNeighbours;

class CPlayerAttribs {
public:
    static constexpr int32_t c_iMaxNameLength = SPlayerAttribsRecord::c_iNameLength;
    static constexpr int32_t c_iNumAvatarItems = SPlayerAttribsRecord::c_iNumAvatarItems;
    // Cannon ball, goal shield, shock wave, speed boots, golden boots.
    static constexpr int32_t c_iNumPowerUps = 5;
    static constexpr int32_t c_iGoldenBoots = 4;

    // Male body, average height, medium build, light white skin, normal head,
    // bald, black hair, normal eyeballs, blue eyes, pale nose, mouth, cheeks
    // and ears, white teeth, no eyebrows, clean shaven, black facial hair, no
    // accessories, black boots with white.
    static constexpr uint16_t c_auDefaultAvatar[c_iNumAvatarItems] = {
        1000, 1003, 1008, 1011, 1020, 1025, 1032, 1077, 1037, 1041, 1043, 1045, 1046, 1048, 1050, 1053,
        1058, 1066, 1071, 1500, 1501, 1502, 1503, 1504, 1505, 1506, 1507, 1508, 1509, 1510, 1019};

    // Every record the default record.
    CPlayerAttribs() { Reset(); }
    void Reset();
    static const SPlayerAttribsRecord& DefaultRecord();

    // The raw record the state record copies (null for a slot out of range).
    const SPlayerAttribsRecord* Record(int32_t team, int32_t player) const;
    SPlayerAttribsRecord* Record(int32_t team, int32_t player);

    // At most 16 units are copied; null is empty.
    void SetPlayerName(int32_t team, int32_t player, const char16_t* name);
    // The name read as at most 16 units.
    std::u16string PlayerName(int32_t team, int32_t player) const;
    void SetPlayerId(int32_t team, int32_t player, int32_t id);
    int32_t PlayerId(int32_t team, int32_t player) const;

    // The four collectible power-ups are unlocked for every player whatever
    // the caller asks; only the golden boots follow the argument.
    void SetPowerUpsUnlocked(int32_t team, int32_t player, bool cannonBall, bool goalShield, bool shockWave,
                             bool speedBoots, bool goldenBoots);
    // Kinds in the order above.
    bool IsPowerUpUnlocked(int32_t team, int32_t player, int32_t kind) const;

    // The slot's 31 ids (the default record's for a slot out of range).
    const uint16_t (&PlayerAvatarUniqueItemIDData(int32_t team, int32_t player) const)[c_iNumAvatarItems];
    uint16_t PlayerAvatarUniqueItemID(int32_t team, int32_t player, int32_t avatarSlot) const;
    // One id, with no further effect.
    void SetPlayerAvatarUniqueItemID(int32_t team, int32_t player, int32_t avatarSlot, uint16_t id);
    int32_t PlayerAvatarItemIndex(int32_t team, int32_t player, int32_t avatarSlot) const;
    // All 31 ids: the look is rebuilt when they differ from the slot's, and
    // the body scale refreshed in every case.
    void SetPlayerAvatarUniqueItemIDData(int32_t team, int32_t player, const uint16_t (&ids)[c_iNumAvatarItems]);
    // A change detector over the 31 ids, not a hash to trust.
    uint32_t GenerateCheckSumForPlayerAvatarUniqueIDData(int32_t team, int32_t player) const;
    static uint32_t AvatarIdCheckSum(const uint16_t (&ids)[c_iNumAvatarItems]);

private:
    SPlayerAttribsRecord m_aRecords[2][5];
};

extern CPlayerAttribs PlayerAttribs;
