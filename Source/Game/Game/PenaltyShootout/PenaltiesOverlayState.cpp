/*
 * Holds the shoot-out's kick tally as a grid of two teams by five slots, with the indices of
 * single reads and writes checked.
 */
#include "Game/Game/PenaltyShootout/PenaltiesOverlayState.h"

CPenaltiesOverlayState PenaltiesOverlayState;

namespace {

bool IsSlot(int32_t team, int32_t slot) {
    return team >= 0 && team < 2 && slot >= 0 && slot < CPenaltiesOverlayState::c_iNumSlots;
}

} // namespace

void CPenaltiesOverlayState::Reset(bool clear) {
    for (auto& row : m_aiSlots)
        for (int32_t& s : row) s = clear ? ePenaltySlot_None : ePenaltySlot_ToTake;
}

// Only the indices are checked; the state is stored as given.
void CPenaltiesOverlayState::SetSlot(int32_t team, int32_t slot, int32_t state) {
    if (IsSlot(team, slot)) m_aiSlots[team][slot] = state;
}

int32_t CPenaltiesOverlayState::Slot(int32_t team, int32_t slot) const {
    return IsSlot(team, slot) ? m_aiSlots[team][slot] : ePenaltySlot_None;
}

// The other four slots of each row keep their states.
void CPenaltiesOverlayState::MarkFirstSlots() {
    m_aiSlots[0][0] = ePenaltySlot_ToTake;
    m_aiSlots[1][0] = ePenaltySlot_ToTake;
}
