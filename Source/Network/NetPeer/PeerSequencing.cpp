#include "Network/NetPeer/PeerSequencing.h"

#include "Application/Logging/ProcessLog.h"

#include <cstring>

int SequenceDistance(int from, int to) {
    int d = (to - from) & (NetPeer_c_iSequenceModulo - 1);
    return d > 255 ? d - NetPeer_c_iSequenceModulo : d;
}

int NextSequence(int sequence, int step) { return (sequence + step) & (NetPeer_c_iSequenceModulo - 1); }

void PutU16(std::vector<uint8_t>& out, uint16_t value) {
    out.resize(out.size() + 2);
    PutLe16(out.data() + out.size() - 2, value);
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    out.resize(out.size() + 4);
    PutLe32(out.data() + out.size() - 4, value);
}

namespace {
void PutMessage(std::vector<uint8_t>& frame, const uint8_t* data, int length) {
    PutU16(frame, (uint16_t)(length + 2));
    frame.insert(frame.end(), data, data + length);
}
} // namespace

// ---- send history -----------------------------------------------------------

CSendHistory::CSendHistory() : m_pEntries(std::make_unique<std::array<SEntry, NetPeer_c_iHistoryEntries>>()) {}

void CSendHistory::Reset(uint32_t streamId) {
    CScopedLock lock(m_Lock);
    for (SEntry& e : *m_pEntries) e.iSequence = -1;
    m_iCurrentEntry = 0;
    m_iLastSequence = -1;
    m_bFirstFrame = true;
    m_uiStreamId = streamId;
}

void CSendHistory::PutHeader(std::vector<uint8_t>& frame, uint16_t header) const {
    if (m_uiStreamId != 0) header |= NetPeer_c_usStreamIdFollows;
    PutU16(frame, header);
    if (m_uiStreamId != 0) PutU32(frame, m_uiStreamId);
}

bool CSendHistory::AddMessage(const uint8_t* data, int length, std::vector<uint8_t>& frame) {
    if (length < 0 || length > NetPeer_c_iMaxMessageBytes) return false;
    CScopedLock lock(m_Lock);
    const int sequence = m_iLastSequence < 0 ? 0 : NextSequence(m_iLastSequence);
    const SEntry* previous = m_iLastSequence < 0 ? nullptr : &(*m_pEntries)[m_iLastSequence % NetPeer_c_iHistoryEntries];
    m_iCurrentEntry = sequence % NetPeer_c_iHistoryEntries;
    SEntry& entry = (*m_pEntries)[m_iCurrentEntry];
    // Copy the previous message out first: with 256 entries and 512 numbers
    // the two never share an entry, but keep the order obvious.
    frame.clear();
    // 2 (frame header) + 2 + 4 + two length words and both messages.
    const bool twoFit = previous && !m_bFirstFrame &&
                        2 + 2 + 4 + 2 + previous->iLength + 2 + length <= NetPeer_c_iMaxFrameBytes;
    if (twoFit) {
        PutHeader(frame, (uint16_t)(sequence | NetPeer_c_usTwoMessages));
        PutMessage(frame, previous->aData.data(), previous->iLength);
    } else {
        PutHeader(frame, (uint16_t)sequence);
        frame.push_back(1);
    }
    PutMessage(frame, data, length);
    entry.iSequence = sequence;
    entry.iLength = length;
    if (length) std::memcpy(entry.aData.data(), data, (size_t)length);
    m_iLastSequence = sequence;
    m_bFirstFrame = false;
    return true;
}

CSendHistory::eResend CSendHistory::BuildResend(int first, int count, std::vector<uint8_t>& frame) {
    CScopedLock lock(m_Lock);
    if (m_iLastSequence < 0 || first < 0 || first >= NetPeer_c_iSequenceModulo) return eResend::NotInHistory;
    const int back = SequenceDistance(first, m_iLastSequence);
    if (back < 0 || back >= NetPeer_c_iHistoryEntries ||
        (*m_pEntries)[first % NetPeer_c_iHistoryEntries].iSequence != first)
        return eResend::NotInHistory;
    if (count < 1 || count - 1 > back) return eResend::BeyondHistory;
    frame.clear();
    PutHeader(frame, (uint16_t)first);
    const size_t countAt = frame.size();
    frame.push_back(0);
    int taken = 0, bytes = 0;
    for (int i = 0; i < count; ++i) {
        const SEntry& e = (*m_pEntries)[NextSequence(first, i) % NetPeer_c_iHistoryEntries];
        if (taken > 0 && bytes + e.iLength > NetPeer_c_iMaxMessageBytes) break;
        PutMessage(frame, e.aData.data(), e.iLength);
        bytes += e.iLength;
        ++taken;
    }
    frame[countAt] = (uint8_t)taken;
    return eResend::Answered;
}

