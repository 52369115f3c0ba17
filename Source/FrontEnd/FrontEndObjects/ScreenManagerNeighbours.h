#pragma once
// What the screen manager asks of the front-end objects beyond their role
// functions, a section per object; each object fills its entries where it
// fills its record.
#include <cstdint>

#include "Shared/Seams/Seam.h"

struct SScreenManagerNeighbours {
    ZENTRO_SEAM_TABLE(ScreenManagerNeighbours);

    // Buddy list window.
    ZENTRO_SEAM(void(), OpenBuddyListWindow);
    ZENTRO_SEAM(void(), CloseBuddyListWindow);
    ZENTRO_SEAM(bool(), IsBuddyListWindowOpen);

    // Lobby and chat lists.
    ZENTRO_SEAM(void(), ScrollCurrentGameListToEnd);
    ZENTRO_SEAM(void(), ScrollSpectateGameListToEnd);
    ZENTRO_SEAM(void(), ScrollChatRoomListToLastRoom);

    // Pre-game screen.
    ZENTRO_SEAM(void(), ProcessPreGameAutoStart);
    ZENTRO_SEAM(void(), ClearPreGameHighPingWarning);

    // The rankings screen's team ranks tab: its own tip, shown whatever the
    // tool-tip option.
    ZENTRO_SEAM(void(), UpdateTeamRanksEloToolTip);
    // The language bar shows two rows of buttons (the top bar grows).
    ZENTRO_SEAM(bool(), IsLanguageBarTwoRows);
    // The my-team screen's current tab.
    ZENTRO_SEAM(int32_t(), MyTeamScreenTab);
    // A log-in shows the options screen's first tab again.
    ZENTRO_SEAM(void(), ResetOptionsScreenTab);
};

extern SScreenManagerNeighbours ScreenManagerNeighbours;
