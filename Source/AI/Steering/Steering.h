#pragma once
// How one AI footballer moves where his skill wants him: the target he runs
// to, the point he keeps looking at while he steps, and the gait the
// animation gets. It never decides what to do. Each team player owns one;
// the skills call it once per frame while they run, and it keeps its target,
// look-at point and reached flag between frames.
#include <cstdint>

#include "MatchCore/SnapShot/ISnapshotObject.h"
#include "QvSystem/QvMaths/QvMaths.h"
#include "Shared/Seams/Seam.h"

// What the steering asks of the AI root above it.
struct SSteeringNeighbours {
    ZENTRO_SEAM_TABLE(SteeringNeighbours);
    // CZentroAI::IsPlayerAIControlled.
    ZENTRO_SEAM(bool(int32_t team, int32_t player), IsPlayerAIControlled);
};

extern SSteeringNeighbours SteeringNeighbours;

class CSteering : public ISnapshotObject {
public:
    // Directions of a destination seen along the look-at direction; the
    // right-hand ones are those the gaits call right.
    enum ESector : int32_t {
        eSector_Ahead = 0,
        eSector_AheadRight,
        eSector_Right,
        eSector_BehindRight,
        eSector_Behind,
        eSector_BehindLeft,
        eSector_Left,
        eSector_AheadLeft,
    };

    static constexpr float c_fArrivalRadiusSq = 900.0f; // 30
    static constexpr float c_fNearTargetRadiusSq = 33445.098f; // 2 yards
    static constexpr float c_fFacingBallRunDistanceSq = 209031.84f; // 5 yards
    static constexpr float c_fBallCarrierRunDistanceSq = 83612736.0f; // 100 yards
    static constexpr float c_fBallTooCloseSq = 8361.2736f; // 1 yard
    static constexpr int32_t c_iFramesBetweenEvaluations = 50;
    static constexpr float c_fMarkingSmoothing = 0.1f;
    static constexpr float c_fLeadMinReceiverSpeed = 2.0f;
    static constexpr float c_fLeadMaxCosine = 0.95f;
    static constexpr float c_fLeadSpeedBias = 0.1f;
    static constexpr float c_fBlockingRangeSq = 535121.5625f; // 8 yards
    static constexpr float c_fBlockingWidth = 120.0f; // both bodies' radii
    static constexpr float c_fBlockerFacingAhead = 100.0f;
    static constexpr float c_fSidestep = 120.0f;
    static constexpr float c_fUpfieldLookDistance = 914.4f; // 10 yards

    CSteering(int32_t team, int32_t player);

    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    // Lines begin with prefix (may be null) and "[team][player]".
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    int32_t Team() const { return m_iTeam; }
    int32_t Player() const { return m_iPlayer; }
    const QvVec3& GetTargetDestination() const { return m_vTargetDestination; }
    const QvVec3& GetLookAtTarget() const { return m_vLookAtTarget; }
    bool HasPlayerReachedTarget() const { return m_bPlayerHasReachedTarget; }
    int32_t GetNumFramesToNextEvaluation() const { return m_iNumFramesToNextEvaluation; }

    void SetTargetDestination(const QvVec3& pos);
    // While the player has the ball he looks where he is going.
    void SetLookAtTarget(const QvVec3& pos);
    bool IsAtTargetDestination() const;
    bool IsNearTargetDestination() const;
    float GetDistanceToTarget() const;
    float GetDistanceToBall() const;
    // The next marking call works its point out afresh.
    void ForceReevaluation();
    void ResetEvaluationCountdown() { ForceReevaluation(); }

    void StopAndHoldPosition();
    // Standing, facing the ball, target reached.
    void ArriveAtTarget();
    void UpdateMoveToTarget(bool sprintAllowed);
    void MoveToPosition(const QvVec3& pos);
    void SprintToPosition(const QvVec3& pos);
    void MoveToKickTarget(const QvVec3& pos);
    void MoveToInterceptPosition();
    void MoveToPositionFacingBall(const QvVec3& pos);
    void UpdateMoveFacingBall(bool run);
    // Steps there looking ten yards up the attacking direction.
    void MoveToPositionFacingUpfield(const QvVec3& pos);
    void MoveToPositionKeepingFacing(const QvVec3& pos) { MoveToPositionFacingUpfield(pos); }
    void MarkPotentialReceiver(int32_t receiver);
    // Between the action player's counterpart and the own goal.
    void MarkBallCarrier();

    // The point between the receiver and the ball, worked out on one call in
    // 51; the calls between answer the current target.
    QvVec3 CalculateMarkingTargetForPotentialReceiver(int32_t receiver);
    QvVec3 CalculateMarkingTargetForBallCarrier(int32_t blockerTeam, int32_t opponent);
    // The marking point moved ahead of a receiver who runs (own position,
    // own speed, point, his velocity in x and y, his speed).
    static QvVec3 LeadMarkingTarget(const QvVec3& pos, float speed, const QvVec3& mark, const QvVec3& velocity,
                                    float receiverSpeed);
    // The target moved a sidestep aside when the other player stands in the
    // way to it.
    static QvVec3 AvoidPlayerInPath(int32_t team, int32_t player, const QvVec3& target, int32_t otherTeam,
                                    int32_t otherPlayer);
    static QvVec3 AdjustApproachAroundBallHolder(int32_t team, int32_t player, const QvVec3& point, int32_t ballTeam,
                                                 int32_t ballPlayer) {
        return AvoidPlayerInPath(team, player, point, ballTeam, ballPlayer);
    }
    // ESector of the destination from pos, seen along the look-at direction.
    static int32_t DirectionOfDestinationRelativeToLookAt(const QvVec3& pos, const QvVec3& lookAt,
                                                          const QvVec3& destination);

    void RunToTargetDestination(bool sprintAllowed);
    void StepRelativeToLookAt(bool run);

private:
    QvVec3 OwnPosition2D() const;
    float DistanceSqToTarget() const;
    float DistanceSqToBall() const;
    // Moves the target a tenth of the way to the marking point, looking at
    // the ball.
    void SmoothTargetTowards(const QvVec3& mark);
    // Two walking speeds while the team's keeper holds the ball.
    bool WalkWhileKeeperHoldsBall(bool anyPlayer);

    int32_t m_iPlayer;
    int32_t m_iTeam;
    QvVec3 m_vTargetDestination;
    QvVec3 m_vLookAtTarget;
    bool m_bPlayerHasReachedTarget;
    int32_t m_iNumFramesToNextEvaluation;
};