uint32_t CSendHistory::GetStreamId() {
    CScopedLock lock(m_Lock);
    return m_uiStreamId;
}

int CSendHistory::GetLastSequence() {
    CScopedLock lock(m_Lock);
    return m_iLastSequence;
}

// ---- incoming buffer --------------------------------------------------------

CIncomingPacketBuffer::CIncomingPacketBuffer()
    : m_pEntries(std::make_unique<std::array<SEntry, NetPeer_c_iBufferedFrames>>()) {}

void CIncomingPacketBuffer::Clear() {
    m_iCurrentIndex = 0;
    m_iLastInsert = -1;
}

bool CIncomingPacketBuffer::Holds(int sequence) const {
    for (int i = 0; i < m_iCurrentIndex; ++i)
        if ((*m_pEntries)[i].iSequence == sequence) return true;
    return false;
}

bool CIncomingPacketBuffer::Insert(int lastDelivered, int sequence, const uint8_t* data, int length) {
    if (m_iCurrentIndex < 0 || m_iCurrentIndex > NetPeer_c_iBufferedFrames) {
        ProcessLogPrintf("CIncomingPacketBuffer (%x) - FAIL seq %d. invalid value of m_iCurrentIndex (%d)",
                         (unsigned)(uintptr_t)this, sequence, m_iCurrentIndex);
        return false;
    }
    if (Holds(sequence)) {
        ProcessLogPrintf("CIncomingPacketBuffer (%x) - seq %d already in buffer", (unsigned)(uintptr_t)this, sequence);
        return false;
    }
    if (length > NetPeer_c_iBufferedFrameBytes) {
        ProcessLogPrintf("CIncomingPacketBuffer (%x) - FAIL msg seq %d too big. size %d", (unsigned)(uintptr_t)this,
                         sequence, length);
        return false;
    }
    if (m_iCurrentIndex == NetPeer_c_iBufferedFrames) {
        ProcessLogPrintf("CIncomingPacketBuffer (%x) - FAIL seq %d. Buffer full", (unsigned)(uintptr_t)this, sequence);
        return false;
    }
    const int distance = SequenceDistance(lastDelivered, sequence);
    int at = 0;
    while (at < m_iCurrentIndex && SequenceDistance(lastDelivered, (*m_pEntries)[at].iSequence) < distance) ++at;
    for (int i = m_iCurrentIndex; i > at; --i) {
        SEntry& to = (*m_pEntries)[i];
        const SEntry& from = (*m_pEntries)[i - 1];
        to.iSequence = from.iSequence;
        to.iLength = from.iLength;
        std::memcpy(to.aData.data(), from.aData.data(), (size_t)from.iLength);
    }
    SEntry& e = (*m_pEntries)[at];
    e.iSequence = sequence;
    e.iLength = length;
    if (length) std::memcpy(e.aData.data(), data, (size_t)length);
    ++m_iCurrentIndex;
    m_iLastInsert = sequence;
    return true;
}

void CIncomingPacketBuffer::RemoveFront() {
    for (int i = 1; i < m_iCurrentIndex; ++i) {
        SEntry& to = (*m_pEntries)[i - 1];
        const SEntry& from = (*m_pEntries)[i];
        to.iSequence = from.iSequence;
        to.iLength = from.iLength;
        std::memcpy(to.aData.data(), from.aData.data(), (size_t)from.iLength);
    }
    --m_iCurrentIndex;
}

bool CIncomingPacketBuffer::TakeIfFirst(int sequence, std::vector<uint8_t>& out) {
    if (m_iCurrentIndex == 0 || (*m_pEntries)[0].iSequence != sequence) return false;
    const SEntry& e = (*m_pEntries)[0];
    out.assign(e.aData.begin(), e.aData.begin() + e.iLength);
    RemoveFront();
    return true;
}

void CIncomingPacketBuffer::DiscardBehind(int lastDelivered) {
    while (m_iCurrentIndex > 0 && SequenceDistance(lastDelivered, (*m_pEntries)[0].iSequence) <= 0) RemoveFront();
}

// ---- receiving sequencer ----------------------------------------------------

CReceiveSequencer::CReceiveSequencer() { Reset(false); }

void CReceiveSequencer::Reset(bool awaitHandshake) {
    m_bAwaitingHandshake = awaitHandshake;
    m_uiPeerStreamId = 0;
    m_iLastDelivered = NetPeer_c_iSequenceModulo - 1;
    m_iHighestSeen = NetPeer_c_iSequenceModulo - 1;
    for (SMissingRange& r : m_aRanges) r = SMissingRange{};
    m_Buffer.Clear();
}

