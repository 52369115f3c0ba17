/*
 * Holds one input record for each of the ten slots, indexed team * 5 + player: messages write them
 * and the getters read them. ApplyMessage decodes a message and goes through the setters. Slot
 * does the range check for both sides, giving writers null and readers an all-zero record when the
 * slot is bad. Snapshots carry the records as raw bytes, so their layout matters; the allocation
 * numbers lie beside the records and are not part of that image.
 */
#include "Control/HumanControl/HumanControl.h"

#include <cstdio>
#include <cstring>

#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"

CMultiHumanControl MultiHumanControl;

namespace {

constexpr const char* c_szFile = "Source\\Control\\MultiHumanControl";
constexpr SHumanInput c_ZeroInput = {};

// The byte image of the ten records packed into ints of the value store,
// four bytes to an int, little-endian.
constexpr int32_t c_iRecordInts = CMultiHumanControl::c_iInputRecordsSize / 4;

// Any nonzero byte counts as set, because SetInstArray and ReadInputRecords copy raw bytes, while
// the setters store only 0 or 1.
bool Flag(uint8_t b) { return b != 0; }

} // namespace

bool CMultiHumanControl::InRange(int32_t team, int32_t player, const char* op) {
    GAME_ASSERT(team >= 0 && team < 2, c_szFile, "[CMultiHumanControl::%s] iTeam = %d out of range!", op, team);
    GAME_ASSERT(player >= 0 && player < 5, c_szFile, "[CMultiHumanControl::%s] iPlayer = %d out of range!", op, player);
    // The range is tested again after the asserts, so the result is right even if a failed assert
    // lets execution go on.
    return team >= 0 && team < 2 && player >= 0 && player < 5;
}

SHumanInput* CMultiHumanControl::Slot(int32_t team, int32_t player, const char* op) {
    // Writers must test for null; a bad slot then leaves all records unchanged.
    return InRange(team, player, op) ? &m_aInsts[team * 5 + player] : nullptr;
}

const SHumanInput* CMultiHumanControl::Slot(int32_t team, int32_t player, const char* op) const {
    // Readers can use the result without a test: a bad slot reads as not controlled, no movement
    // and nothing pressed.
    return InRange(team, player, op) ? &m_aInsts[team * 5 + player] : &c_ZeroInput;
}

int32_t CMultiHumanControl::AllocationNumber(int32_t team, int32_t player) const {
    // A bad slot gives -1, the same number a full reset stores.
    return InRange(team, player, "AllocationNumber") ? m_aiAllocationNumbers[team * 5 + player] : -1;
}

void CMultiHumanControl::SetAllocationNumber(int32_t team, int32_t player, int32_t number) {
    if (InRange(team, player, "SetAllocationNumber")) m_aiAllocationNumbers[team * 5 + player] = number;
}

bool CMultiHumanControl::IsControlled(int32_t team, int32_t player) const {
    return Flag(Slot(team, player, "IsControlled")->m_bIsControlled);
}

void CMultiHumanControl::SetIsControlled(int32_t team, int32_t player, bool controlled) {
    if (SHumanInput* s = Slot(team, player, "SetIsControlled")) s->m_bIsControlled = controlled ? 1 : 0;
}

int16_t CMultiHumanControl::MouseXMovement(int32_t team, int32_t player) const {
    return Slot(team, player, "MouseXMovement")->m_sMouseXMovement;
}

int16_t CMultiHumanControl::MouseYMovement(int32_t team, int32_t player) const {
    return Slot(team, player, "MouseYMovement")->m_sMouseYMovement;
}

void CMultiHumanControl::SetMouseMovement(int32_t team, int32_t player, int16_t x, int16_t y) {
    if (SHumanInput* s = Slot(team, player, "SetMouseMovement")) {
        s->m_sMouseXMovement = x;
        s->m_sMouseYMovement = y;
    }
}

int8_t CMultiHumanControl::MouseWheelNotches(int32_t team, int32_t player) const {
    return Slot(team, player, "MouseWheelNotches")->m_cMouseWheelNotches;
}

void CMultiHumanControl::SetMouseWheelNotches(int32_t team, int32_t player, int8_t notches) {
    if (SHumanInput* s = Slot(team, player, "SetMouseWheelNotches")) s->m_cMouseWheelNotches = notches;
}

float CMultiHumanControl::ControllerXPosition(int32_t team, int32_t player) const {
    // Eighths of full deflection: 8 gives 1.0 and -8 gives -1.0. Nothing limits the byte here, so
    // the getter can return anything from -16 to 15.875.
    return (float)Slot(team, player, "ControllerXPosition")->m_cControllerXPos * 0.125f;
}

float CMultiHumanControl::ControllerYPosition(int32_t team, int32_t player) const {
    return (float)Slot(team, player, "ControllerYPosition")->m_cControllerYPos * 0.125f;
}

