#pragma once
// Fills the records of the lobby, its tabs and the two game-creation
// overlays, and the entries they answer for the screen manager, the queue's
// result handlers and the general dialog.
void InstallLobbyScreens();
