#pragma once
// STAND-IN: the least action state and one shot, until the real actions and
// kicks exist.
// What the footballers' actions share: who has the ball and who acted on it
// last, each player's prepared kick and his velocity when his action started.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "MatchCore/SnapShot/ISnapshotObject.h"

class CPlayerAction : public ISnapshotObject {
public:
    struct SKickParams {
        bool m_bIsPending;
        bool m_bIsTargetPos; // m_vTarget is a position (else a direction)
        QvVec3 m_vTarget;
        float m_fSpeed;      // horizontal ball speed, units per frame
        float m_fLift;       // vertical ball velocity
        float m_fCurve;
    };

    QvVec3 m_avActionStartVelocity[2][5];
    SKickParams m_aKickParams[2][5];
    int32_t m_iPlayerBeforeKeeperTeam;
    int32_t m_iPlayerBeforeKeeper;  // -1 none
    int32_t m_iTeamWithBall;
    int32_t m_iActionPlayer;        // -1 none
    int32_t m_iPlayerWithBall;      // -1 while the ball is free
    bool m_bIsAnyPlayerHoldingBall;
    bool m_abIsKeeperReady[2];

    void Reset() override;
    // The start velocities (x and y); the ball-control fields and the kicks
    // travel in the state record's own fields.
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    // The ball-control fields and the kicks, as the state record keeps them.
    void WriteBallControl(CRobustSnapshot& snapshot) const;
    void ReadBallControl(CRobustSnapshot& snapshot);
    bool CompareBallControl(CRobustSnapshot& snapshot, const char* prefix) const;

    void SetActionPlayer(int32_t player);
    // -1 frees the ball (and clears the holding flag).
    void SetPlayerWithBall(int32_t player);
    bool IsPlayerWithBall(int32_t team, int32_t player) const;
    bool IsPlayerHoldingBall(int32_t team, int32_t player) const;
    // The team's player nearest the position (from player 0 when the keeper
    // is included, else from 1), skipping inactive slots; 0 when none.
    int32_t NearestPlayerInTeamToPos(int32_t team, bool includeKeeper, const QvVec3& pos) const;

    // A null vector clears the pending kick and leaves the rest.
    void SetKickParams(int32_t team, int32_t player, bool isTargetPos, const QvVec3* vector, float speed, float lift,
                       float curve);
    // Gives the ball the stored kick now.
    void ApplyKickParamsToBall(int32_t team, int32_t player);
    // The kick animations (the passes, long passes and the shot).
    bool IsKicking(int32_t team, int32_t player) const;

    QvVec3 GetActionStartVelocity(int32_t team, int32_t player) const;
    void SetActionStartVelocity(int32_t team, int32_t player, const QvVec3& v);

    float DistanceToBall(int32_t team, int32_t player) const;

    // Once per simulation step while the ball is in play: the actions'
    // updates.
    void Update();
};

extern CPlayerAction PlayerAction;

// The kick from the feet: the player winds up and, at the contact frame,
// kicks the ball if it is still within his reach.
class CShoot {
public:
    static constexpr float c_fMaxBallSpeed = 57.0f;
    static constexpr float c_fReach = 90.0f;
    static constexpr float c_fMaxContactHeight = 137.16f;

    // Refused while the player performs an action or the ball is out of
    // reach or held.
    static bool IsAbleToDo(int32_t team, int32_t player);
    // Speed clamped to the maximum; true when the kick started.
    static bool KickTowardsPos(int32_t team, int32_t player, const QvVec3& target, float speed, float lift);
    static void Update(int32_t team, int32_t player);
};
