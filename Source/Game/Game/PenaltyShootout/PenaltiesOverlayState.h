#pragma once
// The penalties overlay's slot states: five kicks a team, each to be taken,
// being taken, scored or missed. The shoot-out writes them; they travel in
// the state record, so a rollback or a late joiner shows the same tally. The
// overlay (Overlay/Penalties) only draws them.
#include <cstdint>

enum EPenaltySlotState : int32_t {
    ePenaltySlot_None = 0,
    ePenaltySlot_ToTake = 1,
    ePenaltySlot_Taking = 2,
    ePenaltySlot_Scored = 3,
    ePenaltySlot_Missed = 4,
};

class CPenaltiesOverlayState {
public:
    static constexpr int32_t c_iNumSlots = 5;

    // Every slot none when clear, else to be taken.
    void Reset(bool clear);
    // Slots out of range are ignored (reads answer none).
    void SetSlot(int32_t team, int32_t slot, int32_t state);
    int32_t Slot(int32_t team, int32_t slot) const;
    // The first slot of both rows to be taken: the next pair of kicks.
    void MarkFirstSlots();

    // The record's ten fields, team by team.
    int32_t m_aiSlots[2][c_iNumSlots] = {};
};

extern CPenaltiesOverlayState PenaltiesOverlayState;
