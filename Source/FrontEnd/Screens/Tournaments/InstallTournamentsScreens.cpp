// The tournaments screen's record, the general dialog's join, the team
// notifications' refresh and the log-in's tab reset.
#include "FrontEnd/Dialogs/GeneralDialogNeighbours.h"
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/FrontEndObjects/FrontEndRecordFill.h"
#include "FrontEnd/Screens/Tournaments/TournamentsScreen.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "Network/InstantMessages/InstantMessages.h"

namespace {
void (*s_pfnResetOtherTabs)(int32_t) = nullptr;
// Each session opens on Current Tournaments, beside the other screens' resets.
void ResetTabs(int32_t badgeFrames) {
    if (s_pfnResetOtherTabs) s_pfnResetOtherTabs(badgeFrames);
    TournamentsScreen.m_iTab = CTournamentsScreen::eTab_Current;
}
} // namespace

void InstallTournamentsScreens() {
    FillScreenRecord(FrontEnd_TournamentsScreen, TournamentsScreen);
    SFrontEndRecord& r = FrontEndObjects[FrontEnd_TournamentsScreen];
    r.Roles[FrontEndRole_Relayout] = [] { TournamentsScreen.Relayout(); };
    r.Roles[FrontEndRole_Deactivate] = [] { TournamentsScreen.Deactivate(); };
    r.Roles[FrontEndRole_Reactivate] = [] { TournamentsScreen.Reactivate(); };
    GeneralDialogNeighbours.JoinSelectedTournament = [] { TournamentsScreen_CurrentTournaments.JoinSelectedTournament(); };
    IMNeighbours.RefreshTournamentList = [] { TournamentsScreen.RefreshCurrentTournamentsIfShown(); };
    SServerOperationScreens& s = ServerOperationScreens;
    if (s.ResetRememberedTabs.Get() != &ResetTabs) {
        s_pfnResetOtherTabs = s.ResetRememberedTabs.Get();
        s.ResetRememberedTabs = &ResetTabs;
    }
}
