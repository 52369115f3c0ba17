// The connectivity agent against the rendezvous test server on 127.0.0.1.
#include "Network/NetPeer/ConnectivityAgent.h"
#include "NetPeerTestSupport.h"
#include "TestSupport/RendezvousServer.h"

#include <gtest/gtest.h>

using namespace NetPeerTest;
using namespace Connectivity;
using TestSupport::CRendezvousServer;

namespace {

// A UDP peer on 127.0.0.1 that owns an agent.
struct SAgentPeer {
    // Declared here so that it outlives every use of the agent, which is reached through it and
    // never held separately.
    CNetPeer Peer;
    SAgentPeer(uint32_t id, uint16_t serverPort) {
        Peer.SetBindAddress(c_uiLoopback);
        // EXPECT rather than ASSERT, because a fatal gtest assertion returns from its function and
        // cannot be used in a constructor. A failed start is therefore recorded, but the test runs
        // on.
        EXPECT_TRUE(Peer.Initialize(0, 4, eNetPeerProtocol_UDP, id, "127.0.0.1", serverPort));
    }
    // Dereferences without a null check, so call it only on a peer whose Initialize succeeded with
    // an agent identifier.
    CConnectivityAgent& Agent() { return *Peer.GetAgent(); }
};

// Polls Receive until a packet turns up and hands back a copy of its bytes, or an empty optional
// on timeout. Nothing is filtered: the one-byte notices the layer queues come back the same way as
// data, and the tests below rely on that.
std::optional<std::vector<uint8_t>> NextData(CNetPeer& peer, int timeoutMs = 10000) {
    std::optional<std::vector<uint8_t>> data;
    WaitUntil(
        [&] {
            SNetPacket* p = peer.Receive();
            if (!p) return false;
            // The copy has to come before DeallocatePacket, as the bytes behind pData may not be
            // read once the packet is given back.
            data.emplace(p->pData, p->pData + p->uiLength);
            peer.DeallocatePacket(p);
            return true;
        },
        timeoutMs);
    return data;
}

// A port on 127.0.0.1 where nothing listens any more.
uint16_t ClosedTcpPort() {
    CNetPeer gone;
    gone.SetBindAddress(c_uiLoopback);
    EXPECT_TRUE(gone.Initialize(0, 1, eNetPeerProtocol_TCP, 0, nullptr, 0));
    // Read while the peer is still up; the number is only useful because the shutdown that follows
    // frees it.
    const uint16_t port = gone.GetLocalPort();
    gone.Shutdown(0, false);
    return port;
}

// Builds an offer whose stated count can disagree with its contents. A count of 0 or below still
// carries one candidate: Offer(31, 0, 4000) is a 16-byte header plus one 20-byte entry, 36 bytes,
// with 0 in the count field, so a refusal comes from the count and not from a short message.
std::vector<uint8_t> Offer(uint32_t sender, int32_t count, uint16_t port) {
    std::vector<SCandidate> list(count > 0 ? (size_t)count : 1);
    for (size_t i = 0; i < list.size(); ++i) {
        list[i].uiKind = eKind_Host;
        list[i].iBase = (int)i;
        list[i].uiPriority = CandidatePriority(eKind_Host);
        list[i].uiAddress = c_uiLoopback;
        list[i].usPort = (uint16_t)(port + i);
    }
    std::vector<uint8_t> message = EncodeCandidateMessage(eMsg_Offer, sender, 1, list);
    // Overwrites the count field at bytes 12 to 15, low byte first; 17 becomes 11 00 00 00 in hex.
    // The cast to unsigned comes before the shift so that a negative count is written as its two's
    // complement bytes.
    for (int b = 0; b < 4; ++b) message[(size_t)(12 + b)] = (uint8_t)((uint32_t)count >> (8 * b));
    return message;
}

// Prefixes the out-of-band header that messages sent straight to a peer's UDP socket carry. It
// takes two bytes, so payload byte 0 is datagram byte 2, which explains the offsets used when raw
// datagrams are read below.
std::vector<uint8_t> Datagram(const std::vector<uint8_t>& payload) {
    return Framed(NetPeer_c_usOutOfBandHeader, payload);
}

} // namespace

