#pragma once
// The three goalkeeper levels: how much the keepers' save timing wavers, how
// often the save variants are tried, how high they reach and the ability
// values both keepers play with. The game rules choose the level.
#include <cstdint>

#include "Shared/Seams/Seam.h"

// What the levels ask of the human control above them.
struct SGoalkeeperLevelNeighbours {
    ZENTRO_SEAM_TABLE(GoalkeeperLevelNeighbours);
    // CKickBar::CurrentBarPosition of the slot.
    ZENTRO_SEAM(int32_t(int32_t team, int32_t player), KickBarPosition);
};

extern SGoalkeeperLevelNeighbours GoalkeeperLevelNeighbours;

class CGoalkeeperLevels {
public:
    static constexpr int32_t c_iNumLevels = 3;
    static constexpr int32_t c_iNumAbilities = 13;
    // A human keeper turned away from where the ball is going saves this late.
    static constexpr int32_t c_iFacingAwayJitter = 10;
    static constexpr int32_t c_iFacingAwayLookAhead = 6;
    // The reach margin of a straight ball, which the levels are built with.
    static constexpr float c_fStraightBallReachMargin = 40.0f;
    static constexpr float c_fCurvingBallReachMargin = 100.0f;

    struct SLevel {
        int32_t m_iCatchJitter; // frames
        int32_t m_iDiveJitter;
        int32_t m_iParryJitter;
        float m_fSaveChanceA;
        float m_fSaveChanceB;
        float m_fParryChance;
        float m_fReachHeight;
        float m_afAbilities[c_iNumAbilities]; // in the abilities' order
    };

    CGoalkeeperLevels();

    // Jitters, chances and reach heights of the three levels, from the clip
    // data of a keeper at the origin facing 0 with a straight ball: the same
    // on every peer whatever the last match left.
    void BuildLevels();
    // A level outside 0..2 keeps the current one; either way the current
    // level's abilities go to both keepers.
    void SetLevel(int32_t level);
    void ApplyLevel();
    int32_t GetLevel() const { return m_iCurrentLevel; }
    const SLevel& Level(int32_t level) const;

    float GetParryChance(int32_t team) const;
    float GetSaveChanceB(int32_t team) const;
    float GetSaveChanceA(int32_t team) const;
    float GetReachHeight(int32_t team) const;
    int32_t GetSaveJitterA(int32_t team) const;
    int32_t GetSaveJitterB(int32_t team) const;
    int32_t GetParryJitter(int32_t team) const;
    // Level 2 reads a shot the ball's owner is charging.
    bool CanReadShot() const;
    bool IsAnticipatingShot() const { return CanReadShot(); }

private:
    const SLevel& Current() const { return m_aLevels[m_iCurrentLevel]; }
    // The team's keeper is a person facing away from where the ball will be.
    static bool IsHumanKeeperFacingAway(int32_t team);

    SLevel m_aLevels[c_iNumLevels];
    int32_t m_iCurrentLevel;
};

extern CGoalkeeperLevels GoalkeeperLevels;

// Added to the keepers' reach when they judge a save: more for a curving ball.
float GetKeeperReachMargin();
