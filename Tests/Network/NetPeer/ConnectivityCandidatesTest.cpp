// Candidates, pairs and the offer encoding of a connectivity session.
#include "Network/NetPeer/ConnectivityCandidates.h"

#include <gtest/gtest.h>

using namespace Connectivity;

namespace {

// Gives the base a default of 0, for candidates whose base does not matter to the test.
SCandidate Candidate(uint32_t kind, uint32_t address, uint16_t port, int base = 0) {
    return MakeCandidate(kind, address, port, base);
}

} // namespace

// The expected value is 2^32 times the smaller priority, plus twice the larger, plus 1 when the
// controlling side's (g) is greater. With host 0x7EFFFFFF and own socket 0x40FFFFFF, swapping the
// two sides changes nothing but that last 1.
TEST(ConnectivityPriorityTest, PairPriorityFollowsTheControllingSide) {
    struct SCase {
        uint32_t g, d;
        uint64_t expected;
    };
    const uint32_t host = CandidatePriority(eKind_Host), own = CandidatePriority(eKind_OwnSocket);
    // The sums are done in 64 bits, as twice a host priority would leave 32 bits little or no
    // room. The last case goes past even 64 bits and wraps, by the rules of unsigned arithmetic,
    // to 0xFFFFFFFE.
    const SCase cases[] = {
        {host, host, ((uint64_t)host << 32) + 2ull * host},      // equal: no added 1
        {host, own, ((uint64_t)own << 32) + 2ull * host + 1},     // G above D: the 1
        {own, host, ((uint64_t)own << 32) + 2ull * host},         // G below D
        {0, 0, 0},
        {0xFFFFFFFFu, 0xFFFFFFFFu, (0xFFFFFFFFull << 32) + 2ull * 0xFFFFFFFFu},
    };
    for (const SCase& c : cases) EXPECT_EQ(PairPriority(c.g, c.d), c.expected) << c.g << " " << c.d;
}

TEST(ConnectivityPriorityTest, CandidatePriorityCarriesTheTypePreference) {
    const std::pair<uint32_t, uint32_t> cases[] = {{eKind_Host, 126},   {eKind_ServerReflexive, 100},
                                                   {eKind_PeerReflexive, 110}, {eKind_Relayed, 0},
                                                   {eKind_Predicted, 90}, {eKind_OwnSocket, 64},
                                                   {eKind_Other, 0}};
    // The type preference fills the top byte and the lower 24 bits are all ones, so 126 gives
    // 0x7EFFFFFF and a preference of 0 still gives 0x00FFFFFF.
    for (const auto& [kind, preference] : cases) EXPECT_EQ(CandidatePriority(kind), preference << 24 | 0xFFFFFFu);
}

TEST(ConnectivityPriorityTest, ScramblingIsItsOwnInverse) {
    for (uint32_t a : {0u, 0x7F000001u, 0xFFFFFFFFu}) {
        // Without this, a function that returned its input unchanged would pass the round trip
        // too.
        EXPECT_NE(ScrambleAddress(a), a);
        EXPECT_EQ(ScrambleAddress(ScrambleAddress(a)), a);
    }
    for (uint16_t p : {(uint16_t)0, (uint16_t)5000, (uint16_t)0xFFFF}) EXPECT_EQ(ScramblePort(ScramblePort(p)), p);
}

