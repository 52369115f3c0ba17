// The Action buttons: kicks and shots with the ball; interceptions, quick
// kicks, power-ups, tackles and the dribble without it; headers by the kick
// bar.
#include "Control/GameControl/GameController/ControlHandlers.h"

#include "AI/Skills/Skill.h"
#include "AI/Solvers/InterceptSolver.h"
#include "AI/Solvers/LaunchSolvers.h"
#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallPossession.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/Blackboard/Blackboard.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "Control/GameControl/GameController/GameController.h"
#include "Control/GameControl/GameController/TrainingFlags.h"
#include "Control/GameControl/KickBall/KickBall.h"
#include "Control/GameControl/KickBar/KickBar.h"
#include "Control/HumanControl/InputDevice.h"
#include "Game/Fouls/Foul.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAction/Dribble.h"
#include "Player/PlayerAction/FootInTackle.h"
#include "Player/PlayerAction/Header.h"
#include "Player/PlayerAction/SlideTackle.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerAttribs.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvMaths/QvRandom.h"

namespace {

constexpr int32_t c_iGoalShieldKind = 1;
// Kind 4 is the index MayBicycleKick passes when it asks for the unlock flag; it is separate from
// kind 1 above, which names a held power-up to remove.
constexpr int32_t c_iGoldenBootsKind = 4; // the fifth unlock flag: the bicycle kick
constexpr int32_t c_iGoalShieldKickFrames = 5;
constexpr int32_t c_iGainedBallFrames = 15;
constexpr int32_t c_iTapFrames = 10; // a press under 12 frames, less the 2 of n
constexpr int32_t c_iHoldFrames = 9; // held for more than 11 frames
// Compared with Dist2D, so it is a ground distance: a ball passing high above the player still
// counts as near.
constexpr float c_fFootInBallDistance = 250.0f;
constexpr float c_fHeaderReach = 200.0f;
constexpr float c_fMaxLoftedHeaderAngle = 0.5235988f; // 30 degrees
constexpr float c_fLowLoftedArrival = 100.0f;
constexpr float c_fHighLoftedArrival = 250.0f;
constexpr float c_fHeaderAtGoalExtraSpeed = 20.0f;
constexpr int32_t c_iHeaderAtGoalVariant = 2;
constexpr int32_t c_iMaxFuturePathFrame = 99;
constexpr float c_fBicycleKickRange = 2743.2f;
constexpr float c_fBicycleKickFacing = -0.5f;
constexpr float c_fDegreesToRadians = QvPi / 180.0f;

bool IsDoingAction(int32_t team, int32_t player) {
    return PlayerAnim.State(team, player) == CPlayerAnim::eState_DoingAction;
}
bool IsInPlay() { return GamePlayState.State() == eGamePlay_InPlay; }
bool ArePowerUpsOn() { return GameRules.IPU != 0; }
// LowHeader, LoftedHeader and HeaderAtGoal all pass gravity to the launch solvers through here, so
// the sign is turned round in one place. Passing g_fBallGravity straight to a solver would give it
// the opposite sign.
float Gravity() { return -g_fBallGravity; }

float Dist2D(const QvVec3& a, const QvVec3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return QvSqrt(dx * dx + dy * dy);
}

bool TryShockWave(int32_t team, int32_t player) {
    // Needs open play, power-ups switched on, a fresh press of Action 3 and a wave the player may
    // use. The tests come before any effect, so a refusal leaves the press free for a tackle.
    if (!IsInPlay() || !ArePowerUpsOn() || !InputDevice.IsAction3PressedNotInUse(team, player) ||
        !GameControlNeighbours.CanUseShockWave(team, player))
        return false;
    GameControlNeighbours.UseShockWave(team, player);
    // Marking the press as in use is what makes the not-in-use test above refuse it on later calls
    // while the button stays down.
    InputDevice.MarkAction3InUse(team, player);
    return true;
}

void RequestIntercept(int32_t team, int32_t player) {
    // Player 0 is left out, as he is in RequestMoveTo. The frame count must be at least 2, so a
    // press that has only just begun does not start the skill yet.
    if (player > 0 && InputDevice.IsAction2PressedNotInUse(team, player) && !IsDoingAction(team, player) &&
        IsTrainingFeatureOn(eTrainingFeature_Intercepting) && InputDevice.FramesAction2Down(team, player, 2) > 1)
        GiveSlotSkill(team, player, eSkillHA_InterceptBall);
}

void QuickKickOrGoalShield(int32_t team, int32_t player) {
    // Action 1 serves both the goal shield and the quick kick, and the shield has first claim. A
    // player who kicked the ball within the last 5 frames is refused here, so the press that made
    // that kick does not also spend his shield.
    if (ArePowerUpsOn() && IsInPlay() && GameControlNeighbours.CanRaiseGoalShield(team, player) &&
        !KickBall.WasKickedByWithin(team, player, c_iGoalShieldKickFrames) &&
        InputDevice.IsAction1PressedNotInUse(team, player)) {
        GameControlNeighbours.TryRaiseGoalShield(team, player);
        GameControlNeighbours.RemoveHeldPowerUp(team, player, c_iGoalShieldKind);
        // The press is used up and the function returns, so one press cannot raise the shield and
        // ask for a quick kick as well.
        InputDevice.MarkAction1InUse(team, player);
        return;
    }
    // A quick kick is on offer only when the solver expects the player to reach the ball in fewer
    // than 25 frames: 24 passes, 25 does not. A kick of his own inside the same window also rules
    // it out.
    if (KickBall.WasKickedByWithin(team, player, QuickKickWindow) || !IsTrainingFeatureOn(eTrainingFeature_QuickKick) ||
        InterceptSolver.GetFramesUntilIntercept(team, player) >= QuickKickWindow)
        return;
    // The ring flash and the kick bar update run as soon as the ball is close enough, before any
    // press; only the skill below waits for Action 1.
    GameControlNeighbours.SetStatusRingFlash(team, player, true);
    KickBar.UpdatePlayer(team, player);
    // The kick test is asked again because the kick bar has been updated since the first one; a
    // kick recorded in between would hold the skill back.
    if (InputDevice.IsAction1PressedNotInUse(team, player) &&
        !KickBall.WasKickedByWithin(team, player, QuickKickWindow))
        GiveSlotSkill(team, player, eSkillHA_QuickKickBall);
}

// Splits Action 3 by how long it is held. The shock wave goes first, on the press itself; failing
// that, a short tap slides on release and a longer hold near the ball puts a foot in. A press
// length of 9 on release is still a tap, 10 is not, and a hold count of 10 is the first to allow
// the foot-in tackle.
void Tackles(int32_t team, int32_t player) {
    if (TryShockWave(team, player)) return;
    if (InputDevice.IsAction3JustReleased(team, player) &&
        InputDevice.LastPressLengthAction3(team, player, 2) < c_iTapFrames) {
        // TryShockWave above asks for a button that is pressed, so the release needs its own test:
        // a tap spends a usable wave in open play and slides otherwise.
        if (IsInPlay() && ArePowerUpsOn() && GameControlNeighbours.CanUseShockWave(team, player))
            GameControlNeighbours.UseShockWave(team, player);
        else
            CSlideTackle::Start(team, player);
    } else if (InputDevice.FramesAction3Down(team, player, 2) > c_iHoldFrames &&
               Dist2D(Ball.GetPos(), PlayerAnim.Pos(team, player)) < c_fFootInBallDistance) {
        CFootInTackle::Start(team, player);
    }
}

// He became the player with the ball less than 15 frames ago.
bool HasJustGainedBall(int32_t team, int32_t player) {
    // Counts of 1 to 14 mean just gained; 0 and 15 or more do not. The counter belongs to the
    // possession rather than to a player, hence the test that this player has the ball.
    const int32_t frames = BallPossession.m_iNumFramesBallCurrentlyInPossession;
    return PlayerAction.IsPlayerWithBall(team, player) && frames >= 1 && frames < c_iGainedBallFrames;
}

// A header's start and its report to the blackboard.
bool Head(int32_t team, int32_t player, const QvVec3& target, float horizontal, float lift, int32_t receiver,
          int32_t kickType, int32_t frames) {
    // The blackboard hears of a header only once it has started. The false result travels up to
    // HeadOrKickByKickBar, which then tries an ordinary kick.
    if (!PlayerAction.HeadTowardsPos(team, player, target, horizontal, lift)) return false;
    CBlackboard::GetInstance().SetKickStarted(team, player, receiver, target, kickType, frames);
    return true;
}

bool LowHeader(int32_t team, int32_t player) {
    int32_t receiver = -1;
    QvVec3 target = {0.0f, 0.0f, 0.0f};
    AimWidget.GetPassTarget(team, player, receiver, target);
    const float d = Dist2D(PlayerAnim.Pos(team, player), target);
    float speed = 0.0f;
    // Solves a flat launch that falls 200 units from head height and lands 200 short of the
    // target. For a target 1200 away it covers 1000 while dropping 200. At angle zero the whole
    // speed is horizontal, so the lift passed to Head is 0.
    CalculateLaunchSpeedForAngle(d - c_fHeaderReach, -c_fHeaderReach, 0.0f, Gravity(), speed);
    float horizontal = speed;
    KickBall.ClampKickSpeedToFacing(team, player, horizontal, CHeader::GetMaxSpeedBallCanBeHeaded(team, player));
    // The flight time is taken from the clamped speed, not the solved one, so that the blackboard
    // is told the time for the header really played.
    return Head(team, player, target, horizontal, 0.0f, receiver, CKickBall::eKick_LowHeader,
                CKickBall::FramesToTarget(d - c_fHeaderReach, horizontal));
}

bool LoftedHeader(int32_t team, int32_t player, float arrivalHeight) {
    int32_t receiver = -1;
    QvVec3 target = {0.0f, 0.0f, 0.0f};
    AimWidget.GetPassTarget(team, player, receiver, target);
    const float d = Dist2D(PlayerAnim.Pos(team, player), target);
    float speed = 0.0f, angle = 0.0f;
    // The height is relative to the 200 at which the ball is met: an arrival at 100 asks for a
    // drop of 100, an arrival at 250 for a climb of 50.
    FindLaunchSpeedForTarget(d, arrivalHeight - c_fHeaderReach, Gravity(), speed, angle);
    // The solved speed is kept when the angle is capped, so more of it goes forward: the
    // horizontal share is about 0.71 at 45 degrees and 0.87 at the cap of 30.
    if (angle > c_fMaxLoftedHeaderAngle) angle = c_fMaxLoftedHeaderAngle;
    float s = 0.0f, c = 0.0f;
    QvSinCos(angle, s, c);
    float horizontal = c * speed;
    // Only the horizontal part is limited by the facing; the lift below still comes from the
    // solved speed.
    KickBall.ClampKickSpeedToFacing(team, player, horizontal, CHeader::GetMaxSpeedBallCanBeHeaded(team, player));
    return Head(team, player, target, horizontal, s * speed, receiver, CKickBall::eKick_LoftedHeader,
                CKickBall::FramesToTarget(d, horizontal));
}

bool HeaderAtGoal(int32_t team, int32_t player) {
    // With power-ups on in open play the cannon ball replaces the whole calculation below,
    // including the report made by Head.
    if (ArePowerUpsOn() && IsInPlay()) return GameControlNeighbours.HeadCannonBall(team, player);
    QvVec3 aim;
    AimWidget.AimPoint(team, player, aim);
    float speed = 0.0f, angle = 0.0f;
    if (!KickBar.IsCharging(team, player)) {
        // Without a charge the angle stays 0, so this is a slow, flat header with a random speed
        // between 5 and 15.
        speed = QvRndFloatRange(5.0f, 15.0f);
    } else {
        speed = KickBar.ShotSpeed(team, player,
                                  CHeader::GetMaxSpeedBallCanBeHeaded(team, player) + c_fHeaderAtGoalExtraSpeed);
        int32_t frames = CHeader::TimeToContact(team, player, c_iHeaderAtGoalVariant);
        // The contact time picks a point on the ball's predicted path, and 99 is the last frame
        // asked for. The launch is then solved from where the ball will be met, not from where the
        // player stands now.
        if (frames > c_iMaxFuturePathFrame) frames = c_iMaxFuturePathFrame;
        const float d = Dist2D(Ball.GetFuturePos(frames), aim);
        // When the shot speed cannot reach the target height at this distance, a random launch
        // angle of 20 to 30 degrees, turned into radians, stands in for the solved one.
        if (!CalculateLaunchAngleForSpeed(d, AimWidget.TargetHeight(team, player) - c_fHeaderReach, speed, Gravity(),
                                          angle))
            angle = QvRndFloatRange(20.0f, 30.0f) * c_fDegreesToRadians;
    }
    float s = 0.0f, c = 0.0f;
    QvSinCos(angle, s, c);
    float horizontal = c * speed;
    KickBall.ClampKickSpeedToFacing(team, player, horizontal, speed);
    return Head(team, player, aim, horizontal, s * speed, -1, CKickBall::eKick_HeaderAtGoal,
                CKickBall::FramesToTarget(AimWidget.DistToAimPoint(team, player), horizontal));
}

bool MayBicycleKick(int32_t team, int32_t player) {
    // A local match lets every player try it; in other modes he needs the unlock flag.
    return PlayerAttribs.IsPowerUpUnlocked(team, player, c_iGoldenBootsKind) || GameMode == eGameMode_LocalMatch;
}

// Near the attacked goal with his back to it.
bool IsPlacedForBicycleKick(int32_t team, int32_t player) {
    // Team indices are 0 and 1, so 1 - team selects the other side's goal.
    const QvVec3 goal = Pitch.GetGoalCentre(1 - team);
    if (Dist2D(PlayerAnim.Pos(team, player), goal) >= c_fBicycleKickRange) return false;
    // This is the direction from the origin of the pitch coordinates to the goal, not from the
    // player, so his place on the pitch does not change the facing test.
    QvVec3 dir = {goal.x, goal.y, 0.0f};
    QvVec3Normalize(dir, dir);
    const QvVec3 f = PlayerAnim.CurrentFacingDir(team, player);
    // Both vectors have unit length, so the sum is the cosine of the angle between them, and below
    // -0.5 means more than 120 degrees apart. With the goal along +x, a facing of (-0.6, 0.8)
    // passes and (-0.4, 0.92) does not.
    return f.x * dir.x + f.y * dir.y < c_fBicycleKickFacing;
}

} // namespace

