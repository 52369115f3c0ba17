/*
 * Stores each slot's kind and attributes for two teams of five. Accessors check the slot through
 * InRange(), which hands CheckPlayerIndex() the operation's name; a failed check makes a setter
 * return without writing and a getter return a neutral value.
 */
#include "Game/Participants/PlayerSlots.h"

#include "Player/PlayerAnim.h"

CPlayerIncarnation PlayerIncarnation;
CPlayerAttribs PlayerAttribs;

namespace {

constexpr const char* c_szFile = "Source\\Game\\Participants\\PlayerSlots";

bool InRange(int32_t team, int32_t player, const char* op) { return CheckPlayerIndex(team, player, op, c_szFile); }

} // namespace

void CPlayerIncarnation::Reset() {
    for (auto& team : m_aiKind)
        for (int32_t& k : team) k = ePlayerIncarnation_None;
}

// A bad index answers None, the same as an empty slot, so callers cannot tell the two apart by the
// result.
int32_t CPlayerIncarnation::Get(int32_t team, int32_t player) const {
    if (!InRange(team, player, "CPlayerIncarnation::Get")) return ePlayerIncarnation_None;
    return m_aiKind[team][player];
}

void CPlayerIncarnation::Set(int32_t team, int32_t player, int32_t kind) {
    if (!InRange(team, player, "CPlayerIncarnation::Set")) return;
    // The kind is stored as given, with no check against the enum.
    m_aiKind[team][player] = kind;
}

CPlayerAttribs::CPlayerAttribs() {
    // The slots are already zeroed by their initializer, but 0 would not read as nobody, so the id
    // needs its own pass.
    for (auto& team : m_Slots)
        for (SAttribs& a : team) a.m_iPlayerId = -1;
}

void CPlayerAttribs::SetPlayerName(int32_t team, int32_t player, const char16_t* name) {
    if (!InRange(team, player, "CPlayerAttribs::SetPlayerName")) return;
    char16_t* dest = m_Slots[team][player].m_szName;
    int32_t n = 0;
    if (name)
        for (; n < c_iMaxNameLength && name[n]; ++n) dest[n] = name[n];
    // Carries on from where the copy stopped and zeroes the rest, including the terminator at
    // index 16. "Bob" fills 0 to 2 and clears 3 to 16, so nothing of a longer earlier name
    // remains; a 20-character name keeps 16.
    for (; n <= c_iMaxNameLength; ++n) dest[n] = u'\0';
}

// Returns a pointer into the slot, not a copy: a later SetPlayerName() for that slot changes the
// text behind it.
const char16_t* CPlayerAttribs::PlayerName(int32_t team, int32_t player) const {
    if (!InRange(team, player, "CPlayerAttribs::PlayerName")) return u"";
    return m_Slots[team][player].m_szName;
}

void CPlayerAttribs::SetPlayerId(int32_t team, int32_t player, int32_t id) {
    if (InRange(team, player, "CPlayerAttribs::SetPlayerId")) m_Slots[team][player].m_iPlayerId = id;
}

int32_t CPlayerAttribs::PlayerId(int32_t team, int32_t player) const {
    if (!InRange(team, player, "CPlayerAttribs::PlayerId")) return -1;
    return m_Slots[team][player].m_iPlayerId;
}

void CPlayerAttribs::SetPowerUpsUnlocked(int32_t team, int32_t player, const bool (&unlocked)[c_iNumPowerUps]) {
    if (!InRange(team, player, "CPlayerAttribs::SetPowerUpsUnlocked")) return;
    for (int32_t i = 0; i < c_iNumPowerUps; ++i) m_Slots[team][player].m_abPowerUpsUnlocked[i] = unlocked[i] ? 1 : 0;
}

bool CPlayerAttribs::IsPowerUpUnlocked(int32_t team, int32_t player, int32_t kind) const {
    // The slot is tested first, then the kind, which must be 0 to 4; a bad kind simply counts as
    // locked.
    if (!InRange(team, player, "CPlayerAttribs::IsPowerUpUnlocked") || kind < 0 || kind >= c_iNumPowerUps)
        return false;
    return m_Slots[team][player].m_abPowerUpsUnlocked[kind] != 0;
}

void CPlayerAttribs::SetPlayerAvatarUniqueItemIDData(int32_t team, int32_t player,
                                                     const uint16_t (&ids)[c_iNumAvatarItems]) {
    if (!InRange(team, player, "CPlayerAttribs::SetPlayerAvatarUniqueItemIDData")) return;
    for (int32_t i = 0; i < c_iNumAvatarItems; ++i) m_Slots[team][player].m_auAvatarItemIds[i] = ids[i];
}

uint16_t CPlayerAttribs::AvatarItemId(int32_t team, int32_t player, int32_t index) const {
    // 0 is also what a slot holds before its ids are set, so it does not prove that the index was
    // bad.
    if (!InRange(team, player, "CPlayerAttribs::AvatarItemId") || index < 0 || index >= c_iNumAvatarItems) return 0;
    return m_Slots[team][player].m_auAvatarItemIds[index];
}