void CReceiveSequencer::RestartHandshake() {
    const uint32_t answered = m_uiAnsweredResends, refused = m_uiRefusedResends, sent = m_uiSentResends;
    Reset(true);
    m_uiAnsweredResends = answered;
    m_uiRefusedResends = refused;
    m_uiSentResends = sent;
    AddGap(0, 0);
}

int CReceiveSequencer::GetMissingRangeCount() const {
    int n = 0;
    for (const SMissingRange& r : m_aRanges) n += r.bInUse;
    return n;
}

bool CReceiveSequencer::IsListed(int sequence) const {
    for (const SMissingRange& r : m_aRanges) {
        if (!r.bInUse) continue;
        const int d = SequenceDistance(r.iFirst, sequence);
        if (d >= 0 && d < r.iCount) return true;
    }
    return false;
}

void CReceiveSequencer::AddGap(int first, int last) {
    const int span = SequenceDistance(first, last);
    int runStart = -1, runCount = 0;
    auto flush = [&] {
        if (runCount == 0) return;
        for (SMissingRange& r : m_aRanges) {
            if (r.bInUse) continue;
            r = SMissingRange{true, runStart, runCount, false, 0};
            break;
        }
        runCount = 0;
    };
    for (int i = 0; i <= span; ++i) {
        const int s = NextSequence(first, i);
        if (IsListed(s) || m_Buffer.Holds(s)) {
            flush();
            continue;
        }
        if (runCount == 0) runStart = s;
        ++runCount;
    }
    flush();
}

void CReceiveSequencer::PruneRanges() {
    for (SMissingRange& r : m_aRanges) {
        while (r.bInUse && r.iCount > 0 &&
               (SequenceDistance(m_iLastDelivered, r.iFirst) <= 0 || m_Buffer.Holds(r.iFirst))) {
            r.iFirst = NextSequence(r.iFirst);
            --r.iCount;
            r.bAsked = false;
        }
        if (r.bInUse && r.iCount == 0) r = SMissingRange{};
    }
}

bool CReceiveSequencer::Deliver(const uint8_t* data, int length, SOutput& out) {
    if (m_bAwaitingHandshake) {
        if (length != NetPeer_c_iHandshakeBytes || GetLe32(data) != NetPeer_c_uiHandshakeConstant) {
            RestartHandshake();
            return false;
        }
        m_uiPeerStreamId = GetLe32(data + 4);
        m_bAwaitingHandshake = false;
        return true;
    }
    // The idle connection's keep-alive carries nothing for the caller.
    if (length == 1 && data[0] == 9) return true;
    out.aDelivered.emplace_back(data, data + length);
    return true;
}

void CReceiveSequencer::Accept(int sequence, const uint8_t* data, int length, SOutput& out, bool& restarted) {
    const int d = SequenceDistance(m_iLastDelivered, sequence);
    if (d <= 0) return; // a duplicate, or long gone
    if (SequenceDistance(m_iHighestSeen, sequence) > 0) m_iHighestSeen = sequence;
    if (d > 1) {
        m_Buffer.Insert(m_iLastDelivered, sequence, data, length);
        AddGap(NextSequence(m_iLastDelivered), NextSequence(sequence, -1));
        return;
    }
    if (!Deliver(data, length, out)) {
        restarted = true;
        return;
    }
    m_iLastDelivered = sequence;
    std::vector<uint8_t> held;
    while (m_Buffer.TakeIfFirst(NextSequence(m_iLastDelivered), held)) {
        if (!Deliver(held.data(), (int)held.size(), out)) {
            restarted = true;
            return;
        }
        m_iLastDelivered = NextSequence(m_iLastDelivered);
    }
    m_Buffer.DiscardBehind(m_iLastDelivered);
}