TEST(ConnectivityAgentTest, TwoPeersOpenADirectPathAndExchangeSequencedData) {
    CRendezvousServer server;
    SAgentPeer a(101, server.GetTcpPort()), b(202, server.GetTcpPort());
    // Connect names the other side only by its identifier, so both have to be known to the server
    // before it is called.
    ASSERT_TRUE(WaitUntil([&] { return server.IsRegistered(101) && server.IsRegistered(202); }));
    EXPECT_FALSE(a.Peer.IsActive());
    ASSERT_TRUE(a.Peer.Connect(-1, nullptr, 0, 202));
    ASSERT_TRUE(WaitUntil([&] { return a.Peer.GetNumberOfConnections() == 1 && b.Peer.GetNumberOfConnections() == 1; },
                          20000));
    EXPECT_TRUE(a.Peer.IsActive());
    EXPECT_TRUE(b.Peer.IsActive());

    SNetAddress toB{}, toA{};
    int n = 1;
    ASSERT_TRUE(a.Peer.GetConnectionList(&toB, &n));
    // The count is both input and output: the list's capacity goes in and the number of
    // connections comes back, so it is set again before the second call.
    n = 1;
    ASSERT_TRUE(b.Peer.GetConnectionList(&toA, &n));
    for (int i = 0; i < 20; ++i) {
        const uint8_t message[3] = {'m', (uint8_t)i, 0x5A};
        ASSERT_TRUE(a.Peer.Send(message, 3, toB.uiAddress, toB.usPort));
    }
    for (int i = 0; i < 20; ++i) {
        // Each message carries its index, so a lost, repeated or reordered one fails at the first
        // position where it differs.
        const auto got = NextData(b.Peer);
        ASSERT_TRUE(got) << i;
        EXPECT_EQ(*got, (std::vector<uint8_t>{'m', (uint8_t)i, 0x5A}));
    }
    const uint8_t back[2] = {'o', 'k'};
    ASSERT_TRUE(b.Peer.Send(back, 2, toA.uiAddress, toA.usPort));
    EXPECT_EQ(NextData(a.Peer), (std::vector<uint8_t>{'o', 'k'}));

    // Each side reports the pair it nominated, and that it connected.
    for (SAgentPeer* side : {&a, &b}) {
        const std::vector<SSessionStats> stats = side->Agent().GetStatistics();
        ASSERT_EQ(stats.size(), 1u);
        EXPECT_EQ(stats[0].ucOutcome, eOutcome_Connected);
        // Peer a called Connect, which makes it the controlling side; b only reacted to the offer.
        EXPECT_EQ(stats[0].bControlling, side == &a);
        // Both bounds are fatal checks because the value indexes aPairs next; a negative one would
        // become a huge size_t.
        ASSERT_GE(stats[0].iNominated, 0);
        ASSERT_LT(stats[0].iNominated, (int)stats[0].aPairs.size());
        const SPair& nominated = stats[0].aPairs[(size_t)stats[0].iNominated];
        EXPECT_EQ(nominated.iState, ePair_Succeeded);
        // The best pair joins the two host candidates, whose sockets the
        // owning peers took over.
        EXPECT_EQ(stats[0].aLocal[(size_t)nominated.iLocal].uiKind, (uint32_t)eKind_Host);
        EXPECT_EQ(stats[0].aRemote[(size_t)nominated.iRemote].uiKind, (uint32_t)eKind_Host);
        EXPECT_GT(stats[0].usChecksSent + stats[0].usChecksReceived, 0);
    }
    EXPECT_EQ(a.Agent().GetStatistics()[0].uiPeer, 202u);

    // The shutdown notice leaves from the path's own socket, so the other
    // side takes it; the report reaches the server with its mark and record.
    const uint16_t port = a.Peer.GetLocalPort();
    a.Peer.Shutdown(40, true);
    EXPECT_EQ(NextData(b.Peer), (std::vector<uint8_t>{ePacket_DisconnectionNotification}));
    ASSERT_TRUE(WaitUntil([&] { return !server.GetReports().empty(); }));
    const std::vector<uint8_t> report = server.GetReports()[0];
    // Mark, identifier, port, lifetime, time to the server, reconnections,
    // probe time and answers, then the number of records.
    ASSERT_GE(report.size(), 25u + 30u);
    EXPECT_EQ(GetLe16(report.data()), c_usReportMark);
    EXPECT_EQ(GetLe32(report.data() + 2), 101u);
    EXPECT_EQ(GetLe16(report.data() + 6), port);
    EXPECT_EQ(GetLe16(report.data() + 23), 1u);
    // The first record starts at byte 25, straight after the two-byte count at 23: four bytes of
    // peer identifier, then the outcome at 29.
    EXPECT_EQ(GetLe32(report.data() + 25), 202u);
    EXPECT_EQ(report[29], eOutcome_Connected);
    EXPECT_GT(server.GetProbeAnswers(), 0);
}

