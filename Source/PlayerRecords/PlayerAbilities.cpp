/*
 * Keeps the ability fractions of the ten match slots. Writes pass through ClampValue or set the
 * base value, and reads go through InGamePlayerValues, which tests the slot. The user's own values
 * are fetched apart and enter a slot only when a caller passes them to SetInGamePlayerValues.
 */
#include "PlayerRecords/PlayerAbilities.h"

#include "MatchCore/MatchState/PlayerSlotIndex.h"

SPlayerAbilityServices PlayerAbilityServices;
CPlayerAbilities PlayerAbilities;

namespace {

constexpr const char* c_szFile = "Source\\Player\\PlayerAbilities";

// Stands in for a slot out of range, so InGamePlayerValues can return a reference in every case.
const CPlayerAbilities::Values c_BaseValues = {};

constexpr const char* c_aszNames[CPlayerAbilities::c_iNumAbilities] = {
    "UNKNOWN!",        "Speed",           "Sprint Speed",    "Dribble Speed",  "Dribble Sprint Speed",
    "Stamina Amount",  "Stamina Recovery", "CurveBall Skill", "Header Skill",   "Tackle Skill",
    "Shoot Accuracy",  "Pass Accuracy",   "Kick Power"};

} // namespace

bool CheckPlayerRecordIndex(int32_t team, int32_t player, const char* operation) {
    return IsPlayerSlotInRange(team, player, operation, c_szFile);
}

// For example 1.5 gives 1, -0.2 gives 0 and 0.35 stays.
float CPlayerAbilities::ClampValue(float value) {
    // Written so that not a number falls to 0 with the negatives (and -0 is 0).
    if (!(value > 0.0f)) return 0.0f;
    return value < 1.0f ? value : 1.0f;
}

void CPlayerAbilities::SetInGamePlayerValuesToBase(int32_t team, int32_t player) {
    if (!CheckPlayerRecordIndex(team, player, "CPlayerAbilities::SetInGamePlayerValuesToBase")) return;
    for (float& v : m_InGamePlayerArray[team][player]) v = c_fBaseValue;
}

void CPlayerAbilities::SetAllInGamePlayerValuesToBase() {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) SetInGamePlayerValuesToBase(t, p);
}

void CPlayerAbilities::SetInGamePlayerValues(int32_t team, int32_t player, const Values& values) {
    if (!CheckPlayerRecordIndex(team, player, "CPlayerAbilities::SetInGamePlayerValues")) return;
    for (int32_t i = 0; i < c_iNumAbilities; ++i) m_InGamePlayerArray[team][player][i] = ClampValue(values[i]);
}

// The ability index is tested first and fails without a report; a bad slot is reported under the
// name InGamePlayerValues.
float CPlayerAbilities::InGameValue(int32_t team, int32_t player, int32_t ability) const {
    if (ability < 0 || ability >= c_iNumAbilities) return 0.0f;
    return InGamePlayerValues(team, player)[ability];
}

const CPlayerAbilities::Values& CPlayerAbilities::InGamePlayerValues(int32_t team, int32_t player) const {
    if (!CheckPlayerRecordIndex(team, player, "CPlayerAbilities::InGamePlayerValues")) return c_BaseValues;
    return m_InGamePlayerArray[team][player];
}

const char* CPlayerAbilities::GetAbilityName(int32_t index) {
    if (index < 1 || index >= c_iNumAbilities) return c_aszNames[0];
    return c_aszNames[index];
}

// Nothing is clamped here: 85 hundredths give 0.85, but 150 would give 1.5 until
// SetInGamePlayerValues holds it to 1.
void GetLocalPlayerAbilityValues(CPlayerAbilities::Values& values) {
    for (int32_t i = 0; i < CPlayerAbilities::c_iNumAbilities; ++i)
        values[i] = (float)PlayerAbilityServices.MyPlayerAbilityValue(i) / 100.0f;
}
