#pragma once
// The master client's numbered requests: 32 slots in one block, filled by
// setters and queued by id, sent strictly one at a time (the oldest queued
// first) and completed by the reply's sequence or by the time-out. At most
// one request of an id is queued or in flight.
#include <cstdint>
#include <memory>

#include "Shared/Seams/Seam.h"

// An answer handler: the reply (id at 0, sequence at 1, result at 2) and its
// length, or null and 0 when the request timed out or was refused. Called
// once per queued request, from the client's Update.
using MasterAnswerHandler = void (*)(const uint8_t* answer, uint32_t length, void* context);

// What the master client asks of modules above it.
struct SMasterClientNeighbours {
    ZENTRO_SEAM_TABLE(MasterClientNeighbours);
    // CErrorReporter::ReportEvent (category, text, value).
    ZENTRO_SEAM(void(const char* category, const char* text, int32_t value), ReportEvent);
    // CErrorReporter::IsCategoryEnabled.
    ZENTRO_SEAM(bool(const char* category), IsCategoryEnabled);
    // The instant messages' look at every packet from the master server.
    ZENTRO_SEAM(void(const uint8_t* data, uint32_t length), OfferPacket);
    // CServerOperation::ClearCurrentOperation, when the link drops.
    ZENTRO_SEAM(void(), ClearCurrentOperation);
    // CLogIn::BeginSilentLogIn, once the link is back after a drop.
    ZENTRO_SEAM(void(), BeginSilentLogIn);
    // LanguageBar::CurrentLanguageCode: two letters; null or empty gives "en".
    ZENTRO_SEAM(const char*(), CurrentLanguageCode);
    // The game peer hosts and takes reverse connections.
    ZENTRO_SEAM(bool(), IsAcceptingReverseConnect);
    ZENTRO_SEAM(void(uint32_t address, uint16_t port), ReverseConnect);
};
extern SMasterClientNeighbours MasterClientNeighbours;

struct SRequestSlot {
    static constexpr int c_iParams = 16;
    static constexpr int c_iTextUnits = 256;
    static constexpr int c_iBlockBytes = 1024;

    uint8_t uMessageID = 0; // 0: free
    char16_t awcWide[c_iParams][c_iTextUnits] = {};
    char acNarrow[c_iParams][c_iTextUnits] = {};
    int32_t aiInt[c_iParams] = {};
    uint8_t abBlock[c_iBlockBytes] = {};
    uint8_t uSequence = 1;
    uint32_t uQueueTime = 0;
    MasterAnswerHandler pfnCallback = nullptr;
    void* pContext = nullptr;
    uint32_t uSendTime = 0; // 0 while waiting
    uint8_t uSpare = 0;
};

class CRequestRing {
public:
    static constexpr int c_iSlots = 32;
    static constexpr uint32_t c_uTimeoutMs = 15000;

    enum class EQueued { Queued, Duplicate, Refused };
    enum class EComplete { NothingInFlight, NotTheLastSent, Completed };

    CRequestRing();
    CRequestRing(const CRequestRing&) = delete;
    CRequestRing& operator=(const CRequestRing&) = delete;

    // Every slot free, nothing in flight, the sequence counter at 1.
    void Reset();

    // The parameters of the next request. They fill a scratch slot, copied
    // into the ring only when the request is queued; out-of-range indices are
    // ignored. Texts are cut to 255 units and always terminated.
    void SetIntParam(int index, int32_t value);
    void SetWideParam(int index, const char16_t* text);
    void SetNarrowParam(int index, const char* text);
    // Copies the whole block (1024 bytes).
    void SetDataBlock(const void* bytes);

    // A full ring refuses the request: a queued or in-flight slot is never
    // overwritten, since its reply would reach the wrong callback. A refused
    // request's callback gets null at the next CallRefused.
    EQueued Queue(uint8_t messageId, MasterAnswerHandler callback, void* context, uint32_t now);
    void CallRefused();

    // The in-flight slot past its time-out: true with its sequence.
    bool HasTimedOut(uint32_t now, uint8_t& sequence) const;
    // Completes the in-flight request of this sequence: its callback gets the
    // reply (null on a time-out), then the slot is cleared.
    EComplete Complete(uint8_t sequence, const uint8_t* reply, uint32_t length, bool timedOut);
    // Nothing answers a request of this id: cleared as soon as it was sent.
    void ClearUnanswered(uint8_t messageId);
    // The oldest queued slot (the first occupied after the write index, in
    // ring order) when nothing is in flight; null otherwise.
    SRequestSlot* NextToSend();
    void MarkSent(SRequestSlot& slot, uint32_t now);
    // Every slot cleared without callbacks (the link dropped).
    void DropAll();

    const SRequestSlot* InFlight() const { return m_iInFlight < 0 ? nullptr : &m_pSlots[m_iInFlight]; }
    int Occupied() const;
    bool IsFull() const { return Occupied() == c_iSlots; }
    const SRequestSlot& Slot(int index) const { return m_pSlots[index]; }

private:
    // The slot freed and its parameters wiped (they may hold a password).
    void Clear(SRequestSlot& slot);

    std::unique_ptr<SRequestSlot[]> m_pSlots; // c_iSlots, then the scratch slot
    SRequestSlot& Scratch() { return m_pSlots[c_iSlots]; }
    int m_iWrite = 0;
    int m_iInFlight = -1;
    uint8_t m_uSequence = 1;

    struct SRefused {
        MasterAnswerHandler pfnCallback;
        void* pContext;
    };
    SRefused m_aRefused[c_iSlots] = {};
    int m_iRefused = 0;
};
