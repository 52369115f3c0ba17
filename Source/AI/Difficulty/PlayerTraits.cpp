/*
 * Fills a table of three distances for both teams with the same constants and answers each getter
 * from it. The getters share one index-checked lookup, which passes the getter's name on to the
 * check.
 */
#include "AI/Difficulty/PlayerTraits.h"

#include "Player/PlayerAnim.h"

CPlayerTraits PlayerTraits;

namespace {
constexpr const char* c_szFile = "Source\\AI\\Difficulty\\PlayerTraits";
} // namespace

CPlayerTraits::CPlayerTraits() {
    for (auto& team : m_aTraits)
        for (STraits& t : team) t = {c_fDirectionOffset, c_fSlideTackleRange, c_fMarkingDistance};
}

// A bad index answers slot [0][0]. That is the common value only as long as the constructor gives
// every slot the same numbers.
const CPlayerTraits::STraits& CPlayerTraits::Traits(int32_t team, int32_t player, const char* operation) const {
    return CheckPlayerIndex(team, player, operation, c_szFile) ? m_aTraits[team][player] : m_aTraits[0][0];
}

float CPlayerTraits::GetDirectionOffset(int32_t team, int32_t player) const {
    return Traits(team, player, "CPlayerTraits::GetDirectionOffset").m_fDirectionOffset;
}

float CPlayerTraits::GetSlideTackleRange(int32_t team, int32_t player) const {
    return Traits(team, player, "CPlayerTraits::GetSlideTackleRange").m_fSlideTackleRange;
}

float CPlayerTraits::GetMarkingDistance(int32_t team, int32_t player) const {
    return Traits(team, player, "CPlayerTraits::GetMarkingDistance").m_fMarkingDistance;
}
