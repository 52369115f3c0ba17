// Turning, the eight-way movement, MoveTo, the speeds and the ball-owner glow.
#include "Control/GameControl/GameController/ControlHandlers.h"

#include "AI/Skills/Skill.h"
#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallPossession.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "Control/GameControl/GameController/GameController.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/InputDevice.h"
#include "Game/Fouls/Foul.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"

namespace {

// Every step aims at a point this far from where the player is now. The point moves on with him at
// each call, so he keeps going while a handler is called and never has a distant goal to reach.
constexpr float c_fStepDistance = 100.0f;
// Indices given to PlayerSpeedFactorFromSpeedAbility. Jog and run use 1 without the ball and 3
// with it; the sprint uses 2 and 4.
constexpr int32_t c_iSpeedAbility = 1;
constexpr int32_t c_iSprintSpeedAbility = 2;
constexpr int32_t c_iDribbleSpeedAbility = 3;
constexpr int32_t c_iDribbleSprintSpeedAbility = 4;
constexpr int32_t c_iGlowAlpha = 125;
constexpr int32_t c_iGlowFade = 10;
constexpr int32_t c_iGlowFullFrames = 14;
constexpr uint32_t c_uGlowWhite = 0x00FFFFFF;
constexpr float c_fDebugTextWidth = 1024.0f;
// Roughly the debug font's advance per character.
constexpr float c_fDebugCharWidth = 8.0f;
// A penalised player's handler that has no walk of its own.
constexpr int32_t c_iNoWalk = -1;

// The alpha for the next glow drawn on a locally controlled ball owner. It lives between calls of
// UpdateBallOwnerGlow, and ResetBallOwnerGlow puts it back to full.
int32_t s_iBallOwnerGlowAlpha = c_iGlowAlpha;

bool IsPenalised(int32_t team, int32_t player) { return Foul.IsPlayerPenalised(team, player); }
bool HasBall(int32_t team, int32_t player) { return PlayerAction.IsPlayerWithBall(team, player); }

// Picks the ability by possession at the moment of the call, so a player's speed changes as soon
// as he gains or loses the ball.
float SpeedFactor(int32_t team, int32_t player, int32_t withBall, int32_t withoutBall) {
    return PlayerAnim.PlayerSpeedFactorFromSpeedAbility(team, player, HasBall(team, player) ? withBall : withoutBall);
}

// The directions the handlers step in: F the facing, P = (F.y, -F.x) the side
// the left-hand gaits move to.
enum EOffset : int32_t {
    eOffset_F,
    eOffset_MinusF,
    eOffset_P,
    eOffset_MinusP,
    eOffset_FPlusP,
    eOffset_FMinusP,
    eOffset_MinusFPlusP,
    eOffset_MinusFMinusP
};

// Turns an offset into a world position 100 units away. Facing (1, 0) gives P = (0, -1), so
// eOffset_FPlusP points to (1, -1), which normalises to about (0.71, -0.71) and moves the target
// by 71 on each axis. The height of the target is always 0.
QvVec3 StepTarget(int32_t team, int32_t player, int32_t offset) {
    const QvVec3 f = PlayerAnim.CurrentFacingDir(team, player);
    const QvVec3 p = {f.y, -f.x, 0.0f};
    float fx = 0.0f, px = 0.0f;
    switch (offset) {
    case eOffset_F: fx = 1.0f; break;
    case eOffset_MinusF: fx = -1.0f; break;
    case eOffset_P: px = 1.0f; break;
    case eOffset_MinusP: px = -1.0f; break;
    case eOffset_FPlusP:
        fx = 1.0f;
        px = 1.0f;
        break;
    case eOffset_FMinusP:
        fx = 1.0f;
        px = -1.0f;
        break;
    case eOffset_MinusFPlusP:
        fx = -1.0f;
        px = 1.0f;
        break;
    // Takes eOffset_MinusFMinusP, the one value without a case of its own; a new offset would land
    // here too until it is given one.
    default:
        fx = -1.0f;
        px = -1.0f;
        break;
    }
    QvVec3 dir = {f.x * fx + p.x * px, f.y * fx + p.y * px, 0.0f};
    // Without this a diagonal target would lie about 141 units away instead of 100.
    QvVec3Normalize(dir, dir);
    const QvVec3& pos = PlayerAnim.Pos(team, player);
    return {pos.x + dir.x * c_fStepDistance, pos.y + dir.y * c_fStepDistance, 0.0f};
}

using SpeedRequest = void (CPlayerAnim::*)(int32_t, int32_t, const QvVec3&, float);
using Speed = float (*)(int32_t, int32_t);

float BackwardsSpeed(int32_t team, int32_t player) {
    // BackwardJogSpeed gives 0 for a player without the ball, which here means no special speed,
    // so he goes backwards at the full jog.
    const float speed = BackwardJogSpeed(team, player);
    return speed != 0.0f ? speed : JogSpeed(team, player);
}

} // namespace

