#pragma once
// What waits for the player switch: the shoot-out's hand-overs and the
// distribution skill's hold on the keeper.
void FillPlayerSwitchSeams();
// Every human holding a keeper back to his own slot, then the switch as at
// a match start (each match reset, each settled shoot-out kick).
void ResetPlayerSwitch();
