/*
 * Plays a human keeper's frame: without the ball he saves, steals or tackles, and with it he picks
 * it up, throws it or plays it at his feet. CKeeperControl::Update branches on possession and acts
 * only in open play. Throws by the kick bar and goal kicks share one path: a ready bar picks the
 * type, the aim widget gives target and receiver, a table or solver gives the speed, and the
 * blackboard is told of the kick. Distances are in centimetres and times in frames.
 */
#include "Control/GameControl/KeeperControl/KeeperControl.h"

#include "AI/KickLookupTable/KickLookupTable.h"
#include "AI/Solvers/KeeperSolver.h"
#include "AI/Solvers/LaunchSolvers.h"
#include "AI/TeamAI/ZentroAI.h"
#include "AI/common/QvUtilityFuncs.h"
#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallPossession.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/Blackboard/Blackboard.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "Control/GameControl/GameController/ControlHandlers.h"
#include "Control/GameControl/KickBall/KickBall.h"
#include "Control/GameControl/KickBar/KickBar.h"
#include "Control/HumanControl/InputDevice.h"
#include "KeeperAction/Catch.h"
#include "KeeperAction/Distribution.h"
#include "KeeperAction/Dive.h"
#include "KeeperAction/KeeperSaves.h"
#include "KeeperAction/Parry.h"
#include "KeeperAction/PickUp.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAction/Dribble.h"
#include "Player/PlayerAction/FootInTackle.h"
#include "Player/PlayerAction/FromTackle.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

