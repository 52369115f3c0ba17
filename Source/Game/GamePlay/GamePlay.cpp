/*
 * Runs the match's ball-in-play and restart states, one handler per simulation step, and decides
 * what follows when the ball leaves the pitch. In play, the line tests lead to a goal, corner,
 * goal kick or throw-in, and each award stores the spot, team, taker and countdown that the later
 * handlers read. A restart first waits for the players to take positions, then waits for the
 * taker's animation to reach the ball, and then returns to play. A goal waits out its own
 * countdown and leads to a kick-off. The handlers share m_eState, m_vRestartPos and
 * m_iRestartCountdown with the team and player indices in PlayerAction, so the awards must fill
 * these before the next step.
 */
#include "MatchCore/MatchState/GamePlay.h"

#include "Control/GameControl/Blackboard/Blackboard.h"
#include "AI/Solvers/InterceptSolver.h"
#include "AI/TeamAI/ZentroAI.h"
#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallTrail.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/GameController/GameController.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/InputDevice.h"
#include "Control/GameControl/KeeperControl/KeeperControl.h"
#include "Game/GamePlay/GamePlayNeighbours.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "QvSystem/QvMesh/QvModel.h"
#include "RestartPlays/RestartPlays.h"
#include "RestartPlays/SetPlays/KeyPositions.h"
#include "Team/Team.h"

