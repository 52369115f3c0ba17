#pragma once
// Delta coding of message window entries against the previous entry of the
// same stream: the sender's compressor and the receiver's decompressor keep
// the same three previous values (object id, due frame, type), both from -1.
#include <cstdint>

#include "Game/Game/Message/Message.h"
#include "Network/Message/Packager.h"

// A window entry: the instance and the game peer's sequence number of it.
struct SMessageWindowEntry {
    CMessage::SInst m_Inst;
    uint32_t m_uiSequence;
};

class CMessageStreamState {
public:
    CMessageStreamState();
    void Reset();

    int32_t PreviousObjectID() const { return m_iPrevObjectID; }
    int32_t PreviousDueFrame() const { return m_iPrevDueFrame; }
    int32_t PreviousType() const { return m_iPrevType; }
    CPackager& Packager() { return m_Packager; }

protected:
    uint32_t m_uiGuard1;
    CPackager m_Packager;
    int32_t m_iPrevObjectID;
    int32_t m_iPrevDueFrame;
    int32_t m_iPrevType;
    uint32_t m_uiGuard2;
};

class CMessageCompressor : public CMessageStreamState {
public:
    // Writes the entry to the open packager. The entry must hold a type of 1
    // to 61 (the window refuses others).
    void Compress(const SMessageWindowEntry& entry);
    void WriteControllerID(int32_t playerId);
};

class CMessageDecompressor : public CMessageStreamState {
public:
    // A joining peer takes over the host's compressor state.
    void SetState(int32_t objectId, int32_t dueFrame, int32_t type);
    // Reads one entry from the open packager. False when it is rejected (a
    // type above 61, a due frame outside 0 to 262143, an object id of no
    // slot, a size above 80) or the stream ends inside it; the previous
    // values then stay as they were.
    bool Decompress(SMessageWindowEntry& entry);
    bool ReadControllerID(int32_t& playerId);
};
