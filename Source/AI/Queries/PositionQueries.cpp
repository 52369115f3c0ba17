/*
 * Tells the AI whether a spot one step away from a player is free, allowed or useful. Parameter 0
 * is the player and, for the step queries, parameter 1 is a direction; the step is that direction
 * times the player's space distance. The helpers start the step from his position or his strategic
 * position, and the queries pass the resulting point to the disc tests, the pitch or the zones.
 * The later queries about zones, offside and facing take no step and forward the question to the
 * player object or to QueryNeighbours.
 */
#include "AI/Queries/PositionQueries.h"

#include "AI/Skills/TeamPlayer.h"
#include "AI/zones/CPitchZones.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Team/FormationTypes.h"

using namespace Queries;

namespace {

// Kept squared to be compared with DistanceSq2D without a root; 1371.6 times itself is about
// 1881287, so a new range has to be squared as well.
constexpr float c_fStrategicRangeSq = 1881286.875f; // 15 yards, squared
constexpr float c_fAttackZoneHalfWidth = 457.2f;   // 5 yards

// The parameters' player (p0) and his step in the direction (p1).
QvVec3 Step(const CParameterList& parameters, int32_t team) {
    const int32_t player = Value(parameters, 0);
    return Direction(parameters, 1, team, player) * SpaceDistance(team, player);
}

// A step from his position in the pitch plane.
QvVec3 StepFromPosition(const CParameterList& parameters, int32_t team) {
    return Flat(Position(team, Value(parameters, 0))) + Step(parameters, team);
}

QvVec3 StepFromStrategicPosition(const CParameterList& parameters, int32_t team) {
    // The strategic position is used as it comes, without the flattening given to the live
    // position above.
    return StrategicPosition(team, Value(parameters, 0)) + Step(parameters, team);
}

// No player of the side strictly inside the disc; absent ones are looked at
// where they stand.
bool IsDiscEmpty(int32_t side, const QvVec3& centre, float radius) {
    // All five slots are measured, including the asking player's own when the side is his. The
    // radius must not be negative, because squaring loses the sign and would turn it into a real
    // disc.
    for (int32_t p = 0; p < 5; ++p)
        if (DistanceSq2D(Position(side, p), centre) < radius * radius) return false;
    return true;
}

// The near disc: centred half a step from the player, half a step wide.
bool IsNearDiscEmpty(const CParameterList& parameters, int32_t team, int32_t side, float margin) {
    const int32_t player = Value(parameters, 0);
    const float half = SpaceDistance(team, player) * 0.5f;
    // With a space distance of 400 and a direction of length one, the centre lies 200 away and the
    // radius is 200, so the disc runs from the player to the end of his step. He stands exactly on
    // its edge, and the margin taken off for his own side keeps him outside it.
    const QvVec3 centre = Flat(Position(team, player)) + Direction(parameters, 1, team, player) * half;
    return IsDiscEmpty(side, centre, half - margin);
}

bool IsStrategicDiscEmpty(const CParameterList& parameters, int32_t team, int32_t side, float margin) {
    // This disc is twice as wide as the near one: both its offset and its radius are a whole step,
    // so a space distance of 400 puts the centre 400 from the strategic position with a radius of
    // 400, less the margin.
    return IsDiscEmpty(side, StepFromStrategicPosition(parameters, team),
                       SpaceDistance(team, Value(parameters, 0)) - margin);
}

} // namespace