void StopPlayer(int32_t team, int32_t player) { PlayerAnim.StandStill(team, player); }

bool StopAndFaceAim(int32_t team, int32_t player) {
    StopPlayer(team, player);
    // The wanted angle is only set here; the turn itself takes place elsewhere, so callers repeat
    // the call until it returns true.
    PlayerAnim.Inst(team, player).DesiredFacingAngle = AimWidget.FacingAngle(team, player);
    return PlayerAnim.IsFacingDesiredAngle(team, player);
}

bool IsSprinting(int32_t team, int32_t player) {
    return PlayerAnim.State(team, player) == CPlayerAnim::eState_SprintToTargetPos;
}

void TurnPlayerByAngle(int32_t team, int32_t player, float angle) {
    // While Action 1 is held with an animated ball in his possession, the player must not turn.
    // Setting the desired angle to the current one also ends a turn already under way, and the
    // requested angle is dropped.
    if (InputDevice.IsAction1PressedNotInUse(team, player) && HasBall(team, player) && Ball.IsAnimated()) {
        CPlayerAnim::SInst& inst = PlayerAnim.Inst(team, player);
        inst.DesiredFacingAngle = inst.CurrentFacingAngle;
        return;
    }
    // The angle is added to the current facing, not to a desired facing he is still turning
    // towards.
    PlayerAnim.SetFacingAngle(team, player, PlayerAnim.Inst(team, player).CurrentFacingAngle + angle);
}

// Maps the four keys to one gait per call, with 0 as the speed so that each handler uses its own.
// Sprint changes only the three forward directions, and a player holding the ball never sprints:
// he jogs straight ahead and has his own diagonal runs.
void MoveByDirectionKeys(int32_t team, int32_t player) {
    const bool forward = InputDevice.IsForwardPressed(team, player);
    const bool backward = InputDevice.IsBackwardPressed(team, player);
    const bool left = InputDevice.IsLeftPressed(team, player);
    const bool right = InputDevice.IsRightPressed(team, player);
    const bool holding = PlayerAction.IsPlayerHoldingBall(team, player);
    const bool sprint = !holding && MultiHumanControl.IsSprintPressed(team, player);
    // The diagonals have to come before the single keys, or forward with right would be taken as
    // plain forward. When opposite keys are held, right beats left and forward beats backward.
    if (forward && right)
        holding  ? HoldingRunForwardRight(team, player, 0.0f)
        : sprint ? SprintForwardRight(team, player, 0.0f)
                 : RunForwardRight(team, player, 0.0f);
    else if (forward && left)
        holding  ? HoldingRunForwardLeft(team, player, 0.0f)
        : sprint ? SprintForwardLeft(team, player, 0.0f)
                 : RunForwardLeft(team, player, 0.0f);
    else if (backward && right)
        JogBackwardRight(team, player, 0.0f);
    else if (backward && left)
        JogBackwardLeft(team, player, 0.0f);
    else if (forward)
        holding  ? JogForward(team, player, 0.0f)
        : sprint ? SprintForward(team, player, 0.0f)
                 : RunForward(team, player, 0.0f);
    else if (backward)
        JogBackwards(team, player, 0.0f);
    else if (left)
        SideJogLeft(team, player, 0.0f);
    else if (right)
        SideJogRight(team, player, 0.0f);
    else
        StopPlayer(team, player);
}

void RequestMoveTo(int32_t team, int32_t player) {
    // Player 0 never gets this skill, and a penalised player cannot ask for it.
    if (player > 0 && !IsPenalised(team, player) && MultiHumanControl.IsMoveToPressed(team, player))
        GiveSlotSkill(team, player, eSkillHA_MoveToPosition);
}

