#pragma once
// Fills the pre-game's record and every entry it answers: the match
// driver's two front-end hooks, the message layer's shirt and entry
// notices, the leave entries of the queue, the in-match menu, the network
// watch, the menu bar and the team-challenge notifications.
void InstallPreGameScreen();
