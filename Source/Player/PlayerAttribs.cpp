/*
 * Keeps a record of id, name, power-up flags and avatar item ids for each player slot of each
 * team, in the global PlayerAttribs. Methods that take a team and player check the slot first: on
 * a bad one setters change nothing and getters return a fallback such as null, -1, 0 or the
 * default avatar. Storing a full avatar set also calls PlayerAttribsNeighbours, which is given
 * only the slot, so the ids are written before it is called.
 */
#include "Player/PlayerAttribs.h"

#include <cstring>

#include "MatchCore/MatchState/PlayerSlotIndex.h"

SPlayerAttribsNeighbours PlayerAttribsNeighbours;
CPlayerAttribs PlayerAttribs;

namespace {

constexpr const char* c_szFile = "Source\\Player\\PlayerAttribs";

// Player id -1, no name, nothing unlocked, the default avatar, zero padding.
// A constant, so that it is there before any table is constructed from it.
constexpr SPlayerAttribsRecord MakeDefaultRecord() {
    SPlayerAttribsRecord r{};
    r.PlayerID = -1;
    for (int32_t i = 0; i < CPlayerAttribs::c_iNumAvatarItems; ++i)
        r.PlayerAvatarUniqueItemIDData[i] = CPlayerAttribs::c_auDefaultAvatar[i];
    return r;
}

constexpr SPlayerAttribsRecord c_DefaultRecord = MakeDefaultRecord();

bool IsAvatarSlot(int32_t slot) { return slot >= 0 && slot < CPlayerAttribs::c_iNumAvatarItems; }

} // namespace

// Maps a kind number to its flag byte, so the case numbers must agree with the kinds callers pass.
// An unknown kind gives null, which IsPowerUpUnlocked reads as locked.
uint8_t* SPlayerAttribsRecord::PowerUpFlag(int32_t kind) {
    switch (kind) {
    case 0: return &IsCannonBallUnlocked;
    case 1: return &IsGoalShieldUnlocked;
    case 2: return &IsShockWaveUnlocked;
    case 3: return &IsSpeedBootsUnlocked;
    case CPlayerAttribs::c_iGoldenBoots: return &IsGoldenBootsUnlocked;
    default: return nullptr;
    }
}

const uint8_t* SPlayerAttribsRecord::PowerUpFlag(int32_t kind) const {
    // Casting const away is harmless here because the other overload only takes an address, and
    // the result becomes const again on return.
    return const_cast<SPlayerAttribsRecord*>(this)->PowerUpFlag(kind);
}

void CPlayerAttribs::Reset() {
    for (auto& team : m_aRecords)
        for (SPlayerAttribsRecord& r : team) r = c_DefaultRecord;
}

const SPlayerAttribsRecord& CPlayerAttribs::DefaultRecord() { return c_DefaultRecord; }

const SPlayerAttribsRecord* CPlayerAttribs::Record(int32_t team, int32_t player) const {
    if (!IsPlayerSlotInRange(team, player, "CPlayerAttribs::Record", c_szFile)) return nullptr;
    return &m_aRecords[team][player];
}

// Writes through this pointer go straight into the table and skip the avatar calls that
// SetPlayerAvatarUniqueItemIDData makes.
SPlayerAttribsRecord* CPlayerAttribs::Record(int32_t team, int32_t player) {
    if (!IsPlayerSlotInRange(team, player, "CPlayerAttribs::Record", c_szFile)) return nullptr;
    return &m_aRecords[team][player];
}

void CPlayerAttribs::SetPlayerName(int32_t team, int32_t player, const char16_t* name) {
    if (!IsPlayerSlotInRange(team, player, "CPlayerAttribs::SetPlayerName", c_szFile)) return;
    char16_t* dest = m_aRecords[team][player].Name;
    int32_t n = 0;
    // A null name skips the copy and leaves n at 0, so the loop below clears the whole name.
    if (name)
        for (; n < c_iMaxNameLength && name[n]; ++n) dest[n] = name[n];
    // Blanks the rest, so "Bo" stored over "Alexander" leaves no old letters. A name of full
    // length gets no terminator here, which is why PlayerName also stops at c_iMaxNameLength.
    for (; n < c_iMaxNameLength; ++n) dest[n] = u'\0';
}

std::u16string CPlayerAttribs::PlayerName(int32_t team, int32_t player) const {
    if (!IsPlayerSlotInRange(team, player, "CPlayerAttribs::PlayerName", c_szFile)) return {};
    const char16_t* name = m_aRecords[team][player].Name;
    int32_t n = 0;
    while (n < c_iMaxNameLength && name[n]) ++n;
    return std::u16string(name, static_cast<size_t>(n));
}

void CPlayerAttribs::SetPlayerId(int32_t team, int32_t player, int32_t id) {
    if (IsPlayerSlotInRange(team, player, "CPlayerAttribs::SetPlayerId", c_szFile)) m_aRecords[team][player].PlayerID = id;
}

int32_t CPlayerAttribs::PlayerId(int32_t team, int32_t player) const {
    // An untouched slot also holds -1, so this result does not tell an empty slot from a bad one.
    if (!IsPlayerSlotInRange(team, player, "CPlayerAttribs::PlayerId", c_szFile)) return -1;
    return m_aRecords[team][player].PlayerID;
}