namespace {

constexpr const char* c_szFile = "Source\\Game\\GamePlay";

// Indexed directly by EGamePlayState, so the order must match the enum. A name may have at most 31
// characters plus its terminator. A missing entry would still compile and read as an empty name.
constexpr char c_aszGamePlayStateNames[eGamePlay_NumberOf][32] = {
    "NotInPlay",   "InPlay",         "KickOff",         "TakingKickOff",     "ThrowIn",         "TakingThrowIn",
    "Corner",      "TakingCorner",   "GoalKick",        "TakingGoalKick",    "Offside",         "Foul",
    "FreeKick",    "TakingFreeKick", "Penalty",         "TakingPenalty",     "YellowCard",      "ShowingYellowCard",
    "RedCard",     "ShowingRedCard", "SendingOff",      "SubstitutePlayerOff", "SubstitutePlayerOn", "Goal",
};

// Serves both as how far behind the line a ball still counts as in the goal and, in
// IsBallInsideGoal, as the height limit.
constexpr float c_fGoalDepth = 274.32f;           // 3 yards
constexpr float c_fInsideGoalHalfWidth = 411.48f; // 4.5 yards
// Until the animation table has a goal kick of its own, the keeper takes it
// with the placed-ball kick.
constexpr int32_t c_iGoalKickAnimType = CPlayerAnim::eAT_FreeKick;
constexpr int32_t c_iBlackboardRestartKickType = 0;
constexpr int32_t c_iBlackboardRestartKickLast = 5;

// The x of a position seen from team 0 (negated while the ends are swapped).
float XSeenFromTeam0(const QvVec3& pos) { return Pitch.AreEndsSwapped() ? -pos.x : pos.x; }

// The ball's segment of this frame crosses the goal line (at goalLineX, the
// outside towards outwards) within the mouth's half width and height.
bool HasBallCrossedGoalLine(float goalLineX, float outwards, float halfWidth, float height) {
    // Works on the segment from last frame's position to this one, so a fast ball that is never
    // sampled near the line is still caught.
    const QvVec3 from = Ball.m_vPrevPos;
    const QvVec3 to = Ball.GetPos();
    // Signed distances past the line, positive on the outside at either end. For a line at x =
    // -5000 with outwards -1, a ball at -4990 gives -10 and one at -5030 gives 30.
    const float a = (from.x - goalLineX) * outwards;
    const float b = (to.x - goalLineX) * outwards;
    // Only a move from inside to outside counts: a ball that starts on or beyond the line does not
    // cross it again. The test also makes b - a greater than zero, so the division below cannot be
    // by zero.
    if (!(a < 0.0f && b >= 0.0f)) return false;
    // The fraction of the segment at which the line is met. With a = -10 and b = 30, t is 0.25, so
    // y and z are taken a quarter of the way along the frame's move.
    const float t = (0.0f - a) / (b - a);
    const float y = from.y + (to.y - from.y) * t;
    const float z = from.z + (to.z - from.z) * t;
    // Height has an upper limit only, and touching a limit exactly is not a crossing.
    return y > -halfWidth && y < halfWidth && z < height;
}

// Crossing the line inside the mouth, or having come to lie inside the goal
// behind it (a ball that entered the net in a frame of its own).
bool HasBallEnteredGoal(float goalLineX, float outwards) {
    if (HasBallCrossedGoalLine(goalLineX, outwards, CPitch::c_fGoalMouthHalfWidth, CPitch::c_fGoalMouthHeight))
        return true;
    // The second test looks at the current position alone. It accepts a ball from the line itself
    // up to, but not including, c_fGoalDepth behind it.
    const QvVec3 to = Ball.GetPos();
    const float b = (to.x - goalLineX) * outwards;
    return b >= 0.0f && b < c_fGoalDepth && to.y > -CPitch::c_fGoalMouthHalfWidth &&
           to.y < CPitch::c_fGoalMouthHalfWidth && to.z < CPitch::c_fGoalMouthHeight;
}

bool HasBallCrossedNearMiss() {
    // The quad test answers first: 1 is a crossing and any other non-negative result is not. A
    // negative result falls through to the same crossing test on the two goal lines, with the
    // near-miss limits.
    const int32_t quad = GamePlayNeighbours.CrossesNearMissQuad(Ball.m_vPrevPos, Ball.GetPos());
    if (quad >= 0) return quad == 1;
    return HasBallCrossedGoalLine(Pitch.PlayAreaMinPos().x, -1.0f, CPitch::c_fNearMissHalfWidth,
                                  CPitch::c_fNearMissHeight) ||
           HasBallCrossedGoalLine(Pitch.PlayAreaMaxPos().x, 1.0f, CPitch::c_fNearMissHalfWidth,
                                  CPitch::c_fNearMissHeight);
}

// A keeper who touched it last carries it over a line: nothing is given.
bool IsBallHeldByKeeperWhoTouchedLast() { return Ball.IsAnimated() && PlayerAction.m_iActionPlayer == 0; }

// Unlike the keeper test above, this takes in any player with the ball who is in the middle of an
// action. UpdateInPlay uses it to hold back a throw-in.
bool IsBallHeldByPlayerInAction() {
    const int32_t player = PlayerAction.m_iPlayerWithBall;
    return Ball.IsAnimated() && player >= 0 &&
           PlayerAnim.State(PlayerAction.m_iTeamWithBall, player) == CPlayerAnim::eState_DoingAction;
}

bool IsHumanTaker(int32_t team, int32_t taker) {
    // The range test comes first so that a taker of -1 is never passed on as a player index; such
    // a taker counts as not human.
    return taker >= 0 && taker < Team_c_iMaxPlayers && MultiHumanControl.IsControlled(team, taker);
}

int32_t TakerFrames(int32_t team, int32_t taker, int32_t aiFrames) {
    return IsHumanTaker(team, taker) ? CGamePlay::c_iHumanTakerFrames : aiFrames;
}

bool IsTakerPerformingAction(int32_t team, int32_t taker) {
    return PlayerAnim.State(team, taker) == CPlayerAnim::eState_DoingAction;
}

void StartTakersAction(int32_t team, int32_t taker, int32_t animType) {
    PlayerAnim.SetCurrentAnimType(team, taker, animType);
    PlayerAnim.SetState_DoingAction(team, taker);
}

bool HasActionReachedBall(int32_t team, int32_t taker, int32_t animType) {
    // Both tests are needed: the contact frame of some other animation must not release the ball.
    return PlayerAnim.CurrentAnimType(team, taker) == animType && PlayerAnim.IsAtBallContactFrame(team, taker);
}

void AimDummyTakerAtCentre(int32_t team, int32_t taker) {
    if (GamePlayNeighbours.IsDummyPlayer(team, taker))
        AimWidget.SetTargetPos(team, taker, {0.0f, 0.0f, 0.0f});
}

// The position is set after the reset so that it is the one that stays. The trail is cleared
// because the ball has jumped, not travelled.
void ResetBallAt(const QvVec3& pos) {
    Ball.Reset();
    Ball.SetPos(pos);
    BallTrail.Clear();
}

void StandAllStill() {
    for (int32_t t = 0; t < CTeam::eNumberOf; ++t)
        for (int32_t p = 0; p < Team_c_iMaxPlayers; ++p)
            if (IsPlayerActive(t, p)) PlayerAnim.StandStill(t, p);
}

bool CheckQueryIndex(int32_t team, int32_t player, const char* operation) {
    return CheckPlayerIndex(team, player, operation, c_szFile);
}

} // namespace

