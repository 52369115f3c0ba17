/*
 * Turns a chosen kick into launch numbers and starts it. The usual path takes a target, gets a
 * horizontal speed and a lift from the lookup table or a launch solver, starts an action class,
 * and reports the kick to the blackboard with the frames the ball should need. Restart kicks skip
 * the action and put the launch straight on the ball. KickWithKickBar and TakeSetPieceKick choose
 * the kick from the kick bar's zone. The state kept here is the record of the last kicker and the
 * frames since, which travels in the snapshot.
 */
#include "Control/GameControl/KickBall/KickBall.h"

#include <cstdint>

#include "AI/KickLookupTable/KickLookupTable.h"
#include "AI/Solvers/LaunchSolvers.h"
#include "AI/TeamAI/ZentroAI.h"
#include "Ball/Ball/Ball.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/Blackboard/Blackboard.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "Control/GameControl/KickBar/KickBar.h"
#include "Control/HumanControl/InputDevice.h"
#include "KeeperAction/Distribution.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAction/BicycleKick.h"
#include "Player/PlayerAction/ChipPass.h"
#include "Player/PlayerAction/LongPass.h"
#include "Player/PlayerAction/RunningLongPass.h"
#include "Player/PlayerAction/Shoot.h"
#include "Player/PlayerAction/ShortPass.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvMaths/QvRandom.h"

CKickBall KickBall;

