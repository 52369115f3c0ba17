#pragma once
// What the footballers' actions share: who has the ball and who acted on it
// last, each player's prepared kick and his velocity when his action started,
// and the two per-frame updates that drive every outfield and keeper action.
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

    // What an action's contact frames answer when the clip cannot be timed.
    static constexpr int32_t c_iNoContactTime = 99;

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
    // -1 frees the ball (and clears the holding flag and the ball's animated
    // flag); any other player gets a fresh kick bar.
    void SetPlayerWithBall(int32_t player);
    // The player takes the ball at his feet; a negative index frees it.
    void SetPlayerControllingBall(int32_t team, int32_t player);
    bool IsPlayerWithBall(int32_t team, int32_t player) const;
    bool IsPlayerHoldingBall(int32_t team, int32_t player) const;
    bool IsHeading(int32_t team, int32_t player) const;
    // The kick animations (the passes, long passes and the shot).
    bool IsKicking(int32_t team, int32_t player) const;

    // The team's player nearest the position (from player 0 when the keeper
    // is included, else from 1), skipping inactive and sent-off players; 0
    // when none.
    int32_t NearestPlayerInTeamToPos(int32_t team, bool includeKeeper, const QvVec3& pos) const;

    // A null vector clears the pending kick and leaves the rest.
    void SetKickParams(int32_t team, int32_t player, bool isTargetPos, const QvVec3* vector, float speed, float lift,
                       float curve);
    // Gives the ball the stored kick now.
    void ApplyKickParamsToBall(int32_t team, int32_t player);

    float ScaleByKickPower(int32_t team, int32_t player, float base) const;
    float DistanceToBall(int32_t team, int32_t player) const;
    float DistanceToPlayer(int32_t team, int32_t player, int32_t otherTeam, int32_t otherPlayer) const;
    bool IsPosGenerallyInFrontOfPlayer(float& distance, int32_t team, int32_t player, const QvVec3& pos,
                                       float halfAngle) const;
    bool IsBallGenerallyInFrontOfPlayer(int32_t team, int32_t player, float halfAngle) const;
    void AddSomeVelocityToPosition(int32_t team, int32_t player, float fraction);

    QvVec3 GetActionStartVelocity(int32_t team, int32_t player) const;
    // z is always 0.
    void SetActionStartVelocity(int32_t team, int32_t player, const QvVec3& v);

    // Frames from an action's start to the contact frame of its clip;
    // c_iNoContactTime when the clip has no contact point or does not play.
    static int32_t TimeToContact(int32_t animType);
    // Where the clip meets the ball, from the player's place and facing now.
    static QvVec3 ContactWorldPos(int32_t team, int32_t player, int32_t animType);
    // The same for a player at the origin facing angle 0; false (nothing
    // written) when the clip has no contact point or is not loaded.
    static bool ContactLocalPoint(int32_t animType, QvVec3& local);
    // The ball's future path meets the contact point (carried along by the
    // player's velocity when asked) within the reach.
    static bool IsSuitableAgainstFuturePath(int32_t team, int32_t player, int32_t animType, float reach,
                                            bool addVelocity);

    // Neither the player with the ball nor in an action: who may meet a
    // flying ball (a range fault is reported under the operation's name).
    static bool IsFreeToMeetBall(int32_t team, int32_t player, const char* operation);
    bool ReceiveBall(int32_t team, int32_t player);
    // In play and with the ball flying: the lowest header variant, or the
    // bicycle kick, that meets the ball's path; false when none does.
    static constexpr float c_fCannonBallHeaderLift = -10.0f; // downwards
    bool HeadTowardsPos(int32_t team, int32_t player, const QvVec3& target, float speed, float lift);
    bool CannonBallHeadTowardsPos(int32_t team, int32_t player, const QvVec3& target);
    bool BicycleKickTowardsPos(int32_t team, int32_t player, const QvVec3& target, float speed, float lift);

    // Once per simulation step while the ball is in play, after its physics.
    void Update();
    void UpdateKeeperActions();
};

extern CPlayerAction PlayerAction;

// False while a keeper holds the ball, or has it and is in an action.
bool IsBallKickable();
// The ball is within the player's kicking reach at the position.
float GetKickReach();
bool IsBallInKickRange(const QvVec3& pos, int32_t team, int32_t player);
bool IsBallInKickRangeNow(int32_t team, int32_t player);