const char* GetGamePlayStateName(int32_t state) {
    // Guards the table against values outside the enum, since SetState accepts any integer.
    if (state < 0 || state >= eGamePlay_NumberOf) return "Unknown";
    return c_aszGamePlayStateNames[state];
}

bool HasBallEnteredGoalMouth() {
    // The stadium's quads stand a ball's radius behind the line: a ball
    // whose centre crosses one is wholly over it.
    const int32_t quad = GamePlayNeighbours.CrossesGoalMouthQuad(Ball.m_vPrevPos, Ball.GetPos());
    // A non-negative answer from the quads is final, even when it says no. The goal line test
    // below is used only when the answer is negative.
    if (quad >= 0) return quad == 1;
    return HasBallEnteredGoal(Pitch.PlayAreaMinPos().x, -1.0f) || HasBallEnteredGoal(Pitch.PlayAreaMaxPos().x, 1.0f);
}

// Tests position only, with no crossing needed, and every limit is exclusive: a ball exactly on
// the goal line or at height 0 is not inside.
bool IsBallInsideGoal() {
    const QvVec3 p = Ball.GetPos();
    const bool behindMin = p.x < Pitch.PlayAreaMinPos().x && Pitch.PlayAreaMinPos().x - p.x < c_fGoalDepth;
    const bool behindMax = p.x > Pitch.PlayAreaMaxPos().x && p.x - Pitch.PlayAreaMaxPos().x < c_fGoalDepth;
    return (behindMin || behindMax) && p.y > -c_fInsideGoalHalfWidth && p.y < c_fInsideGoalHalfWidth && p.z > 0.0f &&
           p.z < c_fGoalDepth;
}

// Leaves m_eState alone. Nothing else here clears the goal and scorer fields, so after a goal they
// keep their values through the kick-off that follows.
void CGamePlay::ResetRestartRecord() {
    m_vRestartPos = {0.0f, 0.0f, 0.0f};
    m_bIsPenaltyArea = false;
    m_bIsOwnGoal = false;
    m_iRestartCountdown = 0;
    m_iGoalTeam = -1;
    m_iScorerTeam = -1;
    m_iScorerPlayer = -1;
}

void CGamePlay::Update() {
    // One handler runs per step. A state set inside a handler is first acted on in the next step,
    // so a countdown set by an award loses nothing in the step that sets it.
    switch (m_eState) {
    case eGamePlay_NotInPlay:
        PlayerAction.SetActionPlayer(-1);
        PlayerAction.SetPlayerWithBall(-1);
        Ball.SetAnimated(false);
        break;
    case eGamePlay_InPlay: UpdateInPlay(); break;
    case eGamePlay_KickOff: UpdateKickOff(); break;
    case eGamePlay_TakingKickOff: UpdateTakingKickOff(); break;
    case eGamePlay_ThrowIn: UpdateThrowIn(); break;
    case eGamePlay_TakingThrowIn: UpdateTakingThrowIn(); break;
    case eGamePlay_Corner: UpdateCorner(); break;
    case eGamePlay_TakingCorner: UpdateTakingCorner(); break;
    case eGamePlay_GoalKick: UpdateGoalKick(); break;
    case eGamePlay_TakingGoalKick: UpdateTakingGoalKick(); break;
    case eGamePlay_Goal: UpdateGoal(); break;
    default: break; // the other restarts are never entered by the match
    }
}

// Entered from UpdateGoal for the side that conceded. The handlers that follow read the kicking
// team from PlayerAction.m_iTeamWithBall, so it has to be set here.
void CGamePlay::SetKickOff(int32_t team) {
    m_eState = eGamePlay_KickOff;
    m_vRestartPos = {0.0f, 0.0f, 0.0f};
    CBlackboard::GetInstance().ClearKick();
    PlayerAction.m_iTeamWithBall = team;
    PlayerAction.m_bIsAnyPlayerHoldingBall = false;
    StopOutfieldPlayers();
    RestartPlays.StartPlay();
    GamePlayNeighbours.ResetGoalNets();
    // The ball rests at c_fBallRestHeight, while the restart position recorded above stays at
    // height 0.
    ResetBallAt({0.0f, 0.0f, c_fBallRestHeight});
    if (Ball.m_pModelInst) Ball.m_pModelInst->m_bShown = true;
    ZentroAI.Reset();
    InterceptSolver.Reset();
}