namespace {

constexpr float c_fDegToRad = QvPi / 180.0f;
constexpr float c_fShortPassMaxDist = 2000.0f;
constexpr float c_fChipToHeadHeight = 200.0f;
constexpr float c_fSetPieceChipToFeetHeight = 150.0f;
constexpr float c_fSetPieceChipToHeadHeight = 300.0f;
constexpr float c_fNoSolutionShotAngle = 0.5235988f; // 30 degrees
constexpr float c_fBicycleBehindGoalLine = 182.88f; // two yards
constexpr float c_fBicycleLowestAim = 10.0f;
constexpr float c_fBicycleBelowCrossbar = 5.0f;
constexpr float c_fBicycleSpeedBonus = 20.0f;
constexpr float c_fBicycleContactHeight = 200.0f;
// Radians of spin per mouse count: 1000 counts to one side give 0.6 degrees, about 0.0105.
constexpr float c_fSpinPerMouseX = 0.0006f * c_fDegToRad;
// Level 6 lies inside the chip-to-feet zone and outside the low-kick zone, which TakeSetPieceKick
// tests first.
constexpr int32_t c_iAITakerBarPosition = 6;
// The furthest frame asked of the ball's predicted path; later contacts are judged at this frame.
constexpr int32_t c_iMaxFutureFrame = 99;

CBlackboard& Board() { return CBlackboard::GetInstance(); }

// The launch solvers take gravity as a downward (negative) acceleration.
float Gravity() { return -g_fBallGravity; }

bool IsInPlay() { return GamePlayState.State() == eGamePlay_InPlay; }
bool ArePowerUpsOn() { return GameRules.IPU != 0; }

// Height is left out on purpose: the solvers take the height difference as a separate argument, so
// including it here would count it twice.
float Dist2D(const QvVec3& a, const QvVec3& b) { return QvVec3Length(QvVec3{b.x - a.x, b.y - a.y, 0.0f}); }

float KickerDistTo(int32_t team, int32_t player, const QvVec3& target) {
    return Dist2D(PlayerAnim.Pos(team, player), target);
}

void SplitLaunch(float speed, float angle, float& horizontal, float& vertical) {
    float s = 0.0f, c = 0.0f;
    QvSinCos(angle, s, c);
    horizontal = c * speed;
    vertical = s * speed;
}

// The receiver the aim widget answers is dropped, so the kicks that use this target report
// receiver -1 or clear the blackboard's kick.
QvVec3 PassTargetWithScatter(int32_t team, int32_t player) {
    int32_t receiver = -1;
    QvVec3 target = {0.0f, 0.0f, 0.0f};
    AimWidget.GetPassTarget(team, player, receiver, target);
    return target;
}

// The random launch of a kick nobody aimed: the angle is drawn before the
// speed.
void RandomLaunch(float minSpeed, float maxSpeed, float& speed, float& angle) {
    // Both values come from random draws, so swapping these two lines would give the same random
    // sequence a different kick.
    angle = QvRndFloatRange(10.0f, 20.0f) * c_fDegToRad;
    speed = QvRndFloatRange(minSpeed, maxSpeed);
}

// A shot at the aim point: at the kick bar's speed when a shot is ready, else
// a random one. Answers the distance to the aim point.
float AimShot(int32_t team, int32_t player, QvVec3& aim, float& horizontal, float& vertical) {
    AimWidget.AimPoint(team, player, aim);
    const float dist = AimWidget.DistToAimPoint(team, player);
    float speed = 0.0f, angle = 0.0f;
    // A shot counts as ready only in shoot mode with a level from 1 up to the charged maximum. An
    // empty or over-charged bar therefore lands here too, with a speed between 10 and 30 whatever
    // the charge was.
    if (!KickBar.IsShotReady(team, player)) {
        RandomLaunch(10.0f, 30.0f, speed, angle);
    } else {
        // The bar fixes the speed, so the solver is left to find the angle alone. When the aim
        // point can't be reached at that speed, the shot still leaves at that speed, at the
        // fallback angle.
        speed = KickBar.ShotSpeed(team, player, CShoot::GetMaxSpeedBallCanBeKicked(team, player));
        if (!CalculateLaunchAngleForSpeed(dist, aim.z, speed, Gravity(), angle)) angle = c_fNoSolutionShotAngle;
    }
    SplitLaunch(speed, angle, horizontal, vertical);
    return dist;
}

// True means the cannon ball has already been shot, so a caller must stop there or a second kick
// would follow. It needs power-ups switched on and the ball in play.
bool TakesCannonBallShot(int32_t team, int32_t player) {
    if (!ArePowerUpsOn() || !IsInPlay() || !GameControlNeighbours.IsCannonBallReady(team, player)) return false;
    GameControlNeighbours.ShootCannonBall(team, player);
    return true;
}

// The ball is where the running long pass would meet it.
bool IsBallInReachAtContact(int32_t team, int32_t player) {
    // The kicker still has to run to the ball, so the test uses where the ball will be at contact,
    // not where it is now. Without the cap a distant contact would ask for a frame beyond 99.
    int32_t n = CRunningLongPass::TimeToContact(team, player, true);
    if (n > c_iMaxFutureFrame) n = c_iMaxFutureFrame;
    return IsBallInKickRange(Ball.GetFuturePos(n), team, player);
}

using LookUp = bool (CKickLookupTable::*)(float, float&, float&, int32_t&) const;

// fSpeed is the horizontal part and fLift the vertical part, the same pair SplitLaunch yields, so
// both can go straight to a KickTowardsPos call.
struct SLookedUpKick {
    float fSpeed = 0.0f, fLift = 0.0f;
    int32_t iFrames = 0;
};

// The kick filed for the kicker's distance to the target, its speed held by
// the facing limit.
SLookedUpKick LookUpFromKicker(const CKickBall& kickBall, int32_t team, int32_t player, const QvVec3& target,
                               LookUp lookUp, float maxSpeed) {
    // The table method arrives as a member pointer, so ground, chip and high kicks share this
    // code. The distance runs from the kicker, not from the ball.
    SLookedUpKick k;
    (CKickLookupTable::GetInstance().*lookUp)(KickerDistTo(team, player, target), k.fSpeed, k.fLift, k.iFrames);
    // The limit touches the horizontal speed alone; lift and frame count stay as the table gave
    // them.
    kickBall.ClampKickSpeedToFacing(team, player, k.fSpeed, maxSpeed);
    return k;
}

// Shared body of the three running kicks, which differ in table and reported type. False means
// nothing was started or reported, and the blackboard keeps what it had, unlike PassToPos, which
// clears it on failure.
bool RunningKick(CKickBall& kickBall, int32_t team, int32_t player, LookUp lookUp, int32_t kickType) {
    if (!IsBallInReachAtContact(team, player)) return false;
    const QvVec3 target = PassTargetWithScatter(team, player);
    const SLookedUpKick k = LookUpFromKicker(kickBall, team, player, target, lookUp,
                                             CRunningLongPass::GetMaxSpeedBallCanBeKicked(team, player));
    if (!CRunningLongPass::KickTowardsPos(team, player, target, k.fSpeed, k.fLift)) return false;
    Board().SetKickStarted(team, player, -1, target, kickType, k.iFrames);
    return true;
}

// Here the solver chooses both speed and angle for the distance and the height wanted on arrival:
// 0 for feet, 200 for a header. Distances start at the ball, not at the kicker.
void ChipPassTo(CKickBall& kickBall, int32_t team, int32_t player, const QvVec3& target, int32_t receiver,
                float arrivalHeight, int32_t kickType) {
    const float d = Dist2D(Ball.GetPos(), target);
    float speed = 0.0f, angle = 0.0f;
    FindLaunchSpeedForTarget(d, arrivalHeight, Gravity(), speed, angle);
    float horizontal = 0.0f, vertical = 0.0f;
    SplitLaunch(speed, angle, horizontal, vertical);
    // The lift is left at its full value, so a kicker facing away from the target loses pace
    // across the ground but not upward speed.
    kickBall.ClampKickSpeedToFacing(team, player, horizontal, CChipPass::GetMaxSpeedBallCanBeKicked(team, player));
    if (!CChipPass::KickTowardsPos(team, player, target, horizontal, vertical)) return;
    // The frames use the horizontal speed after the limit, so a slowed chip is reported as
    // arriving later. At 1000 away and speed 20 that is 50 frames.
    Board().SetKickStarted(team, player, receiver, target, kickType, CKickBall::FramesToTarget(d, horizontal));
}

// A restart's ball leaves at once, without an action.
void LaunchAtOnce(int32_t team, int32_t player, const QvVec3& target, float speed, float lift, float spin) {
    // The parameters have to be stored before they are applied, since the second call is given
    // none of its own.
    PlayerAction.SetKickParams(team, player, true, &target, speed, lift, spin);
    PlayerAction.ApplyKickParamsToBall(team, player);
}

// The sign of the mouse movement picks the side of the spin; no movement gives none.
float SetPieceSpin(int32_t team, int32_t player) {
    return (float)InputDevice.MouseXAccumulator(team, player) * c_fSpinPerMouseX;
}

} // namespace

