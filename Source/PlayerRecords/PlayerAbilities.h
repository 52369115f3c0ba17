#pragma once
// The in-match ability values of the ten player slots: 13 fractions per slot
// (index 0 has no name and is read by nothing). Bots, dummies and empty slots
// play with the base values; a person's come from his own player and reach
// every peer in a message; the keepers get their level's.
//
// Every write keeps each value within 0..1 (not a number reads as 0): the
// kicks' scatter redraws until a draw falls inside a range the accuracy
// gives, and a value beyond 1 would never let it end, on every peer alike.
#include <cstdint>

#include "Shared/Seams/Seam.h"

// What the abilities ask of the user's own player data.
struct SPlayerAbilityServices {
    ZENTRO_SEAM_TABLE(PlayerAbilityServices);
    // CMyPlayerAbilities::GetValue: the user's own value of an ability, in
    // hundredths (index 0 .. 12).
    ZENTRO_SEAM(int32_t(int32_t index), MyPlayerAbilityValue);
};

extern SPlayerAbilityServices PlayerAbilityServices;

class CPlayerAbilities {
public:
    enum EAbility : int32_t {
        eAbility_None = 0,
        eAbility_Speed,
        eAbility_SprintSpeed,
        eAbility_DribbleSpeed,
        eAbility_DribbleSprintSpeed,
        eAbility_StaminaAmount,
        eAbility_StaminaRecovery,
        eAbility_CurveBallSkill,
        eAbility_HeaderSkill,
        eAbility_TackleSkill,
        eAbility_ShootAccuracy,
        eAbility_PassAccuracy,
        eAbility_KickPower,
        eAbility_NumberOf
    };
    static constexpr int32_t c_iNumAbilities = eAbility_NumberOf;
    static constexpr float c_fBaseValue = 0.0f;

    using Values = float[c_iNumAbilities];

    // The slot's 13 values to the base value.
    void SetInGamePlayerValuesToBase(int32_t team, int32_t player);
    // All ten slots, team-major.
    void SetAllInGamePlayerValuesToBase();
    // The slot's 13 values, each held to 0..1.
    void SetInGamePlayerValues(int32_t team, int32_t player, const Values& values);
    // 0 for an index out of range (reported for team and player).
    float InGameValue(int32_t team, int32_t player, int32_t ability) const;
    // The slot's 13 values (a slot out of range reads the base values).
    const Values& InGamePlayerValues(int32_t team, int32_t player) const;

    // The ability's name; "UNKNOWN!" for index 0 and any index beyond 12.
    static const char* GetAbilityName(int32_t index);
    // The value as a slot keeps it: within 0..1, not a number as 0.
    static float ClampValue(float value);

private:
    Values m_InGamePlayerArray[2][5] = {};
};

extern CPlayerAbilities PlayerAbilities;

// The local user's 13 values (his own player's, in hundredths, as fractions);
// 0 while nobody gives them.
void GetLocalPlayerAbilityValues(CPlayerAbilities::Values& values);

// The records' range test: reports a team outside 0..1 or a player outside
// 0..4 for the operation and answers whether both are in range.
bool CheckPlayerRecordIndex(int32_t team, int32_t player, const char* operation);
