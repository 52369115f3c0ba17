#pragma once
// The sequencing layer of a UDP socket peer: the sender's history of recent
// messages, the receiver's reordering buffer and gap list, and the stage that
// delays and drops outgoing frames for testing. None of these touch a socket;
// CNetPeer moves their frames.
#include "Application/Logging/CriticalSection.h"
#include "Shared/Utilities/LittleEndian.h"

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

constexpr int NetPeer_c_iMaxMessageBytes = 5020;
// The largest datagram or delay-stage slot; a two-message frame is sent only
// when both messages fit.
constexpr int NetPeer_c_iMaxFrameBytes = 8192;
constexpr int NetPeer_c_iSequenceModulo = 512;
constexpr int NetPeer_c_iHistoryEntries = 256;
constexpr int NetPeer_c_iBufferedFrames = 256;
constexpr int NetPeer_c_iBufferedFrameBytes = 1024;
constexpr int NetPeer_c_iMissingRanges = 32;
constexpr int NetPeer_c_iDelaySlots = 256;
// The first sequenced message of a connection: this value, then the sender's
// stream identifier.
constexpr uint32_t NetPeer_c_uiHandshakeConstant = 0x5A4E5031u;
constexpr int NetPeer_c_iHandshakeBytes = 8;

// Sequence header bits.
constexpr uint16_t NetPeer_c_usSequenceMask = 0x01FF;
constexpr uint16_t NetPeer_c_usStreamIdFollows = 0x1000;
constexpr uint16_t NetPeer_c_usNoStreamId = 0x2000;
constexpr uint16_t NetPeer_c_usResendRequest = 0x4000;
constexpr uint16_t NetPeer_c_usTwoMessages = 0x8000;
constexpr uint16_t NetPeer_c_usResendRequestWithStream = 0x5FFF;
constexpr uint16_t NetPeer_c_usResendRequestNoStream = 0x7FFF;

// The distance from one sequence number to another, folded into -256..255.
int SequenceDistance(int from, int to);
int NextSequence(int sequence, int step = 1);

// Appends a little-endian field.
void PutU16(std::vector<uint8_t>& out, uint16_t value);
void PutU32(std::vector<uint8_t>& out, uint32_t value);

struct SResendRange {
    int iFirst;
    int iCount;
};

// The sender's side: numbers each message and keeps the last 256 for resends.
class CSendHistory {
public:
    enum class eResend { Answered, NotInHistory, BeyondHistory };

    CSendHistory();
    // A new connection: numbering restarts and the next frame is a first frame.
    void Reset(uint32_t streamId);
    // The sequenced frame (without the frame header) carrying the message;
    // false for a message longer than NetPeer_c_iMaxMessageBytes.
    bool AddMessage(const uint8_t* data, int length, std::vector<uint8_t>& frame);
    // One frame with the requested messages in order, as many as fit in
    // NetPeer_c_iMaxMessageBytes (at least the first).
    eResend BuildResend(int first, int count, std::vector<uint8_t>& frame);
    uint32_t GetStreamId();
    int GetLastSequence();

private:
    struct SEntry {
        int iSequence = -1;
        int iLength = 0;
        std::array<uint8_t, NetPeer_c_iMaxMessageBytes> aData;
    };
    void PutHeader(std::vector<uint8_t>& frame, uint16_t header) const;

    CCriticalSection m_Lock;
    std::unique_ptr<std::array<SEntry, NetPeer_c_iHistoryEntries>> m_pEntries;
    int m_iCurrentEntry = 0;
    int m_iLastSequence = -1;
    bool m_bFirstFrame = true;
    uint32_t m_uiStreamId = 0;
};

// Out-of-order messages waiting for the gap before them, in sequence order
// counted from the last delivered number.
class CIncomingPacketBuffer {
public:
    CIncomingPacketBuffer();
    void Clear();
    bool Insert(int lastDelivered, int sequence, const uint8_t* data, int length);
    bool Holds(int sequence) const;
    // Takes the first held message when it is numbered `sequence`.
    bool TakeIfFirst(int sequence, std::vector<uint8_t>& out);
    // Drops what is no longer ahead of the last delivered number.
    void DiscardBehind(int lastDelivered);
    int GetCount() const { return m_iCurrentIndex; }

private:
    struct SEntry {
        int iSequence = 0;
        int iLength = 0;
        std::array<uint8_t, NetPeer_c_iBufferedFrameBytes> aData;
    };
    void RemoveFront();