namespace {

// Each handler's step: offset, a penalised player's walk, the gait request at
// a speed (or, without one, the gait's own state) and the speed.
struct SHandler {
    int32_t iOffset;
    // Used in place of the gait while the player is penalised; c_iNoWalk turns that replacement
    // off.
    int32_t iWalkState;
    // A handler without a request ignores the speed its caller passes, since MoveToTargetPos is
    // given none.
    SpeedRequest pfnRequest; // null: the gait at its own speed
    // Called only when the caller's speed is 0, so it must be set wherever pfnRequest is set.
    Speed pfnSpeed;
    // Read only when pfnRequest is null; the 0 in the other rows is a filler and selects no state.
    int32_t iOwnState;
};

using P = CPlayerAnim;
// The three backward rows share BackwardsSpeed, so the slower jog with the ball applies to the
// straight and the diagonal steps alike.
constexpr SHandler c_JogBackwards = {eOffset_MinusF, P::eState_WalkBackwardsToTargetPos,
                                     &P::JogBackwardsToTargetPosWithSpeed, BackwardsSpeed, 0};
constexpr SHandler c_JogBackwardLeft = {eOffset_MinusFPlusP, P::eState_WalkBackwardLeftToTargetPos,
                                        &P::JogBackwardLeftToTargetPosWithSpeed, BackwardsSpeed, 0};
constexpr SHandler c_JogBackwardRight = {eOffset_MinusFMinusP, P::eState_WalkBackwardRightToTargetPos,
                                         &P::JogBackwardRightToTargetPosWithSpeed, BackwardsSpeed, 0};
constexpr SHandler c_RunForwardLeft = {eOffset_FPlusP, P::eState_WalkForwardLeftToTargetPos,
                                       &P::RunForwardLeftToTargetPosWithSpeed, RunSpeed, 0};
constexpr SHandler c_RunForwardRight = {eOffset_FMinusP, P::eState_WalkForwardRightToTargetPos, nullptr, nullptr,
                                        P::eState_RunForwardRightToTargetPos};
constexpr SHandler c_HoldingRunForwardLeft = {eOffset_FPlusP, P::eState_WalkForwardLeftToTargetPos, nullptr, nullptr,
                                              P::eState_RunForwardLeftToTargetPos};
constexpr SHandler c_HoldingRunForwardRight = {eOffset_FMinusP, P::eState_WalkForwardRightToTargetPos,
                                               &P::RunForwardRightToTargetPosWithSpeed, RunSpeed, 0};
constexpr SHandler c_SprintForwardLeft = {eOffset_FPlusP, P::eState_WalkForwardLeftToTargetPos,
                                          &P::SprintForwardLeftToTargetPosWithSpeed, SprintSpeed, 0};
constexpr SHandler c_SprintForwardRight = {eOffset_FMinusP, P::eState_WalkForwardRightToTargetPos,
                                           &P::SprintForwardRightToTargetPosWithSpeed, SprintSpeed, 0};
constexpr SHandler c_RunForward = {eOffset_F, P::eState_WalkToTargetPos, &P::RunToTargetPosWithSpeed, RunSpeed, 0};
constexpr SHandler c_SprintForward = {eOffset_F, P::eState_WalkToTargetPos, &P::SprintToTargetPosWithSpeed, SprintSpeed,
                                      0};
// Only a keeper with the ball in his hands jogs forward; he is never penalised.
constexpr SHandler c_JogForward = {eOffset_F, c_iNoWalk, nullptr, nullptr, P::eState_JogToTargetPos};
constexpr SHandler c_SideJogLeft = {eOffset_P, P::eState_SideStepLeftToTargetPos, &P::SideJogLeftToTargetPosWithSpeed,
                                    JogSpeed, 0};
constexpr SHandler c_SideJogRight = {eOffset_MinusP, P::eState_SideStepRightToTargetPos,
                                     &P::SideJogRightToTargetPosWithSpeed, JogSpeed, 0};
// The strafes match the side jogs in direction, penalised walk and speed, and differ only in the
// gait they request.
constexpr SHandler c_StrafeLeft = {eOffset_P, P::eState_SideStepLeftToTargetPos, &P::StrafeLeftToTargetPosWithSpeed,
                                   JogSpeed, 0};
constexpr SHandler c_StrafeRight = {eOffset_MinusP, P::eState_SideStepRightToTargetPos,
                                    &P::StrafeRightToTargetPosWithSpeed, JogSpeed, 0};

// A penalised player walks with the handler's walk; otherwise its gait
// request at the speed (0: the handler's own speed).
void Step(int32_t team, int32_t player, const SHandler& h, float speed) {
    // The target is worked out before the gait is chosen, so a penalised player still moves the
    // way the keys ask, only at a walk.
    const QvVec3 target = StepTarget(team, player, h.iOffset);
    // The penalty is tested first, so it overrides any speed the caller passes. The c_iNoWalk test
    // keeps -1 from being sent on as a state.
    if (h.iWalkState != c_iNoWalk && IsPenalised(team, player)) {
        PlayerAnim.MoveToTargetPos(team, player, h.iWalkState, target, false);
    } else if (!h.pfnRequest) {
        PlayerAnim.MoveToTargetPos(team, player, h.iOwnState, target, false);
    } else {
        (PlayerAnim.*h.pfnRequest)(team, player, target, speed != 0.0f ? speed : h.pfnSpeed(team, player));
    }
}
} // namespace