CReceiveSequencer::eResult CReceiveSequencer::ProcessIncomingPacket(const uint8_t* frame, int length, uint32_t now,
                                                                    CSendHistory& history, SOutput& out) {
    (void)now;
    if (length < 2) return eResult::Malformed;
    const uint16_t header = GetLe16(frame);
    int at = 2;
    if ((header & (NetPeer_c_usStreamIdFollows | NetPeer_c_usNoStreamId)) == NetPeer_c_usStreamIdFollows) {
        if (length < at + 4) return eResult::Malformed;
        const uint32_t stream = GetLe32(frame + at);
        at += 4;
        if (m_uiPeerStreamId != 0 && stream != m_uiPeerStreamId) return eResult::Ignored;
    }
    if (header & NetPeer_c_usResendRequest) {
        if (length != at + 3) return eResult::Malformed;
        const int first = GetLe16(frame + at);
        const int count = frame[at + 2];
        std::vector<uint8_t> answer;
        switch (history.BuildResend(first, count, answer)) {
        case CSendHistory::eResend::Answered:
            ++m_uiAnsweredResends;
            out.aFramesToSend.push_back(std::move(answer));
            return eResult::Delivered;
        case CSendHistory::eResend::NotInHistory:
            ++m_uiRefusedResends;
            return eResult::Ignored;
        case CSendHistory::eResend::BeyondHistory:
            ++m_uiRefusedResends;
            return eResult::Malformed;
        }
        return eResult::Malformed;
    }
    const int sequence = header & NetPeer_c_usSequenceMask;
    // Read every message before acting on any, so a frame that lies about a
    // length changes nothing.
    struct SPart {
        int iSequence;
        const uint8_t* pData;
        int iLength;
    };
    SPart parts[255];
    int count;
    int firstSequence;
    if (header & NetPeer_c_usTwoMessages) {
        count = 2;
        firstSequence = NextSequence(sequence, -1);
    } else {
        if (length < at + 1) return eResult::Malformed;
        count = frame[at++];
        if (count == 0) return eResult::Malformed;
        firstSequence = sequence;
    }
    for (int i = 0; i < count; ++i) {
        if (length < at + 2) return eResult::Malformed;
        const int size = GetLe16(frame + at);
        if (size < 2 || at + size > length) return eResult::Malformed;
        parts[i] = SPart{NextSequence(firstSequence, i), frame + at + 2, size - 2};
        at += size;
    }
    if (at != length) return eResult::Malformed;
    bool restarted = false;
    for (int i = 0; i < count && !restarted; ++i) Accept(parts[i].iSequence, parts[i].pData, parts[i].iLength, out, restarted);
    PruneRanges();
    return eResult::Delivered;
}

void CReceiveSequencer::CollectDueRequests(uint32_t now, uint32_t intervalMs, std::vector<SResendRange>& out) {
    for (SMissingRange& r : m_aRanges) {
        if (!r.bInUse) continue;
        if (r.bAsked && now - r.uiLastRequest < intervalMs) continue;
        r.bAsked = true;
        r.uiLastRequest = now;
        ++m_uiSentResends;
        out.push_back(SResendRange{r.iFirst, r.iCount});
    }
}

// ---- delay stage ------------------------------------------------------------

CDelayStage::CDelayStage(uint32_t delayMs, uint32_t lossPercent, bool jitter, uint32_t seed)
    : m_pSlots(std::make_unique<std::array<SSlot, NetPeer_c_iDelaySlots>>()), m_uiDelay(delayMs),
      m_uiLoss(lossPercent), m_bJitter(jitter), m_Random(seed) {}

bool CDelayStage::Add(const uint8_t* frame, int length, int target, uint32_t address, uint16_t port, uint32_t now) {
    if (length < 0 || length > NetPeer_c_iMaxFrameBytes) return false;
    CScopedLock lock(m_Lock);
    // A draw of 0..99 at or above 100 - loss drops: exactly loss in a hundred.
    const uint32_t draw = m_Random() % 100u;
    if (draw + m_uiLoss >= 100u) return false;
    if (m_iSlotsInUse >= NetPeer_c_iDelaySlots) return false;
    for (SSlot& s : *m_pSlots) {
        if (s.bInUse) continue;
        uint32_t due = now + m_uiDelay;
        if (m_bJitter && m_uiDelay / 2 > 0) due -= m_Random() % (m_uiDelay / 2);
        s.bInUse = true;
        s.uiDue = due;
        s.iTarget = target;
        s.iLength = length;
        s.uiAddress = address;
        s.usPort = port;
        if (length) std::memcpy(s.aData.data(), frame, (size_t)length);
        ++m_iSlotsInUse;
        return true;
    }
    return false;
}

void CDelayStage::TakeDue(uint32_t now, std::vector<SDueFrame>& out) {
    CScopedLock lock(m_Lock);
    if (m_iSlotsInUse == 0) return;
    // Due frames leave in due order, so jitter can reorder but a tie keeps
    // the order of the slots.
    for (;;) {
        SSlot* best = nullptr;
        for (SSlot& s : *m_pSlots) {
            if (!s.bInUse || (int32_t)(now - s.uiDue) < 0) continue;
            if (!best || (int32_t)(s.uiDue - best->uiDue) < 0) best = &s;
        }
        if (!best) return;
        out.push_back(SDueFrame{std::vector<uint8_t>(best->aData.begin(), best->aData.begin() + best->iLength),
                                best->iTarget});
        best->bInUse = false;
        --m_iSlotsInUse;
    }
}

int CDelayStage::GetSlotsInUse() {
    CScopedLock lock(m_Lock);
    return m_iSlotsInUse;
}
