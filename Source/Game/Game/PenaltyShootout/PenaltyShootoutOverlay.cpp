/*
 * Keeps the shoot-out board as a plain table of two rows that callers fill in and read back, with
 * one flag beside it for the series shown.
 */
#include "Game/Game/PenaltyShootout/PenaltyShootoutOverlay.h"

CPenaltyShootoutOverlay PenaltyShootoutOverlay;

void CPenaltyShootoutOverlay::Reset() {
    for (auto& row : m_aiResults)
        for (int32_t& r : row) r = eShootoutResult_None;
    m_bSuddenDeath = false;
}

void CPenaltyShootoutOverlay::SetResult(int32_t team, int32_t entry, int32_t result) {
    if (team < 0 || team > 1 || entry < 0 || entry >= c_iNumEntries) return;
    m_aiResults[team][entry] = result;
}

int32_t CPenaltyShootoutOverlay::Result(int32_t team, int32_t entry) const {
    if (team < 0 || team > 1 || entry < 0 || entry >= c_iNumEntries) return eShootoutResult_None;
    return m_aiResults[team][entry];
}

// Touches entry 0 only: entries 1 to 4 keep their old results unless cleared before.
void CPenaltyShootoutOverlay::MarkFirstEntries() {
    m_aiResults[0][0] = eShootoutResult_Next;
    m_aiResults[1][0] = eShootoutResult_Next;
}