TEST(ConnectivityListsTest, ListsStopAtTheirLimits) {
    CCandidateLists lists;
    // AddCandidate answers the new entry's index. Distinct ports and bases keep the entries from
    // counting as copies of each other, so the list really fills up.
    for (int i = 0; i < c_iMaxCandidates; ++i)
        EXPECT_EQ(CCandidateLists::AddCandidate(lists.m_aLocal, Candidate(eKind_Host, 1, (uint16_t)i, i)), i);
    EXPECT_EQ(CCandidateLists::AddCandidate(lists.m_aLocal, Candidate(eKind_PeerReflexive, 1, 99)), -1);
    EXPECT_EQ(lists.m_aLocal.size(), 16u);

    for (int i = 0; i < c_iMaxCandidates; ++i)
        CCandidateLists::AddCandidate(lists.m_aRemote, Candidate(eKind_Host, 2, (uint16_t)i, i));
    lists.m_bControlling = true;
    // 16 local times 16 remote candidates gives 256 pairs. Every local one is a host with its own
    // index as base, so no pair is dropped as a copy of its base's.
    lists.FormPairs();
    ASSERT_EQ(lists.m_aPairs.size(), 256u);
    EXPECT_EQ(lists.AddPair(0, 0, ePair_Waiting), -1);
    EXPECT_EQ(lists.m_aPairs.size(), 256u);

    for (int i = 0; i < c_iMaxTriggered; ++i) EXPECT_TRUE(lists.QueueTriggered(i));
    // Pair 8 exists and is not queued yet, so the full queue is the only ground for refusing it.
    EXPECT_FALSE(lists.QueueTriggered(8)) << "a ninth triggered check";
    EXPECT_EQ(lists.m_aTriggered.size(), 8u);
    // Emptied first, or the refusals below could come from the limit rather than from the
    // duplicate and the bad indexes. With 256 pairs the last valid index is 255.
    lists.m_aTriggered.clear();
    EXPECT_TRUE(lists.QueueTriggered(3));
    EXPECT_FALSE(lists.QueueTriggered(3)) << "a duplicate";
    EXPECT_FALSE(lists.QueueTriggered(256)) << "no such pair";
    EXPECT_FALSE(lists.QueueTriggered(-1));
}

TEST(ConnectivityListsTest, SortingDropsAReflexiveCopyOfItsHostAndRenumbersBases) {
    CCandidateLists lists;
    // The third entry has the same address and port as the host at index 0, its base, and adds
    // nothing; the fourth has the same base but an outside address, so it stays.
    lists.m_aLocal = {Candidate(eKind_Host, 10, 1000, 0), Candidate(eKind_OwnSocket, 10, 2000, 1),
                      Candidate(eKind_ServerReflexive, 10, 1000, 0), Candidate(eKind_ServerReflexive, 20, 3000, 0)};
    lists.SortLocal();
    // Lowest priority first: the own socket (64), the outside address (100),
    // the host (126); the reflexive copy of the host is gone.
    ASSERT_EQ(lists.m_aLocal.size(), 3u);
    EXPECT_EQ(lists.m_aLocal[0].uiKind, (uint32_t)eKind_OwnSocket);
    EXPECT_EQ(lists.m_aLocal[0].iBase, 0);
    EXPECT_EQ(lists.m_aLocal[1].uiAddress, 20u);
    // A base is an index into this same list, so it must follow its host when sorting moves it
    // from 0 to 2. Left at 0 it would name the own socket, which now sits there.
    EXPECT_EQ(lists.m_aLocal[1].iBase, 2);
    EXPECT_EQ(lists.m_aLocal[2].uiKind, (uint32_t)eKind_Host);
    EXPECT_EQ(lists.m_aLocal[2].iBase, 2);
}

