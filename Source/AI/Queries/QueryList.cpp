/*
 * Builds the one table that pairs each query's name with a function returning its single instance,
 * so that callers can walk the queries without naming their classes. The table is made on the
 * first call and the same array is handed out afterwards. Building it creates no query: an
 * instance comes to life when its accessor is first called.
 */
#include "AI/Queries/QueryList.h"

#include "AI/Queries/BallQueries.h"
#include "AI/Queries/PassQueries.h"
#include "AI/Queries/PositionQueries.h"
#include "AI/Queries/ShootQueries.h"

namespace {

// The wrapper is needed because a pointer to a function returning the concrete class does not
// convert to one returning IContextQuery&, even though the reference itself does.
template <class TQuery>
IContextQuery& InstanceOf() {
    return TQuery::GetInstance();
}

// Name and class come from one token, so the string matches what GetName returns, and a misspelt
// entry does not compile.
#define QUERY_ENTRY(Name) SContextQueryEntry{#Name, &InstanceOf<C##Name>}

} // namespace

const std::array<SContextQueryEntry, c_uNumContextQueries>& GetContextQueryList() {
    // The entries stand in plain character order, where capitals sort before small letters:
    // IsSPOffsetInPlayArea comes before IsShootingAngleAcceptable. A new query needs its line here
    // and a higher c_uNumContextQueries. One entry too many fails to compile, but one too few
    // compiles and leaves a last entry with a null name and a null accessor.
    static const std::array<SContextQueryEntry, c_uNumContextQueries> s_List = {{
        QUERY_ENTRY(CanChipToReceiver),
        QUERY_ENTRY(CanMakeLeadingPassToReceiver),
        QUERY_ENTRY(CanPassToReceiver),
        QUERY_ENTRY(CanPassToReceiverSPOffset),
        QUERY_ENTRY(CanSlideTackleBallOwner),
        QUERY_ENTRY(DoesAnyPlayerHaveBall),
        QUERY_ENTRY(DoesBallTrajectoryIntersectGoalLine),
        QUERY_ENTRY(DoesKeeperHaveBall),
        QUERY_ENTRY(HasBallBeenInPossessionForAtLeastNSeconds),
        QUERY_ENTRY(HasBetterChanceOfScoring),
        QUERY_ENTRY(HasGoodChanceOfPassingToReceiver),
        QUERY_ENTRY(HasGoodChanceOfScoring),
        QUERY_ENTRY(HasRole),
        QUERY_ENTRY(HasRoleInterceptorOrPasser),
        QUERY_ENTRY(IsAtAGoodAngleToTackle),
        QUERY_ENTRY(IsBallBehindDefense),
        QUERY_ENTRY(IsBallLingering),
        QUERY_ENTRY(IsBallOnPitch),
        QUERY_ENTRY(IsEmptyOfOpponents),
        QUERY_ENTRY(IsEmptyOfTeamMates),
        QUERY_ENTRY(IsFacingInGeneralDirectionOfTarget),
        QUERY_ENTRY(IsFacingUpField),
        QUERY_ENTRY(IsGameInPlay),
        QUERY_ENTRY(IsGoodTimeToUseGoalShield),
        QUERY_ENTRY(IsGoodTimeToUseShockWave),
        QUERY_ENTRY(IsInHomeZone),
        QUERY_ENTRY(IsInsideACrossFromZone),
        QUERY_ENTRY(IsInsideCrossIntoZone),
        QUERY_ENTRY(IsLeadingPassPosInPlayArea),
        QUERY_ENTRY(IsMarking),
        QUERY_ENTRY(IsMoveToPosInPlayArea),
        QUERY_ENTRY(IsNotOffside),
        QUERY_ENTRY(IsOpponentInPlayersZone),
        QUERY_ENTRY(IsOpponentsGoalUnobstructedFromPlayersPosition),
        QUERY_ENTRY(IsOpponentsGoalkeeperKnockedDown),
        QUERY_ENTRY(IsPassToPosInPlayArea),
        QUERY_ENTRY(IsPasserMarkedByATeamMate),
        QUERY_ENTRY(IsPlayerAllowedToShootFromPos),
        QUERY_ENTRY(IsPlayerBetweenBallAndHomeGoal),
        QUERY_ENTRY(IsPlayerControlledByAHuman),
        QUERY_ENTRY(IsPlayerFouled),
        QUERY_ENTRY(IsPlayerRequestingAPass),
        QUERY_ENTRY(IsPosInHomePenaltyArea),
        QUERY_ENTRY(IsPosInOpponentsGoalArea),
        QUERY_ENTRY(IsPosInOpponentsHalf),
        QUERY_ENTRY(IsPosInOpponentsPenaltyArea),
        QUERY_ENTRY(IsPowerupGame),
        QUERY_ENTRY(IsSPOffsetEmptyOfOpponents),
        QUERY_ENTRY(IsSPOffsetEmptyOfTeamMates),
        QUERY_ENTRY(IsSPOffsetInOpponentsGoalArea),
        QUERY_ENTRY(IsSPOffsetInPlayArea),
        QUERY_ENTRY(IsShootingAngleAcceptable),
        QUERY_ENTRY(IsWithinPlayersAttackZone),
        QUERY_ENTRY(IsWithinRangeOfStrategicPosition),
        QUERY_ENTRY(IsWithinReceivingRange),
        QUERY_ENTRY(OpponentHasBall),
        QUERY_ENTRY(OpposingTeamHasBall),
        QUERY_ENTRY(TeamMateHasBall),
    }};
    return s_List;
}
