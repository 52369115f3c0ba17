#include "InstallMatchExit.h"

#include "FrontEnd/Dialogs/GeneralDialogNeighbours.h"
#include "FrontEnd/Screens/PreGame/PreGameScreen.h"
#include "Game/Game/Game.h"
#include "Network/GamePeer/GamePeer.h"
#include "Network/NetworkGame/NetworkGame.h"
#include "Overlay/GameMenuOverlay/GameMenuOverlay.h"

void InstallMatchExit() {
    SGeneralDialogNeighbours& d = GeneralDialogNeighbours;
    d.IsMatchRunning = [] { return Game.IsGameEntered(); };
    d.IsInGameSession = [] { return GamePeer.IsInSession(); };
    d.GameSessionID = [] { return uint32_t(NetworkGame.GetCurrentGameID()); };
    // The menu's exit parts the local player while still connected (and marks
    // a leave during play for the leave report); the pre-game's exit then
    // ends the match and the session and returns to the front end.
    d.LeaveCurrentMatch = [] {
        GameMenuOverlay.Exit();
        PreGameScreen.ExitPreGame();
    };
}
