#pragma once
// The queries about shooting (the angle to the goal, the distance and a
// chance draw, a free line, the chance against a team-mate's) and about
// tackling the player with the ball.
#include "AI/Queries/QueryConventions.h"

// p0 player, p1 direction: the point a step away makes more than 15 degrees
// with the opponents' goal line, seen from the goal centre.
ZENTRO_CONTEXT_QUERY(IsShootingAngleAcceptable);
// Draws exactly one number of the match's sequence each time it is asked.
ZENTRO_CONTEXT_QUERY(IsPlayerAllowedToShootFromPos);
ZENTRO_CONTEXT_QUERY(HasGoodChanceOfScoring);
// p0 player, p1 team-mate.
ZENTRO_CONTEXT_QUERY(HasBetterChanceOfScoring);
ZENTRO_CONTEXT_QUERY(IsOpponentsGoalUnobstructedFromPlayersPosition);
ZENTRO_CONTEXT_QUERY(IsOpponentsGoalkeeperKnockedDown);
// p0 defender, against the other team's player with the ball.
ZENTRO_CONTEXT_QUERY(CanSlideTackleBallOwner);
ZENTRO_CONTEXT_QUERY(IsAtAGoodAngleToTackle);
