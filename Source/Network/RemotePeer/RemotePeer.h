#pragma once
// One remote-peer slot of the game peer: what this peer knows of another
// participant and the state of the message streams between the two, and the
// handling of every batch received from it.
#include <cstddef>
#include <cstdint>

#include "Network/Message/MessageBatch.h"
#include "Network/Message/MessageWindow.h"

// eDisconnectReason values this stream raises.
constexpr int32_t GamePeer_c_iDisconnectBadData = 2;
constexpr int32_t GamePeer_c_iDisconnectTooLate = 4;
constexpr int32_t GamePeer_c_iDisconnectWindowOverflow = 6;

constexpr int32_t GamePeer_c_iMaxRemotePeers = 20;

class CRemotePeer {
public:
    static constexpr int32_t c_iNameLength = 16;
    static constexpr int32_t c_iTooLateFrames = 240;

    CRemotePeer();
    CRemotePeer(const CRemotePeer&) = delete;
    CRemotePeer& operator=(const CRemotePeer&) = delete;

    void Activate(const char16_t* name, int32_t sessionId, int32_t playerId, int32_t loginValue, int32_t objectId,
                  SGamePeerAddress address, bool spectator);
    void Release() { m_bInUse = false; }
    void Reset();
    bool CheckGuards() const;

    // packet: the whole packet, id first. The bytes the stream used, 0 on
    // failure (bad data, a disconnect, or a packet of another kind).
    size_t ReceiveMessages(const uint8_t* packet, size_t length);
    size_t ReceiveTargetedMessages(const uint8_t* packet, size_t length);

    void SetMessageStreamState(int32_t objectId, int32_t dueFrame, int32_t type) {
        m_Decompressor200.SetState(objectId, dueFrame, type);
    }
    void SetName(const char16_t* name);
    void SetIsSynced(bool synced) { m_bSynced = synced; }
    void ResetCompressor() { m_Compressor.Reset(); }
    void ResetTargetedDecompressor() { m_Decompressor201.Reset(); }

    // Host: the due frame a participant's message is applied at.
    int32_t AdjustDueFrame(int32_t dueFrame);

    bool IsInUse() const { return m_bInUse; }
    SGamePeerAddress Address() const { return m_Address; }
    const char16_t* Name() const { return m_szName; }
    int32_t ObjectID() const { return m_iObjectID; }
    void SetObjectID(int32_t objectId) { m_iObjectID = objectId; }
    int32_t SessionID() const { return m_iSessionID; }
    int32_t PlayerID() const { return m_iPlayerID; }
    int32_t LoginValue() const { return m_iLoginValue; }
    bool IsSpectator() const { return m_bSpectator; }
    bool IsSynced() const { return m_bSynced; }
    int32_t LastDueFrame() const { return m_iLastDueFrame; }
    int32_t LateMessages() const { return m_iLateMessages; }
    CMessageWindow& Window() { return m_Window; }
    CMessageCompressor& Compressor() { return m_Compressor; }

private:
    size_t ProcessMessages(const uint8_t* packet, size_t length, CMessageDecompressor& decompressor);
    // Client: true when the message is too late and the game peer leaves.
    bool CheckLateMessage(int32_t dueFrame);

    uint32_t m_uiGuard1 = 0xFDFDFDFDu;
    bool m_bInUse = false;
    SGamePeerAddress m_Address{};
    char16_t m_szName[c_iNameLength + 1] = {};
    int32_t m_iObjectID = -1;
    int32_t m_iSessionID = 0;
    int32_t m_iPlayerID = 0;
    int32_t m_iLoginValue = 0;
    bool m_bSpectator = false;
    bool m_bSynced = false;
    CMessageDecompressor m_Decompressor200;
    int32_t m_iLastDueFrame = -1;
    int32_t m_iLateMessages = 0;
    uint32_t m_uiGuard2 = 0xFDFDFDFDu;
    CMessageWindow m_Window;
    CMessageCompressor m_Compressor;
    CMessageDecompressor m_Decompressor201;
    CMessageBatchReader m_Reader;
};
