/*
 * Codes window entries into a bit stream and back, spending few bits on fields that repeat the
 * entry before. Compress and Decompress must handle the same fields in the same order: sequence,
 * type, due frame, object, size, data. Both update the previous object, due frame and type by the
 * same rules, and a difference on either side would make later entries decode wrongly. The caller
 * opens and closes the packager around a run of entries; the previous values outlive it.
 */
#include "Network/Message/MessageCompressor.h"

#include "Message/MessageTypes.h"

namespace {

constexpr uint32_t c_uiGuard = 0xFDFDFDFDu;
constexpr int32_t c_iSequenceBits = 20;
constexpr int32_t c_iTypeBits = 7;
constexpr int32_t c_iDueStepBits = 3;
constexpr int32_t c_iDueStepMax = 7;
constexpr int32_t c_iDueFrameBits = 18;
constexpr int32_t c_iObjectBits = 5;
constexpr int32_t c_iSizeBits = 7;
// The wire numbers the slots team × 11 + player, players 0 to 4.
constexpr int32_t c_iAwayObjectCode = 11;
constexpr int32_t c_iLastPlayerCode = 4;

int32_t WireDataSize(int32_t type, int32_t instSize) {
    const int32_t size = c_aMessageTypeInfo[type].m_iSize;
    return size == MessageType_c_iVariableSize ? instSize : size;
}

} // namespace

CMessageStreamState::CMessageStreamState()
    : m_uiGuard1(c_uiGuard), m_iPrevObjectID(-1), m_iPrevDueFrame(-1), m_iPrevType(-1), m_uiGuard2(c_uiGuard) {}

// Touches the previous values only; an open packager keeps its place in the stream.
void CMessageStreamState::Reset() {
    m_iPrevObjectID = -1;
    m_iPrevDueFrame = -1;
    m_iPrevType = -1;
}

void CMessageCompressor::Compress(const SMessageWindowEntry& entry) {
    const CMessage::SInst& inst = entry.m_Inst;
    CPackager& p = m_Packager;
    p.WriteBits(entry.m_uiSequence, c_iSequenceBits);

    if (inst.m_eType == m_iPrevType) {
        p.WriteBits(1, 1);
    } else {
        p.WriteBits(0, 1);
        p.WriteBits(uint32_t(inst.m_eType), c_iTypeBits);
    }
    m_iPrevType = inst.m_eType;

    // Due frame 0 has a one-bit form and leaves the previous due frame alone, so the next step
    // still counts from the last non-zero one.
    const int32_t due = inst.m_iDueFrameNumber;
    if (due == 0) {
        p.WriteBits(1, 1);
    } else {
        p.WriteBits(0, 1);
        // After due frame 100, 105 is a step of 5 and takes 5 bits in all; 90 is a step of -10, so
        // the frame is written whole in 20 bits. The 64-bit difference cannot overflow.
        const int64_t step = int64_t(due) - m_iPrevDueFrame;
        if (step >= 0 && step <= c_iDueStepMax) {
            p.WriteBits(0, 1);
            p.WriteBits(uint32_t(step), c_iDueStepBits);
        } else {
            p.WriteBits(1, 1);
            p.WriteBits(uint32_t(due), c_iDueFrameBits);
        }
        m_iPrevDueFrame = due;
    }

    const SMessageTypeInfo& info = c_aMessageTypeInfo[inst.m_eType];
    // A type without an object writes nothing here and keeps the previous object id for the next
    // type that has one.
    if (info.m_iObject) {
        if (inst.m_iObjectID == m_iPrevObjectID) {
            p.WriteBits(1, 1);
        } else {
            p.WriteBits(0, 1);
            const int32_t team = inst.m_iObjectID >> 4;
            const int32_t player = inst.m_iObjectID & 0xF;
            // Object id 18 is team 1, player 2 and goes out as 1 × 11 + 2 = 13, which fits the 5
            // bits.
            p.WriteBits(uint32_t(team * c_iAwayObjectCode + player), c_iObjectBits);
        }
        m_iPrevObjectID = inst.m_iObjectID;
    }

    // Size less one, so 80 goes out as 79; a variable size of 0 has no code.
    if (info.m_iSize == MessageType_c_iVariableSize) p.WriteBits(uint32_t(inst.m_iDataSize - 1), c_iSizeBits);
    const int32_t size = WireDataSize(inst.m_eType, inst.m_iDataSize);
    for (int32_t i = 0; i < size; ++i) p.WriteBits(inst.m_aData[i], 8);
}