// -1 stands for nobody. No real team or player index equals it, so WasKickedByWithin answers false
// for them until a kick is recorded.
void CKickBall::Reset() {
    m_iPlayerLastKickedBall = -1;
    m_iTeamLastKickedBall = -1;
    m_iNumFramesSinceBallWasLastKicked = 0;
}

// Read takes the three values back in this same order, and Compare walks them in it too; a change
// to one must be made in all three.
void CKickBall::Write(CRobustSnapshot& snapshot) {
    snapshot.WriteInt(m_iPlayerLastKickedBall);
    snapshot.WriteInt(m_iTeamLastKickedBall);
    snapshot.WriteInt(m_iNumFramesSinceBallWasLastKicked);
}

// A kicker or team outside its range refuses the record, which leaves the
// fields as they were.
void CKickBall::Read(CRobustSnapshot& snapshot) {
    int32_t player = m_iPlayerLastKickedBall, team = m_iTeamLastKickedBall;
    int32_t frames = m_iNumFramesSinceBallWasLastKicked;
    // Accepted values are -1 for nobody, 0 to 4 for a player and 0 or 1 for a team; the frame
    // count has no range. The fields are assigned after the last read, so they change together.
    snapshot.ReadInt(player, -1, 4);
    snapshot.ReadInt(team, -1, 1);
    snapshot.ReadInt(frames);
    m_iPlayerLastKickedBall = player;
    m_iTeamLastKickedBall = team;
    m_iNumFramesSinceBallWasLastKicked = frames;
}