void CGamePlay::UpdateKickOff() {
    // Until the players are in position the state stays as it is and this is tried again next
    // step; the whistle and the countdown wait for it.
    if (!RestartPlays.UpdatePlayersTakingPositions()) return;
    const int32_t team = PlayerAction.m_iTeamWithBall;
    const int32_t taker = PlayerAction.m_iActionPlayer;
    GamePlayNeighbours.PlayKickOffWhistle();
    m_eState = eGamePlay_TakingKickOff;
    if (LocalHumanControl.LocalPlayer() < 0)
        GamePlayNeighbours.SelectOtherMatchView();
    else
        GamePlayNeighbours.SelectShoulderCamera();
    // Only an AI taker draws a random wait. Moving or adding a draw here would shift the
    // generator's sequence for whatever draws after it.
    m_iRestartCountdown = ZentroAI.IsPlayerAIControlled(team, taker)
                              ? QvRndIntRange(c_iMinAIKickOffFrames, c_iMaxAIKickOffFrames + 1)
                              : c_iHumanTakerFrames;
    PlayerAction.SetPlayerWithBall(taker);
    Ball.SetAnimated(false);
}

void CGamePlay::UpdateTakingKickOff() {
    const int32_t team = PlayerAction.m_iTeamWithBall;
    const int32_t taker = PlayerAction.m_iActionPlayer;
    --m_iRestartCountdown;
    // While frames remain, the taker's button decides; once they run out, the kick starts by
    // itself. A countdown of 750 leaves 749 steps for the button, and the 750th brings it to 0 and
    // starts the kick.
    const bool start = m_iRestartCountdown > 0 ? MultiHumanControl.IsAction1Pressed(team, taker) : true;
    // The guard keeps a held button, or a countdown already run out, from starting the animation
    // again every frame.
    if (start && !IsTakerPerformingAction(team, taker)) StartTakersAction(team, taker, CPlayerAnim::eAT_KickOffPass);
    if (!HasActionReachedBall(team, taker, CPlayerAnim::eAT_KickOffPass)) return;

    PlayerAction.SetPlayerWithBall(-1);
    Ball.SetAnimated(false);
    const int32_t receiver = KickOffReceivingPlayer;
    // In play first: the dribble starts only then.
    m_eState = eGamePlay_InPlay;
    // With a present receiver the ball is sent off and the kick is recorded on the blackboard.
    // Otherwise the ball is stopped and the taker dribbles it away himself.
    if (receiver >= 0 && IsPlayerActive(team, receiver)) {
        Ball.m_vVel = c_vKickOffBallVel;
        const QvVec3 at = PlayerAnim.Pos(team, receiver);
        // The target is the receiver's place on the ground, with his height dropped.
        const QvVec3 target = {at.x, at.y, 0.0f};
        CBlackboard::GetInstance().SetKickStarted(team, taker, receiver, target, c_iBlackboardRestartKickType,
                                                  c_iBlackboardRestartKickLast);
    } else {
        Ball.m_vVel = {0.0f, 0.0f, 0.0f};
        GamePlayNeighbours.StartDribble(team, taker);
    }
    Ball.PlayKickSound();
}

void CGamePlay::UpdateThrowIn() {
    --m_iRestartCountdown;
    if (!RestartPlays.UpdatePlayersTakingPositions()) return;
    const int32_t team = PlayerAction.m_iTeamWithBall;
    const int32_t taker = PlayerAction.m_iActionPlayer;
    GamePlayNeighbours.PlayFoulWhistle();
    // The ball is placed before it is put under animation control below: a throw-in starts with
    // the ball in the taker's hands, unlike a corner.
    PlaceBallForTaker();
    m_eState = eGamePlay_TakingThrowIn;
    PlayerAction.SetPlayerWithBall(taker);
    PlayerAction.m_bIsAnyPlayerHoldingBall = true;
    Ball.SetAnimated(true);
    m_iRestartCountdown = TakerFrames(team, taker, c_iAIThrowInFrames);
}

