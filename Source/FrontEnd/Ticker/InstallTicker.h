#pragma once
// The ticker in the front end's seams: its load and release, texts, logo
// and programme, its two frame roles, the leaderboard answers meant for it
// and the restart after a log-in.
void InstallTicker();
