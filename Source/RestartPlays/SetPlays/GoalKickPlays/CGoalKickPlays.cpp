/*
 * Builds the goal kick's set by handing a new default play to the base class, which deletes it
 * later.
 */
#include "RestartPlays/SetPlays/GoalKickPlays/CGoalKickPlays.h"

#include "MatchCore/MatchState/GamePlay.h"
#include "RestartPlays/SetPlays/GoalKickPlays/CDefaultGoalKickPlay.h"

CGoalKickPlays::CGoalKickPlays()
    : CPlaySetBase(eGamePlay_GoalKick, "CGoalKickPlays",
                   "Source\\RestartPlays\\SetPlays\\GoalKickPlays\\CGoalKickPlays") {
    AddPlay(new CDefaultGoalKickPlay());
}
