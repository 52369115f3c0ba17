/*
 * Connects the replay screens to the rest of the front end by storing functions in shared records,
 * so callers need not know the screen classes. The lambdas capture nothing and reach the global
 * screen objects only when called. A start from the server operation record and one from the
 * general dialog both end in the local games tab's StartReplay, with different flags. Match
 * records have their own pair of entries, one to allocate and one to release.
 */
#include "FrontEnd/Replay/InstallReplayScreens.h"

#include "Application/ReplayUpload/ReplayServicesFill.h"
#include "FrontEnd/Dialogs/GeneralDialogNeighbours.h"
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/FrontEndObjects/FrontEndRecordFill.h"
#include "FrontEnd/Replay/GameReplaysScreen.h"
#include "FrontEnd/Replay/GameReplaysScreen_LocalGames.h"
#include "FrontEnd/Replay/ReplayIntegrityScreen.h"
#include "FrontEnd/Replay/ReplayIntegrityScreen_LocalFiles.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Game/Game/Game.h"
#include "Game/Game/Message/Replay.h"
#include "Game/Game/StateRecord/ReplayIntegrity.h"
#include "MatchCore/MatchState/MatchSettings.h"
#include "Network/LogIn/LogIn.h"

namespace {

constexpr int32_t c_iReplayFeature = 2;

} // namespace

void InstallReplayScreens() {
    // The replay folder the screens list (and the recorder writes to).
    FillReplayServices();
    // The common fill runs before the single roles are assigned, so the assignments below stand
    // whatever it left in those slots.
    FillScreenRecord(FrontEnd_GameReplaysScreen, GameReplaysScreen);
    FrontEndObjects[FrontEnd_GameReplaysScreen].Roles[FrontEndRole_Deactivate] = [] { GameReplaysScreen.Deactivate(); };
    FrontEndObjects[FrontEnd_GameReplaysScreen].Roles[FrontEndRole_Reactivate] = [] { GameReplaysScreen.Reactivate(); };
    FillScreenRecord(FrontEnd_ReplayIntegrityScreen, ReplayIntegrityScreen);
    FrontEndObjects[FrontEnd_ReplayIntegrityScreen].Roles[FrontEndRole_Deactivate] = [] {
        ReplayIntegrityScreen.Deactivate();
    };
    FrontEndObjects[FrontEnd_ReplayIntegrityScreen].Roles[FrontEndRole_Reactivate] = [] {
        ReplayIntegrityScreen.Reactivate();
    };
    FrontEndObjects[FrontEnd_ReplayIntegrityScreen].Roles[FrontEndRole_Relayout] = [] {
        ReplayIntegrityScreen.Relayout();
    };

    // Both flags pass through as the caller gave them, while the dialog's entry below fixes both
    // to false.
    ServerOperationScreens.StartLocalReplay = [](bool skipAllowance, bool createIntegrityFile) {
        GameReplaysScreen_LocalGames.StartReplay(skipAllowance, createIntegrityFile);
    };
    SGeneralDialogNeighbours& d = GeneralDialogNeighbours;
    d.PlaySelectedReplay = [] { GameReplaysScreen_LocalGames.StartReplay(false, false); };
    d.DeleteSelectedReplay = [] { GameReplaysScreen_LocalGames.DeleteSelectedReplay(); };
    d.DeleteSelectedReplayIntegrityFile = [] { ReplayIntegrityScreen_LocalFiles.DeleteSelectedFile(); };
    d.FreeReplayViewsLeft = [] { return LogIn.GetPremiumConstraint(c_iReplayFeature); };
    SUserInterfaceNeighbours& u = UserInterfaceNeighbours;
    u.IsReplayIntegrityRecording = [] { return ReplayIntegrity.IsEnabled(); };
    // The match driver (its neighbours filled before the AI root builds its
    // skill pool, or a replay's stored skills find no class), its message
    // pool and the replay the screens read, and the integrity records sized
    // by the settings as start-up left them.
    u.AllocateMatchRecords = [] {
        // The switch and the capacity are set before Allocate, which then works with the values of
        // the settings.
        ReplayIntegrity.SetEnabled(MatchSettings.m_bReplayIntegrityIsEnabled);
        // A setting of zero or less leaves the capacity as it was.
        if (MatchSettings.m_iReplayIntegrityMaxSnapShotInsts > 0)
            ReplayIntegrity.SetCapacity(MatchSettings.m_iReplayIntegrityMaxSnapShotInsts);
        // When Game.Create fails, Allocate is not tried and the caller gets false.
        return Game.Create() && ReplayIntegrity.Allocate();
    };
    u.ReleaseMatchRecords = [] {
        // The integrity records were allocated last, so they are freed first.
        ReplayIntegrity.Free();
        Replay.Release();
    };
}
