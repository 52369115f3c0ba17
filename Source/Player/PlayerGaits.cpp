// The gait requests, their speeds and the facing operations of the
// footballers' animation.
#include "Player/PlayerAnim.h"

#include "MatchCore/MatchState/GameState.h"
#include "PlayerRecords/PlayerAbilities.h"
#include "Player/PlayerAction.h"
#include "PlayerRecords/PlayerStats.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

namespace {

// Passed to CheckPlayerIndex along with the method's own name.
constexpr const char* c_szFile = "Source\\Player\\PlayerGaits";
// Kept squared so that it compares straight with DistanceSq2D, without a square root.
constexpr float c_fArrivalRadiusSq = CPlayerAnim::c_fArrivalRadius * CPlayerAnim::c_fArrivalRadius;
// The velocity requests turn a direction into a target this many times the velocity away. From
// (10, 5, 0) a velocity of (2, 0, 0) gives the target (2010, 5, 0).
constexpr float c_fVelocityReach = 1000.0f;
constexpr int32_t c_iSprintSpeedAbility = 2;

// Per gait state: the clip its average speed comes from, without and with the
// ball (the same where the ball makes no difference).
struct SGaitClips {
    // Numbers for GetAnimType, by way of AverageSpeedOfAnim.
    int32_t iNoBall, iWithBall;
};
// Indexed by the state value itself, so the entries have to follow the order of the gait states in
// CPlayerAnim. Only entries 3, 4, 21 and 22 name another clip for a player with the ball (24, 25,
// 28 and 29).
constexpr SGaitClips c_aGaitClips[23] = {
    {-1, -1}, {1, 1},   {2, 2},   {3, 24},  {4, 25},  {5, 5},   {6, 6},   {7, 7},
    {8, 8},   {9, 9},   {10, 10}, {11, 11}, {12, 12}, {13, 13}, {14, 14}, {15, 15},
    {16, 16}, {17, 17}, {18, 18}, {19, 19}, {20, 20}, {21, 28}, {22, 29},
};

// A range test, so it holds only while the gait states stay consecutive, from the walk to the
// forward-right sprint. A new gait added outside these two ends would be refused by every caller
// of this test.
bool IsGait(int32_t state) {
    return state >= CPlayerAnim::eState_WalkToTargetPos && state <= CPlayerAnim::eState_SprintForwardRightToTargetPos;
}

bool HasBall(int32_t team, int32_t player) { return PlayerAction.IsPlayerWithBall(team, player); }

bool IsSentOff(int32_t team, int32_t player) { return PlayerStats.Player(team, player).IsSentOff; }

// Height is left out, so a target straight above or below counts as reached.
float DistanceSq2D(const QvVec3& a, const QvVec3& b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    return dx * dx + dy * dy;
}

// Angle 0 looks along (0, -1, 0) and a quarter turn, pi / 2, along (1, 0, 0). The result has
// length 1 and no height.
QvVec3 FacingDir(float angle) {
    float s, c;
    QvSinCos(angle, s, c);
    return {s, -c, 0.0f};
}

// The animation speed that covers `ground` units at `speed`: a build of no
// width or a clip that does not travel has no factor.
float SpeedFactorFor(float speed, float ground) { return ground > 0.0f ? speed / ground : 1.0f; }

// The factor of a request without speed: the gait's own pace whatever the build.
float BuildFactor(const CPlayerAnim::SInst& inst) { return SpeedFactorFor(1.0f, inst.Scale().x); }

// The request after its index check (the caller has named itself).
void Move(CPlayerAnim::SInst& inst, int32_t team, int32_t player, int32_t state, const QvVec3& target, bool force) {
    // A request that ends where the player already stands changes nothing, not even the speed
    // factor. StandStill needs force for this reason, since its target is the player's own
    // position.
    if (!force && DistanceSq2D(inst.Pos(), target) < c_fArrivalRadiusSq) return;
    // A teleport in progress is not overruled by a gait; its state has to end before requests are
    // taken again.
    if (IsSentOff(team, player) || inst.State == CPlayerAnim::eState_TeleportToTargetPos) return;
    // Sets the factor back to the pace of the build: a width scale of 1.25 gives 1 / 1.25 = 0.8. A
    // caller that wants another speed must therefore set the factor after Move, as
    // GaitToTargetPosWithSpeed does.
    inst.SpeedFactor = BuildFactor(inst);
    inst.TargetPos = target;
    // An action is not cut short: the gait is parked in DeferredState and State stays as it is.
    // The target above is replaced at once all the same.
    if (inst.State == CPlayerAnim::eState_DoingAction) {
        inst.DeferredState = state;
    } else {
        // A gait that starts now also clears one parked earlier, so that no old request is left
        // over.
        inst.DeferredState = CPlayerAnim::eState_TargetPosReached;
        inst.State = state;
    }
}

} // namespace