// Each step reads its own button: Action 2 for the intercept, Action 1 for the shield or quick
// kick, Action 3 for the wave and tackles. No step's result stops the next, so one call may act on
// several buttons, and the dribble is tried last in any case. A penalised player gets none of
// them.
void StartActionsWithoutBall(int32_t team, int32_t player) {
    if (Foul.IsPlayerPenalised(team, player)) return;
    RequestIntercept(team, player);
    QuickKickOrGoalShield(team, player);
    if (IsTrainingFeatureOn(eTrainingFeature_Tackles)) Tackles(team, player);
    CDribble::Start(team, player);
}

void StartTacklesIfAllowed(int32_t team, int32_t player) {
    if (!Foul.IsPlayerPenalised(team, player) && IsTrainingFeatureOn(eTrainingFeature_Tackles)) Tackles(team, player);
}

// Handles the kick first and the shock wave second, and the wave is tried whether or not a kick
// was made. The gates at the top also hold back the kick bar: during the first 14 frames of
// possession this function neither updates it nor kicks.
void StartActionsWithBall(int32_t team, int32_t player) {
    if (Foul.IsPlayerPenalised(team, player) || !IsInPlay() || !IsTrainingFeatureOn(eTrainingFeature_ActionsWithBall) ||
        IsDoingAction(team, player) || HasJustGainedBall(team, player))
        return;
    // The bar has to be brought up to date before it is asked whether a kick is ready.
    KickBar.UpdatePlayer(team, player);
    if (KickBar.IsKickReady(team, player)) {
        if (!AimWidget.IsInShootMode(team, player)) {
            // Over-charge is tested before the kick zones, and only for passes: in shoot mode a
            // ready kick goes to the shot whatever the zone.
            if (KickBar.IsOverCharged(team, player))
                KickBall.QuickPassToAimTarget(team, player);
            else if (KickBar.IsLowKick(team, player))
                KickBall.PassToAimTarget(team, player);
            else if (KickBar.IsChipToFeet(team, player))
                KickBall.ChipPassToAimTarget(team, player);
            else if (KickBar.IsChipToHead(team, player))
                KickBall.HighChipPassToAimTarget(team, player);
        } else {
            KickBall.ShootAtAimTarget(team, player);
        }
    }
    TryShockWave(team, player);
}

