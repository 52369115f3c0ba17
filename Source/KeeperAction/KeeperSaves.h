#pragma once
// The keepers' save choices: each tries the catches, dives and parries in its
// fixed order and starts the first whose contact meets the ball's predicted
// flight. The tests draw their jitters and the choices their chances from the
// engine's generator, so how many numbers a choice takes depends on how far
// it searches; what it drew stays drawn when it finds nothing.
#include <cstdint>

// In play, the keeper free and not in an action, a loose ball on the pitch
// faster than his walk and no cannon ball.
bool CanAttemptSave(int32_t team);
// The AI keeper's catch or dive.
bool ChooseKeeperCatchOrDive(int32_t team);
// The same, then a parry when the level's parry chance allows.
bool ChooseKeeperSave(int32_t team);
// A human keeper's save to his left or right (the caller clears the dive for
// out-of-reach balls).
bool ChooseHumanKeeperSaveLeft(int32_t team);
bool ChooseHumanKeeperSaveRight(int32_t team);
// The long side dive at a ball that many frames ahead, when it is near the
// dive's reach and close in time.
bool TryEmergencyLongDive(int32_t team, int32_t frames);

// The goalkeeper test's display: his dive flag and the drawn ball's offsets,
// the dives' reach and the ball's path. Changes nothing in the match; not in
// online matches.
void DisplayKeeperDebug(int32_t team);