// These wrappers share one contract: a speed of 0 means the handler's own speed, so 0 cannot be
// used to make a player stand. StopPlayer does that.
void JogBackwards(int32_t team, int32_t player, float speed) { Step(team, player, c_JogBackwards, speed); }
void JogBackwardLeft(int32_t team, int32_t player, float speed) { Step(team, player, c_JogBackwardLeft, speed); }
void JogBackwardRight(int32_t team, int32_t player, float speed) { Step(team, player, c_JogBackwardRight, speed); }
void RunForwardLeft(int32_t team, int32_t player, float speed) { Step(team, player, c_RunForwardLeft, speed); }
void RunForwardRight(int32_t team, int32_t player, float speed) { Step(team, player, c_RunForwardRight, speed); }
void HoldingRunForwardLeft(int32_t team, int32_t player, float speed) {
    Step(team, player, c_HoldingRunForwardLeft, speed);
}
void HoldingRunForwardRight(int32_t team, int32_t player, float speed) {
    Step(team, player, c_HoldingRunForwardRight, speed);
}
void SprintForwardLeft(int32_t team, int32_t player, float speed) { Step(team, player, c_SprintForwardLeft, speed); }
void SprintForwardRight(int32_t team, int32_t player, float speed) { Step(team, player, c_SprintForwardRight, speed); }
void RunForward(int32_t team, int32_t player, float speed) { Step(team, player, c_RunForward, speed); }
void SprintForward(int32_t team, int32_t player, float speed) { Step(team, player, c_SprintForward, speed); }
void JogForward(int32_t team, int32_t player, float speed) { Step(team, player, c_JogForward, speed); }
void SideJogLeft(int32_t team, int32_t player, float speed) { Step(team, player, c_SideJogLeft, speed); }
void SideJogRight(int32_t team, int32_t player, float speed) { Step(team, player, c_SideJogRight, speed); }
void StrafeLeftMove(int32_t team, int32_t player, float speed) { Step(team, player, c_StrafeLeft, speed); }
void StrafeRightMove(int32_t team, int32_t player, float speed) { Step(team, player, c_StrafeRight, speed); }

float JogSpeed(int32_t team, int32_t player) {
    // The jog is 0.6 of the sprint average, not a share of the run average, but it is scaled by
    // the same ability pair as RunSpeed.
    return PlayerAnim.AverageSprintSpeed(team, player, HasBall(team, player)) *
           SpeedFactor(team, player, c_iDribbleSpeedAbility, c_iSpeedAbility) * 0.6f;
}

float BackwardJogSpeed(int32_t team, int32_t player) {
    // With a sprint average of 600 and a factor of 1 the jog is 360, so going backwards with the
    // ball gives 270. Without the ball the 0 tells BackwardsSpeed to use the jog instead.
    return HasBall(team, player) ? 0.75f * JogSpeed(team, player) : 0.0f;
}

float RunSpeed(int32_t team, int32_t player) {
    return PlayerAnim.AverageRunSpeed(team, player, HasBall(team, player)) *
           SpeedFactor(team, player, c_iDribbleSpeedAbility, c_iSpeedAbility);
}

float SprintSpeed(int32_t team, int32_t player) {
    // The same average as JogSpeed starts from, but scaled by the sprint abilities and not
    // reduced.
    return PlayerAnim.AverageSprintSpeed(team, player, HasBall(team, player)) *
           SpeedFactor(team, player, c_iDribbleSprintSpeedAbility, c_iSprintSpeedAbility);
}

