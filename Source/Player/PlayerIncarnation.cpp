/*
 * Keeps one kind of footballer per team and player slot, with every access by slot going through
 * the same range check. A slot out of range reads as None and ignores writes, and its name is
 * "Unknown".
 */
#include "Player/PlayerIncarnation.h"

#include "MatchCore/MatchState/PlayerSlotIndex.h"

CPlayerIncarnation PlayerIncarnation;

namespace {

constexpr const char* c_szFile = "Source\\Player\\PlayerIncarnation";
// Indexed by the kind's value, so the order must follow the enum.
constexpr const char* c_aszTypeNames[ePlayerIncarnation_NumberOf] = {"None", "Keeper", "Human", "Bot", "Dummy"};

} // namespace

void CPlayerIncarnation::Reset() {
    for (auto& team : m_aiType)
        for (int32_t& t : team) t = ePlayerIncarnation_None;
}

int32_t CPlayerIncarnation::Get(int32_t team, int32_t player) const {
    if (!IsPlayerSlotInRange(team, player, "CPlayerIncarnation::Get", c_szFile)) return ePlayerIncarnation_None;
    return m_aiType[team][player];
}

// The value is stored unchecked; NameOfType copes with one outside the enum.
void CPlayerIncarnation::Set(int32_t team, int32_t player, int32_t type) {
    if (!IsPlayerSlotInRange(team, player, "CPlayerIncarnation::Set", c_szFile)) return;
    m_aiType[team][player] = type;
}

const char* CPlayerIncarnation::TypeName(int32_t team, int32_t player) const {
    if (!IsPlayerSlotInRange(team, player, "CPlayerIncarnation::TypeName", c_szFile)) return NameOfType(-1);
    return NameOfType(m_aiType[team][player]);
}

const char* CPlayerIncarnation::NameOfType(int32_t type) {
    return type >= 0 && type < ePlayerIncarnation_NumberOf ? c_aszTypeNames[type] : "Unknown";
}
