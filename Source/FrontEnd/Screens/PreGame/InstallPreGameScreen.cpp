/*
 * Connects the pre-game screen to the modules that call it, by storing small functions in their
 * tables of entries. InstallPreGameScreen has to run before those modules use the entries. The
 * functions capture nothing and reach the global PreGameScreen when they are called, so they see
 * its state at that moment. RenderPreGameInMatch stands apart from the tables and chooses what of
 * the front end is drawn over a match.
 */
#include "FrontEnd/Screens/PreGame/InstallPreGameScreen.h"

#include "Application/System/FsSystem.h"
#include "FrontEnd/Bars/MenuBar.h"
#include "FrontEnd/Dialogs/GeneralDialogNeighbours.h"
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/FrontEndObjects/FrontEndRecordFill.h"
#include "FrontEnd/FrontEndObjects/ScreenManagerNeighbours.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/Screens/PreGame/PreGameScreen.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Game/Game/Game.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/NetworkIntegrity/CentralMessageWatch.h"
#include "Game/Game/Participants/LocalUserSpectating.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Network/FrameSync/FrameSync.h"
#include "Network/InstantMessages/InstantMessages.h"
#include "Network/NetworkGame/NetworkGame.h"
#include "Overlay/GameMenuOverlay/GameMenuOverlay.h"
#include "Overlay/HudOverlays/HudOverlays.h"
#include "Player/MyPlayerAbilities.h"

namespace {

// An id of 0 stands for no challenge. Without the first test it would match a current game whose
// own challenge id is 0.
bool IsCurrentChallenge(int32_t challengeId) {
    return challengeId != 0 && challengeId == NetworkGame.GetCurrentGame().iChallengeID;
}

// The match driver's call after a challenge's match and the notifications
// that end the challenge: only for the current game's challenge, in a match.
void ExitPreGameIfChallengeGame(int32_t challengeId) {
    // A late notice about another challenge, or one that comes outside a match, therefore changes
    // nothing.
    if (IsCurrentChallenge(challengeId) && Game.IsGameEntered()) PreGameScreen.ExitPreGame();
}

void EnterMatchView() {
    // The windows and overlays on top are closed before the screens beneath them are hidden.
    ScreenManagerNeighbours.CloseBuddyListWindow();
    ScreenManager.CloseAllOverlays();
    ScreenManager.HideAllScreens();
    PreGameScreen.Hide();
}

} // namespace

void RenderPreGameInMatch() {
    if (GameMode == eGameMode_OnlineMatch) {
        // One reason is enough. A synchronised player who joined in time and is playing gets
        // nothing drawn here.
        if (!g_FrameSync.IsSynced() || UserInterfaceNeighbours.IsJoinedLate() || IsLocalUserSpectating())
            ScreenManager.UpdateAndRenderInMatch();
    } else if (GameMode == eGameMode_ReplayPlayback && GameState.State == eGameState_PreGame) {
        PreGameScreen.RenderForReplay();
    }
}

void InstallPreGameScreen() {
    FillScreenRecord(FrontEnd_PreGameScreen, PreGameScreen);
    SFrontEndRecord& r = FrontEndObjects[FrontEnd_PreGameScreen];
    // These two roles are set by hand after the common fill of the record.
    r.Roles[FrontEndRole_Deactivate] = [] { PreGameScreen.Deactivate(); };
    r.Roles[FrontEndRole_Reactivate] = [] { PreGameScreen.Reactivate(); };

    ScreenManagerNeighbours.ProcessPreGameAutoStart = [] { PreGameScreen.ProcessAutoStart(); };
    ScreenManagerNeighbours.ClearPreGameHighPingWarning = [] { PreGameScreen.m_Ping.Reset(); };

    // This is a copy. Entries filled earlier by others are kept in it, and the new ones take
    // effect only when SetServices hands the whole set back.
    SGameServices services = Game.Services();
    services.ResetPreGameForNewGame = [] { PreGameScreen.ResetForNewGame(); };
    services.CloseFrontEndForMatch = [] {
        // The front end is moved to the lobby first and the pre-game is entered after that.
        ScreenManager.GoToLobbyForPreGame();
        PreGameScreen.Enter();
    };
    Game.SetServices(services);

    MessageServices.IsLocalUserInSelectedShirt = [] { return PreGameScreen.IsLocalUserInSelectedShirt(); };
    // The same answer goes into two tables, since the message layer and the abilities each ask
    // through their own.
    MyPlayerAbilitiesNeighbours.IsLocalUserInSelectedShirt = [] { return PreGameScreen.IsLocalUserInSelectedShirt(); };
    MessageServices.NoteAllPlayerDetailsArrived = [] { PreGameScreen.m_bAllDetailsAcknowledged = true; };
    MessageServices.SetLocalUserEnteredMatch = [] { PreGameScreen.m_bMatchEntered = true; };
    MessageServices.EnterMatchView = &EnterMatchView;
    MessageServices.AcquireMouseExclusively = [] { AcquireMouseExclusively(); };

    GeneralDialogNeighbours.SetStartDeadline = [](int32_t frame) { PreGameScreen.m_iStartFrame = frame; };
    GeneralDialogNeighbours.HoldsShirtInGame = [](uint32_t gameID) {
        // The game is compared before the shirt, so a dialog about another game gets false even
        // while the user holds a shirt in this one.
        return uint32_t(NetworkGame.GetCurrentGameID()) == gameID && PreGameScreen.IsLocalUserInSelectedShirt();
    };

    // The leave entries of the different modules all end in the same ExitPreGame, so a change
    // there reaches each way out.
    ServerOperationScreens.ExitPreGame = [] { PreGameScreen.ExitPreGame(); };
    GameMenuNeighbours.ExitPreGame = [] { PreGameScreen.ExitPreGame(); };
    CentralMessageNeighbours.ExitPreGame = [] { PreGameScreen.ExitPreGame(); };
    MenuBarNeighbours.ExitPreGame = [] { PreGameScreen.ExitPreGame(); };

    // The id is dropped: the call acts on the pre-game at hand. A caller that has to match the
    // challenge first can ask IsCurrentChallengeGame.
    IMNeighbours.StartChallengeGame = [](int32_t) { PreGameScreen.StartChallengeGame(); };
    IMNeighbours.IsCurrentChallengeGame = &IsCurrentChallenge;
    IMNeighbours.ExitPreGame = [] { PreGameScreen.ExitPreGame(); };
    IMNeighbours.ExitPreGameIfChallengeGame = &ExitPreGameIfChallengeGame;
}