void CGamePlay::UpdateTakingThrowIn() {
    const int32_t team = PlayerAction.m_iTeamWithBall;
    const int32_t taker = PlayerAction.m_iActionPlayer;
    // The animated flag tells the two halves of this state apart: set, the taker still holds the
    // ball; cleared, it has been thrown.
    if (Ball.IsAnimated()) {
        --m_iRestartCountdown;
        // The throw goes on the button's release, so the taker can hold it while he aims.
        const bool start = m_iRestartCountdown > 0 ? InputDevice.IsAction1JustReleased(team, taker) : true;
        if (start && !IsTakerPerformingAction(team, taker)) {
            AimDummyTakerAtCentre(team, taker);
            PlayerAnim.SetFacingAngle(team, taker, AimWidget.FacingAngle(team, taker));
            StartTakersAction(team, taker, CPlayerAnim::eAT_StandToThrowIn);
        }
        if (HasActionReachedBall(team, taker, CPlayerAnim::eAT_StandToThrowIn)) {
            GamePlayNeighbours.ThrowBall(team, taker);
            PlayerAction.SetPlayerWithBall(-1);
            PlayerAction.m_bIsAnyPlayerHoldingBall = false;
            Ball.SetAnimated(false);
        }
    }
    // Staying in this state after the throw keeps UpdateInPlay's line tests off a ball still in
    // the air outside the line. Play resumes once it is over the pitch or below
    // c_fThrowInDoneHeight, and this can happen in the same step as the throw.
    if (!Ball.IsAnimated() && (IsBallOnPitch() || Ball.GetPos().z < c_fThrowInDoneHeight)) m_eState = eGamePlay_InPlay;
}

void CGamePlay::UpdateCorner() {
    --m_iRestartCountdown;
    if (!RestartPlays.UpdatePlayersTakingPositions()) return;
    const int32_t team = PlayerAction.m_iTeamWithBall;
    const int32_t taker = PlayerAction.m_iActionPlayer;
    GamePlayNeighbours.PlayFoulWhistle();
    PlaceBallForTaker();
    m_eState = eGamePlay_TakingCorner;
    PlayerAction.SetPlayerWithBall(taker);
    Ball.SetAnimated(false);
    m_iRestartCountdown = TakerFrames(team, taker, c_iAICornerFrames);
}

void CGamePlay::UpdateTakingCorner() {
    const int32_t team = PlayerAction.m_iTeamWithBall;
    const int32_t taker = PlayerAction.m_iActionPlayer;
    // The press locks the aim onto the ball and the release below starts the kick. Both locks are
    // undone after the ball is struck.
    if (InputDevice.IsAction1PressedNotInUse(team, taker)) AimWidget.LockOntoBall(team, taker);
    --m_iRestartCountdown;
    const bool start = m_iRestartCountdown > 0 ? InputDevice.IsAction1JustReleased(team, taker) : true;
    if (start && !IsTakerPerformingAction(team, taker)) {
        AimDummyTakerAtCentre(team, taker);
        PlayerAnim.SetDesiredFacingAngleFromTargetPos(team, taker, Ball.GetPos());
        StartTakersAction(team, taker, CPlayerAnim::eAT_CornerKick);
    }
    if (!HasActionReachedBall(team, taker, CPlayerAnim::eAT_CornerKick)) return;
    // Returns the state to in play, so the lines after it run once for each corner.
    KickRestart(team, taker);
    GameController.m_iNumFramesSinceCornerKick = 0;
    AimWidget.Unlock(team, taker);
    AimWidget.UnlockTarget(team, taker);
    GamePlayNeighbours.MarkTookRestart(team, taker);
}

void CGamePlay::UpdateGoalKick() {
    if (!RestartPlays.UpdatePlayersTakingPositions()) return;
    const int32_t team = PlayerAction.m_iTeamWithBall;
    const int32_t taker = PlayerAction.m_iActionPlayer;
    GamePlayNeighbours.PlayFoulWhistle();
    PlaceBallForTaker();
    m_eState = eGamePlay_TakingGoalKick;
    PlayerAction.SetPlayerWithBall(taker);
    m_iRestartCountdown = TakerFrames(team, taker, c_iAIGoalKickFrames);
}

void CGamePlay::UpdateTakingGoalKick() {
    const int32_t team = PlayerAction.m_iTeamWithBall;
    const int32_t taker = PlayerAction.m_iActionPlayer;
    // The countdown and the turn towards the ball stop once the kick animation is running. Here a
    // press starts the kick, where the corner waits for a release.
    if (!IsTakerPerformingAction(team, taker)) {
        PlayerAnim.SetDesiredFacingAngleFromTargetPos(team, taker, Ball.GetPos());
        --m_iRestartCountdown;
        if (m_iRestartCountdown <= 0 || MultiHumanControl.IsAction1Pressed(team, taker)) {
            AimDummyTakerAtCentre(team, taker);
            StartTakersAction(team, taker, c_iGoalKickAnimType);
        }
    }
    if (!HasActionReachedBall(team, taker, c_iGoalKickAnimType)) return;
    KickRestart(team, taker);
    GamePlayNeighbours.MarkTookRestart(team, taker);
}

