#pragma once
// Headers in five variants by height. The heading band (lowest and highest
// contact heights a player can reach) is what the intercept solver searches
// the ball's path in.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

class CHeader {
public:
    enum EVariant : int32_t {
        eVariant_Low = 0,
        eVariant_LowJump = 1,
        eVariant_MediumJump = 2,
        eVariant_HighJump = 3,
        eVariant_VeryHighJump = 4,
        eNumVariants = 5,
    };
    // The predicted ball and the carried contact point meet within this.
    static constexpr float c_fReach = 100.0f;
    // At the contact frame the head meets the ball only this near.
    static constexpr float c_fStrikeReach = 150.0f;
    static constexpr float c_fBaseMaxSpeed = 25.0f;
    static constexpr float c_fCannonBallSpeed = 200.0f;

    // Per variant: the height of its contact point above the ground, + 100.
    float m_afHeaderHeight[eNumVariants] = {};

    // From the clips alone: called right after the players' animation reset.
    void InitHeights();

    // The variant's row; eAT_None, reported, for any other variant.
    static int32_t DetermineAnimType(int32_t variant);
    // The Header Skill a variant needs.
    static float RequiredHeaderSkill(int32_t variant);
    static bool IsAbleToDo(int32_t team, int32_t player);
    static bool IsSuitableToDo(int32_t team, int32_t player, int32_t variant);
    static int32_t TimeToContact(int32_t team, int32_t player, int32_t variant);
    static QvVec3 ContactWorldPos(int32_t team, int32_t player, int32_t variant);
    static bool Start(int32_t team, int32_t player, int32_t variant);
    static bool HeadTowardsPos(int32_t team, int32_t player, const QvVec3& target, float speed, float lift,
                               int32_t variant);
    // Speed 200, whatever the kick power.
    static bool CannonBallHeadTowardsPos(int32_t team, int32_t player, const QvVec3& target, float lift,
                                         int32_t variant);
    // The highest variant his Header Skill allows (1 at least).
    static int32_t GetMaxHeightVariationForPlayer(int32_t team, int32_t player);
    static float GetMaxHeightAbleToDo(int32_t team, int32_t player);
    static float GetMinHeightAbleToDo(int32_t team, int32_t player);
    static float GetMaxSpeedBallCanBeHeaded(int32_t team, int32_t player);
    static void Update(int32_t team, int32_t player);
};

extern CHeader Header;

// What the header and the bicycle kick share.
// Puts the player into the clip, airborne.
bool StartInAir(int32_t team, int32_t player, int32_t animType, const char* operation);
// At the contact frame: a ball nearer than the reach to the clip's contact
// point is struck, with the stored kick or else the clip's own velocity.
void StrikeBallInAir(int32_t team, int32_t player, float reach);