bool HeaderByKickBar(int32_t team, int32_t player) {
    // An animated ball is not headed, and neither is one met with an empty bar, so a header always
    // needs some charge.
    if (Ball.IsAnimated() || KickBar.CurrentBarPosition(team, player) < 1) return false;
    if (AimWidget.IsInShootMode(team, player)) return HeaderAtGoal(team, player);
    if (KickBar.IsLowKick(team, player)) return LowHeader(team, player);
    if (KickBar.IsChipToFeet(team, player)) return LoftedHeader(team, player, c_fLowLoftedArrival);
    if (KickBar.IsChipToHead(team, player)) return LoftedHeader(team, player, c_fHighLoftedArrival);
    // An over-charged bar stops the player and gives no header. The result is still false, so
    // HeadOrKickByKickBar goes on to the ordinary kick.
    if (KickBar.IsOverCharged(team, player)) StopPlayer(team, player);
    return false;
}

// Tries the bicycle kick, then a header, then a normal kick, and ends at the first that starts.
// True therefore means that the ball has an action on its way.
bool HeadOrKickByKickBar(int32_t team, int32_t player) {
    if (IsDoingAction(team, player) || KickBar.CurrentBarPosition(team, player) <= 0) return false;
    // The kick itself stands last in the condition because it acts; the permission and placing
    // tests must already have passed.
    if (MayBicycleKick(team, player) && IsPlacedForBicycleKick(team, player) &&
        KickBall.BicycleKickAtGoal(team, player))
        return true;
    if (HeaderByKickBar(team, player)) return true;
    return KickBall.KickWithKickBar(team, player);
}

bool StartDribble(int32_t team, int32_t player) { return CDribble::Start(team, player); }
