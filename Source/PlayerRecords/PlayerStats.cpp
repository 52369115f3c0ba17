/*
 * Holds the changing match values of the ten slots. Every operation finds its record through Slot,
 * which reports a bad index and gives null, and each caller then picks its own neutral answer. The
 * stamina and intercept frame limits are worked out from PlayerAbilities at each call, so a change
 * of ability shows at once in the limits but not in levels already stored.
 */
#include "PlayerRecords/PlayerStats.h"

#include "PlayerRecords/PlayerAbilities.h"

CPlayerStats PlayerStats;

// The operation name goes into the range report, so callers pass their own name.
SPlayerStats* CPlayerStats::Slot(int32_t team, int32_t player, const char* operation) {
    if (!CheckPlayerRecordIndex(team, player, operation)) return nullptr;
    return &m_PlayerArray[team][player];
}

const SPlayerStats* CPlayerStats::Slot(int32_t team, int32_t player, const char* operation) const {
    if (!CheckPlayerRecordIndex(team, player, operation)) return nullptr;
    return &m_PlayerArray[team][player];
}

// Stamina is filled from the slot's Stamina Amount, so the abilities must be set before this runs;
// otherwise the level matches the old ones.
void CPlayerStats::Reset(bool full) {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            SPlayerStats& s = m_PlayerArray[t][p];
            if (full) {
                const float stamina = s.StaminaLevel;
                s = SPlayerStats{};
                s.StaminaLevel = stamina;
            }
            s.StaminaLevel = MaxStaminaLevel(t, p);
            s.InterceptLevel = 1.0f;
        }
}

// The scratch record is shared by all bad slots and by both overloads. A reference to it loses its
// contents at the next bad call, so don't hold on to it.
SPlayerStats& CPlayerStats::Player(int32_t team, int32_t player) {
    if (SPlayerStats* s = Slot(team, player, "CPlayerStats::Player")) return *s;
    m_Scratch = SPlayerStats{};
    return m_Scratch;
}

const SPlayerStats& CPlayerStats::Player(int32_t team, int32_t player) const {
    if (const SPlayerStats* s = Slot(team, player, "CPlayerStats::Player")) return *s;
    m_Scratch = SPlayerStats{};
    return m_Scratch;
}

// A Stamina Amount of 0.5 gives 110.
float CPlayerStats::MaxStaminaLevel(int32_t team, int32_t player) const {
    if (!Slot(team, player, "CPlayerStats::MaxStaminaLevel")) return c_fBaseMaxStamina;
    return c_fBaseMaxStamina + 20.0f * PlayerAbilities.InGameValue(team, player, CPlayerAbilities::eAbility_StaminaAmount);
}

void CPlayerStats::ResetPlayerStaminaLevel(int32_t team, int32_t player) {
    if (SPlayerStats* s = Slot(team, player, "CPlayerStats::ResetPlayerStaminaLevel"))
        s->StaminaLevel = MaxStaminaLevel(team, player);
}

// Slot is called only for its range report; the answer is the same for any slot.
float CPlayerStats::GetMaxAllowableInterceptLevel(int32_t team, int32_t player) const {
    Slot(team, player, "CPlayerStats::GetMaxAllowableInterceptLevel");
    return 1.0f;
}

// The bounds are ordered first, so the clamp would still hold for a negative maximum. With the
// maximum at 1, a level of 0.9 plus 0.3 is stored as 1.
void CPlayerStats::AdjustInterceptLevel(int32_t team, int32_t player, float delta) {
    SPlayerStats* s = Slot(team, player, "CPlayerStats::AdjustInterceptLevel");
    if (!s) return;
    const float max = GetMaxAllowableInterceptLevel(team, player);
    const float lo = max < 0.0f ? max : 0.0f;
    const float hi = max < 0.0f ? 0.0f : max;
    float level = s->InterceptLevel + delta;
    if (level < lo) level = lo;
    if (level > hi) level = hi;
    s->InterceptLevel = level;
}

bool CPlayerStats::IsInterceptLevelFull(int32_t team, int32_t player) const {
    const SPlayerStats* s = Slot(team, player, "CPlayerStats::IsInterceptLevelFull");
    return s && s->InterceptLevel >= GetMaxAllowableInterceptLevel(team, player);
}

// The cast drops the fraction towards zero: an amount of 0.33 gives -16.5, then -16, so 116
// frames.
int32_t CPlayerStats::GetMaxInterceptFramesAllowedForPlayer(int32_t team, int32_t player) const {
    if (!Slot(team, player, "CPlayerStats::GetMaxInterceptFramesAllowedForPlayer")) return 100;
    const float amount = PlayerAbilities.InGameValue(team, player, CPlayerAbilities::eAbility_StaminaAmount);
    return 100 - (int32_t)(-50.0f * amount);
}

int32_t CPlayerStats::GetNumInterceptFramesRemaining(int32_t team, int32_t player) const {
    Slot(team, player, "CPlayerStats::GetNumInterceptFramesRemaining");
    return c_iNumInterceptFramesRemaining;
}

void CPlayerStats::IncrementShotsTaken(int32_t team, int32_t player) {
    if (SPlayerStats* s = Slot(team, player, "CPlayerStats::IncrementShotsTaken")) ++s->ShotsTaken;
}

void CPlayerStats::IncrementShotsOnTarget(int32_t team, int32_t player) {
    if (SPlayerStats* s = Slot(team, player, "CPlayerStats::IncrementShotsOnTarget")) ++s->ShotsOnTarget;
}

void CPlayerStats::IncrementShotsSaved(int32_t team, int32_t player) {
    if (SPlayerStats* s = Slot(team, player, "CPlayerStats::IncrementShotsSaved")) ++s->ShotsSaved;
}

int32_t CPlayerStats::GetShotsTaken(int32_t team, int32_t player) const {
    const SPlayerStats* s = Slot(team, player, "CPlayerStats::GetShotsTaken");
    return s ? s->ShotsTaken : 0;
}

int32_t CPlayerStats::GetShotsOnTarget(int32_t team, int32_t player) const {
    const SPlayerStats* s = Slot(team, player, "CPlayerStats::GetShotsOnTarget");
    return s ? s->ShotsOnTarget : 0;
}

int32_t CPlayerStats::GetShotsSaved(int32_t team, int32_t player) const {
    const SPlayerStats* s = Slot(team, player, "CPlayerStats::GetShotsSaved");
    return s ? s->ShotsSaved : 0;
}

// Derived, not stored: 5 taken and 3 on target give 2. Saved shots play no part.
int32_t CPlayerStats::GetShotsOffTarget(int32_t team, int32_t player) const {
    const SPlayerStats* s = Slot(team, player, "CPlayerStats::GetShotsOffTarget");
    return s ? s->ShotsTaken - s->ShotsOnTarget : 0;
}
