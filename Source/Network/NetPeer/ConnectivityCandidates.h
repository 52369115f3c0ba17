#pragma once
// What a connectivity session knows without a socket: candidates and their
// priorities, the pair list, the triggered-check queue and the offer/answer
// encoding. Every list stops at its limit; every index read from the wire is
// checked against the list it points into before use.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Connectivity {

constexpr int c_iMaxCandidates = 16;
constexpr int c_iMaxPairs = 256;
constexpr int c_iMaxTriggered = 8;
constexpr int c_iCandidateEntryBytes = 20;
constexpr int c_iCandidateHeaderBytes = 16;

// Shared by both agents and the rendezvous server.
constexpr uint32_t c_uiAddressScramble = 0x3A5C96E1u;
constexpr uint16_t c_usPortScramble = 0xC35Au;
// Applying either twice gives the value back.
inline uint32_t ScrambleAddress(uint32_t address) { return ~address ^ c_uiAddressScramble; }
inline uint16_t ScramblePort(uint16_t port) { return (uint16_t)(~port ^ c_usPortScramble); }

enum eCandidateKind : uint32_t {
    eKind_Host = 0,
    eKind_ServerReflexive = 1,
    eKind_PeerReflexive = 2,
    eKind_Relayed = 3,
    eKind_Predicted = 4,
    eKind_OwnSocket = 5,
    eKind_Other = 6,
};

enum ePairState : int {
    ePair_Frozen = 0,
    ePair_Waiting = 1,
    ePair_InProgress = 2,
    ePair_Succeeded = 3,
    ePair_Failed = 5,
};

constexpr uint32_t c_uiUnassignedAddress = 0xFFFFFFFFu;
constexpr uint16_t c_usUnassignedPort = 0xFFFF;

uint32_t TypePreference(uint32_t kind);
// The type preference in the top byte, the low 24 bits all ones.
uint32_t CandidatePriority(uint32_t kind);
// g: the controlling side's candidate priority, d: the other side's.
uint64_t PairPriority(uint32_t g, uint32_t d);

struct SCandidate {
    uint32_t uiKind = eKind_Host;
    int iBase = 0;
    uint32_t uiPriority = 0;
    int iPeer = -1; // the host candidate's own peer, in the session's list
    uint32_t uiAddress = 0;
    uint16_t usPort = 0;
    uint32_t uiRelatedAddress = c_uiUnassignedAddress;
    uint16_t usRelatedPort = c_usUnassignedPort;
    bool bAnswered = false;
    int iOriginalIndex = 0;
};

SCandidate MakeCandidate(uint32_t kind, uint32_t address, uint16_t port, int base);

struct SPair {
    int iLocal = 0;
    int iRemote = 0;
    uint64_t uiPriority = 0;
    int iState = ePair_Frozen;
    uint32_t uiLastSend = 0;
    int iRecord = -1;
    uint32_t uiCheckTime = 0;
};

// Candidates, pairs and triggered checks of one session. Pair indexes never
// move once given (they travel in checks and answers); the check order is
// kept apart, highest priority first.
class CCandidateLists {
public:
    bool m_bControlling = false;
    std::vector<SCandidate> m_aLocal;
    std::vector<SCandidate> m_aRemote;
    std::vector<SPair> m_aPairs;
    std::vector<int> m_aOrder;     // pair indexes, highest priority first
    std::vector<int> m_aTriggered; // pair indexes, oldest first

    // -1 when the list is full.
    static int AddCandidate(std::vector<SCandidate>& list, const SCandidate& candidate);
    static int FindCandidate(const std::vector<SCandidate>& list, uint32_t address, uint16_t port);
    // The candidate a pair's checks leave from: a server-reflexive or
    // peer-reflexive candidate sends through its base.
    int SendingCandidate(int local) const;

    // Local candidates lowest priority first, a candidate equal in base and
    // address to a later one dropped (never the own-socket one), bases
    // renumbered.
    void SortLocal();
    // Every local with every remote candidate, duplicates dropped.
    void FormPairs();
    int FindPair(int local, int remote) const;
    // -1 when the pair list is full.
    int AddPair(int local, int remote, int state);
    // False when full or already queued.
    bool QueueTriggered(int pair);
    // The next pair to check: the oldest triggered, else the first waiting,
    // else the first frozen; -1 for none. `allowed` filters pairs on hold.
    template <class F> int NextCheck(F allowed) {
        while (!m_aTriggered.empty()) {
            const int pair = m_aTriggered.front();
            m_aTriggered.erase(m_aTriggered.begin());
            if (IsPair(pair) && allowed(pair)) return pair;
        }
        for (int wanted : {(int)ePair_Waiting, (int)ePair_Frozen})
            for (int pair : m_aOrder)
                if (m_aPairs[(size_t)pair].iState == wanted && allowed(pair)) return pair;
        return -1;
    }
    bool IsPair(int index) const { return index >= 0 && index < (int)m_aPairs.size(); }
    bool IsLocal(int index) const { return index >= 0 && index < (int)m_aLocal.size(); }
    bool IsRemote(int index) const { return index >= 0 && index < (int)m_aRemote.size(); }

private:
    uint64_t PriorityOf(int local, int remote) const;
    void Order();
};

// An offer "B" or answer "C".
struct SCandidateMessage {
    uint8_t ucCode = 0;
    uint32_t uiSender = 0;
    uint32_t uiPeerOrFlag = 0;
    int32_t iCount = 0;
    std::vector<SCandidate> aCandidates;
};

std::vector<uint8_t> EncodeCandidateMessage(uint8_t code, uint32_t sender, uint32_t peerOrFlag,
                                            const std::vector<SCandidate>& candidates);
// False for a message too short for its count or with a count outside
// 1..16; a count of -1 is read (a failed answer) with no candidates.
bool DecodeCandidateMessage(const uint8_t* data, int length, SCandidateMessage& out);

} // namespace Connectivity