// Hands the state on without the gait test, so states such as eState_TargetPosReached can be
// requested too; GaitToTargetPos is the checked way in.
void CPlayerAnim::MoveToTargetPos(int32_t team, int32_t player, int32_t state, const QvVec3& target, bool force) {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::MoveToTargetPos", c_szFile)) return;
    Move(m_Insts[team][player], team, player, state, target, force);
}

// Drops the computer's movement by putting the target on the player himself and clearing the
// parked gait. It writes the fields directly because Move would return early for a teleporting or
// sent-off player. A running action keeps its state, and with nothing parked no old gait follows
// from it.
void CPlayerAnim::PrepareForHumanControl(int32_t team, int32_t player) {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::PrepareForHumanControl", c_szFile)) return;
    SInst& inst = m_Insts[team][player];
    inst.TargetPos = inst.Pos();
    inst.DeferredState = eState_TargetPosReached;
    if (inst.State != eState_DoingAction) inst.State = eState_TargetPosReached;
    inst.IsLooking = false;
}

// Unlike a gait request this does not wait for an action: State is overwritten whatever it was.
// The position itself is not written here, only the target and the state that asks for the jump.
void CPlayerAnim::TeleportToTargetPos(int32_t team, int32_t player, const QvVec3& target) {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::TeleportToTargetPos", c_szFile)) return;
    SInst& inst = m_Insts[team][player];
    if (DistanceSq2D(inst.Pos(), target) < c_fArrivalRadiusSq || IsSentOff(team, player)) return;
    inst.SpeedFactor = BuildFactor(inst);
    QvAnimInst& a = *inst.AnimInst;
    // Without a stand clip the present clip stays, but it is still rewound and its blend ended
    // below.
    if (QvAnimType* stand = GetAnimType(eAT_StandCycle)) a.SetAnimType(stand);
    // Next clip and remaining blend frames go together; otherwise the stand pose would go on
    // blending into a clip chosen before the jump.
    a.m_pNextType = nullptr;
    a.m_iBlendFramesLeft = 0;
    a.m_fFrame = 0.0f;
    inst.TargetPos = target;
    inst.State = eState_TeleportToTargetPos;
    inst.DeferredState = eState_TargetPosReached;
}

// Goes through Move, so it obeys the same rules: during an action the stop is only parked, and a
// teleporting or sent-off player is left alone.
void CPlayerAnim::StandStill(int32_t team, int32_t player) {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::StandStill", c_szFile)) return;
    SInst& inst = m_Insts[team][player];
    Move(inst, team, player, eState_TargetPosReached, inst.Pos(), true);
}

// The height of the position stays, and so do TargetPos and State: a gait under way keeps its old
// target.
void CPlayerAnim::SetPlayerPos2D(int32_t team, int32_t player, const QvVec3& pos) {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::SetPlayerPos2D", c_szFile)) return;
    m_Insts[team][player].Pos().x = pos.x;
    m_Insts[team][player].Pos().y = pos.y;
}

// The clip covers averageSpeed units scaled by the player's width, so the factor is speed / (width
// scale * averageSpeed). Speed 6 for a scale of 1.2 and an average of 4 gives 6 / 4.8 = 1.25. An
// average of 0, as an unknown clip reports, gives 1.
void CPlayerAnim::CalcSpeedFactor(int32_t team, int32_t player, float speed, float averageSpeed) {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::CalcSpeedFactor", c_szFile)) return;
    SInst& inst = m_Insts[team][player];
    inst.SpeedFactor = SpeedFactorFor(speed, inst.Scale().x * averageSpeed);
}

// ------------------------------------------------------------ average speeds

float CPlayerAnim::AverageSpeedOfAnim(int32_t animType) const {
    const QvAnimType* t = GetAnimType(animType);
    // Travel needs two different frames. The 0 returned here becomes a factor of 1 in
    // SpeedFactorFor instead of a division by zero.
    if (!t || !t->m_pBoneKeys || t->m_iNumFrames < 2) return 0.0f;
    // The straight line from the first to the last key of track 0, height included; a detour in
    // between does not count.
    const QvVec3 travel = t->Key(0, t->m_iNumFrames - 1).m_vPos - t->Key(0, 0).m_vPos;
    // For example, a travel of 90 over 30 frames with a frame step of 0.5 and GS at 60 gives 90 *
    // 0.5 * 60 / 30 = 90.
    return QvVec3Length(travel) * t->m_fFrameStep * GameRules.GS / (float)t->m_iNumFrames;
}

