/*
 * Turns a wish such as "go there", "face the ball" or "mark him" into one movement order to
 * PlayerAnim for one footballer. A move first stores the destination, then where needed the
 * look-at point, and then either arrives, runs facing the way he goes, or steps in a gait chosen
 * by the angle between the two. The stored destination is shared by all moves, and marking shifts
 * it gradually from call to call, so a move that overwrites it also changes where later marking
 * starts. The destination must be set before the look-at point, which can depend on it.
 */
#include "AI/Steering/Steering.h"

#include <cstdio>

#include "AI/Difficulty/DifficultyLevel.h"
#include "AI/Difficulty/PlayerTraits.h"
#include "AI/Solvers/InterceptSolver.h"
#include "AI/common/QvUtilityFuncs.h"
#include "Ball/Ball/Ball.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Fouls/Foul.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/Player.h"
#include "PlayerRecords/PlayerAbilities.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "PlayerRecords/PlayerStats.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

SSteeringNeighbours SteeringNeighbours;

namespace {

constexpr const char* c_szFile = "Source\\AI\\CSteering";

QvVec3 Flat(const QvVec3& v) { return {v.x, v.y, 0.0f}; }

float DistanceSq2D(const QvVec3& a, const QvVec3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

float Length2D(const QvVec3& v) { return QvSqrt(v.x * v.x + v.y * v.y); }

QvVec3 Normalized(const QvVec3& v) {
    QvVec3 n;
    QvVec3Normalize(n, v);
    return n;
}

// The sector boundaries: cosines of 22.5, 67.5, 112.5 and 147.5 degrees. The
// backward sector is 65 degrees wide, the backward diagonals 35.
struct SSectorCosines {
    // Roughly 0.924, 0.383, -0.383 and -0.843. They must stay in falling order, because the sector
    // search compares against them one after another.
    float m_afCos[4];
    SSectorCosines() {
        const float degrees[4] = {22.5f, 67.5f, 112.5f, 147.5f};
        for (int32_t i = 0; i < 4; ++i) m_afCos[i] = (float)QvCosDouble(degrees[i] * (QvPi / 180.0f));
    }
};

const SSectorCosines& SectorCosines() {
    static const SSectorCosines s_Cosines;
    return s_Cosines;
}

// The side-jog and backward-jog speed: 0.6 x average sprint x the speed
// ability's factor (dribble speed with the ball, speed without).
float StepJogSpeed(int32_t team, int32_t player) {
    const bool hasBall = PlayerAction.IsPlayerWithBall(team, player);
    const int32_t ability = hasBall ? CPlayerAbilities::eAbility_DribbleSpeed : CPlayerAbilities::eAbility_Speed;
    return PlayerAnim.AverageSprintSpeed(team, player, hasBall) *
           PlayerAnim.PlayerSpeedFactorFromSpeedAbility(team, player, ability) * 0.6f;
}

// Sprint while stamina lasts, else run.
void SprintOrRunToTargetPos(int32_t team, int32_t player, const QvVec3& target) {
    const bool hasStamina = PlayerStats.Player(team, player).StaminaLevel > 0.0f;
    PlayerAnim.MoveToTargetPos(team, player,
                               hasStamina ? CPlayerAnim::eState_SprintToTargetPos : CPlayerAnim::eState_RunToTargetPos,
                               target, false);
}

} // namespace

CSteering::CSteering(int32_t team, int32_t player) : m_iPlayer(player), m_iTeam(team) { Reset(); }

// Zero frames to the next evaluation makes the first marking call calculate a target instead of
// returning the origin stored here.
void CSteering::Reset() {
    m_vTargetDestination = {0.0f, 0.0f, 0.0f};
    m_vLookAtTarget = {0.0f, 0.0f, 0.0f};
    m_bPlayerHasReachedTarget = true;
    m_iNumFramesToNextEvaluation = 0;
}

// Read and Compare go through the fields in this same order; a change here has to be made in all
// three. Team and player number are set at construction and are not part of the record.
void CSteering::Write(CRobustSnapshot& snapshot) {
    snapshot.WriteBool(m_bPlayerHasReachedTarget);
    snapshot.WriteVec3(m_vTargetDestination.x, m_vTargetDestination.y, m_vTargetDestination.z);
    snapshot.WriteVec3(m_vLookAtTarget.x, m_vLookAtTarget.y, m_vLookAtTarget.z);
    snapshot.WriteInt(m_iNumFramesToNextEvaluation);
}

void CSteering::Read(CRobustSnapshot& snapshot) {
    snapshot.ReadBool(m_bPlayerHasReachedTarget);
    snapshot.ReadVec3(m_vTargetDestination);
    snapshot.ReadVec3(m_vLookAtTarget);
    snapshot.ReadInt(m_iNumFramesToNextEvaluation);
}

// The comparison goes on after a mismatch, so every differing field is examined and the snapshot
// is worked through to its end. A null prefix counts as empty.
bool CSteering::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    char head[96];
    std::snprintf(head, sizeof(head), "%s[%d][%d]", prefix ? prefix : "", m_iTeam, m_iPlayer);
    bool same =
        CompareSnapShotBool(snapshot, m_bPlayerHasReachedTarget, head, " <steering> m_bPlayerHasReachedTarget : ");
    if (!CompareSnapShotVec3(snapshot, m_vTargetDestination, head, " <steering> m_vTargetDestination [", "]"))
        same = false;
    if (!CompareSnapShotVec3(snapshot, m_vLookAtTarget, head, " <steering> m_vLookAtTarget [", "]")) same = false;
    if (!CompareSnapShotInt(snapshot, m_iNumFramesToNextEvaluation, head, " <steering> m_iNumFramesToNextEvaluation "))
        same = false;
    return same;
}