bool CKickBall::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    bool same = CompareSnapShotInt(snapshot, m_iPlayerLastKickedBall, prefix, "m_iPlayerLastKickedBall [", "]");
    // The comparison stands before "&& same" so that it still runs after an earlier mismatch. The
    // other way round, short-circuiting would skip a field and leave the next one compared with
    // the wrong value.
    same = CompareSnapShotInt(snapshot, m_iTeamLastKickedBall, prefix, "m_iTeamLastKickedBall [", "]") && same;
    return CompareSnapShotInt(snapshot, m_iNumFramesSinceBallWasLastKicked, prefix,
                              "m_iNumFramesSinceBallWasLastKicked [", "]") &&
           same;
}

// Zeroing the count restarts the clock that CountFrame advances once per step.
void CKickBall::SetLastKicker(int32_t team, int32_t player) {
    m_iTeamLastKickedBall = team;
    m_iPlayerLastKickedBall = player;
    m_iNumFramesSinceBallWasLastKicked = 0;
}

// The bound is exclusive: with frames at 30, counts 0 to 29 pass and 30 fails.
bool CKickBall::WasKickedByWithin(int32_t team, int32_t player, int32_t frames) const {
    return team == m_iTeamLastKickedBall && player == m_iPlayerLastKickedBall &&
           m_iNumFramesSinceBallWasLastKicked < frames;
}

// Holds speed between zero and factor times maxSpeed; an AI player's factor is 1, so his facing
// costs him nothing. With factor 0.5 and maximum 40, a speed of 30 becomes 20.
void CKickBall::ClampKickSpeedToFacing(int32_t team, int32_t player, float& speed, float maxSpeed) const {
    const float factor = ZentroAI.IsPlayerAIControlled(team, player) ? 1.0f : AimWidget.KickFacingFactor(team, player);
    const float limit = factor * maxSpeed;
    // A negative limit turns the range round so that lo stays below hi: a limit of -20 gives -20
    // to 0, and a speed of 30 becomes 0.
    const float lo = limit > 0.0f ? 0.0f : limit;
    const float hi = limit > 0.0f ? limit : 0.0f;
    if (speed < lo) speed = lo;
    if (speed > hi) speed = hi;
}

// Chooses between the short and the long pass action. The speed has been limited by the long
// pass's maximum before the choice, so a kick slowed by facing can fall under the short pass's
// base speed and go out as a short pass.
void CKickBall::PassToPos(int32_t team, int32_t player, const QvVec3& target, int32_t receiver) {
    const SLookedUpKick k = LookUpFromKicker(*this, team, player, target, &CKickLookupTable::GetKickParamsRqdForDist,
                                             CLongPass::GetMaxSpeedBallCanBeKicked(team, player));
    // Both tests must hold: at 1500 away a pass that needs more than the short pass's base speed
    // still goes to the long one. A short pass that fails to start does not fall back to the long
    // pass; it ends at ClearKick.
    if (KickerDistTo(team, player, target) < c_fShortPassMaxDist && CShortPass::c_fBaseMaxSpeed > k.fSpeed) {
        // The blackboard picks the receiver of a short pass itself.
        if (CShortPass::KickTowardsPos(team, player, target, k.fSpeed, k.fLift)) {
            Board().SetKickStarted(team, player, -1, target, eKick_Ground, k.iFrames);
            return;
        }
    } else if (CLongPass::KickTowardsPos(team, player, target, k.fSpeed, k.fLift)) {
        Board().SetKickStarted(team, player, receiver, target, eKick_Ground, k.iFrames);
        return;
    }
    Board().ClearKick();
}

void CKickBall::PassToAimTarget(int32_t team, int32_t player) {
    PassToPos(team, player, PassTargetWithScatter(team, player), -1);
}

void CKickBall::ChipPassToPos(int32_t team, int32_t player, const QvVec3& target, int32_t receiver) {
    ChipPassTo(*this, team, player, target, receiver, 0.0f, eKick_ChipToFeet);
}

void CKickBall::ChipPassToAimTarget(int32_t team, int32_t player) {
    ChipPassToPos(team, player, PassTargetWithScatter(team, player), -1);
}

