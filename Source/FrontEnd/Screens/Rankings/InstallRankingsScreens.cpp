// The rankings screen's record, the queue's rankings entries and the tool
// tip the screen manager asks of the team board.
#include <algorithm>

#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/FrontEndObjects/FrontEndRecordFill.h"
#include "FrontEnd/FrontEndObjects/ScreenManagerNeighbours.h"
#include "FrontEnd/Screens/Rankings/RankingsScreen.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"

namespace {
// Both boards derive from CRankingsBoard, so the callbacks below write the shared fields through
// one reference.
CRankingsBoard& Board(bool team) {
    if (team) return RankingsScreen_TeamRanks;
    return RankingsScreen_PlayerRanks;
}
} // namespace

void InstallRankingsScreens() {
    FillScreenRecord(FrontEnd_RankingsScreen, RankingsScreen);
    SFrontEndRecord& r = FrontEndObjects[FrontEnd_RankingsScreen];
    r.Roles[FrontEndRole_Relayout] = [] { RankingsScreen.Relayout(); };
    r.Roles[FrontEndRole_Deactivate] = [] { RankingsScreen.Deactivate(); };
    r.Roles[FrontEndRole_Reactivate] = [] { RankingsScreen.Reactivate(); };
    ScreenManagerNeighbours.UpdateTeamRanksEloToolTip = [] { RankingsScreen_TeamRanks.UpdateEloToolTip(); };
    SServerOperationScreens& s = ServerOperationScreens;
    s.IsTeamBoardShown = [] { return RankingsScreen.m_iTab == CRankingsScreen::eTab_Teams; };
    // A negative count becomes 0, which the page arithmetic treats as an empty board.
    s.SetRankingsElementCount = [](bool team, int32_t count) { Board(team).m_iTotal = std::max(count, 0); };
    // The first requested position is kept beside the selection because a value above 1 enables
    // First and Previous even on page 0.
    s.SetRankingsSelection = [](bool team, int32_t first, int32_t selected) {
        Board(team).m_iFirstRequested = first;
        Board(team).m_iSelected = selected;
    };
    // Cuts off only negative pages here; the player board's next Process also limits the page to
    // its last one.
    s.SetRankingsPage = [](bool team, int32_t page) { Board(team).m_iPage = std::max(page, 0); };
    // SetRows is not part of the shared interface used by Board(), so the two boards are named
    // directly.
    s.RebuildRankings = [](bool team) {
        if (team)
            RankingsScreen_TeamRanks.SetRows();
        else
            RankingsScreen_PlayerRanks.SetRows();
    };
}