// ------------------------------------------------------------ targets

QvVec3 CSteering::OwnPosition2D() const { return Flat(PlayerAnim.Pos(m_iTeam, m_iPlayer)); }

float CSteering::DistanceSqToTarget() const {
    return DistanceSq2D(PlayerAnim.Pos(m_iTeam, m_iPlayer), m_vTargetDestination);
}

float CSteering::DistanceSqToBall() const { return DistanceSq2D(PlayerAnim.Pos(m_iTeam, m_iPlayer), Ball.GetPos()); }

void CSteering::SetTargetDestination(const QvVec3& pos) {
    // Height is dropped because the sector calculation asserts flat vectors. The reached flag is
    // cleared even when he already stands there; only an arrival sets it again.
    m_vTargetDestination = Flat(pos);
    m_bPlayerHasReachedTarget = false;
}

void CSteering::SetLookAtTarget(const QvVec3& pos) {
    // A player with the ball looks where he is going whatever point was asked for, so his steps
    // come out as straight ahead.
    m_vLookAtTarget = Flat(PlayerAction.IsPlayerWithBall(m_iTeam, m_iPlayer) ? m_vTargetDestination : pos);
}

bool CSteering::IsAtTargetDestination() const { return DistanceSqToTarget() < c_fArrivalRadiusSq; }

bool CSteering::IsNearTargetDestination() const { return DistanceSqToTarget() < c_fNearTargetRadiusSq; }

float CSteering::GetDistanceToTarget() const { return QvSqrt(DistanceSqToTarget()); }

float CSteering::GetDistanceToBall() const { return QvSqrt(DistanceSqToBall()); }

// Affects only the marking of a potential receiver, the one calculation that waits on this
// counter.
void CSteering::ForceReevaluation() { m_iNumFramesToNextEvaluation = 0; }

// ------------------------------------------------------------ moves

void CSteering::StopAndHoldPosition() {
    PlayerAnim.StandStill(m_iTeam, m_iPlayer);
    // His own position becomes the target before the run order is given, so that order keeps him
    // on the spot. The old destination is lost.
    SetTargetDestination(OwnPosition2D());
    RunToTargetDestination(false);
}

void CSteering::ArriveAtTarget() {
    StopAndHoldPosition();
    PlayerAnim.SetDesiredFacingAngleFromTargetPos(m_iTeam, m_iPlayer, Ball.GetPos());
    // Has to come last: holding the position sets a new destination, and that clears the flag.
    m_bPlayerHasReachedTarget = true;
}

