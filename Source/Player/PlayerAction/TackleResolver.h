#pragma once
// Who wins a tackle. Every tackling player is watched frame by frame: when
// his tackle touched the ball and when it touched an opponent; the tackle is
// then resolved once, as a won ball, a foul or nothing. The draws of the
// resolution, in their order, are part of the lock-step match.
#include <cstdint>

#include "MatchCore/SnapShot/ISnapshotObject.h"
#include "QvSystem/QvMaths/QvMaths.h"

class CTackleResolver : public ISnapshotObject {
public:
    struct SRecord {
        int32_t m_iBallContactFrame; // 0 none
        int32_t m_iPlayerContactFrame; // 0 none
        int32_t m_iTackledOpponent; // in the other team; -1 none
        bool m_bIsResolved;
        // The player's last won tackle, or the last that took the ball from
        // him; it outlives the tackles.
        int32_t m_iLastSuccessfulTackleFrame;
    };

    static constexpr float c_fFootInConeAngle = 125.0f;
    static constexpr float c_fKeeperReach = 204.0f;
    static constexpr float c_fHumanReach = 144.0f;
    static constexpr float c_fAIReach = 84.0f;
    static constexpr float c_fFootInPlayerReach = 120.0f;
    static constexpr float c_fSlideRayLength = 150.0f;
    static constexpr float c_fSlideBallRadius = 24.0f;
    static constexpr float c_fSlideCarrierRadius = 30.0f;
    static constexpr float c_fSlideMaxBallHeight = 48.0f;
    static constexpr float c_fSlideBodyAhead = 100.0f;
    static constexpr float c_fSlideBodyReach = 90.0f;
    static constexpr int32_t c_iRegainGraceFrames = 100;
    static constexpr int32_t c_iOpeningFrames = 100;
    static constexpr int32_t c_iNoRepeatFrames = 50;
    static constexpr int32_t c_iSureRepeatFrames = 100;
    static constexpr float c_fRepeatChance = 0.2f;
    static constexpr float c_fSlideKnockDownChance = 0.5f;

    CTackleResolver();

    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    // A tackled opponent outside -1..4 refuses the record.
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    // The contacts and the resolved flag back to none; the last successful
    // tackle stays.
    void ClearRecord(int32_t team, int32_t player);
    const SRecord& Record(int32_t team, int32_t player) const { return m_aRecords[team][player]; }
    SRecord& Record(int32_t team, int32_t player) { return m_aRecords[team][player]; }

    static bool HasMadeContact(const SRecord& r);
    // Touched the player first, at the same frame as the ball, or without
    // touching the ball.
    static bool HasFouled(const SRecord& r);
    static bool IsFootInTackling(int32_t team, int32_t player);
    static bool IsSlideTackling(int32_t team, int32_t player);

    // In single precision, from the Tackle Skill of the player named.
    static float GetFoulChance(int32_t team, int32_t player);
    static float GetTacklerFallChance(int32_t team, int32_t player);
    static float GetLoserFallChance(int32_t team, int32_t player);
    static float GetLoseBallOnFoulChance(int32_t team, int32_t player);
    // Degrees.
    static float GetCarrierConeAngle(int32_t team, int32_t player);

    // Once per frame for every active player, before the players' animation.
    void UpdatePlayer(int32_t team, int32_t player);
    void DetectContacts(int32_t team, int32_t player);
    void DetectFootInBallContact(int32_t team, int32_t player);
    void DetectFootInPlayerContact(int32_t team, int32_t player);
    void DetectSlideContacts(int32_t team, int32_t player);
    // Pitch plane: the ray from origin along the unit direction, of that
    // length, passes the circle's centre ahead of the origin nearer than the
    // radius.
    static bool DoesRayHitCircle(const QvVec3& origin, const QvVec3& direction, float length, const QvVec3& centre,
                                 float radius);
    bool IsTackleSuccessful(int32_t team, int32_t player);
    void ResolveFootInTackle(int32_t team, int32_t player);
    void ResolveSlideTackle(int32_t team, int32_t player);
    void WinBallWithSlide(int32_t team, int32_t player);
    // Nothing for no opponent (-1).
    void KnockDown(int32_t team, int32_t player, float chance);

private:
    SRecord m_aRecords[2][5];
};

extern CTackleResolver TackleResolver;
