/*
 * Keeps one count per ability, each in its own heap cell and XORed with a mask. GetValue and
 * SetValue remove and apply the mask, and the other changes go through them.
 * RecomputeFromInventory rebuilds the counts from the inventory and may then send them on.
 */
#include "Player/MyPlayerAbilities.h"

#include "Player/PlayerItemServices.h"

SMyPlayerAbilitiesNeighbours MyPlayerAbilitiesNeighbours;
CMyPlayerAbilities MyPlayerAbilities;

namespace {

constexpr uint32_t c_uMask = 0x6D3A95C7u;

bool IsAbility(int32_t index) { return index >= 0 && index < CMyPlayerAbilities::c_iNumAbilities; }

} // namespace

CMyPlayerAbilities::CMyPlayerAbilities() {
    for (uint32_t*& cell : m_apCells) cell = new uint32_t(0u ^ c_uMask);
}

CMyPlayerAbilities::~CMyPlayerAbilities() {
    for (uint32_t*& cell : m_apCells) {
        delete cell;
        cell = nullptr;
    }
}

int32_t CMyPlayerAbilities::GetValue(int32_t index) const {
    if (!IsAbility(index) || !m_apCells[index]) return 0;
    return static_cast<int32_t>(*m_apCells[index] ^ c_uMask);
}

void CMyPlayerAbilities::SetValue(int32_t index, int32_t value) {
    if (!IsAbility(index)) return;
    // The new cell is taken while the old one is still held, so it is always
    // at another address.
    uint32_t* fresh = new uint32_t(static_cast<uint32_t>(value) ^ c_uMask);
    delete m_apCells[index];
    m_apCells[index] = fresh;
}

// Adding as unsigned makes the largest value wrap instead of overflowing a signed integer. A bad
// index reads as 0 and is then ignored by SetValue.
void CMyPlayerAbilities::IncrementValue(int32_t index) {
    SetValue(index, static_cast<int32_t>(static_cast<uint32_t>(GetValue(index)) + 1u));
}

void CMyPlayerAbilities::DecrementValue(int32_t index) {
    SetValue(index, static_cast<int32_t>(static_cast<uint32_t>(GetValue(index)) - 1u));
}

void CMyPlayerAbilities::ResetAll() {
    for (int32_t i = 0; i < c_iNumAbilities; ++i) SetValue(i, 0);
}

void CMyPlayerAbilities::RecomputeFromInventory() {
    // Starting from zero keeps repeated calls from adding up: two entries with the same valid
    // value give that ability 2, and an entry of -1 counts for none.
    ResetAll();
    const int32_t count = PlayerItemServices.NumInventoryEntries();
    for (int32_t i = 0; i < count; ++i) {
        int32_t itemId = 0;
        int32_t value = -1;
        if (!PlayerItemServices.InventoryEntry(i, itemId, value)) continue;
        if (IsAbility(value)) IncrementValue(value);
    }
    if (MyPlayerAbilitiesNeighbours.IsGameRunning() && MyPlayerAbilitiesNeighbours.IsLocalUserInSelectedShirt())
        MyPlayerAbilitiesNeighbours.SendLocalPlayerAbilities();
}

const void* CMyPlayerAbilities::CellAddress(int32_t index) const { return IsAbility(index) ? m_apCells[index] : nullptr; }

// Gives the word as stored, mask included, so a count of 0 shows as the mask itself.
uint32_t CMyPlayerAbilities::CellContents(int32_t index) const {
    return IsAbility(index) && m_apCells[index] ? *m_apCells[index] : 0u;
}