// The four unnamed arguments are ignored. After Reset every kind is locked; after this call kinds
// 0 to 3 are unlocked and the golden boots follow the last argument.
void CPlayerAttribs::SetPowerUpsUnlocked(int32_t team, int32_t player, bool, bool, bool, bool, bool goldenBoots) {
    if (!IsPlayerSlotInRange(team, player, "CPlayerAttribs::SetPowerUpsUnlocked", c_szFile)) return;
    SPlayerAttribsRecord& r = m_aRecords[team][player];
    // Every player may use what he collects on the pitch; only the golden
    // boots come from the account.
    r.IsCannonBallUnlocked = 1;
    r.IsGoalShieldUnlocked = 1;
    r.IsShockWaveUnlocked = 1;
    r.IsSpeedBootsUnlocked = 1;
    r.IsGoldenBootsUnlocked = goldenBoots ? 1 : 0;
}

bool CPlayerAttribs::IsPowerUpUnlocked(int32_t team, int32_t player, int32_t kind) const {
    if (!IsPlayerSlotInRange(team, player, "CPlayerAttribs::IsPowerUpUnlocked", c_szFile)) return false;
    const uint8_t* flag = m_aRecords[team][player].PowerUpFlag(kind);
    return flag && *flag != 0;
}

const uint16_t (&CPlayerAttribs::PlayerAvatarUniqueItemIDData(int32_t team, int32_t player) const)[c_iNumAvatarItems] {
    // A reference has to refer to something, so a bad slot gets the default avatar, and its
    // checksum is then the default avatar's too.
    if (!IsPlayerSlotInRange(team, player, "CPlayerAttribs::PlayerAvatarUniqueItemIDData", c_szFile))
        return c_DefaultRecord.PlayerAvatarUniqueItemIDData;
    return m_aRecords[team][player].PlayerAvatarUniqueItemIDData;
}

uint16_t CPlayerAttribs::PlayerAvatarUniqueItemID(int32_t team, int32_t player, int32_t avatarSlot) const {
    if (!IsPlayerSlotInRange(team, player, "CPlayerAttribs::PlayerAvatarUniqueItemID", c_szFile) ||
        !IsAvatarSlot(avatarSlot))
        return 0;
    return m_aRecords[team][player].PlayerAvatarUniqueItemIDData[avatarSlot];
}

void CPlayerAttribs::SetPlayerAvatarUniqueItemID(int32_t team, int32_t player, int32_t avatarSlot, uint16_t id) {
    if (!IsPlayerSlotInRange(team, player, "CPlayerAttribs::SetPlayerAvatarUniqueItemID", c_szFile) ||
        !IsAvatarSlot(avatarSlot))
        return;
    // Stores the one id and nothing more; the avatar is not constructed again from here.
    m_aRecords[team][player].PlayerAvatarUniqueItemIDData[avatarSlot] = id;
}

int32_t CPlayerAttribs::PlayerAvatarItemIndex(int32_t team, int32_t player, int32_t avatarSlot) const {
    if (!IsPlayerSlotInRange(team, player, "CPlayerAttribs::PlayerAvatarItemIndex", c_szFile) ||
        !IsAvatarSlot(avatarSlot))
        return 0;
    return PlayerAttribsNeighbours.AvatarItemIndex(avatarSlot,
                                                   m_aRecords[team][player].PlayerAvatarUniqueItemIDData[avatarSlot]);
}

void CPlayerAttribs::SetPlayerAvatarUniqueItemIDData(int32_t team, int32_t player,
                                                     const uint16_t (&ids)[c_iNumAvatarItems]) {
    if (!IsPlayerSlotInRange(team, player, "CPlayerAttribs::SetPlayerAvatarUniqueItemIDData", c_szFile)) return;
    uint16_t(&dest)[c_iNumAvatarItems] = m_aRecords[team][player].PlayerAvatarUniqueItemIDData;
    // Must be taken before the copy, which overwrites the old ids.
    const uint32_t before = AvatarIdCheckSum(dest);
    // The source may be this same array, since PlayerAvatarUniqueItemIDData hands out references
    // into the table; memmove allows that overlap.
    std::memmove(dest, ids, sizeof dest);
    if (AvatarIdCheckSum(dest) != before) PlayerAttribsNeighbours.ConstructAvatar(team, player);
    // Runs even when the checksum is unchanged, unlike ConstructAvatar.
    PlayerAttribsNeighbours.SetPlayerBuildFromPlayerAvatarItems(team, player);
}

uint32_t CPlayerAttribs::GenerateCheckSumForPlayerAvatarUniqueIDData(int32_t team, int32_t player) const {
    return AvatarIdCheckSum(PlayerAvatarUniqueItemIDData(team, player));
}

uint32_t CPlayerAttribs::AvatarIdCheckSum(const uint16_t (&ids)[c_iNumAvatarItems]) {
    uint32_t sum = 0;
    // The weight grows with the slot, so order counts: ids 5 and 6 in the first two slots add 37*5
    // + 38*6 = 413, swapped they add 412. The unsigned sum wraps on overflow.
    for (uint32_t i = 0; i < static_cast<uint32_t>(c_iNumAvatarItems); ++i) sum += (i + 37u) * ids[i];
    return sum;
}