void CKickBall::HighChipPassToPos(int32_t team, int32_t player, const QvVec3& target, int32_t receiver) {
    ChipPassTo(*this, team, player, target, receiver, c_fChipToHeadHeight, eKick_ChipToHead);
}

void CKickBall::HighChipPassToAimTarget(int32_t team, int32_t player) {
    HighChipPassToPos(team, player, PassTargetWithScatter(team, player), -1);
}

void CKickBall::HighLongPassToPos(int32_t team, int32_t player, const QvVec3& target, int32_t receiver) {
    const SLookedUpKick k =
        LookUpFromKicker(*this, team, player, target, &CKickLookupTable::GetHighKickParamsRqdForDist,
                         CLongPass::GetMaxSpeedBallCanBeKicked(team, player));
    if (CLongPass::KickTowardsPos(team, player, target, k.fSpeed, k.fLift))
        Board().SetKickStarted(team, player, receiver, target, eKick_HighLongPass, k.iFrames);
    else
        Board().ClearKick();
}

// A hurried pass that ignores the kick bar: speed 10 to 30 at 10 to 20 degrees, without the facing
// limit. The blackboard's kick is cleared whether or not the pass started, so no receiver or
// arrival time is announced for a ball that may go astray.
void CKickBall::QuickPassToAimTarget(int32_t team, int32_t player) {
    float speed = 0.0f, angle = 0.0f;
    RandomLaunch(10.0f, 30.0f, speed, angle);
    const QvVec3 target = PassTargetWithScatter(team, player);
    float horizontal = 0.0f, vertical = 0.0f;
    SplitLaunch(speed, angle, horizontal, vertical);
    CShortPass::KickTowardsPos(team, player, target, horizontal, vertical);
    Board().ClearKick();
}

void CKickBall::DropKickToPos(int32_t team, int32_t player, const QvVec3& target, int32_t receiver) {
    const QvVec3 ball = Ball.GetPos();
    const float d = Dist2D(ball, target);
    float speed = 0.0f, angle = 0.0f;
    // The target lies on the ground and the ball is above it, so the height difference is
    // negative: a ball held at 100 gives -100.
    FindLaunchSpeedForTarget(d, 0.0f - ball.z, Gravity(), speed, angle);
    float horizontal = 0.0f, vertical = 0.0f;
    SplitLaunch(speed, angle, horizontal, vertical);
    CDropKick::KickTowardsPos(team, target, horizontal, vertical);
    // Reported whether or not the keeper could kick.
    Board().SetKickStarted(team, player, receiver, target, eKick_DropKick, CKickBall::FramesToTarget(d, horizontal));
}

// Returns true only when the action started; the refusals leave the blackboard untouched. While
// power-ups are on and the ball is in play this kick is not offered.
bool CKickBall::BicycleKickAtGoal(int32_t team, int32_t player) {
    if (ArePowerUpsOn() && IsInPlay()) return false;
    if (!CBicycleKick::IsSuitableToDo(team, player)) return false;

    const int32_t opponents = team == 0 ? 1 : 0;
    const QvVec3 low = Pitch.GetGoalMouthBottomCorner(opponents);
    const QvVec3 high = Pitch.GetGoalMouthTopCorner(opponents);
    QvVec3 target;
    // The aim lies behind the goal, pushed away from the centre on either side: a goal line at
    // 5000 gives 5182.88, one at -5000 gives -5182.88. The ball is thus still on its way when it
    // crosses the line.
    target.x = low.x + (low.x < 0.0f ? -c_fBicycleBehindGoalLine : c_fBicycleBehindGoalLine);
    target.y = QvRndFloatRange(low.y, high.y);
    // The height is drawn between 10 above the ground and 5 below the top corner, which keeps the
    // aim under the bar.
    target.z = QvRndFloatRange(c_fBicycleLowestAim, high.z - c_fBicycleBelowCrossbar);

    const float speed = CBicycleKick::GetMaxSpeedBallCanBeKicked(team, player) + c_fBicycleSpeedBonus;
    int32_t n = CBicycleKick::TimeToContact(team, player);
    if (n > c_iMaxFutureFrame) n = c_iMaxFutureFrame;
    // The flight is measured from where the ball will be when the foot meets it, since it is still
    // moving now.
    const float d = Dist2D(Ball.GetFuturePos(n), target);
    float angle = 0.0f;
    // The contact is taken to be 200 high, so an aim at 50 is a drop of 150. The spare angle is
    // drawn only when the solver finds none, so the number of random draws depends on the outcome.
    if (!CalculateLaunchAngleForSpeed(d, target.z - c_fBicycleContactHeight, speed, Gravity(), angle))
        angle = QvRndFloatRange(20.0f, 30.0f) * c_fDegToRad;
    float horizontal = 0.0f, vertical = 0.0f;
    SplitLaunch(speed, angle, horizontal, vertical);
    if (!PlayerAction.BicycleKickTowardsPos(team, player, target, horizontal, vertical)) return false;
    Board().SetKickStarted(team, player, -1, target, eKick_BicycleKick,
                           CKickBall::FramesToTarget(KickerDistTo(team, player, target), horizontal));
    return true;
}