namespace {

constexpr float c_fStealReach = 300.0f;
constexpr float c_fOverarmSpeedBonus = 10.0f;
constexpr float c_fLongThrowRange = 1828.8f; // 20 yards: beyond it the long overarm throw
constexpr float c_fReadyRange = 2286.0f; // 25 yards
constexpr float c_fGhostBallDistance = 365.76f; // 4 yards
constexpr int32_t c_iGhostHoldFrames = 5;
constexpr int32_t c_iEdgeLookAheadFrames = 10;
constexpr float c_fSaveLineHalfWidth = 914.4f; // 10 yards either side
constexpr float c_fPathFrames = 100.0f; // the straight path tested against that line
// Last frame asked of Ball.GetFuturePos; slower flights use the height at this frame.
constexpr int32_t c_iMaxFutureFrame = 99;
constexpr float c_fOverchargedMinSpeed = 10.0f;
constexpr float c_fOverchargedMaxSpeed = 30.0f;
constexpr int32_t c_iAIGoalKickBar = 6; // a chip to feet
constexpr float c_fGoalKickLowArrival = 0.0f;
constexpr float c_fGoalKickFeetArrival = 150.0f;
constexpr float c_fGoalKickHeadArrival = 300.0f;
constexpr float c_fMaxGoalKickSpeed = 35.0f;
constexpr float c_fCappedGoalKickAngle = 0.7853975f; // 45 degrees
constexpr float c_fDebugCircleHeight = 5.0f;
constexpr int32_t c_iKeeper = 0;
constexpr int32_t c_iSideForward = 0, c_iSideLeft = 1, c_iSideRight = 2;
constexpr int32_t c_iParryHighHand = 2;

bool IsSlot(int32_t team, int32_t player) { return team >= 0 && team <= 1 && player >= 0 && player <= 4; }
bool IsInPlay() { return GamePlayState.State() == eGamePlay_InPlay; }
bool IsDoingAction(int32_t team, int32_t player) {
    return PlayerAnim.State(team, player) == CPlayerAnim::eState_DoingAction;
}
float Dist2D(const QvVec3& a, const QvVec3& b) { return QvVec3Length(QvVec3{b.x - a.x, b.y - a.y, 0.0f}); }
// A ball that is not animated is controlled by nobody, whichever team the possession field still
// names.
bool IsBallControlledBy(int32_t team) { return Ball.IsAnimated() && PlayerAction.m_iTeamWithBall == team; }

// He lets go of the ball in his hands and keeps it at his feet.
void DropToFeet(int32_t team, int32_t player) {
    PlayerAction.m_bIsAnyPlayerHoldingBall = false;
    PlayerAction.SetPlayerControllingBall(team, player);
}

// From the hands towards the target: the low zones roll out, or throw
// overarm beyond 30 yards; the high zone throws overarm, or long beyond 20.
bool ThrowFromHands(int32_t team, int32_t player, const QvVec3& target, int32_t receiver, bool high) {
    // Measured flat, so the height of the target has no part in the choice of throw.
    const float d = Dist2D(PlayerAnim.Pos(team, player), target);
    float speed = 0.0f, lift = 0.0f;
    int32_t frames = 0;
    const CKickLookupTable& table = CKickLookupTable::GetInstance();
    bool started = false;
    if (!high) {
        table.GetKickParamsRqdForDist(d, speed, lift, frames);
        // At exactly the roll-out range he still rolls it. Both low throws take their values from
        // the same table call, and the overarm one adds its speed bonus.
        started = d > KeeperControl::c_fRollOutRange
                      ? COverarmThrow::KickTowardsPos(team, target, speed + c_fOverarmSpeedBonus, lift)
                      : CRollOut::KickTowardsPos(team, target, speed, lift);
    } else {
        table.GetDropKickParamsRqdForDist(d, speed, lift, frames);
        // A target 1800 away gets the overarm throw, one 1900 away the long one; exactly 1828.8 is
        // already long.
        started = d < c_fLongThrowRange ? COverarmThrow::KickTowardsPos(team, target, speed, lift)
                                        : CLongOverarmThrow::KickTowardsPos(team, target, speed, lift);
    }
    // Only a throw that has started may reach the blackboard; otherwise it would announce a ball
    // that never left his hands.
    if (!started) return false;
    // Recorded as a drop kick for every kind of throw, roll-outs included.
    CBlackboard::GetInstance().SetKickStarted(team, player, receiver, target, CKickBall::eKick_DropKick, frames);
    return true;
}

// How the ball meets the line 10 yards either side of the keeper across his
// facing, on its straight path: f frames from now, passing d from him (both
// moving on as now), h high, on his left or right.
struct SSaveFlight {
    float f = 0.0f, d = 0.0f, h = 0.0f;
    int32_t iSide = c_iSideForward;
};

bool FlightAcrossSaveLine(int32_t team, SSaveFlight& out) {
    const QvVec3& keeper = PlayerAnim.Pos(team, c_iKeeper);
    const QvVec3 facing = PlayerAnim.CurrentFacingDir(team, c_iKeeper);
    // At right angles to his facing: a facing of (0, 1) gives (914.4, 0), so the line runs from
    // 914.4 on one side of him to 914.4 on the other.
    const QvVec3 across = {facing.y * c_fSaveLineHalfWidth, -facing.x * c_fSaveLineHalfWidth, 0.0f};
    const QvVec3 a = {keeper.x + across.x, keeper.y + across.y, 0.0f};
    const QvVec3 b = {keeper.x - across.x, keeper.y - across.y, 0.0f};
    const QvVec3& ball = Ball.GetPos();
    const QvVec3& vel = Ball.m_vVel;
    // Height stays constant here because only the crossing on the ground matters. A ball moving 10
    // per frame is tested over 1000; if it crosses no line within that, there is no flight to
    // save.
    const QvVec3 end = {ball.x + vel.x * c_fPathFrames, ball.y + vel.y * c_fPathFrames, ball.z};
    float along = 0.0f;
    QvVec3 crossing;
    if (!GetSegmentIntersection(ball, end, a, b, along, crossing)) return false;
    // Distance along the path divided by ground speed per frame: 300 at a speed of 25 gives 12
    // frames.
    out.f = along / QvSqrt(vel.x * vel.x + vel.y * vel.y);
    const QvVec3& keeperVel = PlayerAnim.Vel(team, c_iKeeper);
    // Ball relative to keeper after f frames. With the ball 400 ahead along x, moving (-30, 5),
    // the keeper still and f = 12, this is (40, 60), so d is about 72.
    const QvVec3 passing = {ball.x - keeper.x + (vel.x - keeperVel.x) * out.f,
                            ball.y - keeper.y + (vel.y - keeperVel.y) * out.f, 0.0f};
    out.d = QvVec3Length(passing);
    // Compared as a float before the cast, because a very slow ball can give an f too large for an
    // integer.
    const int32_t ahead = out.f < (float)c_iMaxFutureFrame ? (int32_t)out.f : c_iMaxFutureFrame;
    // The height comes from the ball's predicted flight, not from the straight path above.
    out.h = Ball.GetFuturePos(ahead).z;
    // Any result other than -1 counts as right, so a ball passing exactly on his facing line would
    // too.
    out.iSide = SignUnnormalized(facing, passing) == -1 ? c_iSideLeft : c_iSideRight;
    return true;
}

void DrawSaveCircles(int32_t team) {
    static constexpr struct {
        float fRadius;
        uint32_t uColour;
    } c_aCircles[] = {{100.0f, 0xFF00FF00u}, {150.0f, 0xFFFFFF00u}, {200.0f, 0xFFFF0000u}, {150.0f, 0xFFFFFF00u}};
    const QvVec3& keeper = PlayerAnim.Pos(team, c_iKeeper);
    for (const auto& c : c_aCircles)
        GameControlNeighbours.AddDebugCircle({keeper.x, keeper.y, c_fDebugCircleHeight}, c.fRadius, c.uColour);
}

bool StartDive(int32_t team, const SSaveFlight& fl) {
    return CDive::Start(team, CDive::IsLongDive(fl.d) ? 1 : 0, CDive::GetHeightCategory(fl.h), fl.iSide);
}

// The save the ball's flight asks for: close in, a catch or a parry with
// either button; farther out, with exactly one, a parry, catch or dive by
// height. 20 and 120 exactly and 300 to 400 start nothing. Whether a save
// started.
bool TryAutomaticSave(int32_t team) {
    DrawSaveCircles(team);
    SSaveFlight fl;
    // False here, as further down, lets the caller fall back on the choice by button in the same
    // frame.
    if (!FlightAcrossSaveLine(team, fl)) return false;
    const bool a1 = InputDevice.IsAction1PressedNotInUse(team, c_iKeeper);
    const bool a2 = InputDevice.IsAction2PressedNotInUse(team, c_iKeeper);
    if (fl.d < 20.0f) {
        if (!(a1 || a2)) return false;
        // Straight at him, a ball 5 frames away at height 150 is caught, while one 10 frames away
        // at height 350 is parried.
        if (fl.f < 6.0f && fl.h < 320.0f) return CCatch::Start(team, CCatch::GetHeightCategory(fl.h), c_iSideForward);
        if (fl.f < 15.0f && fl.h > 320.0f) return CParry::Start(team, CParry::GetHeightCategory(fl.h), c_iSideForward);
        return false;
    }
    // No button or both buttons: nothing is started from here on.
    if (a1 == a2) return false;
    if (fl.d > 20.0f && fl.d < 120.0f) {
        // Low balls must be much closer than high ones: at d = 80, a height of 100 needs f below 4
        // for a parry, while a height of 200 can be caught from f below 12.
        if (fl.f < 4.0f && fl.h < 180.0f) return CParry::Start(team, CParry::GetHeightCategory(fl.h), fl.iSide);
        if (fl.f < 12.0f && fl.h >= 180.0f && fl.h < 300.0f)
            return CCatch::Start(team, CCatch::GetHeightCategory(fl.h), fl.iSide);
        return false;
    }
    if (fl.d > 120.0f && fl.d < 300.0f) {
        if (!(fl.f < 12.0f)) return false;
        // At d = 200 and f = 8, a ball at height 150 brings a dive and one at 250 a high parry.
        return fl.h < 180.0f ? StartDive(team, fl) : CParry::Start(team, c_iParryHighHand, fl.iSide);
    }
    // The widest balls may be answered earlier than the nearer ones, from under 20 frames away
    // instead of under 12.
    if (fl.d > 400.0f && fl.f < 20.0f) return StartDive(team, fl);
    return false;
}

// Action1 alone saves to his left, Action2 alone to his right.
void ChooseSaveByButton(int32_t team) {
    const bool a1 = InputDevice.IsAction1PressedNotInUse(team, c_iKeeper);
    const bool a2 = InputDevice.IsAction2PressedNotInUse(team, c_iKeeper);
    if (a1 == a2) return;
    // Cleared before either side is chosen, so both choices start from the same setting.
    Dive.m_bDiveForOutOfReachBalls = false;
    if (a1)
        ChooseHumanKeeperSaveLeft(team);
    else
        ChooseHumanKeeperSaveRight(team);
}

// A button held a while shows the dive it would choose, while the ball is
// some way off.
void PreviewGhostKeeper(int32_t team, int32_t player) {
    if (!(Dist2D(Ball.GetPos(), PlayerAnim.Pos(team, player)) >= c_fGhostBallDistance)) return;
    // A count of 6 is the first to show the dive. The other button hides it, since with both
    // pressed ChooseSaveByButton would choose no side.
    if (InputDevice.FramesAction1Down(team, player, 0) > c_iGhostHoldFrames &&
        !InputDevice.IsAction2PressedNotInUse(team, player))
        CPlayer::GhostFlags[team].ShowGhostKeeperLeftDive = 1;
    if (InputDevice.FramesAction2Down(team, player, 0) > c_iGhostHoldFrames &&
        !InputDevice.IsAction1PressedNotInUse(team, player))
        CPlayer::GhostFlags[team].ShowGhostKeeperRightDive = 1;
}

void UpdateWithoutBall(int32_t team, int32_t player) {
    // Set back in each frame without the ball, so no charge is carried over into his next
    // possession.
    KickBar.SetBarPosition(team, player, 0);
    KickBar.SetSelected(team, player, true);
    if (!Ball.IsAnimated()) {
        if (DoesBallTrajectoryIntersectGoalLine(team)) {
            // The save that fits the flight has priority; the button picks a side only when that
            // one starts nothing.
            if (!TryAutomaticSave(team)) ChooseSaveByButton(team);
        } else {
            PreviewGhostKeeper(team, player);
        }
        // Tried in each frame with a loose ball, whether or not it is heading for the goal.
        CDribble::Start(team, player);
        return;
    }
    // An animated ball is in someone's control, so there is no flight to save. The steal comes
    // first and may already have changed possession when the tackles are considered.
    KeeperControl::TryStealFromBallHolder(team, player);
    StartTacklesIfAllowed(team, player);
    PreviewGhostKeeper(team, player);
}

void UpdateWithBall(CKeeperControl& control, int32_t team, int32_t player) {
    // Action1 held when he gains the ball was pressed for something else, perhaps the save. The
    // flag keeps that press from charging the bar: if he holds it for 20 frames, nothing is kicked
    // or thrown until he lets go, and the next press counts.
    if (BallPossession.m_iNumFramesBallCurrentlyInPossession == 1)
        control.m_bIsAlreadyPressingB1 = InputDevice.IsAction1PressedNotInUse(team, player);
    if (InputDevice.IsAction1JustReleased(team, player)) control.m_bIsAlreadyPressingB1 = false;

    if (!IsDoingAction(team, player) && !control.m_bIsAlreadyPressingB1) {
        KickBar.UpdatePlayer(team, player);
        if (!PlayerAction.IsPlayerHoldingBall(team, player)) {
            // The position of the ball decides, not his own. Without a pick-up he plays the ball
            // at his feet like an outfield player.
            if (InputDevice.IsAction3PressedNotInUse(team, player) && Pitch.IsInPenaltyArea(team, Ball.GetPos()))
                CPickUp::Start(team);
            else
                StartActionsWithBall(team, player);
        } else {
            KeeperControl::KeeperDistributeByKickBar(team);
        }
    }

    // About to carry it out of his area: at his feet before he leaves.
    const QvVec3& pos = PlayerAnim.Pos(team, player);
    if (PlayerAction.IsPlayerHoldingBall(team, player) && Pitch.IsInPenaltyArea(team, pos)) {
        const QvVec3& vel = PlayerAnim.Vel(team, player);
        const float n = (float)c_iEdgeLookAheadFrames;
        // Ten frames on at his present velocity: at 12 per frame this looks 120 ahead.
        const QvVec3 ahead = {pos.x + vel.x * n, pos.y + vel.y * n, 0.0f};
        // The point must also be on the field of play, so walking towards his own goal line does
        // not make him drop the ball.
        if (!Pitch.IsInPenaltyArea(team, ahead) && Pitch.IsInPlayArea(ahead)) DropToFeet(team, player);
    }
    // Covers what the look-ahead does not, such as a ball already outside the area while he stands
    // inside it.
    KeeperControl::ReleaseBallOutsideArea(team);
}

} // namespace