TEST(ConnectivityAgentTest, ADeadlineBeforeTheServerWasReachedQueuesServerUnreachedThenNotMade) {
    // Declared before the peer so that the manual clock is in force when the peer starts and is
    // still there when it is destroyed.
    CScopedManualClock clock;
    SAgentPeer a(7, ClosedTcpPort());
    ASSERT_TRUE(a.Peer.Connect(-1, nullptr, 0, 8));
    EXPECT_EQ(a.Agent().GetSessionCount(), 1);
    ASSERT_TRUE(WaitForPasses(a.Peer));
    // The two advances bracket the deadline: first 100 ms short of it, then 200 ms more, which
    // lands 100 ms past it. The passes waited for in between let the agent act on the new time,
    // without which finding the session still alive would prove nothing.
    clock->AdvanceMs(c_uiRequestedDeadlineMs - 100);
    ASSERT_TRUE(WaitForPasses(a.Peer));
    EXPECT_EQ(a.Agent().GetSessionCount(), 1);
    EXPECT_EQ(a.Peer.Receive(), nullptr);
    clock->AdvanceMs(200);
    ASSERT_TRUE(WaitUntil([&] { return a.Agent().GetSessionCount() == 0; }));
    // The queue order matters: the reason comes first, then the failed attempt, and nothing after
    // them.
    EXPECT_EQ(NextData(a.Peer), (std::vector<uint8_t>{ePacket_ConnectivityServerUnreached}));
    EXPECT_EQ(NextData(a.Peer), (std::vector<uint8_t>{ePacket_ConnectionAttemptFailed}));
    EXPECT_EQ(a.Peer.Receive(), nullptr);
    EXPECT_FALSE(a.Agent().IsConnectedToServer());
    const auto stats = a.Agent().GetStatistics();
    // The statistics outlast the session, whose count is already 0 here.
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0].ucOutcome, eOutcome_Expired);
}

TEST(ConnectivityAgentTest, OffersOfNoneOrSeventeenCandidatesMakeNoSession) {
    CRendezvousServer server;
    SAgentPeer a(301, server.GetTcpPort());
    ASSERT_TRUE(WaitUntil([&] { return server.IsRegistered(301); }));
    // Three different senders, so a bad offer that was accepted would show up as a session of its
    // own instead of merging with the good one.
    ASSERT_TRUE(server.SendToAgent(301, Offer(31, 0, 4000)));
    ASSERT_TRUE(server.SendToAgent(301, Offer(32, 17, 4000)));
    ASSERT_TRUE(server.SendToAgent(301, Offer(33, 1, 4000)));
    // Messages arrive in order: the good offer's session means the others
    // were read and made none.
    ASSERT_TRUE(WaitUntil([&] { return a.Agent().GetSessionCount() >= 1; }));
    // The wait accepts one or more and the exact count is checked afterwards, so an extra session
    // made by a bad offer fails here.
    EXPECT_EQ(a.Agent().GetSessionCount(), 1);
    // At least two, not exactly two, because this test does not empty the log and earlier runs in
    // the same process may have left such lines.
    EXPECT_GE(CountLogLines("ignored a candidate list"), 2);
}

TEST(ConnectivityAgentTest, AReflexiveAnswerForACandidateThatDoesNotExistIsIgnored) {
    // From an empty log: a full one (repeated runs) takes no more lines.
    ProcessLogResetForTest();
    const int before = CountLogLines("ignored a reflexive answer for candidate 100");
    CRendezvousServer server;
    // Set before the agent exists so that its first answer is already shifted: the one for
    // candidate 0 arrives naming 100, far beyond the 16 candidates a list can hold.
    server.SetReflexiveIndexShift(100);
    SAgentPeer a(401, server.GetTcpPort());
    ASSERT_TRUE(WaitUntil([&] { return server.IsRegistered(401); }));
    ASSERT_TRUE(a.Peer.Connect(-1, nullptr, 0, 402));
    ASSERT_TRUE(WaitUntil([&] { return CountLogLines("ignored a reflexive answer for candidate 100") > before; }));
    ASSERT_TRUE(WaitForPasses(a.Peer, 10));
    // Still waiting for its answers: no offer went out.
    EXPECT_FALSE(a.Peer.IsActive());
}