void CSteering::UpdateMoveToTarget(bool sprintAllowed) {
    // A player who is not AI-controlled keeps getting run orders even inside the arrival radius;
    // SprintToPosition makes no such exception.
    if (IsAtTargetDestination() && SteeringNeighbours.IsPlayerAIControlled(m_iTeam, m_iPlayer))
        ArriveAtTarget();
    else
        RunToTargetDestination(sprintAllowed);
}

void CSteering::MoveToPosition(const QvVec3& pos) {
    SetTargetDestination(pos);
    SetLookAtTarget(pos);
    UpdateMoveToTarget(false);
}

// The look-at point is left as it was, since neither arriving nor running reads it.
void CSteering::SprintToPosition(const QvVec3& pos) {
    SetTargetDestination(pos);
    if (IsAtTargetDestination())
        ArriveAtTarget();
    else
        RunToTargetDestination(true);
}

// Dropping the countdown means that marking taken up after the kick run starts with a fresh
// calculation, not with the kick position as its target.
void CSteering::MoveToKickTarget(const QvVec3& pos) {
    ForceReevaluation();
    SprintToPosition(pos);
}

void CSteering::MoveToInterceptPosition() {
    SprintToPosition(InterceptSolver.GetInterceptPosition(m_iTeam, m_iPlayer));
}

// Far from the destination, or close to the ball, he gives up facing the ball and runs straight
// there. Only in the remaining case does he step while watching it.
void CSteering::MoveToPositionFacingBall(const QvVec3& pos) {
    SetTargetDestination(pos);
    SetLookAtTarget(Ball.GetPos());
    if (IsAtTargetDestination())
        ArriveAtTarget();
    else if (DistanceSqToTarget() > c_fFacingBallRunDistanceSq || DistanceSqToBall() < c_fBallTooCloseSq)
        RunToTargetDestination(true);
    else
        StepRelativeToLookAt(false);
}

// Continues towards the destination stored earlier and only refreshes the look-at point, so a
// target must have been set before.
void CSteering::UpdateMoveFacingBall(bool run) {
    if (IsAtTargetDestination()) {
        ArriveAtTarget();
        return;
    }
    SetLookAtTarget(Ball.GetPos());
    StepRelativeToLookAt(run);
}

void CSteering::MoveToPositionFacingUpfield(const QvVec3& pos) {
    SetTargetDestination(pos);
    const QvVec3 upfield =
        PlayerAnim.Pos(m_iTeam, m_iPlayer) + CPlayer::AttackingDirection(m_iTeam) * c_fUpfieldLookDistance;
    // Arrival here only turns him and sets the flag. It does not stand him still or replace the
    // destination, as ArriveAtTarget would.
    if (IsAtTargetDestination()) {
        PlayerAnim.SetDesiredFacingAngleFromTargetPos(m_iTeam, m_iPlayer, upfield);
        m_bPlayerHasReachedTarget = true;
        return;
    }
    // Written directly and not through SetLookAtTarget, so he faces upfield even with the ball at
    // his feet.
    m_vLookAtTarget = Flat(upfield);
    StepRelativeToLookAt(false);
}

// ------------------------------------------------------------ marking

void CSteering::SmoothTargetTowards(const QvVec3& mark) {
    // Moves the destination by a fixed share of the remaining gap, so a jump of the mark is spread
    // over several calls. A mark equal to the current destination changes nothing.
    m_vTargetDestination = m_vTargetDestination + (mark - m_vTargetDestination) * c_fMarkingSmoothing;
    m_vTargetDestination.z = 0.0f;
    m_bPlayerHasReachedTarget = false;
    SetLookAtTarget(Ball.GetPos());
}

void CSteering::MarkPotentialReceiver(int32_t receiver) {
    // Between evaluations the calculation hands back the current destination, so the smoothing
    // moves it only on the calls that really evaluate.
    SmoothTargetTowards(CalculateMarkingTargetForPotentialReceiver(receiver));
    if (IsAtTargetDestination())
        ArriveAtTarget();
    else if (DistanceSqToTarget() > c_fNearTargetRadiusSq)
        RunToTargetDestination(false);
    else
        StepRelativeToLookAt(false);
}

