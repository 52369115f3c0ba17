#include "Network/NetPeer/ConnectivityCandidates.h"

#include "Network/NetPeer/PeerSequencing.h"

#include <algorithm>

namespace Connectivity {

uint32_t TypePreference(uint32_t kind) {
    switch (kind) {
    case eKind_Host: return 126;
    case eKind_ServerReflexive: return 100;
    case eKind_PeerReflexive: return 110;
    case eKind_Predicted: return 90;
    case eKind_OwnSocket: return 64;
    default: return 0;
    }
}

uint32_t CandidatePriority(uint32_t kind) { return TypePreference(kind) << 24 | 0x00FFFFFFu; }

uint64_t PairPriority(uint32_t g, uint32_t d) {
    const uint64_t low = std::min(g, d), high = std::max(g, d);
    return (low << 32) + 2 * high + (g > d ? 1 : 0);
}

SCandidate MakeCandidate(uint32_t kind, uint32_t address, uint16_t port, int base) {
    SCandidate c;
    c.uiKind = kind;
    c.iBase = base;
    c.uiPriority = CandidatePriority(kind);
    c.uiAddress = address;
    c.usPort = port;
    return c;
}

int CCandidateLists::AddCandidate(std::vector<SCandidate>& list, const SCandidate& candidate) {
    if ((int)list.size() >= c_iMaxCandidates) return -1;
    list.push_back(candidate);
    return (int)list.size() - 1;
}

int CCandidateLists::FindCandidate(const std::vector<SCandidate>& list, uint32_t address, uint16_t port) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].uiAddress == address && list[i].usPort == port) return (int)i;
    return -1;
}

int CCandidateLists::SendingCandidate(int local) const {
    if (!IsLocal(local)) return -1;
    const SCandidate& c = m_aLocal[(size_t)local];
    if ((c.uiKind == eKind_ServerReflexive || c.uiKind == eKind_PeerReflexive) && IsLocal(c.iBase)) return c.iBase;
    return local;
}

void CCandidateLists::SortLocal() {
    for (size_t i = 0; i < m_aLocal.size(); ++i) m_aLocal[i].iOriginalIndex = (int)i;
    std::stable_sort(m_aLocal.begin(), m_aLocal.end(),
                     [](const SCandidate& a, const SCandidate& b) { return a.uiPriority < b.uiPriority; });
    std::vector<SCandidate> kept;
    for (size_t i = 0; i < m_aLocal.size(); ++i) {
        const SCandidate& c = m_aLocal[i];
        bool duplicate = false;
        if (c.uiKind != eKind_OwnSocket)
            for (size_t j = i + 1; j < m_aLocal.size() && !duplicate; ++j)
                duplicate = m_aLocal[j].iBase == c.iBase && m_aLocal[j].uiAddress == c.uiAddress &&
                            m_aLocal[j].usPort == c.usPort;
        if (!duplicate) kept.push_back(c);
    }
    // Bases still name indexes from before the sort.
    for (SCandidate& c : kept) {
        int base = -1;
        for (size_t j = 0; j < kept.size(); ++j)
            if (kept[j].iOriginalIndex == c.iBase) base = (int)j;
        c.iBase = base;
    }
    for (size_t i = 0; i < kept.size(); ++i)
        if (kept[i].iBase < 0) kept[i].iBase = (int)i;
    m_aLocal = kept;
}

uint64_t CCandidateLists::PriorityOf(int local, int remote) const {
    const uint32_t l = m_aLocal[(size_t)local].uiPriority, r = m_aRemote[(size_t)remote].uiPriority;
    return m_bControlling ? PairPriority(l, r) : PairPriority(r, l);
}

void CCandidateLists::Order() {
    m_aOrder.clear();
    for (size_t i = 0; i < m_aPairs.size(); ++i) m_aOrder.push_back((int)i);
    std::stable_sort(m_aOrder.begin(), m_aOrder.end(), [this](int a, int b) {
        return m_aPairs[(size_t)a].uiPriority > m_aPairs[(size_t)b].uiPriority;
    });
}