TEST(ConnectivityAgentTest, ChecksAndAnswersWithForgedIndexesAreIgnored) {
    CRendezvousServer server;
    SAgentPeer a(501, server.GetTcpPort());
    ASSERT_TRUE(WaitUntil([&] { return server.IsRegistered(501); }));
    CRawSocket remote(SOCK_DGRAM);
    // The raw socket plays agent 502, and its port is the only candidate offered, so the agent's
    // checks arrive where the test can read them.
    ASSERT_TRUE(server.SendToAgent(501, Offer(502, 1, remote.GetPort())));

    // The controlled side checks the one remote candidate from each of its own.
    std::optional<std::vector<uint8_t>> check;
    ASSERT_TRUE(WaitUntil([&] {
        check = remote.Next(0);
        return check && check->size() == 14 && (*check)[2] == eMsg_Check;
    }));
    // A check is 14 bytes: the two-byte header, type at 2, sender at 6, pair index at 10,
    // nomination flag at 11 and two more bytes.
    EXPECT_EQ(GetLe32(check->data() + 6), 501u);
    const uint8_t pair = (*check)[10];
    EXPECT_EQ((*check)[11], 0) << "the controlled side does not nominate";

    // An answer naming a pair the agent never had.
    const int forgedAnswers = CountLogLines("ignored a check answer for pair 250");
    std::vector<uint8_t> answer;
    PutU32(answer, eMsg_CheckAnswer);
    PutU32(answer, 502);
    answer.push_back(250);
    answer.push_back(0);
    PutU16(answer, 0);
    // Address and port travel scrambled. They hold loopback and the agent's own port, leaving the
    // pair index as the forged part. The payload adds up to 20 bytes, 22 with its header, the size
    // expected of a real answer further down.
    PutU32(answer, ScrambleAddress(c_uiLoopback));
    PutU32(answer, ScramblePort(a.Peer.GetLocalPort()));
    remote.SendTo(a.Peer.GetLocalPort(), Datagram(answer));
    ASSERT_TRUE(WaitUntil([&] { return CountLogLines("ignored a check answer for pair 250") > forgedAnswers; }));

    // A check from an agent with no session goes unanswered; one with any
    // pair index of the sender's is answered with that index echoed.
    std::vector<uint8_t> stranger;
    PutU32(stranger, eMsg_Check);
    PutU32(stranger, 999);
    stranger.insert(stranger.end(), {254, 0, 0, 0});
    // Sent ahead of the known sender's check on purpose: if the stranger were answered, the first
    // answer read would echo 254 and the comparison with 255 would fail.
    remote.SendTo(a.Peer.GetLocalPort(), Datagram(stranger));
    std::vector<uint8_t> known = stranger;
    // Only the two low bytes of the sender change, 999 (E7 03) to 502 (F6 01); the upper two are
    // zero in both. Payload byte 8 is the pair index, datagram byte 10.
    known[4] = (uint8_t)502;
    known[5] = (uint8_t)(502 >> 8);
    known[8] = 255;
    remote.SendTo(a.Peer.GetLocalPort(), Datagram(known));
    std::optional<std::vector<uint8_t>> reply;
    ASSERT_TRUE(WaitUntil([&] {
        reply = remote.Next(0);
        return reply && reply->size() == 22 && (*reply)[2] == eMsg_CheckAnswer;
    }));
    EXPECT_EQ(GetLe32(reply->data() + 6), 501u);
    EXPECT_EQ((*reply)[10], 255);
    // Scrambling is its own inverse, so the same call decodes. The answer tells the sender which
    // address and port its check came from; the port fills four bytes on the wire, hence the cast.
    EXPECT_EQ(ScrambleAddress(GetLe32(reply->data() + 14)), c_uiLoopback);
    EXPECT_EQ(ScramblePort((uint16_t)GetLe32(reply->data() + 18)), remote.GetPort());
    (void)pair;
    // Answering a check does not by itself open a connection.
    EXPECT_EQ(a.Peer.GetNumberOfConnections(), 0);
}

