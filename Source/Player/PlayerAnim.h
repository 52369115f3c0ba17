#pragma once
// STAND-IN: the least footballer body (gaits slide at tabled speeds, actions of
// fixed length), until the animated footballers exist.
// The footballers' bodies: where each one stands and faces, where he is going
// and at which gait, and the action he performs.
//
// Until the animated bodies exist, a gait moves a player straight towards his
// target at the gait's average ground speed, and an action is a fixed number
// of frames with one ball-contact frame. The names and the request rules are
// those the animation system keeps.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

class CRobustSnapshot;

class CPlayerAnim {
public:
    enum EState : int32_t {
        eState_TargetPosReached = 0,
        eState_WalkToTargetPos = 1,
        eState_JogToTargetPos = 2,
        eState_RunToTargetPos = 3,
        eState_SprintToTargetPos = 4,
        eState_WalkBackwardsToTargetPos = 5,
        eState_JogBackwardsToTargetPos = 6,
        eState_SideJogLeftToTargetPos = 7,
        eState_SideJogRightToTargetPos = 8,
        eState_StrafeLeftToTargetPos = 9,
        eState_StrafeRightToTargetPos = 10,
        eState_SideStepLeftToTargetPos = 11,
        eState_SideStepRightToTargetPos = 12,
        eState_WalkForwardLeftToTargetPos = 13,
        eState_WalkForwardRightToTargetPos = 14,
        eState_WalkBackwardLeftToTargetPos = 15,
        eState_WalkBackwardRightToTargetPos = 16,
        eState_RunForwardLeftToTargetPos = 17,
        eState_RunForwardRightToTargetPos = 18,
        eState_JogBackwardLeftToTargetPos = 19,
        eState_JogBackwardRightToTargetPos = 20,
        eState_SprintForwardLeftToTargetPos = 21,
        eState_SprintForwardRightToTargetPos = 22,
        eState_TeleportToTargetPos = 23,
        eState_DoingAction = 24,
        eState_NumberOf = 25,
    };

    // Rows of the animation table that the match starts itself.
    enum EAnimType : int32_t {
        eAT_None = -1,
        eAT_StandCycle = 0,
        eAT_StandToThrowIn = 41,
        eAT_KickOffPass = 44,
        eAT_CornerKick = 46,
        eAT_FreeKick = 47,
        eAT_StandToFloorPassForward = 48,
        eAT_RunToFloorPassForward = 49,
        eAT_StandToLongPassForward = 52,
        eAT_RunWithBallToShoot = 56,
        eAT_NumberOf = 142,
    };

    static constexpr float c_fArrivalRadius = 25.0f;
    static constexpr float c_fMaxTurnPerFrame = 0.34906587f; // 20 degrees
    static constexpr float c_fFacingTolerance = 0.017453292f; // 1 degree

    struct SInst {
        QvVec3 Pos;               // body position on the pitch
        QvVec3 Vel;               // movement of the last step
        QvVec3 TargetPos;
        float CurrentFacingAngle; // faces (sin a, -cos a, 0)
        float DesiredFacingAngle;
        float SpeedFactor;
        int32_t State;            // EState
        int32_t DeferredState;    // taken when the current action ends
        int32_t AnimType;         // EAnimType of the action, eAT_None between actions
        int32_t AnimFrame;        // frames of the action played
    };

    // Every player stands where he is, facing angle 0, no action.
    void Reset();
    // Every body as at program start: at the origin, all zero (a new match).
    void ResetToStartUp();
    // Once per simulation step, after the stamina step: turns, moves and
    // advances the actions of every active player.
    void Update();
    // Moves the ball with the player who holds it (nobody carries it yet).
    void UpdateAnimatedBall();

    // Stores the target and the gait; not forced, nothing happens within 25
    // units of the target. During an action the gait is only queued.
    void MoveToTargetPos(int32_t team, int32_t player, int32_t state, const QvVec3& target, bool force);
    void TeleportToTargetPos(int32_t team, int32_t player, const QvVec3& target);
    void StandStill(int32_t team, int32_t player);
    void SetPlayerPos2D(int32_t team, int32_t player, const QvVec3& pos);

    void SetDesiredFacingAngleFromTargetPos(int32_t team, int32_t player, const QvVec3& pos);
    void SetCurrentFacingAngleFromTargetPos(int32_t team, int32_t player, const QvVec3& pos);
    bool IsFacingDesiredAngle(int32_t team, int32_t player) const;
    QvVec3 CurrentFacingDir(int32_t team, int32_t player) const;

    // The action stored as the player's current one (SetCurrentAnimType)
    // starts; its frames run while the state is DoingAction.
    void SetCurrentAnimType(int32_t team, int32_t player, int32_t animType);
    int32_t CurrentAnimType(int32_t team, int32_t player) const;
    void SetState_DoingAction(int32_t team, int32_t player);
    // True in the one step in which the current action meets the ball.
    bool IsAtBallContactFrame(int32_t team, int32_t player) const;

    // Players walk to a random point beside the pitch (end of a half).
    void WalkOffPitch();
    // Players are put beside the pitch and walk to random points on it.
    void ScatterPlayers();

    // Ground speed of a gait in units per frame at game speed 1.
    static float AverageSpeed(int32_t state);
    // Frames of an action and its ball-contact frame; 0 for an unknown one.
    static int32_t ActionLength(int32_t animType);
    static int32_t ActionContactFrame(int32_t animType);
    static const char* GetStateName(int32_t state);

    const SInst& Inst(int32_t team, int32_t player) const;
    SInst& Inst(int32_t team, int32_t player);
    const QvVec3& Pos(int32_t team, int32_t player) const { return Inst(team, player).Pos; }
    int32_t State(int32_t team, int32_t player) const { return Inst(team, player).State; }
    const QvVec3& Vel(int32_t team, int32_t player) const { return Inst(team, player).Vel; }
    const QvVec3& TargetPos(int32_t team, int32_t player) const { return Inst(team, player).TargetPos; }

    void Write(CRobustSnapshot& snapshot) const;
    void Read(CRobustSnapshot& snapshot);
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) const;

private:
    void UpdateInst(SInst& inst);

    SInst m_Insts[2][5];
    SInst m_Dummy; // what an out-of-range index reads and writes
};

extern CPlayerAnim PlayerAnim;

// The facing angle towards a point: atan2(dx, -dy) in double, as float.
float FacingAngleTowards(const QvVec3& from, const QvVec3& to);
// Reports a team outside 0..1 or a player outside 0..4 for the operation and
// answers whether both are in range.
bool CheckPlayerIndex(int32_t team, int32_t player, const char* operation, const char* file);
