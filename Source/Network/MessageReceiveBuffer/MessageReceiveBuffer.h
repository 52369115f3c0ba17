#pragma once
// Memory of the human-control messages already received, by object id and
// sender sequence number: one direct lookup per message. One buffer filters
// repeated copies on every peer; a second gives the host's re-timed due
// frame back to a repeated copy.
#include <cstdint>
#include <memory>

#include "Game/Game/Message/Message.h"

// The human-control messages, the only ones filtered and sent twice.
constexpr bool IsControlMessageType(int32_t type) {
    return type >= CMessage::eType_ControlsInactive && type <= CMessage::eType_RequestPassReleased;
}

class IMessageReceiveBufferInterface {
public:
    virtual ~IMessageReceiveBufferInterface() = default;
    // True when the message was already recorded.
    virtual bool Insert(int32_t objectId, const int32_t* dueFrame, int32_t type, int32_t dataSize, int32_t sequence,
                        int32_t frame) = 0;
    virtual void ResetAll() = 0;
    virtual void ClearPlayer(int32_t objectId) = 0;
    virtual void SetEntry(int32_t objectId, int32_t sequence, int32_t dueFrame) = 0;
    virtual int32_t GetEntry(int32_t objectId, int32_t sequence) const = 0;
    virtual int32_t GetNumDuplicates() const = 0;
    virtual int32_t GetNumInserted() const = 0;
    virtual int32_t GetLastSequenceNumber() const = 0;
};

class CMessageReceiveBufferFastButMemoryHog final : public IMessageReceiveBufferInterface {
public:
    static constexpr int32_t c_iMaxSequence = 120000;

    CMessageReceiveBufferFastButMemoryHog();

    bool Insert(int32_t objectId, const int32_t* dueFrame, int32_t type, int32_t dataSize, int32_t sequence,
                int32_t frame) override;
    void ResetAll() override;
    void ClearPlayer(int32_t objectId) override;
    void SetEntry(int32_t objectId, int32_t sequence, int32_t dueFrame) override;
    int32_t GetEntry(int32_t objectId, int32_t sequence) const override;
    int32_t GetNumDuplicates() const override { return m_iDuplicates; }
    int32_t GetNumInserted() const override { return m_iInserted; }
    int32_t GetLastSequenceNumber() const override;

private:
    static constexpr int32_t c_iNumObjects = 32; // team << 4 | player
    // Null for object ids that name no player (5 to 15, 21 and above).
    int32_t* Slot(int32_t objectId) const;

    std::unique_ptr<int32_t[]> m_apDueFrames[c_iNumObjects];
    int32_t m_aiLastSequence[c_iNumObjects] = {};
    int32_t m_iDuplicates = 0;
    int32_t m_iInserted = 0;
};

// When off, every message passes the holders' insertion as new.
extern bool g_bMessageReceiveBufferEnabled;

class CMessageReceiveBufferHolder {
public:
    CMessageReceiveBufferHolder();

    bool Insert(int32_t objectId, const int32_t* dueFrame, int32_t type, int32_t dataSize, int32_t sequence,
                int32_t frame);
    void ResetAll() { m_pBuffer->ResetAll(); }
    void ClearPlayer(int32_t objectId) { m_pBuffer->ClearPlayer(objectId); }
    void SetEntry(int32_t objectId, int32_t sequence, int32_t dueFrame) { m_pBuffer->SetEntry(objectId, sequence, dueFrame); }
    int32_t GetEntry(int32_t objectId, int32_t sequence) const { return m_pBuffer->GetEntry(objectId, sequence); }
    int32_t GetNumDuplicates() const { return m_pBuffer->GetNumDuplicates(); }
    int32_t GetNumInserted() const { return m_pBuffer->GetNumInserted(); }
    int32_t GetLastSequenceNumber() const { return m_pBuffer->GetLastSequenceNumber(); }

private:
    std::unique_ptr<IMessageReceiveBufferInterface> m_pBuffer;
};

// Every peer's filter of repeated control messages.
extern CMessageReceiveBufferHolder g_MessageReceiveFilter;
// The host's memory of the due frames it gave.
extern CMessageReceiveBufferHolder g_HostDueFrameBuffer;
