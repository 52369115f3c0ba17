#pragma once
// The per-player values that change during a match: stamina, kick power and
// intercept levels, goals, fouls, cards, the sent-off flag and the shot
// counters. Stamina, the intercept level and the sent-off flag take part in
// play; the rest is for display. Every operation reports a team or player out
// of range and then answers as for a fresh player (writes do nothing).
#include <cstdint>

struct SPlayerStats {
    float StaminaLevel;
    float PowerLevel;
    float InterceptLevel;
    int32_t GoalsScored;
    int32_t FoulsCommitted;
    int32_t YellowCardsShown;
    bool IsSentOff;
    int32_t ShotsTaken;
    int32_t ShotsOnTarget;
    int32_t ShotsSaved;
};

class CPlayerStats {
public:
    static constexpr float c_fBaseMaxStamina = 100.0f;
    static constexpr int32_t c_iNumInterceptFramesRemaining = 100000;

    // Goals, fouls, cards, the sent-off flag and the shots last the match:
    // only a full reset clears them (and the power and intercept levels).
    // Every reset then fills stamina and the intercept level, team-major.
    void Reset(bool full);

    // The record itself, for its writers (the goal, foul and card rules, the
    // kick bar, the stamina update) and the state record; a slot out of
    // range gets a scratch record that is cleared at every call.
    SPlayerStats& Player(int32_t team, int32_t player);
    const SPlayerStats& Player(int32_t team, int32_t player) const;

    // 100 + 20 x Stamina Amount.
    float MaxStaminaLevel(int32_t team, int32_t player) const;
    void ResetPlayerStaminaLevel(int32_t team, int32_t player);

    float GetMaxAllowableInterceptLevel(int32_t team, int32_t player) const;
    // Adds delta and holds the level between 0 and the allowable level.
    void AdjustInterceptLevel(int32_t team, int32_t player, float delta);
    bool IsInterceptLevelFull(int32_t team, int32_t player) const;
    // 100 - trunc(-50 x Stamina Amount): 100 to 150 frames.
    int32_t GetMaxInterceptFramesAllowedForPlayer(int32_t team, int32_t player) const;
    int32_t GetNumInterceptFramesRemaining(int32_t team, int32_t player) const;

    void IncrementShotsTaken(int32_t team, int32_t player);
    void IncrementShotsOnTarget(int32_t team, int32_t player);
    void IncrementShotsSaved(int32_t team, int32_t player);
    int32_t GetShotsTaken(int32_t team, int32_t player) const;
    int32_t GetShotsOnTarget(int32_t team, int32_t player) const;
    int32_t GetShotsSaved(int32_t team, int32_t player) const;
    int32_t GetShotsOffTarget(int32_t team, int32_t player) const;

private:
    SPlayerStats* Slot(int32_t team, int32_t player, const char* operation);
    const SPlayerStats* Slot(int32_t team, int32_t player, const char* operation) const;

    SPlayerStats m_PlayerArray[2][5] = {};
    mutable SPlayerStats m_Scratch = {};
};

extern CPlayerStats PlayerStats;