TEST(ConnectivityAgentTest, AnAbandonedOrFailedSessionEndsWithSessionFailedOnTheControllingSide) {
    struct SCase {
        const char* szName;
        std::vector<uint8_t> aMessage;
    };
    std::vector<uint8_t> abandoned{eMsg_Abandoned, 0, 0, 0};
    PutU32(abandoned, 702);
    // Starts from an ordinary offer to get a valid header, then turns it into an answer, cuts it
    // to the 16 header bytes and sets the count to -1, which the decoder reads as the peer's side
    // having failed.
    std::vector<uint8_t> failed = Offer(702, 1, 4000);
    failed[0] = eMsg_Answer;
    failed.resize(16);
    for (int b = 12; b < 16; ++b) failed[(size_t)b] = 0xFF;
    const SCase cases[] = {{"abandoned", abandoned}, {"the peer's side failed", failed}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // A new server and agent for each case, so that exactly one session is on record at the
        // end.
        CRendezvousServer server;
        SAgentPeer a(701, server.GetTcpPort());
        ASSERT_TRUE(WaitUntil([&] { return server.IsRegistered(701); }));
        ASSERT_TRUE(a.Peer.Connect(-1, nullptr, 0, 702));
        // Active once its offer went out: it is the controlling side now.
        ASSERT_TRUE(WaitUntil([&] { return a.Peer.IsActive(); }));
        ASSERT_TRUE(server.SendToAgent(701, c.aMessage));
        ASSERT_TRUE(WaitUntil([&] { return a.Agent().GetSessionCount() == 0; }));
        EXPECT_EQ(NextData(a.Peer), (std::vector<uint8_t>{ePacket_ConnectivitySessionFailed}));
        EXPECT_EQ(a.Peer.Receive(), nullptr);
        ASSERT_EQ(a.Agent().GetStatistics().size(), 1u);
        EXPECT_EQ(a.Agent().GetStatistics()[0].ucOutcome, eOutcome_Abandoned);
    }
}

TEST(ConnectivityAgentTest, WithTheFlagClearTheControllingSideHoldsChecksToOtherThanOwnSocketsForTwoSeconds) {
    struct SCase {
        uint8_t ucFlag;
        bool bHeld;
    };
    for (const SCase c : {SCase{0, true}, SCase{1, false}}) {
        SCOPED_TRACE((int)c.ucFlag);
        CScopedManualClock clock;
        CRendezvousServer server;
        SAgentPeer a(901, server.GetTcpPort());
        ASSERT_TRUE(WaitUntil([&] { return server.IsRegistered(901); }));
        ASSERT_TRUE(a.Peer.Connect(-1, nullptr, 0, 902));
        // Time moves in timer steps while the agent gathers and offers.
        const auto step = [&] {
            // One timer step at a time, with passes in between, keeps the agent's timers firing in
            // sequence; the WaitUntil conditions below call this to drive the clock themselves.
            clock->AdvanceMs(NetPeer_c_uiTimerMs);
            return WaitForPasses(a.Peer, 2);
        };
        ASSERT_TRUE(WaitUntil([&] { return step() && a.Peer.IsActive(); }));

        CRawSocket host(SOCK_DGRAM), own(SOCK_DGRAM);
        std::vector<SCandidate> theirs{MakeCandidate(eKind_Host, c_uiLoopback, host.GetPort(), 0),
                                       MakeCandidate(eKind_OwnSocket, c_uiLoopback, own.GetPort(), 1)};
        ASSERT_TRUE(server.SendToAgent(901, EncodeCandidateMessage(eMsg_Answer, 902, c.ucFlag, theirs)));
        // Drains the socket, so each call sees just what arrived since the last one. The host
        // socket is not drained before the timed wait, so a check sent to it too early is found on
        // the first look, with a wait of 0.
        const auto checked = [](CRawSocket& s) {
            for (const auto& d : s.Drain())
                if (d.size() == 14 && d[2] == eMsg_Check) return true;
            return false;
        };
        ASSERT_TRUE(WaitUntil([&] { return step() && checked(own); }));
        const uint64_t first = clock->NowMicroseconds() / 1000;
        // Looks at the socket before moving the clock, so a check that is already there costs no
        // time. A failed step also ends the loop instead of running out the timeout.
        ASSERT_TRUE(WaitUntil([&] { return checked(host) || !step(); }, 30000));
        // Timing starts when the first own-socket check is seen, which may be later than the start
        // of the hold; two check intervals are allowed for that.
        const uint64_t waited = clock->NowMicroseconds() / 1000 - first;
        if (c.bHeld)
            EXPECT_GE(waited, c_uiHoldMs - 2 * c_uiCheckMs);
        else
            EXPECT_LT(waited, 2 * c_uiCheckMs);
    }
}