// Unlike receiver marking this has no countdown: the mark is worked out and approached on every
// call. He also sprints when the ball is close, instead of stepping.
void CSteering::MarkBallCarrier() {
    SmoothTargetTowards(
        CalculateMarkingTargetForBallCarrier(PlayerAction.m_iTeamWithBall, PlayerAction.m_iActionPlayer));
    if (IsAtTargetDestination())
        ArriveAtTarget();
    else if (DistanceSqToTarget() > c_fBallCarrierRunDistanceSq || DistanceSqToBall() < c_fBallTooCloseSq)
        RunToTargetDestination(true);
    else
        StepRelativeToLookAt(false);
}

QvVec3 CSteering::CalculateMarkingTargetForPotentialReceiver(int32_t receiver) {
    GAME_ASSERT(receiver != -1, c_szFile,
                "<CSteering::CalculateMarkingTargetForPotentialReceiver>:opponent to mark has not been specified");
    // The old value is tested before it is lowered. If the interval were 3, one call would
    // evaluate, the next three would return the stored target, and the fifth would evaluate again.
    if (m_iNumFramesToNextEvaluation-- > 0) return m_vTargetDestination;
    m_iNumFramesToNextEvaluation = c_iFramesBetweenEvaluations;
    const int32_t other = 1 - m_iTeam;
    const QvVec3 r = PlayerAnim.Pos(other, receiver);
    const QvVec3 toBall = Normalized(Flat(Ball.GetPos() - r));
    const float distance = PlayerTraits.GetMarkingDistance(m_iTeam, m_iPlayer);
    // The mark lies on the line from the receiver to the ball, so the marker stands in the way of
    // a pass. With the receiver at (0, 0), the ball at (1000, 0) and a marking distance of 200 it
    // is (200, 0).
    const QvVec3 mark = Flat(r + toBall * distance);
    const QvVec3 v = PlayerAnim.Vel(other, receiver);
    return LeadMarkingTarget(OwnPosition2D(), Length2D(PlayerAnim.Vel(m_iTeam, m_iPlayer)), mark, Flat(v),
                             QvVec3Length(v));
}

// The mark lies between the opponent and the marker's own goal. The opponent's position comes from
// the other team, while blockerTeam is used only for the detour around him at the end.
QvVec3 CSteering::CalculateMarkingTargetForBallCarrier(int32_t blockerTeam, int32_t opponent) {
    const QvVec3 m = PlayerAnim.Pos(1 - m_iTeam, opponent);
    const QvVec3 goal = Pitch.GetGoalCentre(m_iTeam);
    // The goal centre's height shortens the horizontal part a little.
    const QvVec3 d = Normalized({goal.x - m.x, goal.y - m.y, goal.z});
    const float k = PlayerTraits.GetMarkingDistance(m_iTeam, m_iPlayer);
    const QvVec3 mark{m.x + d.x * k, m.y + d.y * k, d.z * k};
    const QvVec3 v = PlayerAnim.Vel(1 - m_iTeam, opponent);
    const QvVec3 led = LeadMarkingTarget(OwnPosition2D(), Length2D(PlayerAnim.Vel(m_iTeam, m_iPlayer)), mark, Flat(v),
                                         QvVec3Length(v));
    return AvoidPlayerInPath(m_iTeam, m_iPlayer, led, blockerTeam, opponent);
}

// Shifts the mark to where a moving receiver is expected to carry it. A slow receiver gets no
// lead.
QvVec3 CSteering::LeadMarkingTarget(const QvVec3& pos, float speed, const QvVec3& mark, const QvVec3& velocity,
                                    float receiverSpeed) {
    if (receiverSpeed < c_fLeadMinReceiverSpeed) return mark;
    // A receiver running straight at the marker needs no lead.
    const float c = QvVec3Dot(Normalized(Flat(pos - mark)), Normalized(Flat(velocity)));
    if (c > c_fLeadMaxCosine) return mark;
    // The time to meet is the distance over the combined speeds plus a bias. A distance of 600
    // over a sum of 30 gives 20, so a velocity of 10 along x moves the mark by 200.
    const float k = Length2D(mark - pos) / (speed + receiverSpeed + c_fLeadSpeedBias);
    return mark + velocity * k;
}

