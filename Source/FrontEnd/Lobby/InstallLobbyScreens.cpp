#include "FrontEnd/Lobby/InstallLobbyScreens.h"

#include "FrontEnd/Dialogs/GeneralDialogNeighbours.h"
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/FrontEndObjects/ScreenManagerNeighbours.h"
#include "FrontEnd/Lobby/LobbyGameList.h"
#include "FrontEnd/Lobby/LobbyScreen.h"
#include "FrontEnd/Lobby/NewGameOverlay.h"
#include "FrontEnd/Lobby/TeamGameOverlay.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Network/NetworkGame/NetworkGame.h"

namespace {

// The roles an object's member functions answer; the tabs take only those
// the screen manager calls on them itself, the rest come through the lobby.
template <class T>
void FillCreated(EFrontEndObject object, T& o) {
    static T* s_pObject = nullptr;
    s_pObject = &o;
    SFrontEndRecord& r = FrontEndObjects[object];
    r.Create = [] { return s_pObject->Create(); };
    r.Roles[FrontEndRole_Destroy] = [] { s_pObject->Destroy(); };
    r.Roles[FrontEndRole_Localise] = [] { s_pObject->Localise(); };
}

template <class T>
void FillRecord(EFrontEndObject object, T& o) {
    static T* s_pObject = nullptr;
    s_pObject = &o;
    FillCreated(object, o);
    SFrontEndRecord& r = FrontEndObjects[object];
    r.Roles[FrontEndRole_FadeIn] = [] { s_pObject->FadeIn(); };
    r.Roles[FrontEndRole_Show] = [] { s_pObject->Show(); };
    r.Roles[FrontEndRole_Hide] = [] { s_pObject->Hide(); };
    r.Roles[FrontEndRole_Animate] = [] { s_pObject->Animate(); };
    r.Roles[FrontEndRole_Process] = [] { s_pObject->Process(); };
    r.Roles[FrontEndRole_UpdateToolTips] = [] { s_pObject->UpdateToolTips(); };
    r.Roles[FrontEndRole_UpdateWidgets] = [] { s_pObject->UpdateWidgets(); };
    r.Roles[FrontEndRole_Render] = [] { s_pObject->Render(); };
}

} // namespace

void InstallLobbyScreens() {
    FillRecord(FrontEnd_LobbyScreen, LobbyScreen);
    SFrontEndRecord& lobby = FrontEndObjects[FrontEnd_LobbyScreen];
    lobby.Roles[FrontEndRole_Deactivate] = [] { LobbyScreen.Deactivate(); };
    lobby.Roles[FrontEndRole_Reactivate] = [] { LobbyScreen.Reactivate(); };
    FillCreated(FrontEnd_LobbyScreen_Play, LobbyScreen_Play);
    // Two objects of one kind: each record needs its own caller.
    SFrontEndRecord& current = FrontEndObjects[FrontEnd_LobbyScreen_CurrentGameList];
    current.Create = [] { return LobbyScreen_CurrentGameList.Create(); };
    current.Roles[FrontEndRole_Destroy] = [] { LobbyScreen_CurrentGameList.Destroy(); };
    current.Roles[FrontEndRole_Localise] = [] { LobbyScreen_CurrentGameList.Localise(); };
    SFrontEndRecord& spectate = FrontEndObjects[FrontEnd_LobbyScreen_SpectateGameList];
    spectate.Create = [] { return LobbyScreen_SpectateGameList.Create(); };
    spectate.Roles[FrontEndRole_Destroy] = [] { LobbyScreen_SpectateGameList.Destroy(); };
    spectate.Roles[FrontEndRole_Localise] = [] { LobbyScreen_SpectateGameList.Localise(); };

    FillRecord(FrontEnd_NewGameOverlay, NewGameOverlay);
    FrontEndObjects[FrontEnd_NewGameOverlay].Roles[FrontEndRole_Relayout] = [] { NewGameOverlay.Relayout(); };
    FillRecord(FrontEnd_TeamGameOverlay, TeamGameOverlay);

    ScreenManagerNeighbours.ScrollCurrentGameListToEnd = [] { LobbyScreen_CurrentGameList.ScrollToEnd(); };
    ScreenManagerNeighbours.ScrollSpectateGameListToEnd = [] { LobbyScreen_SpectateGameList.ScrollToEnd(); };
    // The host's own game is the list's last once it is created.
    UserInterfaceNeighbours.NumberOfGames = [] { return NetworkGame.GetNumGames(); };
    ServerOperationScreens.RebuildGameLists = [] {
        LobbyScreen_CurrentGameList.RebuildList();
        LobbyScreen_SpectateGameList.RebuildList();
    };
    // The lists' row colours and the join list's distance filter.
    NetworkGameNeighbours.ConnectionRanking = [](const char* local, const char* game) {
        return static_cast<uint32_t>(GameListLogic::CountryRanking(local, game));
    };
    ServerOperationScreens.JoinSelectedGameAsSpectator = [] { JoinSelectedGameAsSpectator(); };
    GeneralDialogNeighbours.JoinSelectedGameAsSpectator = [] { JoinSelectedGameAsSpectator(); };
}