void CMessageCompressor::WriteControllerID(int32_t playerId) { m_Packager.WriteBits(uint32_t(playerId), 32); }

void CMessageDecompressor::SetState(int32_t objectId, int32_t dueFrame, int32_t type) {
    m_iPrevObjectID = objectId;
    m_iPrevDueFrame = dueFrame;
    m_iPrevType = type;
}

// Checks each field as it arrives and stores the previous values only at the end. On false the
// bits already read stay consumed and entry may be half filled, so the caller must not use it.
bool CMessageDecompressor::Decompress(SMessageWindowEntry& entry) {
    CMessage::SInst& inst = entry.m_Inst;
    CPackager& p = m_Packager;
    entry.m_uiSequence = p.ReadBits(c_iSequenceBits);

    // A "same type" bit before any type names the previous value -1, which
    // is no row of the type table.
    const int32_t type = p.ReadBits(1) ? m_iPrevType : int32_t(p.ReadBits(c_iTypeBits));
    inst.m_eType = type;
    // Must come before the type table is indexed below: 7 bits can name types up to 127.
    if (!IsMessageTypeInRange(type)) return false;

    // A step from a previous due frame that a peer list handed over could
    // pass the 32-bit range; the range check refuses it whole.
    int64_t due = 0;
    if (!p.ReadBits(1)) {
        if (!p.ReadBits(1))
            due = int64_t(m_iPrevDueFrame) + p.ReadBits(c_iDueStepBits);
        else
            due = p.ReadBits(c_iDueFrameBits);
    }
    if (due < 0 || due >= Message_c_iMaxDueFrame) return false;
    inst.m_iDueFrameNumber = int32_t(due);

    const SMessageTypeInfo& info = c_aMessageTypeInfo[type];
    // Stays 0 for a type without an object, whatever id the sender's entry held.
    int32_t objectId = 0;
    if (info.m_iObject) {
        if (p.ReadBits(1)) {
            objectId = m_iPrevObjectID;
        } else {
            const int32_t code = int32_t(p.ReadBits(c_iObjectBits));
            const int32_t team = code >= c_iAwayObjectCode ? 1 : 0;
            const int32_t player = code - team * c_iAwayObjectCode;
            // A code past a team's players names no slot; composed into an
            // object id it would wrap onto one.
            if (player > c_iLastPlayerCode) return false;
            objectId = MakeObjectID(team, player);
        }
    }
    inst.m_iObjectID = objectId;
    if (!IsSlotObjectID(objectId)) return false;

    const int32_t size =
        info.m_iSize == MessageType_c_iVariableSize ? int32_t(p.ReadBits(c_iSizeBits)) + 1 : info.m_iSize;
    inst.m_iDataSize = size;
    // The 7-bit code can name sizes up to 128, more than the data buffer takes, so this check has
    // to precede the copy.
    if (size < 0 || size > Message_c_iMaxDataBufferSize) return false;
    for (int32_t i = 0; i < size; ++i) inst.m_aData[i] = uint8_t(p.ReadBits(8));

    // Reads past the end give zeros, which can look like valid fields; only the overrun flag tells
    // them apart.
    if (p.HasOverrun()) return false;
    m_iPrevType = type;
    if (due != 0) m_iPrevDueFrame = int32_t(due);
    if (info.m_iObject) m_iPrevObjectID = objectId;
    return true;
}

bool CMessageDecompressor::ReadControllerID(int32_t& playerId) {
    playerId = int32_t(m_Packager.ReadBits(32));
    return !m_Packager.HasOverrun();
}