float ChaseSpeed(int32_t team, int32_t player) {
    const bool hasBall = HasBall(team, player);
    // The penalty is checked here because the result is a bare speed: it does not pass through
    // Step, which swaps in the walk for the handlers.
    if (IsPenalised(team, player)) return PlayerAnim.AverageWalkSpeed(team, player, hasBall);
    // The plain sprint ability applies even when the player has the ball, unlike SprintSpeed,
    // which changes to the dribble sprint ability.
    return PlayerAnim.AverageSprintSpeed(team, player, hasBall) *
           PlayerAnim.PlayerSpeedFactorFromSpeedAbility(team, player, c_iSprintSpeedAbility);
}

// Presentation only: a re-simulated frame leaves it as it is.
void UpdateBallOwnerGlow() {
    // The stored alpha falls by one step at each call, so running a repeated frame through here
    // would fade the glow twice for the same moment.
    if (GameControlNeighbours.IsReSimulating()) return;
    const int32_t team = PlayerAction.m_iTeamWithBall;
    const int32_t player = PlayerAction.m_iActionPlayer;
    // The glow is cleared while a restart is being set up, when nobody has the ball, when the
    // action player is 0 or lower, or when the team is neither 0 nor 1. The stored alpha is left
    // alone in these cases.
    if (IsRestartBeingSetUp() || PlayerAction.m_iPlayerWithBall < 0 || player <= 0 || team < 0 || team > 1) {
        GameControlNeighbours.SetBallOwnerGlow(-1, -1, 0);
        return;
    }
    // An owner who is not locally controlled keeps this steady alpha; only the local player's glow
    // fades.
    int32_t alpha = c_iGlowAlpha;
    if (LocalHumanControl.IsControlled(team, player)) {
        const int32_t frames = BallPossession.m_iNumFramesBallCurrentlyInPossession;
        // Each of the first 14 frames of possession sets the alpha back to full. With one call per
        // frame, frame 14 draws 125 and stores 115, frame 15 draws 115, frame 26 draws 5, and from
        // frame 27 it stays at 0.
        if (frames >= 1 && frames <= c_iGlowFullFrames) s_iBallOwnerGlowAlpha = c_iGlowAlpha;
        // The value is read before it is lowered, so the full 125 is what gets drawn on the frames
        // that reset it.
        alpha = s_iBallOwnerGlowAlpha;
        s_iBallOwnerGlowAlpha -= c_iGlowFade;
        if (s_iBallOwnerGlowAlpha < 0) s_iBallOwnerGlowAlpha = 0;
        if (s_iBallOwnerGlowAlpha > c_iGlowAlpha) s_iBallOwnerGlowAlpha = c_iGlowAlpha;
    }
    // The alpha goes into the top byte above the white: 125 is 0x7D, which gives 0x7DFFFFFF. It
    // stays between 0 and 125, so the shift cannot spill out of the 32 bits.
    GameControlNeighbours.SetBallOwnerGlow(team, player, ((uint32_t)alpha << 24) | c_uGlowWhite);
}

void ResetBallOwnerGlow() { s_iBallOwnerGlowAlpha = c_iGlowAlpha; }

// After an update this is the alpha for the next draw, already lowered, not the one just shown.
int32_t BallOwnerGlowAlpha() { return s_iBallOwnerGlowAlpha; }

// The controller's free helpers, here so that the handlers link without it.
bool IsTakingThrowInCornerOrGoalKick() {
    // These are the states in which the restart is being taken. They share none with
    // IsRestartBeingSetUp, so the two never return true together.
    const int32_t state = GamePlayState.State();
    return state == eGamePlay_TakingThrowIn || state == eGamePlay_TakingCorner || state == eGamePlay_TakingGoalKick;
}

bool IsRestartBeingSetUp() {
    // Wider than the test above: kick-off, free kick and penalty count here as well.
    // UpdateBallOwnerGlow hides the glow for all six.
    switch (GamePlayState.State()) {
    case eGamePlay_KickOff:
    case eGamePlay_ThrowIn:
    case eGamePlay_Corner:
    case eGamePlay_GoalKick:
    case eGamePlay_FreeKick:
    case eGamePlay_Penalty: return true;
    default: return false;
    }
}

void DrawCentredDebugText(const char* text, float y) {
    if (!text) return;
    // The text is centred by an estimated width, its characters times 8. Ten characters take 80 of
    // the 1024, so drawing starts at x = 472; beyond 128 characters the start turns negative.
    int32_t length = 0;
    while (text[length]) ++length;
    GameControlNeighbours.DrawDebugText(text, (c_fDebugTextWidth - (float)length * c_fDebugCharWidth) * 0.5f, y);
}
