#pragma once
// Fills the pre-game's record and every entry it answers: the match
// driver's two front-end hooks, the message layer's shirt and entry
// notices, the leave entries of the queue, the in-match menu, the network
// watch, the menu bar and the team-challenge notifications.
void InstallPreGameScreen();
// The match overlays' front-end step: online, the front end's frame while
// the frames are not yet synchronised, after a late join, or while the local
// user does not play (the pre-game among them); a replay in its pre-game
// shows the panel as it was.
void RenderPreGameInMatch();