// Returns the flattened target unchanged unless the other player is within blocking range, nearer
// than the target and close to the line to it; then the target is shifted sideways by c_fSidestep.
QvVec3 CSteering::AvoidPlayerInPath(int32_t team, int32_t player, const QvVec3& target, int32_t otherTeam,
                                    int32_t otherPlayer) {
    const QvVec3 p = Flat(PlayerAnim.Pos(team, player));
    const QvVec3 q = Flat(PlayerAnim.Pos(otherTeam, otherPlayer));
    const QvVec3 t = Flat(target);
    const float toOtherSq = DistanceSq2D(p, q);
    if (!(toOtherSq < c_fBlockingRangeSq) || !(DistanceSq2D(p, t) > toOtherSq)) return t;
    // The distance from the other player to the whole line through the
    // player and the target, behind the player too.
    const QvVec3 line = t - p, toOther = q - p;
    const float cross = line.x * toOther.y - line.y * toOther.x;
    // The cross product over the line's length is the distance from the line. Squaring both sides
    // avoids the root and the division: for a line (100, 0) and an offset (50, 10) the cross
    // product is 1000, which means a distance of 10.
    if (!(cross * cross < c_fBlockingWidth * c_fBlockingWidth * DistanceSq2D(p, t))) return t;
    // Aims at a point in front of the other player, so the detour takes account of where he is
    // facing and not only of where he stands.
    const QvVec3 ahead = q + PlayerAnim.CurrentFacingDir(otherTeam, otherPlayer) * c_fBlockerFacingAhead;
    const QvVec3 n = Normalized(ahead - p);
    // At right angles to the heading n; the turn from w to n then decides whether it is added or
    // subtracted.
    const QvVec3 side = QvVec3{n.y, -n.x, 0.0f} * c_fSidestep;
    const QvVec3 w = Normalized(p - q);
    return SignUnnormalized(w, n) == 1 ? t + side : t - side;
}

int32_t CSteering::DirectionOfDestinationRelativeToLookAt(const QvVec3& pos, const QvVec3& lookAt,
                                                          const QvVec3& destination) {
    const QvVec3 vToLookAt = lookAt - pos, vToDest = destination - pos;
    if (!(IsEqual(vToDest.z, 0.0f) && IsEqual(vToLookAt.z, 0.0f)))
        GameAssertFailed(c_szFile, __LINE__, "(IsEqual(vToDest.z, 0.0f) && IsEqual(vToLookAt.z, 0.0f))",
                         "<CSteering::DirectionOfDestinationRelativeToLookAt>");
    // A destination equal to the position gives a zero vector and a cosine of 0, which lands in
    // one of the side sectors.
    const QvVec3 a = Normalized(vToLookAt), b = Normalized(vToDest);
    const float d = QvVec3Dot(a, b);
    const float* cosines = SectorCosines().m_afCos;
    const bool right = SignUnnormalized(a, b) == 1;
    // The cosine falls as the angle grows, so the first boundary it passes names the sector.
    // Looking along x with the destination at (50, 50) gives 0.707, an ahead diagonal. The sign is
    // needed only to tell right from left.
    if (d >= cosines[0]) return eSector_Ahead;
    if (d > cosines[1]) return right ? eSector_AheadRight : eSector_AheadLeft;
    if (d > cosines[2]) return right ? eSector_Right : eSector_Left;
    if (d > cosines[3]) return right ? eSector_BehindRight : eSector_BehindLeft;
    return eSector_Behind;
}

// ------------------------------------------------------------ gaits

bool CSteering::WalkWhileKeeperHoldsBall(bool anyPlayer) {
    // While the team's keeper has the ball in his hands, players go to their destination at twice
    // their average walking speed. With anyPlayer false this holds for the keeper alone. True
    // means the order has been given and the caller must not give another.
    if ((!anyPlayer && m_iPlayer != 0) || !PlayerAction.IsPlayerHoldingBall(m_iTeam, 0)) return false;
    const float walk =
        PlayerAnim.AverageWalkSpeed(m_iTeam, m_iPlayer, PlayerAction.IsPlayerWithBall(m_iTeam, m_iPlayer));
    PlayerAnim.WalkToTargetPosWithSpeed(m_iTeam, m_iPlayer, m_vTargetDestination, walk * 2.0f);
    return true;
}