ZENTRO_CONTEXT_QUERY_INSTANCE(IsEmptyOfOpponents)
bool CIsEmptyOfOpponents::Evaluate(const CParameterList& parameters, int32_t team) {
    return IsNearDiscEmpty(parameters, team, OtherTeam(team), 0.0f);
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsEmptyOfTeamMates)
bool CIsEmptyOfTeamMates::Evaluate(const CParameterList& parameters, int32_t team) {
    return IsNearDiscEmpty(parameters, team, team, c_fOwnDiscMargin);
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsSPOffsetEmptyOfOpponents)
bool CIsSPOffsetEmptyOfOpponents::Evaluate(const CParameterList& parameters, int32_t team) {
    return IsStrategicDiscEmpty(parameters, team, OtherTeam(team), 0.0f);
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsSPOffsetEmptyOfTeamMates)
bool CIsSPOffsetEmptyOfTeamMates::Evaluate(const CParameterList& parameters, int32_t team) {
    return IsStrategicDiscEmpty(parameters, team, team, c_fOwnDiscMargin);
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsMoveToPosInPlayArea)
bool CIsMoveToPosInPlayArea::Evaluate(const CParameterList& parameters, int32_t team) {
    // The step starts from the future position, while the area queries below start from where he
    // stands now.
    return CPitchZones::IsPosInPlayArea(FuturePosition(team, Value(parameters, 0)) + Step(parameters, team));
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsSPOffsetInPlayArea)
bool CIsSPOffsetInPlayArea::Evaluate(const CParameterList& parameters, int32_t team) {
    return CPitchZones::IsPosInPlayArea(StepFromStrategicPosition(parameters, team));
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsSPOffsetInOpponentsGoalArea)
bool CIsSPOffsetInOpponentsGoalArea::Evaluate(const CParameterList& parameters, int32_t team) {
    return Pitch.IsInGoalArea(OtherTeam(team), StepFromStrategicPosition(parameters, team));
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsPosInHomePenaltyArea)
bool CIsPosInHomePenaltyArea::Evaluate(const CParameterList& parameters, int32_t team) {
    return Pitch.IsInPenaltyArea(team, StepFromPosition(parameters, team));
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsPosInOpponentsPenaltyArea)
bool CIsPosInOpponentsPenaltyArea::Evaluate(const CParameterList& parameters, int32_t team) {
    return Pitch.IsInPenaltyArea(OtherTeam(team), StepFromPosition(parameters, team));
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsPosInOpponentsGoalArea)
bool CIsPosInOpponentsGoalArea::Evaluate(const CParameterList& parameters, int32_t team) {
    return Pitch.IsInGoalArea(OtherTeam(team), StepFromPosition(parameters, team));
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsPosInOpponentsHalf)
bool CIsPosInOpponentsHalf::Evaluate(const CParameterList& parameters, int32_t team) {
    // The opponents' half is asked for as the other team's own half, so which way each side plays
    // is left to the pitch.
    return Pitch.IsInOwnHalf(OtherTeam(team), StepFromPosition(parameters, team));
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsWithinRangeOfStrategicPosition)
bool CIsWithinRangeOfStrategicPosition::Evaluate(const CParameterList& parameters, int32_t team) {
    // The step is added before measuring, so this tells whether the move would leave him near his
    // strategic position, not whether he is near it now.
    return DistanceSq2D(StepFromPosition(parameters, team), StrategicPosition(team, Value(parameters, 0))) <
           c_fStrategicRangeSq;
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsWithinPlayersAttackZone)
bool CIsWithinPlayersAttackZone::Evaluate(const CParameterList& parameters, int32_t team) {
    const int32_t player = Value(parameters, 0);
    // Only y is compared, so the attack zone is a strip along the length of the pitch around his
    // formation place. From y 100 a step of 300 ends at 400: with the lane at 0 that is inside
    // 457.2, with the lane at -100 it is 500 off and outside.
    const float y = Position(team, player).y + Step(parameters, team).y;
    const float laneY = FormationTypes.GetPlayerPitchPos(team, player).y;
    const float off = y - laneY;
    // The sign is removed by hand so that both sides of the lane count alike; exactly on the limit
    // is outside.
    return (off < 0.0f ? -off : off) < c_fAttackZoneHalfWidth;
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsInHomeZone)
bool CIsInHomeZone::Evaluate(const CParameterList& parameters, int32_t team) {
    return Player(team, Value(parameters, 0)).IsInHomeZone();
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsOpponentInPlayersZone)
bool CIsOpponentInPlayersZone::Evaluate(const CParameterList& parameters, int32_t team) {
    // Parameter 1 is a player number in the other team, not in the asking one.
    return Player(team, Value(parameters, 0)).IsOpponentInPlayersZone(OtherTeam(team), Value(parameters, 1));
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsInsideACrossFromZone)
bool CIsInsideACrossFromZone::Evaluate(const CParameterList& parameters, int32_t team) {
    return Player(team, Value(parameters, 0)).IsInsideACrossFromZone();
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsInsideCrossIntoZone)
bool CIsInsideCrossIntoZone::Evaluate(const CParameterList& parameters, int32_t team) {
    return Player(team, Value(parameters, 0)).IsInsideCrossIntoZone();
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsNotOffside)
bool CIsNotOffside::Evaluate(const CParameterList& parameters, int32_t team) {
    return !QueryNeighbours.IsPlayerInOffsidePosition(team, Value(parameters, 0));
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsFacingUpField)
bool CIsFacingUpField::Evaluate(const CParameterList& parameters, int32_t team) {
    return Player(team, Value(parameters, 0)).IsFacingUpField();
}

ZENTRO_CONTEXT_QUERY_INSTANCE(IsFacingInGeneralDirectionOfTarget)
bool CIsFacingInGeneralDirectionOfTarget::Evaluate(const CParameterList& parameters, int32_t team) {
    // Here parameter 1 is looked up in the same team, so the target is a team-mate, taken at his
    // present place on the ground.
    return Player(team, Value(parameters, 0)).IsFacingPosition(Flat(Position(team, Value(parameters, 1))));
}