// The gait test has to come before the table look-up, because state is the index. The player is
// only checked and does not change the result: his build enters later, in CalcSpeedFactor, and his
// sprint ability in AverageSprintSpeedWithAbility.
float CPlayerAnim::AverageGaitSpeed(int32_t team, int32_t player, int32_t state, bool hasBall) const {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::AverageGaitSpeed", c_szFile) || !IsGait(state)) return 0.0f;
    return AverageSpeedOfAnim(hasBall ? c_aGaitClips[state].iWithBall : c_aGaitClips[state].iNoBall);
}

// Defines one Average...Speed method for a gait whose callers say whether the player has the ball.
// The name is pasted into both the method and the text given to the index check, so the check
// names the method that was called.
#define ZENTRO_AVERAGE_SPEED_WITH_BALL(Name, state)                                                    \
    float CPlayerAnim::Average##Name##Speed(int32_t team, int32_t player, bool hasBall) const {       \
        if (!CheckPlayerIndex(team, player, "CPlayerAnim::Average" #Name "Speed", c_szFile)) return 0.0f; \
        return AverageGaitSpeed(team, player, state, hasBall);                                       \
    }
// The same for gaits without a ball argument; they read the column without the ball.
#define ZENTRO_AVERAGE_SPEED(Name, state)                                                              \
    float CPlayerAnim::Average##Name##Speed(int32_t team, int32_t player) const {                     \
        if (!CheckPlayerIndex(team, player, "CPlayerAnim::Average" #Name "Speed", c_szFile)) return 0.0f; \
        return AverageGaitSpeed(team, player, state, false);                                         \
    }

// Each line defines one method that the class must declare with the same name and arguments.
ZENTRO_AVERAGE_SPEED_WITH_BALL(Walk, eState_WalkToTargetPos)
ZENTRO_AVERAGE_SPEED_WITH_BALL(Jog, eState_JogToTargetPos)
ZENTRO_AVERAGE_SPEED_WITH_BALL(Run, eState_RunToTargetPos)
ZENTRO_AVERAGE_SPEED_WITH_BALL(Sprint, eState_SprintToTargetPos)
ZENTRO_AVERAGE_SPEED(WalkBackwards, eState_WalkBackwardsToTargetPos)
ZENTRO_AVERAGE_SPEED(JogBackwards, eState_JogBackwardsToTargetPos)
ZENTRO_AVERAGE_SPEED(SideJogLeft, eState_SideJogLeftToTargetPos)
ZENTRO_AVERAGE_SPEED(SideJogRight, eState_SideJogRightToTargetPos)
ZENTRO_AVERAGE_SPEED(StrafeLeft, eState_StrafeLeftToTargetPos)
ZENTRO_AVERAGE_SPEED(StrafeRight, eState_StrafeRightToTargetPos)
ZENTRO_AVERAGE_SPEED(SideStepLeft, eState_SideStepLeftToTargetPos)
ZENTRO_AVERAGE_SPEED(SideStepRight, eState_SideStepRightToTargetPos)
ZENTRO_AVERAGE_SPEED(WalkForwardLeft, eState_WalkForwardLeftToTargetPos)
ZENTRO_AVERAGE_SPEED(WalkForwardRight, eState_WalkForwardRightToTargetPos)
ZENTRO_AVERAGE_SPEED(WalkBackwardLeft, eState_WalkBackwardLeftToTargetPos)
ZENTRO_AVERAGE_SPEED(WalkBackwardRight, eState_WalkBackwardRightToTargetPos)
ZENTRO_AVERAGE_SPEED(RunForwardLeft, eState_RunForwardLeftToTargetPos)
ZENTRO_AVERAGE_SPEED(RunForwardRight, eState_RunForwardRightToTargetPos)
ZENTRO_AVERAGE_SPEED(JogBackwardLeft, eState_JogBackwardLeftToTargetPos)
ZENTRO_AVERAGE_SPEED(JogBackwardRight, eState_JogBackwardRightToTargetPos)
ZENTRO_AVERAGE_SPEED_WITH_BALL(SprintForwardLeft, eState_SprintForwardLeftToTargetPos)
ZENTRO_AVERAGE_SPEED_WITH_BALL(SprintForwardRight, eState_SprintForwardRightToTargetPos)

#undef ZENTRO_AVERAGE_SPEED_WITH_BALL
#undef ZENTRO_AVERAGE_SPEED

float CPlayerAnim::PlayerSpeedFactorFromSpeedAbility(int32_t team, int32_t player, int32_t ability) const {
    // An ability value of 0 leaves the speed alone and 1 adds 15 percent; 0.5 gives 1.075. A bad
    // index answers 1, which is neutral in a product.
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::PlayerSpeedFactorFromSpeedAbility", c_szFile)) return 1.0f;
    return 1.0f + 0.15f * PlayerAbilities.InGameValue(team, player, ability);
}

// Used to place the border between run and sprint. With an average of 8 and an ability value of 1
// it is 8 * 1.15 = 9.2.
float CPlayerAnim::AverageSprintSpeedWithAbility(int32_t team, int32_t player, bool hasBall) const {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::AverageSprintSpeedWithAbility", c_szFile)) return 0.0f;
    return AverageSprintSpeed(team, player, hasBall) *
           PlayerSpeedFactorFromSpeedAbility(team, player, c_iSprintSpeedAbility);
}

// --------------------------------------------------------------- requests

void CPlayerAnim::GaitToTargetPos(int32_t team, int32_t player, int32_t state, const QvVec3& target) {
    // A state that is no gait is dropped before anything is changed. The request is not forced, so
    // a target within the arrival radius is ignored.
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::GaitToTargetPos", c_szFile) || !IsGait(state)) return;
    Move(m_Insts[team][player], team, player, state, target, false);
}

void CPlayerAnim::GaitToTargetPosWithSpeed(int32_t team, int32_t player, int32_t state, const QvVec3& target,
                                           float speed) {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::GaitToTargetPosWithSpeed", c_szFile) || !IsGait(state)) return;
    // Read once here, so the average speed below matches whether the player has the ball at the
    // time of the request.
    const bool hasBall = HasBall(team, player);
    int32_t requested = state;
    // Sprinting needs stamina; the speed stays the sprint's.
    if (state == eState_SprintToTargetPos && !(PlayerStats.Player(team, player).StaminaLevel > 0.0f))
        requested = eState_RunToTargetPos;
    // Move comes first because it resets SpeedFactor. The average below is taken for the state
    // asked for, not the one requested: a tired sprinter runs, but with the factor worked out from
    // the sprint clip.
    Move(m_Insts[team][player], team, player, requested, target, false);
    CalcSpeedFactor(team, player, speed, AverageGaitSpeed(team, player, state, hasBall));
}

// Defines two methods per gait, one at the pace of the build and one at a given speed. Both only
// check the index under their own name and pass the gait's state on.
#define ZENTRO_GAIT_REQUESTS(Name, state)                                                                    \
    void CPlayerAnim::Name##ToTargetPos(int32_t team, int32_t player, const QvVec3& target) {               \
        if (!CheckPlayerIndex(team, player, "CPlayerAnim::" #Name "ToTargetPos", c_szFile)) return;          \
        GaitToTargetPos(team, player, state, target);                                                        \
    }                                                                                                        \
    void CPlayerAnim::Name##ToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target,         \
                                                 float speed) {                                              \
        if (!CheckPlayerIndex(team, player, "CPlayerAnim::" #Name "ToTargetPosWithSpeed", c_szFile)) return; \
        GaitToTargetPosWithSpeed(team, player, state, target, speed);                                        \
    }

// This line, for example, defines WalkToTargetPos and WalkToTargetPosWithSpeed.
ZENTRO_GAIT_REQUESTS(Walk, eState_WalkToTargetPos)
ZENTRO_GAIT_REQUESTS(Jog, eState_JogToTargetPos)
ZENTRO_GAIT_REQUESTS(Run, eState_RunToTargetPos)
ZENTRO_GAIT_REQUESTS(Sprint, eState_SprintToTargetPos)
ZENTRO_GAIT_REQUESTS(WalkBackwards, eState_WalkBackwardsToTargetPos)
ZENTRO_GAIT_REQUESTS(JogBackwards, eState_JogBackwardsToTargetPos)
ZENTRO_GAIT_REQUESTS(SideJogLeft, eState_SideJogLeftToTargetPos)
ZENTRO_GAIT_REQUESTS(SideJogRight, eState_SideJogRightToTargetPos)
ZENTRO_GAIT_REQUESTS(StrafeLeft, eState_StrafeLeftToTargetPos)
ZENTRO_GAIT_REQUESTS(StrafeRight, eState_StrafeRightToTargetPos)
ZENTRO_GAIT_REQUESTS(SideStepLeft, eState_SideStepLeftToTargetPos)
ZENTRO_GAIT_REQUESTS(SideStepRight, eState_SideStepRightToTargetPos)
ZENTRO_GAIT_REQUESTS(WalkForwardLeft, eState_WalkForwardLeftToTargetPos)
ZENTRO_GAIT_REQUESTS(WalkForwardRight, eState_WalkForwardRightToTargetPos)
ZENTRO_GAIT_REQUESTS(WalkBackwardLeft, eState_WalkBackwardLeftToTargetPos)
ZENTRO_GAIT_REQUESTS(WalkBackwardRight, eState_WalkBackwardRightToTargetPos)
ZENTRO_GAIT_REQUESTS(RunForwardLeft, eState_RunForwardLeftToTargetPos)
ZENTRO_GAIT_REQUESTS(RunForwardRight, eState_RunForwardRightToTargetPos)
ZENTRO_GAIT_REQUESTS(JogBackwardLeft, eState_JogBackwardLeftToTargetPos)
ZENTRO_GAIT_REQUESTS(JogBackwardRight, eState_JogBackwardRightToTargetPos)
ZENTRO_GAIT_REQUESTS(SprintForwardLeft, eState_SprintForwardLeftToTargetPos)
ZENTRO_GAIT_REQUESTS(SprintForwardRight, eState_SprintForwardRightToTargetPos)

#undef ZENTRO_GAIT_REQUESTS

// ------------------------------------------------------------ gait choice

void CPlayerAnim::MoveForwardsToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target, float speed) {
    // Picks the gait whose average speed is nearest, with the borders halfway between neighbours.
    // With averages of 2, 4, 7 and 9 a speed below 3 walks, below 5.5 jogs, below 8 runs, and from
    // 8 up sprints. A speed right on a border takes the faster gait.
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::MoveForwardsToTargetPosWithSpeed", c_szFile)) return;
    const bool ball = HasBall(team, player);
    const float w = AverageWalkSpeed(team, player, ball), j = AverageJogSpeed(team, player, ball);
    const float r = AverageRunSpeed(team, player, ball);
    // The ability only moves the border between run and sprint: a better sprinter keeps running up
    // to a higher speed. The speed factor is still worked out from the plain sprint average.
    const float s = AverageSprintSpeedWithAbility(team, player, ball);
    int32_t state = eState_SprintToTargetPos;
    if (speed < (w + j) * 0.5f)
        state = eState_WalkToTargetPos;
    else if (speed < (r + j) * 0.5f)
        state = eState_JogToTargetPos;
    else if (speed < (r + s) * 0.5f)
        state = eState_RunToTargetPos;
    GaitToTargetPosWithSpeed(team, player, state, target, speed);
}

namespace {

// The slower gait below the middle of the two gaits' average speeds.
void ChooseOfTwo(CPlayerAnim& anim, int32_t team, int32_t player, const QvVec3& target, float speed, int32_t slow,
                 int32_t fast) {
    // Both averages are taken without the ball. With 2 and 4 the border is 3, and a speed of
    // exactly 3 takes the faster gait.
    const float a = anim.AverageGaitSpeed(team, player, slow, false);
    const float b = anim.AverageGaitSpeed(team, player, fast, false);
    anim.GaitToTargetPosWithSpeed(team, player, speed < (a + b) * 0.5f ? slow : fast, target, speed);
}

} // namespace

// Only two gaits are on offer backwards, so any speed above the border stays a jog and is made up
// by the speed factor.
void CPlayerAnim::MoveBackwardsToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target, float speed) {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::MoveBackwardsToTargetPosWithSpeed", c_szFile)) return;
    ChooseOfTwo(*this, team, player, target, speed, eState_WalkBackwardsToTargetPos, eState_JogBackwardsToTargetPos);
}

// To the side the strafe is the slow gait and the side jog the fast one.
void CPlayerAnim::MoveLeftToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target, float speed) {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::MoveLeftToTargetPosWithSpeed", c_szFile)) return;
    ChooseOfTwo(*this, team, player, target, speed, eState_StrafeLeftToTargetPos, eState_SideJogLeftToTargetPos);
}

void CPlayerAnim::MoveRightToTargetPosWithSpeed(int32_t team, int32_t player, const QvVec3& target, float speed) {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::MoveRightToTargetPosWithSpeed", c_szFile)) return;
    ChooseOfTwo(*this, team, player, target, speed, eState_StrafeRightToTargetPos, eState_SideJogRightToTargetPos);
}

// Turns a velocity into a target far along its direction and a speed equal to its length. The
// target is fixed at the time of the call and does not move with the player. A zero velocity puts
// it on the player himself.
#define ZENTRO_MOVE_WITH_VELOCITY(Name)                                                                 \
    void CPlayerAnim::Move##Name##WithVelocity(int32_t team, int32_t player, const QvVec3& velocity) {  \
        if (!CheckPlayerIndex(team, player, "CPlayerAnim::Move" #Name "WithVelocity", c_szFile)) return; \
        const QvVec3 target = m_Insts[team][player].Pos() + velocity * c_fVelocityReach;                \
        Move##Name##ToTargetPosWithSpeed(team, player, target, QvVec3Length(velocity));                 \
    }

// The name must match a Move...ToTargetPosWithSpeed method above, which the macro calls.
ZENTRO_MOVE_WITH_VELOCITY(Forwards)
ZENTRO_MOVE_WITH_VELOCITY(Backwards)
ZENTRO_MOVE_WITH_VELOCITY(Left)
ZENTRO_MOVE_WITH_VELOCITY(Right)

#undef ZENTRO_MOVE_WITH_VELOCITY

// ----------------------------------------------------------------- facing

void CPlayerAnim::SetDesiredFacingAngleFromTargetPos(int32_t team, int32_t player, const QvVec3& pos) {
    // Only the wanted angle changes; the current one is left for the turn to bring round.
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::SetDesiredFacingAngleFromTargetPos", c_szFile)) return;
    SInst& inst = m_Insts[team][player];
    // atan2 may answer pi, which the turn (wrapped into [-pi, pi)) never
    // reaches: the angle is stored wrapped.
    inst.DesiredFacingAngle = WrapFacingAngle(FacingAngleTowards(inst.Pos(), pos));
}

// Sets both angles at once, so the player faces the position immediately and no turn is left to
// do.
void CPlayerAnim::SetCurrentFacingAngleFromTargetPos(int32_t team, int32_t player, const QvVec3& pos) {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::SetCurrentFacingAngleFromTargetPos", c_szFile)) return;
    SInst& inst = m_Insts[team][player];
    inst.DesiredFacingAngle = inst.CurrentFacingAngle = WrapFacingAngle(FacingAngleTowards(inst.Pos(), pos));
}

// Takes any angle and stores it wrapped, as the current and the wanted one, so a turn in progress
// ends here.
void CPlayerAnim::SetFacingAngle(int32_t team, int32_t player, float angle) {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::SetFacingAngle", c_szFile)) return;
    SInst& inst = m_Insts[team][player];
    inst.DesiredFacingAngle = inst.CurrentFacingAngle = WrapFacingAngle(angle);
}

// A difference exactly as large as the tolerance does not count as facing yet, and neither does a
// bad index.
bool CPlayerAnim::IsFacingDesiredAngle(int32_t team, int32_t player) const {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::IsFacingDesiredAngle", c_szFile)) return false;
    const SInst& inst = m_Insts[team][player];
    const float diff = inst.CurrentFacingAngle - inst.DesiredFacingAngle;
    return (diff < 0.0f ? -diff : diff) < c_fFacingTolerance;
}

// The output is written even for a bad index, with the direction of angle 0, so the caller has a
// unit vector either way.
void CPlayerAnim::CurrentFacingDir(QvVec3& out, int32_t team, int32_t player) const {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::CurrentFacingDir", c_szFile)) {
        out = FacingDir(0.0f);
        return;
    }
    out = FacingDir(m_Insts[team][player].CurrentFacingAngle);
}

void CPlayerAnim::DesiredFacingDir(QvVec3& out, int32_t team, int32_t player) const {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::DesiredFacingDir", c_szFile)) {
        out = FacingDir(0.0f);
        return;
    }
    out = FacingDir(m_Insts[team][player].DesiredFacingAngle);
}

// The other overload fills out on both of its paths, so it needs no starting value here.
QvVec3 CPlayerAnim::CurrentFacingDir(int32_t team, int32_t player) const {
    QvVec3 out;
    CurrentFacingDir(out, team, player);
    return out;
}
