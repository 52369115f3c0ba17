#include "Network/MasterClient/RequestRing.h"

#include <cstring>
#include <string>

SMasterClientNeighbours MasterClientNeighbours;

namespace {

void Report(const std::string& text) { MasterClientNeighbours.ReportEvent("MasterClient", text.c_str(), 0); }

template <class Char>
void CopyText(Char* destination, const Char* source) {
    int n = 0;
    for (; source != nullptr && n + 1 < SRequestSlot::c_iTextUnits && source[n] != 0; ++n) destination[n] = source[n];
    std::memset(destination + n, 0, sizeof(Char) * size_t(SRequestSlot::c_iTextUnits - n));
}

} // namespace

CRequestRing::CRequestRing() : m_pSlots(std::make_unique<SRequestSlot[]>(c_iSlots + 1)) {}

void CRequestRing::Reset() {
    for (int i = 0; i <= c_iSlots; ++i) Clear(m_pSlots[i]);
    m_iWrite = 0;
    m_iInFlight = -1;
    m_uSequence = 1;
    m_iRefused = 0;
}

void CRequestRing::SetIntParam(int index, int32_t value) {
    if (index >= 0 && index < SRequestSlot::c_iParams) Scratch().aiInt[index] = value;
}

void CRequestRing::SetWideParam(int index, const char16_t* text) {
    if (index >= 0 && index < SRequestSlot::c_iParams) CopyText(Scratch().awcWide[index], text);
}

void CRequestRing::SetNarrowParam(int index, const char* text) {
    if (index >= 0 && index < SRequestSlot::c_iParams) CopyText(Scratch().acNarrow[index], text);
}

void CRequestRing::SetDataBlock(const void* bytes) {
    if (bytes != nullptr) std::memcpy(Scratch().abBlock, bytes, SRequestSlot::c_iBlockBytes);
    else std::memset(Scratch().abBlock, 0, SRequestSlot::c_iBlockBytes);
}

int CRequestRing::Occupied() const {
    int n = 0;
    for (int i = 0; i < c_iSlots; ++i) n += m_pSlots[i].uMessageID != 0 ? 1 : 0;
    return n;
}

CRequestRing::EQueued CRequestRing::Queue(uint8_t messageId, MasterAnswerHandler callback, void* context,
                                          uint32_t now) {
    const bool full = IsFull();
    if (full && MasterClientNeighbours.IsCategoryEnabled("MasterClient")) Report("send Q is full");
    EQueued result = EQueued::Queued;
    for (int i = 0; i < c_iSlots && result == EQueued::Queued; ++i)
        if (m_pSlots[i].uMessageID == messageId) result = EQueued::Duplicate;
    if (result == EQueued::Queued && full) {
        result = EQueued::Refused;
        if (callback != nullptr && m_iRefused < c_iSlots) m_aRefused[m_iRefused++] = {callback, context};
    }
    if (result != EQueued::Queued) {
        Clear(Scratch());
        return result;
    }
    // One request in flight, sent oldest first: the occupied slots are one
    // run ending before the write index, so a ring that is not full has the
    // write slot free.
    SRequestSlot& slot = m_pSlots[m_iWrite];
    slot = Scratch();
    Clear(Scratch());
    slot.uMessageID = messageId;
    slot.pfnCallback = callback;
    slot.pContext = context;
    slot.uSequence = m_uSequence++;
    slot.uSendTime = 0;
    slot.uQueueTime = now;
    m_iWrite = (m_iWrite + 1) % c_iSlots;
    return EQueued::Queued;
}

void CRequestRing::CallRefused() {
    // A callback may queue again; it then sees this frame's list emptied.
    SRefused refused[c_iSlots];
    const int n = m_iRefused;
    std::memcpy(refused, m_aRefused, sizeof(SRefused) * size_t(n));
    m_iRefused = 0;
    for (int i = 0; i < n; ++i) refused[i].pfnCallback(nullptr, 0, refused[i].pContext);
}

bool CRequestRing::HasTimedOut(uint32_t now, uint8_t& sequence) const {
    const SRequestSlot* slot = InFlight();
    if (slot == nullptr || now - slot->uSendTime <= c_uTimeoutMs) return false;
    sequence = slot->uSequence;
    return true;
}

CRequestRing::EComplete CRequestRing::Complete(uint8_t sequence, const uint8_t* reply, uint32_t length,
                                               bool timedOut) {
    if (m_iInFlight < 0) return EComplete::NothingInFlight;
    SRequestSlot& slot = m_pSlots[m_iInFlight];
    if (slot.uSequence != sequence) {
        Report("OpComplete called for a command that was not the last sent");
        return EComplete::NotTheLastSent;
    }
    const MasterAnswerHandler callback = slot.pfnCallback;
    void* const context = slot.pContext;
    if (timedOut && callback != nullptr)
        Report("TIMEOUT. op = " + std::to_string(slot.uSequence) + ", id = " + std::to_string(slot.uMessageID));
    // Freed before the callback runs, so the callback may queue its next one.
    Clear(slot);
    m_iInFlight = -1;
    if (callback != nullptr) {
        if (timedOut) callback(nullptr, 0, context);
        else callback(reply, length, context);
    }
    return EComplete::Completed;
}

void CRequestRing::ClearUnanswered(uint8_t messageId) {
    if (m_iInFlight < 0 || m_pSlots[m_iInFlight].uMessageID != messageId) return;
    Clear(m_pSlots[m_iInFlight]);
    m_iInFlight = -1;
}

SRequestSlot* CRequestRing::NextToSend() {
    if (m_iInFlight >= 0) return nullptr;
    for (int step = 0; step < c_iSlots; ++step) {
        SRequestSlot& slot = m_pSlots[(m_iWrite + step) % c_iSlots];
        if (slot.uMessageID != 0) return &slot;
    }
    return nullptr;
}

void CRequestRing::MarkSent(SRequestSlot& slot, uint32_t now) {
    // A send time of 0 means waiting, so a send at 0 ms counts as 1.
    slot.uSendTime = now != 0 ? now : 1;
    m_iInFlight = int(&slot - m_pSlots.get());
}

void CRequestRing::DropAll() {
    for (int i = 0; i < c_iSlots; ++i) Clear(m_pSlots[i]);
    m_iInFlight = -1;
}

void CRequestRing::Clear(SRequestSlot& slot) {
    // Volatile writes: the wipe of a password must not be optimised away.
    volatile uint8_t* bytes = reinterpret_cast<volatile uint8_t*>(&slot);
    for (size_t i = 0; i < sizeof(SRequestSlot); ++i) bytes[i] = 0;
    slot.uSequence = 1;
}
