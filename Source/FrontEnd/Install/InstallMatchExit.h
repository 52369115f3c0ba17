#pragma once
// The general dialog's exit question over an online match: whether a match
// runs, the game session it asks about, and leaving through the in-match
// menu's exit and the pre-game's exit. InstallFrontEnd calls it.
void InstallMatchExit();