void CGamePlay::PlaceBallForTaker() { ResetBallAt(m_vRestartPos); }

// Shared by the corner and the goal kick. It reads m_eState to choose the kind of kick, so the
// state must still be the taking state on entry and changes only at the end.
void CGamePlay::KickRestart(int32_t team, int32_t taker) {
    if (GamePlayNeighbours.IsDummyPlayer(team, taker))
        AimWidget.SetDistToTarget(team, taker, c_fDummyAimValue);
    // The goal kick is the keeper's own by his kick bar.
    if (m_eState == eGamePlay_TakingGoalKick)
        KeeperControl::KeeperGoalKickByKickBar(team, taker);
    else
        GamePlayNeighbours.KickWithKickBar(team, taker);
    Ball.PlayHardKickSound();
    PlayerAction.SetPlayerWithBall(-1);
    Ball.SetAnimated(false);
    m_eState = eGamePlay_InPlay;
}

// The side that conceded kicks off, an own goal included.
void CGamePlay::UpdateGoal() {
    --m_iRestartCountdown;
    // AwardGoal sets c_iGoalFrames, 250, so the 250th call brings the countdown to 0 and starts
    // the kick-off. With m_iGoalTeam at eHome, the away side takes it.
    if (m_iRestartCountdown < 1) SetKickOff(m_iGoalTeam == CTeam::eHome ? CTeam::eAway : CTeam::eHome);
}

void CGamePlay::UpdateInPlay() {
    // The clock and the possession count come before the early return below, so they advance on
    // every step in play, including the one in which the ball goes out.
    GameState.Seconds += GameState.SecondsInc;
    const int32_t possession = PlayerAction.m_iTeamWithBall;
    if (possession >= 0 && possession < CTeam::eNumberOf) ++MatchScore.m_Teams[possession].m_iPossessionFrames;

    if (!IsBallOffPitch()) return;
    const QvVec3 ball = Ball.GetPos();
    // Read before any award, because the awards clear the animated flag and may change the action
    // player. When true, it holds back the goal, the corner and the goal kick; the throw-in has
    // its own test.
    const bool keeperCarries = IsBallHeldByKeeperWhoTouchedLast();

    if (GameRules.GE) {
        if (HasBallEnteredGoalMouth()) {
            if (!keeperCarries) {
                GamePlayNeighbours.PlayCrowdGoalReaction();
                AwardGoal(ball);
            }
        } else if (HasBallCrossedNearMiss()) {
            // A near miss is only a crowd reaction. The state stays in play, so the tests below
            // can still give a corner or a goal kick for the same ball.
            GamePlayNeighbours.PlayCrowdNearMissReaction();
        }
    }

    // Mirrored so that the home side's goal line is always the minimum x. With the ends swapped, a
    // ball at 5300 is seen at -5300, behind the home line.
    const float x = XSeenFromTeam0(ball);
    const bool behindMin = x < Pitch.PlayAreaMinPos().x;
    const bool behindMax = x > Pitch.PlayAreaMaxPos().x;
    const int32_t lastTeam = PlayerAction.m_iTeamWithBall;
    // Each award changes m_eState, so testing it again before every award lets at most one through
    // per step. A ball the home side last touched that goes behind the home line is a corner for
    // the away side; behind the away line it is a goal kick.
    if (m_eState == eGamePlay_InPlay && GameRules.CE && !keeperCarries &&
        ((lastTeam == CTeam::eHome && behindMin) || (lastTeam == CTeam::eAway && behindMax)))
        AwardCorner(ball);
    if (m_eState == eGamePlay_InPlay && GameRules.GKE && !keeperCarries &&
        ((lastTeam == CTeam::eHome && behindMax) || (lastTeam == CTeam::eAway && behindMin)))
        AwardGoalKick(ball);
    if (m_eState == eGamePlay_InPlay && GameRules.TIE && !IsBallHeldByPlayerInAction() &&
        (ball.y < Pitch.PlayAreaMinPos().y || ball.y > Pitch.PlayAreaMaxPos().y))
        AwardThrowIn(ball);
}