    std::unique_ptr<std::array<SEntry, NetPeer_c_iBufferedFrames>> m_pEntries;
    int m_iCurrentIndex = 0;
    int m_iLastInsert = -1;
};

// The receiver's side of one connection.
class CReceiveSequencer {
public:
    enum class eResult { Delivered, Ignored, Malformed };

    struct SOutput {
        std::vector<std::vector<uint8_t>> aDelivered; // messages in order
        std::vector<std::vector<uint8_t>> aFramesToSend; // resend frames answering the peer
    };

    CReceiveSequencer();
    void Reset(bool awaitHandshake);

    // One sequenced frame (without its frame header). Resend requests are
    // answered from the history into aFramesToSend.
    eResult ProcessIncomingPacket(const uint8_t* frame, int length, uint32_t now, CSendHistory& history,
                                  SOutput& out);
    // The missing ranges whose request is due (last asked longer ago than
    // the interval); they are marked as asked now.
    void CollectDueRequests(uint32_t now, uint32_t intervalMs, std::vector<SResendRange>& out);

    bool IsAwaitingHandshake() const { return m_bAwaitingHandshake; }
    uint32_t GetPeerStreamId() const { return m_uiPeerStreamId; }
    int GetLastDelivered() const { return m_iLastDelivered; }
    int GetMissingRangeCount() const;
    uint32_t GetAnsweredResends() const { return m_uiAnsweredResends; }
    uint32_t GetRefusedResends() const { return m_uiRefusedResends; }
    uint32_t GetSentResends() const { return m_uiSentResends; }
    const CIncomingPacketBuffer& GetBuffer() const { return m_Buffer; }

private:
    struct SMissingRange {
        bool bInUse = false;
        int iFirst = 0;
        int iCount = 0;
        bool bAsked = false;
        uint32_t uiLastRequest = 0;
    };
    // false when the handshake failed and the sequencer started over.
    bool Deliver(const uint8_t* data, int length, SOutput& out);
    void Accept(int sequence, const uint8_t* data, int length, SOutput& out, bool& restarted);
    void AddGap(int first, int last);
    void PruneRanges();
    bool IsListed(int sequence) const;
    void RestartHandshake();

    bool m_bAwaitingHandshake = false;
    uint32_t m_uiPeerStreamId = 0;
    int m_iLastDelivered = NetPeer_c_iSequenceModulo - 1;
    int m_iHighestSeen = NetPeer_c_iSequenceModulo - 1;
    std::array<SMissingRange, NetPeer_c_iMissingRanges> m_aRanges;
    uint32_t m_uiAnsweredResends = 0;
    uint32_t m_uiRefusedResends = 0;
    uint32_t m_uiSentResends = 0;
    CIncomingPacketBuffer m_Buffer;
};

// Outgoing frames held back by a delay, some dropped, as a bad network would.
class CDelayStage {
public:
    struct SDueFrame {
        std::vector<uint8_t> aFrame;
        int iTarget;
    };

    CDelayStage(uint32_t delayMs, uint32_t lossPercent, bool jitter, uint32_t seed);
    // False when the frame was dropped (by the loss draw or a full stage).
    bool Add(const uint8_t* frame, int length, int target, uint32_t address, uint16_t port, uint32_t now);
    void TakeDue(uint32_t now, std::vector<SDueFrame>& out);
    int GetSlotsInUse();

private:
    struct SSlot {
        bool bInUse = false;
        uint32_t uiDue = 0;
        int iTarget = 0;
        int iLength = 0;
        uint32_t uiAddress = 0;
        uint16_t usPort = 0;
        std::array<uint8_t, NetPeer_c_iMaxFrameBytes> aData;
    };

    CCriticalSection m_Lock;
    std::unique_ptr<std::array<SSlot, NetPeer_c_iDelaySlots>> m_pSlots;
    int m_iSlotsInUse = 0;
    uint32_t m_uiDelay;
    uint32_t m_uiLoss;
    bool m_bJitter;
    std::mt19937 m_Random;
};
