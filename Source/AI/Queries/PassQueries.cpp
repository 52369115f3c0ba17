/*
 * Judges possible passes by building a start point and a target point and handing them to the pass
 * solver, the pitch zones or the aim widget. Most queries share one parameter layout, passer then
 * receiver then direction, and the helpers read it by fixed index, so a query that uses them must
 * keep that order. The queries differ mainly in whether they start from the passer's present or
 * future position, and in which point of the receiver the target is built on.
 */
#include "AI/Queries/PassQueries.h"

#include "Control/GameControl/Blackboard/Blackboard.h"
#include "AI/Solvers/PassSolver.h"
#include "AI/common/QvUtilityFuncs.h"
#include "AI/zones/CPitchZones.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Game/Fouls/Foul.h"
#include "Player/PlayerAction.h"

using namespace Queries;

namespace {

// The target beside the receiver (p1) in the direction p2, for a pass from
// the passer's (p0) future position.
QvVec3 TargetBesideReceiver(const CParameterList& parameters, int32_t team, const QvVec3& passerPoint,
                            const QvVec3& base) {
    // The direction is resolved for the receiver, not the passer; the caller chooses the base
    // point the target is led from.
    return LeadTarget(passerPoint, base, Direction(parameters, 2, team, Value(parameters, 1)));
}

bool CanPassBeside(const CParameterList& parameters, int32_t team, bool toStrategicPosition) {
    const int32_t receiver = Value(parameters, 1);
    // Sitting in the shared helper, this refusal covers both the future position and the strategic
    // position query, and it comes before any lane is worked out.
    if (Foul.IsPlayerPenalised(team, receiver) && Value(parameters, 2) != eAIDir_Center) return false;
    const QvVec3 from = FuturePosition(team, Value(parameters, 0));
    // Only the receiver's end changes with the flag; the pass starts from the passer's future
    // position in both cases.
    const QvVec3 base = toStrategicPosition ? StrategicPosition(team, receiver) : FuturePosition(team, receiver);
    const QvVec3 target = TargetBesideReceiver(parameters, team, from, base);
    return CPassSolver::CanPassBetweenPositions(Flat(from), Flat(target), team);
}

QvVec3 LeadingPassPos(const CParameterList& parameters, int32_t team) {
    QvVec3 target;
    // The widget writes its result into target. Only passer and receiver are read here, so a
    // direction in the parameters has no effect on a leading pass.
    AimWidget.CalcLeadingPassPos(target, team, Value(parameters, 0), Value(parameters, 1));
    return target;
}

} // namespace

ZENTRO_CONTEXT_QUERY_INSTANCE(CanPassToReceiver)
bool CCanPassToReceiver::Evaluate(const CParameterList& parameters, int32_t team) {
    return CanPassBeside(parameters, team, false);
}

ZENTRO_CONTEXT_QUERY_INSTANCE(CanPassToReceiverSPOffset)
bool CCanPassToReceiverSPOffset::Evaluate(const CParameterList& parameters, int32_t team) {
    return CanPassBeside(parameters, team, true);
}

ZENTRO_CONTEXT_QUERY_INSTANCE(CanChipToReceiver)
bool CCanChipToReceiver::Evaluate(const CParameterList& parameters, int32_t team) {
    const QvVec3 from = FuturePosition(team, Value(parameters, 0));
    const QvVec3 target = TargetBesideReceiver(parameters, team, from, FuturePosition(team, Value(parameters, 1)));
    return CPassSolver::CanChipBetweenPositions(Flat(from), Flat(target), team);
}

ZENTRO_CONTEXT_QUERY_INSTANCE(CanMakeLeadingPassToReceiver)
bool CCanMakeLeadingPassToReceiver::Evaluate(const CParameterList& parameters, int32_t team) {
    const QvVec3 target = LeadingPassPos(parameters, team);
    // The lane starts where the passer stands now, unlike the lanes above, which start from his
    // future position.
    return CPassSolver::CanPassBetweenPositions(Flat(Position(team, Value(parameters, 0))), Flat(target), team);
}

ZENTRO_CONTEXT_QUERY_INSTANCE(HasGoodChanceOfPassingToReceiver)
bool CHasGoodChanceOfPassingToReceiver::Evaluate(const CParameterList& parameters, int32_t team) {
    const int32_t passer = Value(parameters, 0);
    const QvVec3 from = FuturePosition(team, passer);
    const QvVec3 target = TargetBesideReceiver(parameters, team, from, FuturePosition(team, Value(parameters, 1)));
    const int32_t rating = CPassSolver::RatePassLane(team, passer, Flat(target));
    // Only ratings 1 and 2 are accepted. A higher number is not a better chance here: 3 fails just
    // as 0 does.
    return rating == 1 || rating == 2;
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsWithinReceivingRange)
bool CIsWithinReceivingRange::Evaluate(const CParameterList& parameters, int32_t team) {
    const int32_t passer = Value(parameters, 0);
    const QvVec3 from = Flat(Position(team, passer));
    // The target keeps the receiver's future height.
    const QvVec3 target = TargetBesideReceiver(parameters, team, from, FuturePosition(team, Value(parameters, 1)));
    // The limit belongs to the passer, so the same target can be in range for one player and out
    // of range for another.
    return IsWithinDistance(from, target, AimWidget.MaxDistWidget(team, passer));
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsPassToPosInPlayArea)
bool CIsPassToPosInPlayArea::Evaluate(const CParameterList& parameters, int32_t team) {
    const int32_t receiver = Value(parameters, 0);
    // The layout is different here: the receiver is parameter 0 and the direction parameter 1.
    // TargetBesideReceiver would read the wrong entries, so LeadTarget is called directly, with
    // the ball as the start.
    const QvVec3 target =
        LeadTarget(BallPosition(), FuturePosition(team, receiver), Direction(parameters, 1, team, receiver));
    return CPitchZones::IsPosInPlayArea(target);
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsLeadingPassPosInPlayArea)
bool CIsLeadingPassPosInPlayArea::Evaluate(const CParameterList& parameters, int32_t team) {
    return CPitchZones::IsPosInPlayArea(LeadingPassPos(parameters, team));
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsPlayerRequestingAPass)
bool CIsPlayerRequestingAPass::Evaluate(const CParameterList& parameters, int32_t team) {
    return QueryNeighbours.IsPlayerRequestingAPass(team, Value(parameters, 0));
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsPasserMarkedByATeamMate)
bool CIsPasserMarkedByATeamMate::Evaluate(const CParameterList& parameters, int32_t) {
    const int32_t marker =
        CBlackboard::GetInstance().GetPlayerMarker(PlayerAction.m_iTeamWithBall, PlayerAction.m_iActionPlayer);
    // An unassigned marker has to be excluded first, or a holder marked by nobody would count as
    // marked by somebody else. For player 2 asking, marker 3 gives true, while marker 2 and no
    // marker both give false.
    return marker != CBlackboard::eUnassigned && marker != Value(parameters, 0);
}
