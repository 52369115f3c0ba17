/*
 * Keeps the control state of ten slots, two teams of five, and the slot played at this machine.
 * The slot accessors ask InRange first, so a bad index is reported, getters then answer false or 0
 * and setters change nothing. Write, Read and Compare bypass that check, because they walk the
 * whole array themselves, and they depend on sharing one order of slots and fields.
 */
#include "Control/HumanControl.h"

#include <cstdio>

#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"

CLocalHumanControl LocalHumanControl;
CMultiHumanControl MultiHumanControl;

namespace {
constexpr const char* c_szFile = "Source\\Control\\MultiHumanControl";
}

void CLocalHumanControl::Update() {
    // Input devices are read by the control schemes; until they exist this
    // machine sends nothing.
}

// The slot starts as -1, -1, so equality alone would make IsControlled(-1, -1) true while nobody
// is assigned. The two sign tests rule that out.
bool CLocalHumanControl::IsControlled(int32_t team, int32_t player) const {
    return team >= 0 && player >= 0 && team == m_iLocalTeam && player == m_iLocalPlayer;
}

void CLocalHumanControl::SetLocalPlayer(int32_t team, int32_t player) {
    m_iLocalTeam = team;
    m_iLocalPlayer = player;
}

void CLocalHumanControl::Reset() {}

bool CMultiHumanControl::InRange(int32_t team, int32_t player, const char* op) {
    GAME_ASSERT(team >= 0 && team < 2, c_szFile, "[CMultiHumanControl::%s] iTeam = %d out of range!", op, team);
    GAME_ASSERT(player >= 0 && player < 5, c_szFile, "[CMultiHumanControl::%s] iPlayer = %d out of range!", op,
                player);
    // The range is tested again for the result, so callers skip the array access whatever
    // GAME_ASSERT does after reporting. The op text names the calling method in the report.
    return team >= 0 && team < 2 && player >= 0 && player < 5;
}

bool CMultiHumanControl::IsControlled(int32_t team, int32_t player) const {
    return InRange(team, player, "IsControlled") && m_Controllers[team][player].m_bIsControlled;
}

void CMultiHumanControl::SetIsControlled(int32_t team, int32_t player, bool controlled) {
    if (InRange(team, player, "SetIsControlled")) m_Controllers[team][player].m_bIsControlled = controlled;
}

void CMultiHumanControl::ResetAllPlayerControllers(bool clearControl) {
    // These limits have to match the array's dimensions and the ranges in InRange.
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) ResetPlayerController(t, p, clearControl);
}

void CMultiHumanControl::ResetPlayerController(int32_t team, int32_t player, bool clearControl) {
    if (!InRange(team, player, "ResetPlayerController")) return;
    SController& c = m_Controllers[team][player];
    c.m_bIsAction1Pressed = false;
    // Without clearControl only the button is released; the slot keeps its human and its
    // allocation number.
    if (clearControl) {
        c.m_bIsControlled = false;
        c.m_iAllocationNumber = 0;
    }
}

int32_t CMultiHumanControl::AllocationNumber(int32_t team, int32_t player) const {
    // A bad slot and a cleared slot both read as 0, so the result alone does not tell them apart.
    return InRange(team, player, "AllocationNumber") ? m_Controllers[team][player].m_iAllocationNumber : 0;
}

void CMultiHumanControl::SetAllocationNumber(int32_t team, int32_t player, int32_t n) {
    if (InRange(team, player, "SetAllocationNumber")) m_Controllers[team][player].m_iAllocationNumber = n;
}

bool CMultiHumanControl::IsAction1Pressed(int32_t team, int32_t player) const {
    return InRange(team, player, "IsAction1Pressed") && m_Controllers[team][player].m_bIsAction1Pressed;
}

void CMultiHumanControl::SetIsAction1Pressed(int32_t team, int32_t player, bool pressed) {
    if (InRange(team, player, "SetIsAction1Pressed")) m_Controllers[team][player].m_bIsAction1Pressed = pressed;
}

// Stores 30 values, three for each slot, with no count or marker. Read has to take them back in
// exactly this order and with these types.
void CMultiHumanControl::Write(CRobustSnapshot& snapshot) const {
    for (const auto& team : m_Controllers)
        for (const SController& c : team) {
            snapshot.WriteBool(c.m_bIsControlled);
            snapshot.WriteBool(c.m_bIsAction1Pressed);
            snapshot.WriteInt(c.m_iAllocationNumber);
        }
}

void CMultiHumanControl::Read(CRobustSnapshot& snapshot) {
    for (auto& team : m_Controllers)
        for (SController& c : team) {
            snapshot.ReadBool(c.m_bIsControlled);
            snapshot.ReadBool(c.m_bIsAction1Pressed);
            snapshot.ReadInt(c.m_iAllocationNumber);
        }
}

bool CMultiHumanControl::Compare(CRobustSnapshot& snapshot, const char* prefix) const {
    bool same = true;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            const SController& c = m_Controllers[t][p];
            char label[64];
            // The longest label is 43 characters plus the terminator, which fits the 64 bytes.
            std::snprintf(label, sizeof(label), "MultiHumanControl IsControlled (%d, %d): ", t, p);
            // The &= evaluates its right side even when same is already false, so one mismatch
            // does not stop the remaining fields from being compared.
            same &= CompareSnapShotBool(snapshot, c.m_bIsControlled, prefix, label);
            std::snprintf(label, sizeof(label), "MultiHumanControl IsAction1Pressed (%d, %d): ", t, p);
            same &= CompareSnapShotBool(snapshot, c.m_bIsAction1Pressed, prefix, label);
            std::snprintf(label, sizeof(label), "MultiHumanControl AllocationNumber (%d, %d): ", t, p);
            same &= CompareSnapShotInt(snapshot, c.m_iAllocationNumber, prefix, label);
        }
    return same;
}