CKeeperControl& CKeeperControl::Instance() {
    static CKeeperControl s_Instance;
    return s_Instance;
}

void CKeeperControl::Update(int32_t team, int32_t player) {
    // Callers need not test the match state: outside open play this does nothing.
    if (!IsSlot(team, player) || !IsInPlay()) return;
    if (PlayerAction.IsPlayerWithBall(team, player))
        UpdateWithBall(*this, team, player);
    else
        UpdateWithoutBall(team, player);
}

void CKeeperControl::UpdateKeeperReady(int32_t team, int32_t player) {
    if (player != c_iKeeper || !IsSlot(team, player)) return;
    // Leaves the ready flag at its last value instead of clearing it.
    if (GameControlNeighbours.EnforceHumanKeeperPenaltyArea(team, player)) return;
    // 1 - team is the opponent. He is ready only while they control the ball within range of him.
    PlayerAction.m_abIsKeeperReady[team] = IsInPlay() && IsBallControlledBy(1 - team) &&
                                           Dist2D(Ball.GetPos(), PlayerAnim.Pos(team, player)) < c_fReadyRange;
}

namespace KeeperControl {

void TryStealFromBallHolder(int32_t team, int32_t player) {
    if (!IsSlot(team, player)) return;
    const int32_t other = 1 - team;
    if (!IsBallControlledBy(other)) return;
    const QvVec3& pos = PlayerAnim.Pos(team, player);
    // Outside his own area only an AI keeper may steal; inside it a human one may too.
    if (!Pitch.IsInPenaltyArea(team, pos) && !ZentroAI.IsPlayerAIControlled(team, player)) return;
    // Measured in three dimensions, unlike Dist2D: a ball 250 away along the ground and 200 up is
    // about 320 off and out of reach.
    if (!(QvVec3Length(Ball.GetPos() - pos) < c_fStealReach)) return;
    CFootInTackle::Start(team, player);
    // Read before SetPlayerControllingBall changes the possession, so that the reaction goes to
    // the player who loses the ball. If the number is no valid player the reaction is skipped, but
    // the ball still changes hands.
    const int32_t holder = PlayerAction.m_iActionPlayer;
    if (holder >= 0 && holder <= 4) CFromTackle::Start(other, holder, 0);
    PlayerAction.SetPlayerControllingBall(team, player);
}

// Takes the low throw without looking at the kick bar, so distance alone decides between rolling
// and overarm.
bool KeeperThrowToTarget(int32_t team, int32_t player, const QvVec3& target, int32_t receiver) {
    if (!IsSlot(team, player)) return false;
    return ThrowFromHands(team, player, target, receiver, false);
}

void KeeperDistributeByKickBar(int32_t team) {
    if (team < 0 || team > 1 || !KickBar.IsKickReady(team, c_iKeeper)) return;
    if (KickBar.IsOverCharged(team, c_iKeeper)) {
        OverchargedRelease(team, c_iKeeper);
        return;
    }
    // Low kick and chip to feet share the low throw, and chip to head is the high one; in any
    // other zone he keeps the ball.
    const bool low = KickBar.IsLowKick(team, c_iKeeper) || KickBar.IsChipToFeet(team, c_iKeeper);
    if (!low && !KickBar.IsChipToHead(team, c_iKeeper)) return;
    int32_t receiver = -1;
    QvVec3 target = {0.0f, 0.0f, 0.0f};
    AimWidget.GetPassTarget(team, c_iKeeper, receiver, target);
    ThrowFromHands(team, c_iKeeper, target, receiver, !low);
}

// Used for the ball in his hands and for goal kicks. When the possession check fails after the
// launch, the last kicker is not set here.
void OverchargedRelease(int32_t team, int32_t player) {
    if (!IsSlot(team, player)) return;
    KickBall.LaunchOvercharged(team, player, c_fOverchargedMinSpeed, c_fOverchargedMaxSpeed);
    // Launched from the hands: the ball is his no longer, or it would
    // hang there with its velocity.
    if (!PlayerAction.IsPlayerWithBall(team, player)) return;
    PlayerAction.SetPlayerWithBall(-1);
    KickBall.SetLastKicker(team, player);
}

void KeeperGoalKickByKickBar(int32_t team, int32_t player) {
    if (!IsSlot(team, player)) return;
    if (ZentroAI.IsPlayerAIControlled(team, player)) {
        // An AI keeper takes the same path as a human one: the bar is put where a chip to feet is
        // read, and the tests below do the rest.
        KickBar.SetBarPosition(team, player, c_iAIGoalKickBar);
        KickBar.SetSelected(team, player, true);
    }
    if (!KickBar.IsKickReady(team, player)) return;
    float arrival = 0.0f;
    if (KickBar.IsLowKick(team, player))
        arrival = c_fGoalKickLowArrival;
    else if (KickBar.IsChipToFeet(team, player))
        arrival = c_fGoalKickFeetArrival;
    else if (KickBar.IsChipToHead(team, player))
        arrival = c_fGoalKickHeadArrival;
    else {
        if (KickBar.IsOverCharged(team, player)) OverchargedRelease(team, player);
        return;
    }
    int32_t receiver = -1;
    QvVec3 target = {0.0f, 0.0f, 0.0f};
    AimWidget.GetPassTarget(team, player, receiver, target);
    const QvVec3 ball = Ball.GetPos();
    const float d = Dist2D(ball, target);
    float speed = 0.0f, angle = 0.0f;
    // The solver gets the height relative to the ball: with the ball at 11, a chip to head asks
    // for 289 above it.
    FindLaunchSpeedForTarget(d, arrival - ball.z, -g_fBallGravity, speed, angle);
    // The solved kick is dropped for 35 at 45 degrees, about 24.7 both forwards and upwards, so a
    // very distant target can be undershot.
    if (speed > c_fMaxGoalKickSpeed) {
        speed = c_fMaxGoalKickSpeed;
        angle = c_fCappedGoalKickAngle;
    }
    float s = 0.0f, c = 0.0f;
    QvSinCos(angle, s, c);
    const float horizontal = c * speed;
    // Only stores the kick; the next call puts it on the ball, so the order of the two matters.
    PlayerAction.SetKickParams(team, player, true, &target, horizontal, s * speed, 0.0f);
    PlayerAction.ApplyKickParamsToBall(team, player);
    // The flight time is worked out from the flat distance and the horizontal speed, so both must
    // be the values after the cap.
    CBlackboard::GetInstance().SetKickStarted(team, player, receiver, target, CKickBall::eKick_GoalKick,
                                              CKickBall::FramesToTarget(d, horizontal));
}

// Can be called in any frame: it does nothing unless he holds the ball and the ball itself is
// outside his area.
void ReleaseBallOutsideArea(int32_t team) {
    if (team < 0 || team > 1) return;
    if (PlayerAction.IsPlayerHoldingBall(team, c_iKeeper) && !Pitch.IsInPenaltyArea(team, Ball.GetPos()))
        DropToFeet(team, c_iKeeper);
}

} // namespace KeeperControl