void CCandidateLists::FormPairs() {
    m_aPairs.clear();
    m_aTriggered.clear();
    std::vector<SPair> all;
    for (size_t l = 0; l < m_aLocal.size(); ++l)
        for (size_t r = 0; r < m_aRemote.size(); ++r) {
            SPair p;
            p.iLocal = (int)l;
            p.iRemote = (int)r;
            p.uiPriority = PriorityOf((int)l, (int)r);
            all.push_back(p);
        }
    std::stable_sort(all.begin(), all.end(), [](const SPair& a, const SPair& b) { return a.uiPriority > b.uiPriority; });
    for (SPair p : all) {
        p.iLocal = SendingCandidate(p.iLocal);
        if (FindPair(p.iLocal, p.iRemote) >= 0 || (int)m_aPairs.size() >= c_iMaxPairs) continue;
        m_aPairs.push_back(p);
    }
    Order();
}

int CCandidateLists::FindPair(int local, int remote) const {
    for (size_t i = 0; i < m_aPairs.size(); ++i)
        if (m_aPairs[i].iLocal == local && m_aPairs[i].iRemote == remote) return (int)i;
    return -1;
}

int CCandidateLists::AddPair(int local, int remote, int state) {
    if ((int)m_aPairs.size() >= c_iMaxPairs || !IsLocal(local) || !IsRemote(remote)) return -1;
    SPair p;
    p.iLocal = local;
    p.iRemote = remote;
    p.uiPriority = PriorityOf(local, remote);
    p.iState = state;
    m_aPairs.push_back(p);
    Order();
    return (int)m_aPairs.size() - 1;
}

bool CCandidateLists::QueueTriggered(int pair) {
    if ((int)m_aTriggered.size() >= c_iMaxTriggered || !IsPair(pair)) return false;
    if (std::find(m_aTriggered.begin(), m_aTriggered.end(), pair) != m_aTriggered.end()) return false;
    m_aTriggered.push_back(pair);
    return true;
}

std::vector<uint8_t> EncodeCandidateMessage(uint8_t code, uint32_t sender, uint32_t peerOrFlag,
                                            const std::vector<SCandidate>& candidates) {
    std::vector<uint8_t> out{code, 0, 0, 0};
    PutU32(out, sender);
    PutU32(out, peerOrFlag);
    PutU32(out, (uint32_t)candidates.size());
    for (const SCandidate& c : candidates) {
        PutU32(out, c.uiKind);
        PutU32(out, (uint32_t)c.iBase);
        PutU32(out, c.uiPriority);
        PutU32(out, ScrambleAddress(c.uiAddress));
        PutU16(out, ScramblePort(c.usPort));
        PutU16(out, 0);
    }
    return out;
}

bool DecodeCandidateMessage(const uint8_t* data, int length, SCandidateMessage& out) {
    if (length < c_iCandidateHeaderBytes) return false;
    out.ucCode = data[0];
    out.uiSender = GetLe32(data + 4);
    out.uiPeerOrFlag = GetLe32(data + 8);
    out.iCount = (int32_t)GetLe32(data + 12);
    out.aCandidates.clear();
    if (out.iCount == -1) return true;
    if (out.iCount < 1 || out.iCount > c_iMaxCandidates) return false;
    if (length < c_iCandidateHeaderBytes + out.iCount * c_iCandidateEntryBytes) return false;
    for (int i = 0; i < out.iCount; ++i) {
        const uint8_t* e = data + c_iCandidateHeaderBytes + i * c_iCandidateEntryBytes;
        SCandidate c;
        c.uiKind = GetLe32(e);
        c.iBase = (int)GetLe32(e + 4);
        c.uiPriority = GetLe32(e + 8);
        c.uiAddress = ScrambleAddress(GetLe32(e + 12));
        c.usPort = ScramblePort(GetLe16(e + 16));
        c.iOriginalIndex = i;
        // A remote base is only ever shown, never followed; keep it in range.
        if (c.iBase < 0 || c.iBase >= out.iCount) c.iBase = i;
        out.aCandidates.push_back(c);
    }
    return true;
}

} // namespace Connectivity
