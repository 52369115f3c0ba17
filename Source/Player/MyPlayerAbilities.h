#pragma once
// The local user's 13 ability values (hundredths), computed from the items he
// owns. Each value lives masked in a heap cell of its own and every write
// moves it to a fresh cell, so the values are never at a fixed address nor in
// the clear for a memory editor to find.
#include <cstdint>

#include "Shared/Seams/Seam.h"

// What the recompute asks of the match and the front end, which sit above it.
struct SMyPlayerAbilitiesNeighbours {
    ZENTRO_SEAM_TABLE(MyPlayerAbilitiesNeighbours);
    // CGame::Run is under way.
    ZENTRO_SEAM(bool(), IsGameRunning);
    // The locally controlled slot is held by the local user.
    ZENTRO_SEAM(bool(), IsLocalUserInSelectedShirt);
    // CPlayerAbilitiesMessage::SetPlayerAbilities for the local human's slot
    // with GetLocalPlayerAbilityValues.
    ZENTRO_SEAM(void(), SendLocalPlayerAbilities);
};

extern SMyPlayerAbilitiesNeighbours MyPlayerAbilitiesNeighbours;

class CMyPlayerAbilities {
public:
    static constexpr int32_t c_iNumAbilities = 13;

    // All values 0.
    CMyPlayerAbilities();
    ~CMyPlayerAbilities();
    CMyPlayerAbilities(const CMyPlayerAbilities&) = delete;
    CMyPlayerAbilities& operator=(const CMyPlayerAbilities&) = delete;

    // The unmasked value; 0 for an index out of range.
    int32_t GetValue(int32_t index) const;
    // Writes; an index out of range changes nothing.
    void SetValue(int32_t index, int32_t value);
    void IncrementValue(int32_t index);
    void DecrementValue(int32_t index);
    void ResetAll();
    // Every inventory entry whose value is an ability index adds 1 to that
    // ability; while a match runs with the user in his slot, the peers are
    // sent the new values.
    void RecomputeFromInventory();

    // Where a value's cell is now and what it holds (tests).
    const void* CellAddress(int32_t index) const;
    uint32_t CellContents(int32_t index) const;

private:
    uint32_t* m_apCells[c_iNumAbilities] = {};
};

extern CMyPlayerAbilities MyPlayerAbilities;