TEST(ConnectivityListsTest, PairsAreCheckedHighestFirstAndReflexiveOnesLeaveFromTheirBase) {
    CCandidateLists lists;
    lists.m_bControlling = true;
    // Already in sorted order with bases to match, because FormPairs is called here without
    // SortLocal.
    lists.m_aLocal = {Candidate(eKind_OwnSocket, 10, 2000, 0), Candidate(eKind_ServerReflexive, 20, 3000, 2),
                      Candidate(eKind_Host, 10, 1000, 2)};
    lists.m_aRemote = {Candidate(eKind_Host, 30, 4000, 0), Candidate(eKind_OwnSocket, 30, 5000, 1)};
    // Three local by two remote candidates would make six pairs; the reflexive one's two fall
    // away, since its checks would leave from the host's socket anyway.
    lists.FormPairs();
    // The reflexive candidate's pairs are its host's pairs and so dropped.
    ASSERT_EQ(lists.m_aPairs.size(), 4u);
    for (const SPair& p : lists.m_aPairs) EXPECT_NE(p.iLocal, 1);
    const int first = lists.NextCheck([](int) { return true; });
    // Host with host wins because the smaller of the two priorities dominates a pair, and each
    // other pair contains an own socket.
    EXPECT_EQ(lists.m_aPairs[(size_t)first].iLocal, 2);
    EXPECT_EQ(lists.m_aPairs[(size_t)first].iRemote, 0);
    for (size_t i = 1; i < lists.m_aOrder.size(); ++i)
        EXPECT_GE(lists.m_aPairs[(size_t)lists.m_aOrder[i - 1]].uiPriority,
                  lists.m_aPairs[(size_t)lists.m_aOrder[i]].uiPriority);
    // A triggered pair goes first, then waiting before frozen.
    lists.m_aPairs[3].iState = ePair_Waiting;
    ASSERT_TRUE(lists.QueueTriggered(2));
    EXPECT_EQ(lists.NextCheck([](int) { return true; }), 2);
    // Returning 3 and not 2 again shows that taking a triggered pair removes it from the queue.
    EXPECT_EQ(lists.NextCheck([](int) { return true; }), 3);
    // The callback can turn a pair down; when it refuses them all there is nothing to check and
    // the answer is -1.
    EXPECT_EQ(lists.NextCheck([](int) { return false; }), -1);
}

TEST(ConnectivityMessageTest, CandidateCountsOutsideOneToSixteenAreRefused) {
    std::vector<SCandidate> sixteen;
    for (int i = 0; i < 16; ++i) sixteen.push_back(Candidate(eKind_Host, 0x7F000001u, (uint16_t)(4000 + i), i));
    const std::vector<uint8_t> whole = EncodeCandidateMessage('B', 11, 22, sixteen);
    ASSERT_EQ(whole.size(), 16u + 16 * 20);

    struct SCase {
        int32_t iCount;
        size_t uiLength;
        bool bRead;
    };
    // Lengths are chosen so that one thing is wrong at a time. The count of 17 gets 20 extra
    // bytes, enough for its entries, so only the limit refuses it; 16 with one byte missing fails
    // on length alone. A count of -1 needs just the 16-byte header.
    const SCase cases[] = {
        {0, whole.size(), false},  {17, whole.size() + 20, false}, {-2, whole.size(), false},
        {16, whole.size() - 1, false}, // shorter than its count
        {1, 36, true},             {16, whole.size(), true},       {-1, 16, true}, // the peer's side failed
    };
    for (const SCase& c : cases) {
        std::vector<uint8_t> message = whole;
        // Cuts the message or pads it with zeros to the length of the case.
        message.resize(c.uiLength, 0);
        const uint32_t count = (uint32_t)c.iCount;
        for (int b = 0; b < 4; ++b) message[(size_t)(12 + b)] = (uint8_t)(count >> (8 * b));
        SCandidateMessage out;
        EXPECT_EQ(DecodeCandidateMessage(message.data(), (int)message.size(), out), c.bRead) << c.iCount;
        if (c.bRead) {
            // A failed side is a readable message with an empty list, unlike a count of 0, which
            // is refused.
            EXPECT_EQ(out.aCandidates.size(), c.iCount < 0 ? 0u : (size_t)c.iCount);
        }
    }
    SCandidateMessage out;
    ASSERT_TRUE(DecodeCandidateMessage(whole.data(), (int)whole.size(), out));
    EXPECT_EQ(out.uiSender, 11u);
    EXPECT_EQ(out.uiPeerOrFlag, 22u);
    EXPECT_EQ(out.aCandidates[15].usPort, 4015);
    EXPECT_EQ(out.aCandidates[15].uiAddress, 0x7F000001u);
    EXPECT_EQ(out.aCandidates[15].iBase, 15);
    // One byte short of the header, so not even the count can be read.
    EXPECT_FALSE(DecodeCandidateMessage(whole.data(), 15, out));
}
