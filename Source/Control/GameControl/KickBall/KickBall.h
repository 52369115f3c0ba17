#pragma once
// The one way a decision to kick becomes a started kick: each executor works
// out speed, lift and spin for its target, starts the matching action and
// reports the kick to the blackboard. Humans, the AI, the restarts, the
// shoot-out and the boot camp all kick through these. It also remembers who
// kicked last and how long ago.
#include <cstdint>

#include "MatchCore/SnapShot/ISnapshotObject.h"
#include "QvSystem/QvMaths/QvMaths.h"

class CKickBall : public ISnapshotObject {
public:
    // Kick types reported to the blackboard.
    enum EKickType : int32_t {
        eKick_Ground = 0,
        eKick_ChipToFeet = 1,
        eKick_ChipToHead = 2,
        eKick_Shot = 3,
        eKick_LowHeader = 10,
        eKick_LoftedHeader = 12,
        eKick_HeaderAtGoal = 13,
        eKick_HighLongPass = 9,
        eKick_GoalKick = 14,
        eKick_SetPiece = 15,
        eKick_DropKick = 16,
        eKick_BicycleKick = 18,
    };

    int32_t m_iPlayerLastKickedBall = -1;
    int32_t m_iTeamLastKickedBall = -1;
    int32_t m_iNumFramesSinceBallWasLastKicked = 0;

    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    // The step's count, just before ball possession.
    void CountFrame() { ++m_iNumFramesSinceBallWasLastKicked; }
    void SetLastKicker(int32_t team, int32_t player);
    bool WasKickedByWithin(int32_t team, int32_t player, int32_t frames) const;

    // The frames reported to the blackboard for a distance at a horizontal speed.
    static int32_t FramesToTarget(float dist, float horizontal);

    void ClampKickSpeedToFacing(int32_t team, int32_t player, float& speed, float maxSpeed) const;

    void PassToPos(int32_t team, int32_t player, const QvVec3& target, int32_t receiver);
    void PassToAimTarget(int32_t team, int32_t player);
    void ChipPassToPos(int32_t team, int32_t player, const QvVec3& target, int32_t receiver);
    void ChipPassToAimTarget(int32_t team, int32_t player);
    void HighChipPassToPos(int32_t team, int32_t player, const QvVec3& target, int32_t receiver);
    void HighChipPassToAimTarget(int32_t team, int32_t player);
    void HighLongPassToPos(int32_t team, int32_t player, const QvVec3& target, int32_t receiver);
    void QuickPassToAimTarget(int32_t team, int32_t player);
    void DropKickToPos(int32_t team, int32_t player, const QvVec3& target, int32_t receiver);
    bool BicycleKickAtGoal(int32_t team, int32_t player);
    bool KickWithKickBar(int32_t team, int32_t player);
    bool RunningLowKick(int32_t team, int32_t player);
    bool RunningChipToFeet(int32_t team, int32_t player);
    bool RunningChipToHead(int32_t team, int32_t player);
    bool Shoot(int32_t team, int32_t player);
    bool TakeSetPieceKick(int32_t team, int32_t player);
    bool SetPieceLowKick(int32_t team, int32_t player);
    bool SetPieceLoftedKick(int32_t team, int32_t player, float arrivalHeight);
    bool SetPieceOverchargedKick(int32_t team, int32_t player);
    // The ball leaves at once at a random launch (angle drawn before speed)
    // towards the aim with scatter; the blackboard's kick is cleared.
    void LaunchOvercharged(int32_t team, int32_t player, float minSpeed, float maxSpeed);
    // The human's shot with the ball at his feet (the handlers' step 3 of
    // StartActionsWithBall); the skills call it too.
    void ShootAtAimTarget(int32_t team, int32_t player);
};

extern CKickBall KickBall;
