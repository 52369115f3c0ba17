/*
 * A plain sequence of eight install calls with no state or result of its own; an overlay added to
 * this folder needs its call here, and the order matters where the comment inside says so.
 */
#include "Overlay/MatchNotices/MatchNotices.h"

#include "Overlay/MatchNotices/CentralMessageOverlay.h"
#include "Overlay/MatchNotices/FoulCardOverlay.h"
#include "Overlay/MatchNotices/GameEarningsOverlay.h"
#include "Overlay/MatchNotices/PenaltiesOverlay.h"
#include "Overlay/MatchNotices/PlayerVoteOverlay.h"
#include "Overlay/MatchNotices/RestartInstructionsOverlay.h"
#include "Overlay/MatchNotices/ServerMessageOverlay.h"
#include "Overlay/MatchNotices/WinLoseOverlay.h"

void InstallMatchNotices() {
    InstallCentralMessageOverlay();
    InstallRestartInstructionsOverlay();
    InstallServerMessageOverlay();
    // The earnings before the win/lose picture, whose entry shows both.
    InstallGameEarningsOverlay();
    InstallWinLoseOverlay();
    InstallFoulCardOverlay();
    InstallPenaltiesOverlay();
    InstallPlayerVoteOverlay();
}
