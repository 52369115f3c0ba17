#pragma once
// Whether the player-centred part of the match's display is this machine's:
// not in PreGame, and not while the local user watches without a slot (a
// spectator before his match view is entered, or nobody holding a shirt).

// True in PreGame; else false for a user holding his chosen slot who is not
// a spectator, or a spectator whose match view is entered; true otherwise.
bool IsLocalUserSpectating();

// A spectator's entered-match flag: set when the host's rules reach him.
void SetLocalUserEnteredMatch(bool entered);
bool HasLocalUserEnteredMatch();
