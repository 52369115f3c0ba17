#include "FrontEnd/Replay/InstallReplayScreens.h"

#include "Application/ReplayUpload/ReplayServicesFill.h"
#include "FrontEnd/Dialogs/GeneralDialogNeighbours.h"
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/Replay/GameReplaysScreen.h"
#include "FrontEnd/Replay/GameReplaysScreen_LocalGames.h"
#include "FrontEnd/Replay/ReplayIntegrityScreen.h"
#include "FrontEnd/Replay/ReplayIntegrityScreen_LocalFiles.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Game/Game/Message/Replay.h"
#include "Game/Game/StateRecord/ReplayIntegrity.h"
#include "MatchCore/MatchState/MatchSettings.h"
#include "Network/LogIn/LogIn.h"

namespace {

constexpr int32_t c_iReplayFeature = 2;

// Every role of a main screen, by the object's member functions.
template <class T>
void FillScreenRecord(EFrontEndObject object, T& o) {
    static T* s_pObject = nullptr;
    s_pObject = &o;
    SFrontEndRecord& r = FrontEndObjects[object];
    r.Create = [] { return s_pObject->Create(); };
    r.Roles[FrontEndRole_Destroy] = [] { s_pObject->Destroy(); };
    r.Roles[FrontEndRole_FadeIn] = [] { s_pObject->FadeIn(); };
    r.Roles[FrontEndRole_Localise] = [] { s_pObject->Localise(); };
    r.Roles[FrontEndRole_Show] = [] { s_pObject->Show(); };
    r.Roles[FrontEndRole_Hide] = [] { s_pObject->Hide(); };
    r.Roles[FrontEndRole_Deactivate] = [] { s_pObject->Deactivate(); };
    r.Roles[FrontEndRole_Reactivate] = [] { s_pObject->Reactivate(); };
    r.Roles[FrontEndRole_Animate] = [] { s_pObject->Animate(); };
    r.Roles[FrontEndRole_Process] = [] { s_pObject->Process(); };
    r.Roles[FrontEndRole_UpdateToolTips] = [] { s_pObject->UpdateToolTips(); };
    r.Roles[FrontEndRole_UpdateWidgets] = [] { s_pObject->UpdateWidgets(); };
    r.Roles[FrontEndRole_Render] = [] { s_pObject->Render(); };
}

} // namespace

void InstallReplayScreens() {
    // The replay folder the screens list (and the recorder writes to).
    FillReplayServices();
    FillScreenRecord(FrontEnd_GameReplaysScreen, GameReplaysScreen);
    FillScreenRecord(FrontEnd_ReplayIntegrityScreen, ReplayIntegrityScreen);
    FrontEndObjects[FrontEnd_ReplayIntegrityScreen].Roles[FrontEndRole_Relayout] = [] {
        ReplayIntegrityScreen.Relayout();
    };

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
    // The replay the screens read and the integrity records, sized by the
    // settings as start-up left them.
    u.AllocateMatchRecords = [] {
        ReplayIntegrity.SetEnabled(MatchSettings.m_bReplayIntegrityIsEnabled);
        if (MatchSettings.m_iReplayIntegrityMaxSnapShotInsts > 0)
            ReplayIntegrity.SetCapacity(MatchSettings.m_iReplayIntegrityMaxSnapShotInsts);
        return Replay.Init() && ReplayIntegrity.Allocate();
    };
    u.ReleaseMatchRecords = [] {
        ReplayIntegrity.Free();
        Replay.Release();
    };
}
