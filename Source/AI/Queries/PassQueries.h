#pragma once
// The queries about passing to a team-mate: the lane to him or to a point
// beside him, whether that point is well inside the pitch, his range, his
// request for the ball.
#include "AI/Queries/QueryConventions.h"

// p0 passer, p1 receiver, p2 direction: from the passer's future position to
// the point beside the receiver's future position. A receiver barred after a
// foul is passed to only at his feet.
ZENTRO_CONTEXT_QUERY(CanPassToReceiver);
// The same beside the receiver's strategic position.
ZENTRO_CONTEXT_QUERY(CanPassToReceiverSPOffset);
ZENTRO_CONTEXT_QUERY(CanChipToReceiver);
ZENTRO_CONTEXT_QUERY(CanMakeLeadingPassToReceiver);
ZENTRO_CONTEXT_QUERY(HasGoodChanceOfPassingToReceiver);
// Within the passer's aim-widget range.
ZENTRO_CONTEXT_QUERY(IsWithinReceivingRange);
// p0 receiver, p1 direction, the pass from the ball.
ZENTRO_CONTEXT_QUERY(IsPassToPosInPlayArea);
ZENTRO_CONTEXT_QUERY(IsLeadingPassPosInPlayArea);
ZENTRO_CONTEXT_QUERY(IsPlayerRequestingAPass);
ZENTRO_CONTEXT_QUERY(IsPasserMarkedByATeamMate);