// True only when a running kick or shot has started. Shoot mode is asked before the zones, so
// there the charge sets a shot's speed rather than the type of pass. Level 4 fits two zones and
// becomes a low kick because that test comes first.
bool CKickBall::KickWithKickBar(int32_t team, int32_t player) {
    if (KickBar.CurrentBarPosition(team, player) <= 0) return false;
    if (AimWidget.IsInShootMode(team, player)) return Shoot(team, player);
    if (KickBar.IsLowKick(team, player)) return RunningLowKick(team, player);
    if (KickBar.IsChipToFeet(team, player)) return RunningChipToFeet(team, player);
    if (KickBar.IsChipToHead(team, player)) return RunningChipToHead(team, player);
    // Over-charged: the control scheme's stop, standing still on the spot.
    PlayerAnim.StandStill(team, player);
    return false;
}

bool CKickBall::RunningLowKick(int32_t team, int32_t player) {
    return RunningKick(*this, team, player, &CKickLookupTable::GetKickParamsRqdForDist, eKick_Ground);
}

bool CKickBall::RunningChipToFeet(int32_t team, int32_t player) {
    return RunningKick(*this, team, player, &CKickLookupTable::GetChipKickParamsRqdForDist, eKick_ChipToFeet);
}

bool CKickBall::RunningChipToHead(int32_t team, int32_t player) {
    return RunningKick(*this, team, player, &CKickLookupTable::GetHighKickParamsRqdForDist, eKick_ChipToHead);
}

// The reach test comes before the cannon ball, so that power-up can't go off while the ball is out
// of reach. The shot runs on the running long pass action but is held to the shot's own maximum
// speed.
bool CKickBall::Shoot(int32_t team, int32_t player) {
    if (!IsBallInReachAtContact(team, player)) return false;
    // The cannon ball has kicked already; this shot did not start.
    if (TakesCannonBallShot(team, player)) return false;
    QvVec3 aim;
    float horizontal = 0.0f, vertical = 0.0f;
    const float dist = AimShot(team, player, aim, horizontal, vertical);
    ClampKickSpeedToFacing(team, player, horizontal, CShoot::GetMaxSpeedBallCanBeKicked(team, player));
    if (!CRunningLongPass::KickTowardsPos(team, player, aim, horizontal, vertical)) return false;
    Board().SetKickStarted(team, player, -1, aim, eKick_Shot, CKickBall::FramesToTarget(dist, horizontal));
    return true;
}

// Needs no reach test as the ball is at his feet, and unlike Shoot it does not limit the speed by
// facing.
void CKickBall::ShootAtAimTarget(int32_t team, int32_t player) {
    if (TakesCannonBallShot(team, player)) return;
    QvVec3 aim;
    float horizontal = 0.0f, vertical = 0.0f;
    const float dist = AimShot(team, player, aim, horizontal, vertical);
    if (CShoot::KickTowardsPos(team, player, aim, horizontal, vertical, 0.0f))
        Board().SetKickStarted(team, player, -1, aim, eKick_Shot, CKickBall::FramesToTarget(dist, horizontal));
}

