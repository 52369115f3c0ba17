#pragma once
// The footballers' bodies as animation: the 142 player clips, the ball clip
// each one carries the ball with, and per player his animation Inst on his
// skeleton, where he is going, at which gait, where he faces and looks.
// Players move only by their clips' root motion, turned by their facing; the
// gait requests set the state and the speed, the animation selection picks
// the clip, and actions queue their own clips (state DoingAction).
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "Shared/Seams/Seam.h"

struct QvAnimInst;
struct QvAnimType;
struct QvSkelInst;
struct QvSkelType;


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

    // Rows of the animation table the code names.
    enum EAnimType : int32_t {
        eAT_None = -1,
        eAT_StandCycle = 0,
        eAT_WalkCycle = 1,
        eAT_JogCycle = 2,
        eAT_RunCycle = 3,
        eAT_SprintCycle = 4,
        eAT_WithBallStandCycle = 23,
        eAT_WithBallRunCycle = 24,
        eAT_WithBallSprintCycle = 25,
        eAT_WithBallSprintCycleForwardLeft = 28,
        eAT_WithBallSprintCycleForwardRight = 29,
        eAT_StandToThrowIn = 41,
        eAT_KickOffPass = 44,
        eAT_CornerKick = 46,
        eAT_FreeKick = 47,
        eAT_StandToFloorPassForward = 48,
        eAT_RunToFloorPassForward = 49,
        eAT_StandToChipPassForward = 50,
        eAT_RunToChipPassForward = 51,
        eAT_StandToLongPassForward = 52,
        eAT_RunToLongPassForward = 53,
        eAT_StandingLongPassForward = 54,
        eAT_RunningLongPassForward = 55,
        eAT_RunWithBallToShoot = 56,
        eAT_LowHeader = 57,
        eAT_VeryHighJumpHeader = 61,
        eAT_BicycleKickShot = 65,
        eAT_ChestBall = 66,
        eAT_HeadReceive = 67,
        eAT_RunToFootInTackle = 68,
        eAT_RunToSlideTackleLeft_Short = 70,
        eAT_RunToSlideTackleRight_Short = 71,
        eAT_StumbleFromTackle = 72,
        eAT_TripFromTackle_Medium = 74,
        eAT_StandWavingArms = 76,
        eAT_KeeperReadyStandCycle = 77,
        eAT_ForwardDiveCatch = 102,
        eAT_LongHighDiveCatchRight45 = 126,
        eAT_NumberOf = 142,
    };

    static constexpr float c_fArrivalRadius = 25.0f;
    static constexpr float c_fMaxTurnPerFrame = 0.34906587f;  // 20 degrees
    static constexpr float c_fFacingTolerance = 0.017453292f; // 1 degree
    static constexpr float c_fWalkDownAngle = 0.5235988f;     // 30 degrees
    static constexpr float c_fSlowDownRadius = 100.0f;
    static constexpr int32_t c_iNumBones = 23;
    static constexpr int32_t c_iBlendFrames = 5;
    static constexpr int32_t c_iObserveBallFrames = 250;
    // The body scales a record from outside may carry: the avatar builds
    // (0.8 to 1.2 wide, 0.92 to 1.08 tall) with room to spare.
    static constexpr float c_fMinBuildScale = 0.5f;
    static constexpr float c_fMaxBuildScale = 2.0f;

    struct SInst {
        // Never null: a spare Inst without a clip until the clips are loaded,
        // so that positions can be set and read without them.
        QvAnimInst* AnimInst;
        QvVec3 TargetPos;
        float CurrentFacingAngle; // faces (sin a, -cos a, 0)
        float DesiredFacingAngle;
        float SpeedFactor;
        int32_t State;         // EState
        int32_t DeferredState; // taken when the current action ends
        QvSkelInst* SecondarySkelInst; // null until loaded
        QvAnimInst* SecondaryAnimInst;
        bool IsWavingLeftArm;
        bool IsWavingRightArm;
        bool IsKeeper;
        bool IsLooking;
        QvVec3 LookAtPos;
        float LookRange;
        int32_t HBT_BlendCounter;
        int32_t ObservedTeam;
        int32_t ObservedPlayer; // -1: the ball
        int32_t ObservingFrameCounter;

        QvVec3& Pos();
        const QvVec3& Pos() const;
        QvVec3& Vel();
        const QvVec3& Vel() const;
        const QvVec3& Scale() const;

        // The reset state (every match reset).
        void Init(int32_t team, int32_t player);
        // Scale of both animation Insts: (w, w, h) of the avatar's build.
        void SetPlayerBuildFromPlayerAvatarItems(int32_t team, int32_t player);
    };

    CPlayerAnim();
    CPlayerAnim(const CPlayerAnim&) = delete;
    CPlayerAnim& operator=(const CPlayerAnim&) = delete;

    // After the records' skeletons and the ball's clips: the clips, the
    // ball-clip table, the contact points, and every player's Insts on his
    // record's skeleton Inst. False at the first file or Inst that cannot be
    // made, named in the engine log.
    bool Load();
    void Release();
    bool IsLoaded() const { return m_bLoaded; }
    bool LoadAnimTypes();
    void InitBallAnimIndices();
    void InitBallContactPoints();
    void InitAllSInsts();
    // Every body as at program start (a new match).
    void ResetToStartUp() { InitAllSInsts(); }

    // Once per simulation step, after the stamina step, in this order.
    void Update();
    void UpdateAnimatedBall();
    void SelectAnimType(int32_t team, int32_t player, bool hasBall, bool isHoldingBall, bool isKeeperReady);
    static void TurnTowardsDesiredFacing(SInst& inst);

    void SetState_DoingAction(int32_t team, int32_t player);
    // An action's clip, queued on the Inst as its next (eAT_None queues
    // nothing).
    void SetCurrentAnimType(int32_t team, int32_t player, int32_t animType);
    // The row of the clip the Inst plays now, eAT_None for none.
    int32_t CurrentAnimType(int32_t team, int32_t player) const;
    // True in the step whose advance passes the current action clip's contact
    // frame (its auxiliary point 0).
    bool IsAtBallContactFrame(int32_t team, int32_t player) const;
    // The frame of point 0 of a row's clip, -1 when it has none.
    float ContactFrame(int32_t animType) const;

    int32_t IndexOfAnimType(const QvAnimType* type) const;
    QvAnimType* GetAnimType(int32_t index) const;
    int32_t BallAnimIndex(int32_t index) const;
    static const char* GetStateName(int32_t state);

    void ObserveBall(int32_t team, int32_t player, int32_t frames);
    void ObserveOwnTeamPlayer(int32_t team, int32_t player, int32_t other, int32_t frames);
    void ObserveOpponentPlayer(int32_t team, int32_t player, int32_t other, int32_t frames);

    // Players walk to a random point beside the pitch (end of a half).
    void WalkOffPitch();
    // Players are put beside the pitch and walk to random points on it.
    void ScatterPlayers();

    uint32_t CalcAnimDataChecksum() const;

    // Gaits and facing (PlayerGaits.cpp).
    void MoveToTargetPos(int32_t team, int32_t player, int32_t state, const QvVec3& target, bool force);
    void TeleportToTargetPos(int32_t team, int32_t player, const QvVec3& target);
    void StandStill(int32_t team, int32_t player);
    // A human takes a bot's place where it stands: the bot's errand (its
    // target, deferred move and look) is dropped, the body stays put.
    void PrepareForHumanControl(int32_t team, int32_t player);
    void SetPlayerPos2D(int32_t team, int32_t player, const QvVec3& pos);
    void CalcSpeedFactor(int32_t team, int32_t player, float speed, float averageSpeed);

    // The gait's ground speed per simulation frame at game speed, from its
    // clip's root keys on every call.
    float AverageWalkSpeed(int32_t team, int32_t player, bool hasBall) const;
    float AverageJogSpeed(int32_t team, int32_t player, bool hasBall) const;
    float AverageRunSpeed(int32_t team, int32_t player, bool hasBall) const;
    float AverageSprintSpeed(int32_t team, int32_t player, bool hasBall) const;
    float AverageWalkBackwardsSpeed(int32_t team, int32_t player) const;
    float AverageJogBackwardsSpeed(int32_t team, int32_t player) const;
    float AverageSideJogLeftSpeed(int32_t team, int32_t player) const;
    float AverageSideJogRightSpeed(int32_t team, int32_t player) const;
    float AverageStrafeLeftSpeed(int32_t team, int32_t player) const;
    float AverageStrafeRightSpeed(int32_t team, int32_t player) const;
    float AverageSideStepLeftSpeed(int32_t team, int32_t player) const;
    float AverageSideStepRightSpeed(int32_t team, int32_t player) const;
    float AverageWalkForwardLeftSpeed(int32_t team, int32_t player) const;
    float AverageWalkForwardRightSpeed(int32_t team, int32_t player) const;
    float AverageWalkBackwardLeftSpeed(int32_t team, int32_t player) const;
    float AverageWalkBackwardRightSpeed(int32_t team, int32_t player) const;
    float AverageRunForwardLeftSpeed(int32_t team, int32_t player) const;
    float AverageRunForwardRightSpeed(int32_t team, int32_t player) const;
    float AverageJogBackwardLeftSpeed(int32_t team, int32_t player) const;
    float AverageJogBackwardRightSpeed(int32_t team, int32_t player) const;
    float AverageSprintForwardLeftSpeed(int32_t team, int32_t player, bool hasBall) const;
    float AverageSprintForwardRightSpeed(int32_t team, int32_t player, bool hasBall) const;
    // The average speed of a gait state (1..22) as its function gives it; 0
    // for any other state.
    float AverageGaitSpeed(int32_t team, int32_t player, int32_t state, bool hasBall) const;
    // The average speed of a clip: |last root key - first| x rate x GS / F.
    float AverageSpeedOfAnim(int32_t animType) const;

    float PlayerSpeedFactorFromSpeedAbility(int32_t team, int32_t player, int32_t ability) const;
    float AverageSprintSpeedWithAbility(int32_t team, int32_t player, bool hasBall) const;

    void WalkToTargetPos(int32_t team, int32_t player, const QvVec3& target);
    void JogToTargetPos(int32_t team, int32_t player, const QvVec3& target);
    void RunToTargetPos(int32_t team, int32_t player, const QvVec3& target);
    void SprintToTargetPos(int32_t team, int32_t player, const QvVec3& target);
    void WalkBackwardsToTargetPos(int32_t team, int32_t player, const QvVec3& target);
    void JogBackwardsToTargetPos(int32_t team, int32_t player, const QvVec3& target);
    void SideJogLeftToTargetPos(int32_t team, int32_t player, const QvVec3& target);
    void SideJogRightToTargetPos(int32_t team, int32_t player, const QvVec3& target);
    void StrafeLeftToTargetPos(int32_t team, int32_t player, const QvVec3& target);
    void StrafeRightToTargetPos(int32_t team, int32_t player, const QvVec3& target);
    void SideStepLeftToTargetPos(int32_t team, int32_t player, const QvVec3& target);
    void SideStepRightToTargetPos(int32_t team, int32_t player, const QvVec3& target);
    void WalkForwardLeftToTargetPos(int32_t team, int32_t player, const QvVec3& target);
    void WalkForwardRightToTargetPos(int32_t team, int32_t player, const QvVec3& target);
    void WalkBackwardLeftToTargetPos(int32_t team, int32_t player, const QvVec3& target);
    void WalkBackwardRightToTargetPos(int32_t team, int32_t player, const QvVec3& target);
    void RunForwardLeftToTargetPos(int32_t team, int32_t player, const QvVec3& target);
    void RunForwardRightToTargetPos(int32_t team, int32_t player, const QvVec3& target);
    void JogBackwardLeftToTargetPos(int32_t team, int32_t player, const QvVec3& target);
    void JogBackwardRightToTargetPos(int32_t team, int32_t player, const QvVec3& target);
    void SprintForwardLeftToTargetPos(int32_t team, int32_t player, const QvVec3& target);
    void SprintForwardRightToTargetPos(int32_t team, int32_t player, const QvVec3& target);

    void WalkToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target, float speed);
    void JogToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target, float speed);
    void RunToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target, float speed);
    void SprintToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target, float speed);
    void WalkBackwardsToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target, float speed);
    void JogBackwardsToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target, float speed);
    void SideJogLeftToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target, float speed);
    void SideJogRightToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target, float speed);
    void StrafeLeftToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target, float speed);
    void StrafeRightToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target, float speed);
    void SideStepLeftToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target, float speed);
    void SideStepRightToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target, float speed);
    void WalkForwardLeftToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target, float speed);
    void WalkForwardRightToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target, float speed);
    void WalkBackwardLeftToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target, float speed);
    void WalkBackwardRightToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target, float speed);
    void RunForwardLeftToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target, float speed);
    void RunForwardRightToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target, float speed);
    void JogBackwardLeftToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target, float speed);
    void JogBackwardRightToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target, float speed);
    void SprintForwardLeftToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target, float speed);
    void SprintForwardRightToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target, float speed);
    // The request of a gait state (1..22) with or without speed; nothing for
    // any other state.
    void GaitToTargetPos(int32_t team, int32_t player, int32_t state, const QvVec3& target);
    void GaitToTargetPosWithSpeed(int32_t team, int32_t player, int32_t state, const QvVec3& target, float speed);

    void MoveForwardsToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target, float speed);
    void MoveBackwardsToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target, float speed);
    void MoveLeftToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target, float speed);
    void MoveRightToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target, float speed);
    void MoveForwardsWithVelocity(int32_t team, int32_t player, const QvVec3& velocity);
    void MoveBackwardsWithVelocity(int32_t team, int32_t player, const QvVec3& velocity);
    void MoveLeftWithVelocity(int32_t team, int32_t player, const QvVec3& velocity);
    void MoveRightWithVelocity(int32_t team, int32_t player, const QvVec3& velocity);

    void SetDesiredFacingAngleFromTargetPos(int32_t team, int32_t player, const QvVec3& pos);
    void SetCurrentFacingAngleFromTargetPos(int32_t team, int32_t player, const QvVec3& pos);
    // Both angles at once, wrapped into [-pi, pi).
    void SetFacingAngle(int32_t team, int32_t player, float angle);
    bool IsFacingDesiredAngle(int32_t team, int32_t player) const;
    void CurrentFacingDir(QvVec3& out, int32_t team, int32_t player) const;
    void DesiredFacingDir(QvVec3& out, int32_t team, int32_t player) const;
    QvVec3 CurrentFacingDir(int32_t team, int32_t player) const;

    const SInst& Inst(int32_t team, int32_t player) const;
    SInst& Inst(int32_t team, int32_t player);
    const QvVec3& Pos(int32_t team, int32_t player) const { return Inst(team, player).Pos(); }
    const QvVec3& Vel(int32_t team, int32_t player) const { return Inst(team, player).Vel(); }
    int32_t State(int32_t team, int32_t player) const { return Inst(team, player).State; }
    const QvVec3& TargetPos(int32_t team, int32_t player) const { return Inst(team, player).TargetPos; }

    // The player's skeleton Type and Inst the clips play on (the records').
    static QvSkelType* SkelType();
    static QvSkelInst* SkelInst(int32_t team, int32_t player);

private:
    void UpdateLookAt(int32_t team, int32_t player, bool hasBall);
    void UpdateHeadLook(SInst& inst);
    void UpdateArmWaving(SInst& inst);
    void ReleaseInsts();

    SInst m_Insts[2][5];
    SInst m_Dummy; // what an out-of-range index reads and writes
    QvAnimType* m_apAnimTypes[eAT_NumberOf] = {};
    int32_t m_aiBallAnimIndex[eAT_NumberOf];
    bool m_bLoaded = false;
    bool m_bReportedBadCarrier = false;
};

extern CPlayerAnim PlayerAnim;

// The facing angle towards a point: atan2(dx, -dy).
float FacingAngleTowards(const QvVec3& from, const QvVec3& to);
// Once into [-pi, pi): + 2 pi below -pi, - 2 pi at pi and above.
float WrapFacingAngle(float a);
// Reports a team outside 0..1 or a player outside 0..4 for the operation and
// answers whether both are in range.
bool CheckPlayerIndex(int32_t team, int32_t player, const char* operation, const char* file);
