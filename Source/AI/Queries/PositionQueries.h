#pragma once
// The queries about a point a step from a player (or from his strategic
// position) in a direction: free of one side, in the play area or an area of
// the pitch, near his strategic position, in his lane; and about the player
// himself: his zones, offside position, facing.
#include "AI/Queries/QueryConventions.h"

// p0 player, p1 direction. The near disc is centred half a step from him.
ZENTRO_CONTEXT_QUERY(IsEmptyOfOpponents);
// The player himself counts; with Center it is never empty.
ZENTRO_CONTEXT_QUERY(IsEmptyOfTeamMates);
ZENTRO_CONTEXT_QUERY(IsSPOffsetEmptyOfOpponents);
ZENTRO_CONTEXT_QUERY(IsSPOffsetEmptyOfTeamMates);

ZENTRO_CONTEXT_QUERY(IsMoveToPosInPlayArea);
ZENTRO_CONTEXT_QUERY(IsSPOffsetInPlayArea);
ZENTRO_CONTEXT_QUERY(IsSPOffsetInOpponentsGoalArea);
ZENTRO_CONTEXT_QUERY(IsPosInHomePenaltyArea);
ZENTRO_CONTEXT_QUERY(IsPosInOpponentsPenaltyArea);
ZENTRO_CONTEXT_QUERY(IsPosInOpponentsGoalArea);
ZENTRO_CONTEXT_QUERY(IsPosInOpponentsHalf);
ZENTRO_CONTEXT_QUERY(IsWithinRangeOfStrategicPosition);
// Only y is looked at: the lane of his formation start position.
ZENTRO_CONTEXT_QUERY(IsWithinPlayersAttackZone);

ZENTRO_CONTEXT_QUERY(IsInHomeZone);
// p0 team-mate, p1 opponent.
ZENTRO_CONTEXT_QUERY(IsOpponentInPlayersZone);
ZENTRO_CONTEXT_QUERY(IsInsideACrossFromZone);
ZENTRO_CONTEXT_QUERY(IsInsideCrossIntoZone);
ZENTRO_CONTEXT_QUERY(IsNotOffside);
ZENTRO_CONTEXT_QUERY(IsFacingUpField);
// p0 team-mate, p1 the team-mate he should face.
ZENTRO_CONTEXT_QUERY(IsFacingInGeneralDirectionOfTarget);