// False means the taker is still charging, so the call can be repeated until the kick is ready. An
// over-charged bar counts as ready without the button being let go.
bool CKickBall::TakeSetPieceKick(int32_t team, int32_t player) {
    // The AI always takes a chip to feet.
    if (ZentroAI.IsPlayerAIControlled(team, player)) {
        KickBar.SetBarPosition(team, player, c_iAITakerBarPosition);
        KickBar.SetSelected(team, player, true);
    }
    if (!KickBar.IsKickReady(team, player)) return false;
    if (KickBar.IsLowKick(team, player))
        SetPieceLowKick(team, player);
    else if (KickBar.IsChipToFeet(team, player))
        SetPieceLoftedKick(team, player, c_fSetPieceChipToFeetHeight);
    else if (KickBar.IsChipToHead(team, player))
        SetPieceLoftedKick(team, player, c_fSetPieceChipToHeadHeight);
    else if (KickBar.IsOverCharged(team, player))
        SetPieceOverchargedKick(team, player);
    return true;
}

bool CKickBall::SetPieceLowKick(int32_t team, int32_t player) {
    const QvVec3 target = PassTargetWithScatter(team, player);
    // The distance runs from the resting ball, not from the taker, and no facing limit applies to
    // restarts.
    const float d = Dist2D(Ball.GetPos(), target);
    float speed = 0.0f, lift = 0.0f;
    int32_t frames = 0;
    CKickLookupTable::GetInstance().GetKickParamsRqdForDist(d, speed, lift, frames);
    LaunchAtOnce(team, player, target, speed, lift, SetPieceSpin(team, player));
    Board().SetKickStarted(team, player, -1, target, eKick_SetPiece, frames);
    return true;
}

bool CKickBall::SetPieceLoftedKick(int32_t team, int32_t player, float arrivalHeight) {
    const QvVec3 target = PassTargetWithScatter(team, player);
    const QvVec3 ball = Ball.GetPos();
    const float d = Dist2D(ball, target);
    float speed = 0.0f, angle = 0.0f;
    // The arrival height is made relative to the ball: a ball at 10 and an arrival at 150 give the
    // solver 140.
    FindLaunchSpeedForTarget(d, arrivalHeight - ball.z, Gravity(), speed, angle);
    float horizontal = 0.0f, vertical = 0.0f;
    SplitLaunch(speed, angle, horizontal, vertical);
    LaunchAtOnce(team, player, target, horizontal, vertical, SetPieceSpin(team, player));
    Board().SetKickStarted(team, player, -1, target, eKick_SetPiece, CKickBall::FramesToTarget(d, horizontal));
    return true;
}

bool CKickBall::SetPieceOverchargedKick(int32_t team, int32_t player) {
    LaunchOvercharged(team, player, 20.0f, 40.0f);
    return true;
}

// The mouse spin is ignored and no target is reported, since a random launch gives no useful
// arrival time.
void CKickBall::LaunchOvercharged(int32_t team, int32_t player, float minSpeed, float maxSpeed) {
    float speed = 0.0f, angle = 0.0f;
    RandomLaunch(minSpeed, maxSpeed, speed, angle);
    const QvVec3 target = PassTargetWithScatter(team, player);
    float horizontal = 0.0f, vertical = 0.0f;
    SplitLaunch(speed, angle, horizontal, vertical);
    LaunchAtOnce(team, player, target, horizontal, vertical, 0.0f);
    Board().ClearKick();
}

// Truncated towards zero; a ball that never gets there (no horizontal speed)
// reports the largest count instead of an undefined conversion.
int32_t CKickBall::FramesToTarget(float dist, float horizontal) {
    // Zero speed makes this infinite, or not a number when the distance is zero as well. The
    // negated test catches both, because comparisons with a non-number are false. 1000 at speed 30
    // gives 33.3, reported as 33.
    const float frames = dist / horizontal;
    if (!(frames < 2147483520.0f && frames > -2147483520.0f)) return INT32_MAX;
    return (int32_t)frames;
}