// The order of the tests is the order of priority: the keeper holding the ball, then a penalty for
// a foul, which forces a walk, then the wish to sprint, then the plain run.
void CSteering::RunToTargetDestination(bool sprintAllowed) {
    if (WalkWhileKeeperHoldsBall(true)) return;
    if (Foul.IsPlayerPenalised(m_iTeam, m_iPlayer)) {
        PlayerAnim.MoveToTargetPos(m_iTeam, m_iPlayer, CPlayerAnim::eState_WalkToTargetPos, m_vTargetDestination,
                                   false);
        return;
    }
    // The difficulty level can deny sprinting to AI outfield players only; keepers and
    // human-controlled players are exempt.
    if (sprintAllowed && (CDifficultyLevel::GetInstance().CanSprint(m_iTeam) || m_iPlayer == 0 ||
                          MultiHumanControl.IsControlled(m_iTeam, m_iPlayer))) {
        SprintOrRunToTargetPos(m_iTeam, m_iPlayer, m_vTargetDestination);
        return;
    }
    PlayerAnim.MoveToTargetPos(m_iTeam, m_iPlayer, CPlayerAnim::eState_RunToTargetPos, m_vTargetDestination, false);
}

// Moves him to the destination while he goes on facing the look-at point. Both points must be set
// beforehand, and both are flat, as the sector calculation demands.
void CSteering::StepRelativeToLookAt(bool run) {
    const int32_t sector =
        DirectionOfDestinationRelativeToLookAt(OwnPosition2D(), m_vLookAtTarget, m_vTargetDestination);
    // Only the keeper is slowed here; his team-mates go on stepping in their sector's gait.
    if (WalkWhileKeeperHoldsBall(false)) return;
    const int32_t t = m_iTeam, p = m_iPlayer;
    const QvVec3& target = m_vTargetDestination;
    using A = CPlayerAnim;
    if (Foul.IsPlayerPenalised(t, p)) {
        // Indexed by sector, so the entries must follow the eSector_ values from 0 to 7: ahead,
        // then round by the right to behind, and back by the left.
        static constexpr int32_t c_aiPenalisedGait[8] = {
            A::eState_WalkToTargetPos,          A::eState_WalkForwardRightToTargetPos,
            A::eState_SideStepRightToTargetPos, A::eState_WalkBackwardRightToTargetPos,
            A::eState_WalkBackwardsToTargetPos, A::eState_WalkBackwardLeftToTargetPos,
            A::eState_SideStepLeftToTargetPos,  A::eState_WalkForwardLeftToTargetPos,
        };
        PlayerAnim.MoveToTargetPos(t, p, c_aiPenalisedGait[sector], target, false);
        return;
    }
    // The run flag matters in the three ahead sectors only. Sideways and backward steps use
    // StepJogSpeed whatever the caller asked for.
    switch (sector) {
    case eSector_Ahead:
        if (run)
            SprintOrRunToTargetPos(t, p, target);
        else
            PlayerAnim.MoveToTargetPos(t, p, A::eState_RunToTargetPos, target, false);
        break;
    case eSector_AheadRight:
        PlayerAnim.MoveToTargetPos(
            t, p, run ? A::eState_SprintForwardRightToTargetPos : A::eState_RunForwardRightToTargetPos, target, false);
        break;
    case eSector_AheadLeft:
        PlayerAnim.MoveToTargetPos(
            t, p, run ? A::eState_SprintForwardLeftToTargetPos : A::eState_RunForwardLeftToTargetPos, target, false);
        break;
    case eSector_Right: PlayerAnim.SideJogRightToTargetPosWithSpeed(t, p, target, StepJogSpeed(t, p)); break;
    case eSector_Left: PlayerAnim.SideJogLeftToTargetPosWithSpeed(t, p, target, StepJogSpeed(t, p)); break;
    case eSector_BehindRight: PlayerAnim.JogBackwardRightToTargetPosWithSpeed(t, p, target, StepJogSpeed(t, p)); break;
    case eSector_BehindLeft: PlayerAnim.JogBackwardLeftToTargetPosWithSpeed(t, p, target, StepJogSpeed(t, p)); break;
    // Takes eSector_Behind, the one sector without a case of its own.
    default: PlayerAnim.JogBackwardsToTargetPosWithSpeed(t, p, target, StepJogSpeed(t, p)); break;
    }
}
