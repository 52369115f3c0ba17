/*
 * Hooks the ticker display into the front end: assets, texts and segments through the user
 * interface callbacks, frame work through the roles of its front end record, and leaderboard
 * answers through the server operation screens. A leaderboard answer arrives in two stages, first
 * the count, which clears the display, then the rows, which start it scrolling.
 */
#include "FrontEnd/Ticker/InstallTicker.h"

#include "Application/Settings/Owners/SettingsOwners.h"
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/Ticker/TickerTapeDisplay.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"

void InstallTicker() {
    SUserInterfaceNeighbours& n = UserInterfaceNeighbours;
    n.CreateTicker = [] { return TickerTapeDisplay.LoadAssets(); };
    n.ReleaseTicker = [] { TickerTapeDisplay.ReleaseAssets(); };
    n.LocaliseTicker = [] { TickerTapeDisplay.Localise(); };
    n.LoadTickerLocalisedTextures = [] { return TickerTapeDisplay.LoadLogo(); };
    // The window name is read when the segments are built, not when this callback is installed.
    n.BuildTickerSegments = [] { TickerTapeDisplay.BuildSegments(ApplicationSettings.m_szWindowName); };
    SFrontEndRecord& r = FrontEndObjects[FrontEnd_LeaderboardTicker];
    r.Roles[FrontEndRole_UpdateWidgets] = [] { TickerTapeDisplay.Update(); };
    r.Roles[FrontEndRole_Render] = [] { TickerTapeDisplay.Render(); };
    SServerOperationScreens& s = ServerOperationScreens;
    s.TickerCountArrived = [](int32_t requester, bool team) {
        // Leaderboard answers carry the ID of whoever asked. Those meant for another requester are
        // passed over, so they cannot replace the ticker's rows.
        if (requester != CTickerTapeDisplay::c_iRequester) return;
        if (team)
            TickerTapeDisplay.BeginTeamRanks();
        else
            TickerTapeDisplay.BeginPlayerRanks();
    };
    s.TickerTakeRanks = [](int32_t requester, bool team) {
        if (requester != CTickerTapeDisplay::c_iRequester) return;
        if (team)
            TickerTapeDisplay.SetTeamRanks();
        else
            TickerTapeDisplay.SetPlayerRanks();
    };
    s.RestartTicker = [] { TickerTapeDisplay.Reset(); };
}