void CMultiHumanControl::SetControllerPosition(int32_t team, int32_t player, int8_t x, int8_t y) {
    if (SHumanInput* s = Slot(team, player, "SetControllerPosition")) {
        s->m_cControllerXPos = x;
        s->m_cControllerYPos = y;
    }
}

// Makes the getter and setter of one button. The name is pasted into the methods, the record's
// field and the text of the range assert, so a further button needs a field called
// m_bIs<Name>Pressed.
#define ZENTRO_HUMAN_FLAG(Name)                                                                                        \
    bool CMultiHumanControl::Is##Name##Pressed(int32_t team, int32_t player) const {                                   \
        return Flag(Slot(team, player, "Is" #Name "Pressed")->m_bIs##Name##Pressed);                                   \
    }                                                                                                                  \
    void CMultiHumanControl::SetIs##Name##Pressed(int32_t team, int32_t player, bool pressed) {                        \
        if (SHumanInput* s = Slot(team, player, "SetIs" #Name "Pressed")) s->m_bIs##Name##Pressed = pressed ? 1 : 0;   \
    }
ZENTRO_HUMAN_FLAG(Action1)
ZENTRO_HUMAN_FLAG(Action2)
ZENTRO_HUMAN_FLAG(Action3)
ZENTRO_HUMAN_FLAG(MoveTo)
ZENTRO_HUMAN_FLAG(Sprint)
ZENTRO_HUMAN_FLAG(RequestPass)
#undef ZENTRO_HUMAN_FLAG

const uint8_t* CMultiHumanControl::InstArray(int32_t team, int32_t player) const {
    // Points at the live record, so later changes to the slot show through it; for a bad slot it
    // points at the shared zero record.
    return reinterpret_cast<const uint8_t*>(Slot(team, player, "InstArray"));
}

void CMultiHumanControl::SetInstArray(int32_t team, int32_t player, const uint8_t* record) {
    SHumanInput* s = Slot(team, player, "SetInstArray");
    // The caller must supply a whole record of sizeof(SHumanInput) bytes. The controlled flag and
    // the reserved bytes are overwritten with the rest.
    if (s && record) std::memcpy(s, record, sizeof(SHumanInput));
}

void CMultiHumanControl::ResetPlayerController(int32_t team, int32_t player, bool all) {
    SHumanInput* s = Slot(team, player, "ResetPlayerController");
    if (!s) return;
    // Saved first because the assignment below clears the whole record. The reserved bytes belong
    // to the image WriteInputRecords stores, so changing them here would change the snapshot.
    const uint8_t reserved1 = s->m_ucReserved1, reserved15 = s->m_ucReserved15;
    const uint8_t controlled = s->m_bIsControlled;
    *s = SHumanInput{};
    s->m_ucReserved1 = reserved1;
    s->m_ucReserved15 = reserved15;
    // With all, the slot is given up: no longer controlled and without an allocation number.
    // Without it only the input is cleared and the slot keeps its user.
    s->m_bIsControlled = all ? 0 : controlled;
    if (all) m_aiAllocationNumbers[team * 5 + player] = -1;
}

void CMultiHumanControl::ResetAllPlayerControllers(bool all) {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) ResetPlayerController(t, p, all);
}

void CMultiHumanControl::Reset() { *this = CMultiHumanControl(); }

bool CMultiHumanControl::ApplyMessage(int32_t team, int32_t player, int32_t type, const uint8_t* data, int32_t size) {
    auto need = [&](int32_t n) {
        // The size must match exactly; a null pointer passes only when no bytes are expected.
        if (size == n && (n == 0 || data)) return true;
        QvDebug.Output("[CMultiHumanControl::ApplyMessage] type %d with %d bytes dropped\n", type, size);
        return false;
    };
    switch (type) {
    // Accepted whatever its size, and no record changes.
    case eMessage_KeepAlive: return true;
    case eMessage_ControllerPosition:
        if (!need(2)) return false;
        // The cast restores the sign: byte F8 becomes -8.
        SetControllerPosition(team, player, (int8_t)data[0], (int8_t)data[1]);
        return true;
    case eMessage_MouseMovement:
        if (!need(4)) return false;
        // Low byte first, then narrowed to 16 bits to restore the sign: FE FF becomes -2.
        SetMouseMovement(team, player, (int16_t)(data[0] | data[1] << 8), (int16_t)(data[2] | data[3] << 8));
        return true;
    case eMessage_MouseWheelNotches:
        if (!need(1)) return false;
        SetMouseWheelNotches(team, player, (int8_t)data[0]);
        return true;
    default: break;
    }
    // Past this test the type is one of the button messages, which is why the last case of the
    // switch below can only be RequestPass.
    if (type < eMessage_Action1Pressed || type > eMessage_RequestPassReleased) return false;
    // An even offset from eMessage_Action1Pressed is a press and an odd one a release, and half
    // the offset picks the button. Offset 3 is odd and 3 / 2 = 1, so Action2 was released. The
    // enum must keep its pairs in this order without gaps.
    const bool pressed = ((type - eMessage_Action1Pressed) & 1) == 0;
    switch ((type - eMessage_Action1Pressed) / 2) {
    case 0: SetIsAction1Pressed(team, player, pressed); break;
    case 1: SetIsAction2Pressed(team, player, pressed); break;
    case 2: SetIsAction3Pressed(team, player, pressed); break;
    case 3: SetIsMoveToPressed(team, player, pressed); break;
    case 4: SetIsSprintPressed(team, player, pressed); break;
    default: SetIsRequestPassPressed(team, player, pressed); break;
    }
    return true;
}

void CMultiHumanControl::WriteInputRecords(CRobustSnapshot& snapshot) const {
    uint8_t bytes[c_iInputRecordsSize];
    std::memcpy(bytes, m_aInsts, sizeof bytes);
    // Assembled by shifts, so the stored ints do not depend on the machine's byte order. Bytes 01
    // 02 00 80 become 0x80000201; the unsigned casts keep a high top byte from overflowing a
    // signed shift.
    for (int32_t i = 0; i < c_iRecordInts; ++i) {
        const uint8_t* b = bytes + 4 * i;
        snapshot.WriteInt(
            (int32_t)((uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24));
    }
}

namespace {

// The inverse of the loop in WriteInputRecords, taking the same number of ints, so that the values
// stored after the records stay aligned for both reading and comparing.
void ReadRecordBytes(CRobustSnapshot& snapshot, uint8_t* bytes) {
    for (int32_t i = 0; i < c_iRecordInts; ++i) {
        int32_t v = 0;
        snapshot.ReadInt(v);
        const uint32_t u = (uint32_t)v;
        for (int32_t k = 0; k < 4; ++k) bytes[4 * i + k] = (uint8_t)(u >> (8 * k));
    }
}

} // namespace

void CMultiHumanControl::ReadInputRecords(CRobustSnapshot& snapshot) {
    uint8_t bytes[c_iInputRecordsSize];
    ReadRecordBytes(snapshot, bytes);
    std::memcpy(m_aInsts, bytes, sizeof bytes);
}

bool CMultiHumanControl::CompareInputRecords(CRobustSnapshot& snapshot, const char* prefix) const {
    uint8_t bytes[c_iInputRecordsSize];
    // All the ints are consumed before anything is compared, so the snapshot moves on by the same
    // amount whether or not the records differ.
    ReadRecordBytes(snapshot, bytes);
    return CompareInputRecords(bytes, prefix);
}

bool CMultiHumanControl::CompareInputRecords(const uint8_t* stored, const char* prefix) const {
    struct SField {
        const char* szName;
        int32_t iOffset, iWidth;
        bool bFlag;
    };
    // Byte offsets within SHumanInput, to be kept in step with its layout. Bytes 1 and 15 are not
    // listed, so a difference there is not reported.
    static constexpr SField c_aFields[] = {
        {"IsControlled", 0, 1, true},       {"MouseXMovement", 2, 2, false},   {"MouseYMovement", 4, 2, false},
        {"MouseWheelNotches", 6, 1, false}, {"ControllerXPos", 7, 1, false},   {"ControllerYPos", 8, 1, false},
        {"IsAction1Pressed", 9, 1, true},   {"IsAction2Pressed", 10, 1, true}, {"IsAction3Pressed", 11, 1, true},
        {"IsMoveToPressed", 12, 1, true},   {"IsSprintPressed", 13, 1, true},  {"IsRequestPassPressed", 14, 1, true},
    };
    auto value = [](const uint8_t* r, const SField& f) -> int32_t {
        if (f.iWidth == 2) return (int16_t)(r[f.iOffset] | r[f.iOffset + 1] << 8);
        // Flags are reduced to 0 or 1, so stored values 1 and 2 count as equal, in line with Flag.
        return f.bFlag ? (r[f.iOffset] != 0 ? 1 : 0) : (int8_t)r[f.iOffset];
    };
    bool same = true;
    for (int32_t i = 0; i < c_iNumSlots; ++i) {
        const uint8_t* cur = reinterpret_cast<const uint8_t*>(&m_aInsts[i]);
        const uint8_t* old = stored + i * c_iInputRecordSize;
        // Goes on after a difference, so one call prints each field that differs. The current
        // value stands left of "!=" and the stored one right; slot 7 prints as [1][2].
        for (const SField& f : c_aFields) {
            const int32_t a = value(cur, f), b = value(old, f);
            if (a == b) continue;
            same = false;
            char line[160];
            if (f.bFlag)
                std::snprintf(line, sizeof line, "%sMultiHumanControl %s [%d][%d] %s != %s", prefix ? prefix : "",
                              f.szName, i / 5, i % 5, a ? "true" : "false", b ? "true" : "false");
            else
                std::snprintf(line, sizeof line, "%sMultiHumanControl %s [%d][%d] %d != %d", prefix ? prefix : "",
                              f.szName, i / 5, i % 5, a, b);
            PrintSnapShotCompareLine(line);
        }
    }
    return same;
}
