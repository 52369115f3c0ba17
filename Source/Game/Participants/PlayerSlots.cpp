#include "Game/Participants/PlayerSlots.h"

#include "Player/PlayerAnim.h"

CPlayerAbilities PlayerAbilities;

namespace {

constexpr const char* c_szFile = "Source\\Game\\Participants\\PlayerSlots";

bool InRange(int32_t team, int32_t player, const char* op) { return CheckPlayerIndex(team, player, op, c_szFile); }

} // namespace

void CPlayerAbilities::SetInGamePlayerValuesToBase(int32_t team, int32_t player) {
    if (!InRange(team, player, "CPlayerAbilities::SetInGamePlayerValuesToBase")) return;
    for (int32_t& v : m_aiInGame[team][player]) v = c_iBaseValue;
}

void CPlayerAbilities::SetInGamePlayerValues(int32_t team, int32_t player, const int32_t (&values)[c_iNumAbilities]) {
    if (!InRange(team, player, "CPlayerAbilities::SetInGamePlayerValues")) return;
    for (int32_t i = 0; i < c_iNumAbilities; ++i) m_aiInGame[team][player][i] = values[i];
}

int32_t CPlayerAbilities::InGameValue(int32_t team, int32_t player, int32_t ability) const {
    if (!InRange(team, player, "CPlayerAbilities::InGameValue") || ability < 0 || ability >= c_iNumAbilities) return 0;
    return m_aiInGame[team][player][ability];
}