// The common part of corner, goal kick and throw-in. It overwrites PlayerAction.m_iTeamWithBall
// with the side taking the restart, so callers must work out that side from the old value
// beforehand.
void CGamePlay::AwardRestart(int32_t state, const QvVec3& restartPos, int32_t team, int32_t taker) {
    m_eState = state;
    CBlackboard::GetInstance().ClearKick();
    GamePlayNeighbours.PlayFoulWhistle();
    m_vRestartPos = restartPos;
    PlayerAction.m_iTeamWithBall = team;
    PlayerAction.SetActionPlayer(taker);
    PlayerAction.m_bIsAnyPlayerHoldingBall = false;
    StopOutfieldPlayers();
    RestartPlays.StartPlay();
    Ball.SetAnimated(false);
    m_iRestartCountdown = c_iAwardFrames;
    ZentroAI.Reset();
}

void CGamePlay::AwardCorner(const QvVec3& ballPos) {
    const QvVec2& mn = Pitch.PlayAreaMinPos();
    const QvVec2& mx = Pitch.PlayAreaMaxPos();
    // Uses the ball's real coordinates, not the mirrored ones, since the spot is a place on the
    // pitch. A ball out at x = -5300, y = 200 gives the corner at minimum x and maximum y, moved
    // in by the inset on both axes.
    const QvVec3 spot = {ballPos.x < 0.0f ? mn.x + c_fCornerInset : mx.x - c_fCornerInset,
                         ballPos.y < 0.0f ? mn.y + c_fCornerInset : mx.y - c_fCornerInset, c_fBallRestHeight};
    const int32_t team = 1 - PlayerAction.m_iTeamWithBall;
    AwardRestart(eGamePlay_Corner, spot, team, PlayerAction.NearestPlayerInTeamToPos(team, false, spot));
    ++MatchScore.m_Teams[team].m_iCorners;
    if (GameRules.IPU) GamePlayNeighbours.DeactivateWoodenKeepers();
}

void CGamePlay::AwardGoalKick(const QvVec3& ballPos) {
    const QvVec3 spot = {ballPos.x < 0.0f ? Pitch.PlayAreaMinPos().x + c_fGoalAreaDepth - c_fGoalKickBack
                                          : Pitch.PlayAreaMaxPos().x - c_fGoalAreaDepth + c_fGoalKickBack,
                         ballPos.y < 0.0f ? -c_fGoalKickY : c_fGoalKickY, c_fBallRestHeight};
    // The taker is player 0, the keeper, where corners and throw-ins look for the nearest player
    // of the team.
    AwardRestart(eGamePlay_GoalKick, spot, 1 - PlayerAction.m_iTeamWithBall, 0);
    if (GameRules.IPU) GamePlayNeighbours.DeactivateWoodenKeepers();
}

void CGamePlay::AwardThrowIn(const QvVec3& ballPos) {
    const float minY = Pitch.PlayAreaMinPos().y;
    const float maxY = Pitch.PlayAreaMaxPos().y;
    // Keeps the x at which the ball went out and pulls y back to the line: with the line at -3400,
    // a ball at -3425 is thrown from -3400.
    const QvVec3 spot = {ballPos.x, ballPos.y < minY ? minY : ballPos.y > maxY ? maxY : ballPos.y, c_fThrowInHeight};
    const int32_t team = 1 - PlayerAction.m_iTeamWithBall;
    AwardRestart(eGamePlay_ThrowIn, spot, team, PlayerAction.NearestPlayerInTeamToPos(team, false, spot));
    ++MatchScore.m_Teams[team].m_iThrowIns;
}

