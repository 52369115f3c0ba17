/*
 * Connects the lobby, its play tab, its two game lists and the two creation overlays to the front
 * end's tables of callbacks. After it has run, the screen manager, the server operations and the
 * general dialog reach these objects through the filled entries. The callbacks capture nothing and
 * name global objects, so those must outlive the tables.
 */
#include "FrontEnd/Lobby/InstallLobbyScreens.h"

#include "FrontEnd/Dialogs/GeneralDialogNeighbours.h"
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/FrontEndObjects/FrontEndRecordFill.h"
#include "FrontEnd/FrontEndObjects/ScreenManagerNeighbours.h"
#include "FrontEnd/Lobby/LobbyGameList.h"
#include "FrontEnd/Lobby/LobbyScreen.h"
#include "FrontEnd/Lobby/NewGameOverlay.h"
#include "FrontEnd/Lobby/TeamGameOverlay.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Network/NetworkGame/NetworkGame.h"

void InstallLobbyScreens() {
    FillScreenRecord(FrontEnd_LobbyScreen, LobbyScreen);
    SFrontEndRecord& lobby = FrontEndObjects[FrontEnd_LobbyScreen];
    // Deactivate and Reactivate are filled separately, on top of what FillScreenRecord sets for
    // the lobby.
    lobby.Roles[FrontEndRole_Deactivate] = [] { LobbyScreen.Deactivate(); };
    lobby.Roles[FrontEndRole_Reactivate] = [] { LobbyScreen.Reactivate(); };
    FillCreatedRecord(FrontEnd_LobbyScreen_Play, LobbyScreen_Play);
    // Two objects of one kind: each record needs its own caller.
    SFrontEndRecord& current = FrontEndObjects[FrontEnd_LobbyScreen_CurrentGameList];
    current.Create = [] { return LobbyScreen_CurrentGameList.Create(); };
    current.Roles[FrontEndRole_Destroy] = [] { LobbyScreen_CurrentGameList.Destroy(); };
    current.Roles[FrontEndRole_Localise] = [] { LobbyScreen_CurrentGameList.Localise(); };
    SFrontEndRecord& spectate = FrontEndObjects[FrontEnd_LobbyScreen_SpectateGameList];
    spectate.Create = [] { return LobbyScreen_SpectateGameList.Create(); };
    spectate.Roles[FrontEndRole_Destroy] = [] { LobbyScreen_SpectateGameList.Destroy(); };
    spectate.Roles[FrontEndRole_Localise] = [] { LobbyScreen_SpectateGameList.Localise(); };

    FillScreenRecord(FrontEnd_NewGameOverlay, NewGameOverlay);
    // Of the two overlays, this one alone gets a relayout entry here.
    FrontEndObjects[FrontEnd_NewGameOverlay].Roles[FrontEndRole_Relayout] = [] { NewGameOverlay.Relayout(); };
    FillScreenRecord(FrontEnd_TeamGameOverlay, TeamGameOverlay);

    ScreenManagerNeighbours.ScrollCurrentGameListToEnd = [] { LobbyScreen_CurrentGameList.ScrollToEnd(); };
    ScreenManagerNeighbours.ScrollSpectateGameListToEnd = [] { LobbyScreen_SpectateGameList.ScrollToEnd(); };
    // The host's own game is the list's last once it is created.
    UserInterfaceNeighbours.NumberOfGames = [] { return NetworkGame.GetNumGames(); };
    // Both lists hold indexes into the one game list, so a change to it makes both stale and they
    // are rebuilt together.
    ServerOperationScreens.RebuildGameLists = [] {
        LobbyScreen_CurrentGameList.RebuildList();
        LobbyScreen_SpectateGameList.RebuildList();
    };
    // The lists' row colours and the join list's distance filter.
    NetworkGameNeighbours.ConnectionRanking = [](const char* local, const char* game) {
        // An unknown ranking of -1 passes through the cast as 0xFFFFFFFF, and reads as -1 again
        // once stored in a signed 32-bit value.
        return static_cast<uint32_t>(GameListLogic::CountryRanking(local, game));
    };
    // The same action is given to two callers, since either can end up finishing a spectator's
    // join.
    ServerOperationScreens.JoinSelectedGameAsSpectator = [] { JoinSelectedGameAsSpectator(); };
    GeneralDialogNeighbours.JoinSelectedGameAsSpectator = [] { JoinSelectedGameAsSpectator(); };
}
