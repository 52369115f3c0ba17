/*
 * Runs two frame counters for the local slot, one step per Update. One restarts when a message
 * goes out, the other when the mouse moves, and at their limits they act through
 * ControlNeighbours.
 */
#include "Control/HumanControl/InactivityMonitor.h"

#include "Control/HumanControl/ControlNeighbours.h"
#include "Control/HumanControl/HumanControl.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "QvSystem/QvInput/QvInput.h"

CInactivityMonitor InactivityMonitor;

namespace {

bool IsWatchedPhase(int32_t phase) {
    return phase != eGameState_PreGame && phase != eGameState_HalfTime && phase != eGameState_FullTime &&
           phase != eGameState_Penalties && phase != eGameState_PostGame;
}

} // namespace

void CInactivityMonitor::LoadTexts() {
    m_szTitleText = "CIHPID";
    m_szFirstWarningText = "CIMPID1";
    m_szSecondWarningText = "CIMPID2";
}

void CInactivityMonitor::ClearCounts() {
    m_iFramesSinceLastMessage = 0;
    m_iIdleFrames = 0;
}

// Also drops the text pointers, so the next warning loads them again.
void CInactivityMonitor::Reset() { *this = CInactivityMonitor(); }

void CInactivityMonitor::Update() { Update(QvInput.m_MouseState.lX, QvInput.m_MouseState.lY); }

void CInactivityMonitor::Update(int32_t mouseX, int32_t mouseY) {
    const int32_t team = LocalHumanControl.LocalTeam();
    const int32_t player = LocalHumanControl.LocalPlayer();
    // Returning here freezes both counts instead of clearing them; they resume where they stopped.
    if (GameMode != eGameMode_OnlineMatch || player == -1 || ControlNeighbours.IsSpectating() ||
        !IsWatchedPhase(GameState.State))
        return;
    if (++m_iFramesSinceLastMessage >= c_iKeepAliveFrames) {
        ControlNeighbours.SendMessage(0, CMultiHumanControl::eMessage_KeepAlive, 0, nullptr);
        m_iFramesSinceLastMessage = 0;
    }
    if (mouseX != 0 || mouseY != 0) {
        m_iIdleFrames = 0;
        return;
    }
    // At 50 frames a second, 2250 frames make the 45 seconds.
    if (++m_iIdleFrames < c_iIdleFrames) return;
    m_iIdleFrames = 0;
    ControlNeighbours.PlayerParted(team, player);
    // Uses the slot read at the top, so it matches the PlayerParted call even if that call changes
    // the local slot.
    ControlNeighbours.AdjustGameTracking(team, player, ControlNeighbours.PlayerId(team, player));
    ++m_iTimesParted;
    if (!m_szTitleText) LoadTexts();
    // From the second parting on, the code below runs and disconnects, until ClearTimesParted or
    // Reset restarts the count.
    if (m_iTimesParted == 1) {
        ControlNeighbours.ReportEvent(
            "Play", "Player controls inactive for 45 seconds - player parting game for the first time!");
        ControlNeighbours.QueueWarning(m_szTitleText, m_szFirstWarningText);
        return;
    }
    ControlNeighbours.ReportEvent("Play",
                                  "Player controls inactive for 45 seconds - player parting game for the second time!");
    ControlNeighbours.QueueWarning(m_szTitleText, m_szSecondWarningText);
    ControlNeighbours.Disconnect(c_iDisconnectReasonKicked);
}