void CGamePlay::AwardGoal(const QvVec3& ballPos) {
    m_eState = eGamePlay_Goal;
    CBlackboard::GetInstance().ClearKick();
    GamePlayNeighbours.PlayFoulWhistle();

    int32_t scorerTeam = PlayerAction.m_iTeamWithBall;
    int32_t scorer = PlayerAction.m_iActionPlayer;
    // When the keeper touched the ball last, the player recorded before him is credited. A shot by
    // away player 9 that goes in off the home keeper is thus player 9's goal and not the keeper's
    // own goal.
    if (scorer == 0 && PlayerAction.m_iPlayerBeforeKeeper >= 0) {
        scorerTeam = PlayerAction.m_iPlayerBeforeKeeperTeam;
        scorer = PlayerAction.m_iPlayerBeforeKeeper;
    }
    // Behind team 0's goal line (the minimum x seen from team 0) the goal is
    // team 1's.
    const int32_t goalTeam = XSeenFromTeam0(ballPos) < Pitch.PlayAreaMinPos().x ? CTeam::eAway : CTeam::eHome;
    // The goal belongs to a side by the end the ball went in at, whoever touched it, so a scorer
    // from the other side means an own goal.
    const bool ownGoal = scorerTeam != goalTeam;
    m_iGoalTeam = goalTeam;
    m_iScorerTeam = scorerTeam;
    m_iScorerPlayer = scorer;
    const bool penalties = GameState.State == eGameState_Penalties;
    // In a shootout the own goal flag keeps its earlier value and no goal is logged; the match
    // score and the player's tally are left alone below as well.
    if (!penalties) {
        m_bIsOwnGoal = ownGoal;
        GamePlayNeighbours.LogGoal(ownGoal, scorerTeam, scorer);
    }

    StandAllStill();

    if (!penalties) {
        ++MatchScore.m_Teams[goalTeam].m_iGoals;
        // An own goal counts for nobody.
        if (!ownGoal) GamePlayNeighbours.AddPlayerGoal(scorerTeam, scorer);
    } else {
        const int32_t kicking = GamePlayNeighbours.ShootoutKickingTeam();
        // Any other result leaves the team with the ball as it was.
        if (kicking == CTeam::eHome || kicking == CTeam::eAway) PlayerAction.m_iTeamWithBall = kicking;
    }

    m_iRestartCountdown = c_iGoalFrames;
    Ball.SetAnimated(false);
    StopOutfieldPlayers();
    // The top bit marks an away goal and the rest holds the frame: frame 1200 is stored as
    // 0x000004B0 for home and 0x800004B0 for away. The frame number must stay below 2 to the 31st
    // for the two to be told apart.
    GamePlayNeighbours.AddReplayGoal((uint32_t)FrameNumber | (goalTeam == CTeam::eAway ? 0x80000000u : 0u));
}

bool CGamePlay::IsPlayerInPlayArea(int32_t team, int32_t player) const {
    if (!CheckQueryIndex(team, player, "CGamePlay::IsPlayerInPlayArea")) return false;
    return Pitch.IsInPlayArea(PlayerAnim.Pos(team, player));
}

bool CGamePlay::IsPlayerInOpponentPitchHalf(int32_t team, int32_t player) const {
    if (!CheckQueryIndex(team, player, "CGamePlay::IsPlayerInOpponentPitchHalf")) return false;
    // The opponents are 1 - team, which holds only for teams 0 and 1, so the index check has to
    // come first. The penalty area and goal area queries below rely on the same.
    return Pitch.IsInTeamHalf(1 - team, PlayerAnim.Pos(team, player));
}

bool CGamePlay::IsPlayerInOpponentPenaltyArea(int32_t team, int32_t player) const {
    if (!CheckQueryIndex(team, player, "CGamePlay::IsPlayerInOpponentPenaltyArea")) return false;
    return Pitch.IsInPenaltyArea(1 - team, PlayerAnim.Pos(team, player));
}

bool CGamePlay::IsPlayerInOpponentGoalArea(int32_t team, int32_t player) const {
    if (!CheckQueryIndex(team, player, "CGamePlay::IsPlayerInOpponentGoalArea")) return false;
    return Pitch.IsInGoalArea(1 - team, PlayerAnim.Pos(team, player));
}

// Offside counts the opponents level with or beyond the player towards their
// own goal line (the keeper among them): fewer than two is offside.
bool CGamePlay::IsPlayerInOffsidePosition(int32_t team, int32_t player) const {
    if (!CheckQueryIndex(team, player, "CGamePlay::IsPlayerInOffsidePosition")) return false;
    // A player outside the opponents' half is never in an offside position, so the count is
    // skipped.
    if (!IsPlayerInOpponentPitchHalf(team, player)) return false;
    // The player and the opponents are all turned by the same team's orientation, so their x
    // values can be compared whichever way the ends lie.
    const float x = Pitch.OrientVectorForTeam(team, PlayerAnim.Pos(team, player)).x;
    // The present opponents between him and his own goal line: fewer than two
    // behind him is the offside position the AI's rules ask about.
    const int32_t opponents = 1 - team;
    int32_t behind = 0;
    for (int32_t p = 0; p < Team_c_iMaxPlayers; ++p)
        if (IsPlayerActive(opponents, p) && Pitch.OrientVectorForTeam(team, PlayerAnim.Pos(opponents, p)).x < x)
            ++behind;
    return behind < 2;
}

bool CGamePlay::IsPlayerOffside(int32_t team, int32_t player) const {
    if (!CheckQueryIndex(team, player, "CGamePlay::IsPlayerOffside")) return false;
    return IsPlayerInOffsidePosition(team, player);
}
