// The socket peer against a hand-driven socket that speaks its framing byte by
// byte: gaps, resend requests, the history's reach and the frames it refuses.
#include "NetPeerTestSupport.h"

#include <gtest/gtest.h>

using namespace NetPeerTest;

namespace {

// The id the hand gives its own stream. Sequenced frames carry the id of the side that sends them,
// resend requests included, so whatever the hand forges below must bear this one and not
// PeerStream.
constexpr uint32_t c_uiHandStream = 0x00C0FFEEu;

// One letter repeated, so a lost, doubled or swapped message shows at once when the delivered list
// is compared.
std::vector<uint8_t> Message(char c, size_t size = 6) { return std::vector<uint8_t>(size, (uint8_t)c); }

// A connected UDP peer and the hand-driven socket on the other end, on the
// manual clock so the peer's timers run only when the test moves time.
class RawUdpPeerTest : public ::testing::Test {
protected:
    // Plays the far end of a connection: a raw request, the peer's accept, the peer's handshake,
    // then the hand's own handshake. Each step needs the one before it, and afterwards both
    // streams stand at sequence number 0.
    void SetUp() override {
        ProcessLogResetForTest();
        Peer.SetBindAddress(c_uiLoopback);
        ASSERT_TRUE(Peer.Initialize(4, 0, 0, eNetPeerProtocol_UDP, 0, nullptr, 0));
        Port = Peer.GetLocalPort();
        // The header 0x8003 with its low byte first: the top bit marks a raw, unsequenced frame
        // and the rest is the total length, 3.
        Hand.SendTo(Port, {0x03, 0x80, ePacket_ConnectionRequest});
        const auto accept = Hand.Next();
        ASSERT_TRUE(accept);
        // Five bytes this time, so 0x8005. The port follows with its high byte first, unlike the
        // header.
        EXPECT_EQ(*accept, (std::vector<uint8_t>{0x05, 0x80, ePacket_ConnectionAccepted, (uint8_t)(Port >> 8),
                                                 (uint8_t)Port}));
        const auto handshake = Hand.Next();
        ASSERT_TRUE(handshake);
        // The receiver must be told to expect a handshake before the datagram goes through it;
        // PeerStream is then read from what it learned.
        HandReceiver.Reset(true);
        Take(*handshake);
        ASSERT_FALSE(HandReceiver.IsAwaitingHandshake());
        PeerStream = HandReceiver.GetPeerStreamId();
        ASSERT_NE(PeerStream, 0u);
        // Must come before the first Build, which takes its number and stream id from this
        // history.
        HandHistory.Reset(c_uiHandStream);
        std::vector<uint8_t> hello;
        PutU32(hello, NetPeer_c_uiHandshakeConstant);
        PutU32(hello, c_uiHandStream);
        // The handshake is the hand's frame 0. Storing it keeps the index in Frames equal to the
        // sequence number, which the gap cases rely on.
        Frames.push_back(Build(hello));
        Hand.SendTo(Port, Frames.back());
        ASSERT_TRUE(Peer.IsConnected(c_uiLoopback, Hand.GetPort()));
    }

    // Uses up the next sequence number and stores the message in the hand's history, whether or
    // not the datagram is ever sent. A test makes a gap by building a frame and not sending it,
    // and the message can still be fetched from the history later.
    std::vector<uint8_t> Build(const std::vector<uint8_t>& message) {
        std::vector<uint8_t> frame;
        HandHistory.AddMessage(message.data(), (int)message.size(), frame);
        return SequencedDatagram(frame);
    }

    // A datagram from the peer through the hand's own sequencer; answers
    // what it asks of the hand's history.
    void Take(const std::vector<uint8_t>& datagram) {
        CReceiveSequencer::SOutput out;
        // The first two bytes are the datagram's length and not part of the frame. Passing the
        // hand's history lets the sequencer answer a resend request; its answer comes back in
        // aFramesToSend.
        HandReceiver.ProcessIncomingPacket(datagram.data() + 2, (int)datagram.size() - 2, 0, HandHistory, out);
        for (auto& m : out.aDelivered) FromPeer.push_back(m);
        for (auto& f : out.aFramesToSend) Hand.SendTo(Port, SequencedDatagram(f));
    }

    // Runs the peer's timers once and hands back what it sent.
    std::vector<std::vector<uint8_t>> Tick(uint64_t ms = 100) {
        // Moving the clock sends nothing by itself. The worker has to pass and notice the new time
        // before the socket is emptied, or the result would depend on thread timing.
        Clock->AdvanceMs(ms);
        EXPECT_TRUE(WaitForPasses(*Peer.GetNetPeer()));
        return Hand.Drain();
    }

    // Empties the peer's queue without waiting. Tests that expect a message call WaitForPasses
    // first, so that the worker has handled what the hand sent.
    std::vector<std::vector<uint8_t>> Delivered() {
        std::vector<std::vector<uint8_t>> all;
        while (SNetPacket* p = Peer.Receive()) {
            all.emplace_back(p->pData, p->pData + p->uiLength);
            Peer.DeallocatePacket(p);
        }
        return all;
    }

    // Declared before Peer on purpose: members are built in order and destroyed in reverse, so the
    // manual clock is in place when the peer is constructed and outlives its worker.
    CScopedManualClock Clock;
    CPeer Peer;
    uint16_t Port = 0;
    CRawSocket Hand{SOCK_DGRAM};
    CSendHistory HandHistory;
    CReceiveSequencer HandReceiver;
    uint32_t PeerStream = 0;
    std::vector<std::vector<uint8_t>> Frames; // the hand's frames by sequence number
    // Messages the hand's sequencer has released in order, not the raw datagrams.
    std::vector<std::vector<uint8_t>> FromPeer;
};

bool IsResendRequest(const std::vector<uint8_t>& d) {
    // The frame's header sits behind the two length bytes, so a datagram under 4 bytes cannot hold
    // one.
    return d.size() >= 4 && (GetLe16(d.data() + 2) & NetPeer_c_usResendRequest);
}

struct SGapCase {
    const char* pszName;
    std::vector<int> aSent; // of frames 1..4 (messages A..D)
    // Empty when the arriving frames close the gap by themselves; otherwise the first missing
    // number and how many are missing.
    std::optional<SResendRange> Request;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const SGapCase& c, std::ostream* os) { *os << c.pszName; }

class GapTest : public RawUdpPeerTest, public ::testing::WithParamInterface<SGapCase> {};

// A frame also carries the message before it. With 1, 3 and 4 sent, frame 3 brings message 2 and
// nothing is missing. With 1 and 4, frame 4 brings 3, so 2 alone is asked for. With just 4,
// messages 1 and 2 are missing and one request covers both.
TEST_P(GapTest, GapsAreFilledByTheNextFrameOrByOneRequest) {
    // All four are built even if some are never sent: A to D become numbers 1 to 4 behind the
    // handshake, and the history can supply the lost ones.
    for (char c : {'A', 'B', 'C', 'D'}) Frames.push_back(Build(Message(c)));
    for (int i : GetParam().aSent) Hand.SendTo(Port, Frames[(size_t)i]);
    // The frames must have been handled before the clock moves, so that the timer run below finds
    // the gap already there.
    ASSERT_TRUE(WaitForPasses(*Peer.GetNetPeer()));
    std::vector<std::vector<uint8_t>> requests;
    for (auto& d : Tick())
        if (IsResendRequest(d)) requests.push_back(d);
    if (!GetParam().Request) {
        EXPECT_TRUE(requests.empty());
    } else {
        ASSERT_EQ(requests.size(), 1u);
        const std::vector<uint8_t>& r = requests[0];
        // header 0x5FFF, the peer's stream, first number, count
        ASSERT_EQ(r.size(), 2u + 2 + 4 + 2 + 1);
        EXPECT_EQ(GetLe16(r.data() + 2), NetPeer_c_usResendRequestWithStream);
        EXPECT_EQ(GetLe32(r.data() + 4), PeerStream);
        EXPECT_EQ(GetLe16(r.data() + 8), GetParam().Request->iFirst);
        EXPECT_EQ(r[10], GetParam().Request->iCount);
        // Running the request through the hand's sequencer sends the missing messages back from
        // its history.
        Take(r);
        ASSERT_TRUE(WaitForPasses(*Peer.GetNetPeer()));
    }
    // Compares the whole list, so a message that arrives twice, once carried and once resent,
    // would fail here as well as a missing one.
    EXPECT_EQ(Delivered(), (std::vector<std::vector<uint8_t>>{Message('A'), Message('B'), Message('C'), Message('D')}));
    // A filled gap must not be asked for again when the timer runs once more.
    const auto later = Tick();
    EXPECT_TRUE(std::none_of(later.begin(), later.end(), IsResendRequest));
}

INSTANTIATE_TEST_SUITE_P(
    Frames, GapTest,
    ::testing::Values(SGapCase{"TwoAheadCarriesThePrevious", {1, 3, 4}, std::nullopt},
                      SGapCase{"ThreeAheadAsksForOne", {1, 4}, SResendRange{2, 1}},
                      SGapCase{"FirstTwoLostAsksForBoth", {4}, SResendRange{1, 2}}),
    [](const auto& info) { return std::string(info.param.pszName); });

struct SHistoryCase {
    const char* pszName;
    int iFirst;
    int iCount;
    int iAnswered; // messages in the answer, 0 for none
    // Separates two kinds of silence: numbers that have merely aged out are ignored without a
    // word, while a request that makes no sense leaves a line in the log.
    bool bLogged;
};

void PrintTo(const SHistoryCase& c, std::ostream* os) { *os << c.pszName; }

class HistoryTest : public RawUdpPeerTest, public ::testing::WithParamInterface<SHistoryCase> {};

TEST_P(HistoryTest, ResendRequestsAreAnsweredOnlyFromTheHistory) {
    // Numbers 1..300 after the handshake at 0: the history holds 45..300.
    // In small bursts: the hand asks for nothing it misses.
    for (uint32_t i = 1; i <= 300; ++i) {
        std::vector<uint8_t> m(8);
        std::memcpy(m.data(), &i, 4);
        ASSERT_TRUE(Peer.Send(m.data(), (uint32_t)m.size(), c_uiLoopback, Hand.GetPort()));
        // The hand catches up after every 30 messages. As 300 is a multiple of 30, the last burst
        // is read too, and no old datagram is left to be taken for an answer later.
        if (i % 30 != 0) continue;
        ASSERT_TRUE(WaitUntil([&] {
            for (auto& d : Hand.Drain()) Take(d);
            return FromPeer.size() == i;
        }));
    }
    const std::string failLine = "ProcessIncomingPacket FAIL";
    const int logged = CountLogLines(failLine);
    std::vector<uint8_t> request;
    // The fields in order are the header, the id of the stream of whoever asks, the first number
    // wanted and a one-byte count.
    PutU16(request, NetPeer_c_usResendRequestWithStream);
    PutU32(request, c_uiHandStream);
    PutU16(request, (uint16_t)GetParam().iFirst);
    request.push_back((uint8_t)GetParam().iCount);
    Hand.SendTo(Port, SequencedDatagram(request));
    const auto answers = Tick();
    if (GetParam().iAnswered == 0) {
        // The 100 ms of this tick must pass without any datagram at all, so an unanswered case
        // also shows that nothing else was sent.
        EXPECT_TRUE(answers.empty());
    } else {
        ASSERT_EQ(answers.size(), 1u);
        const std::vector<uint8_t>& a = answers[0];
        // The mask strips the flag bits that share the header with the sequence number.
        EXPECT_EQ(GetLe16(a.data() + 2) & NetPeer_c_usSequenceMask, GetParam().iFirst);
        EXPECT_EQ(GetLe32(a.data() + 4), PeerStream);
        EXPECT_EQ(a[8], GetParam().iAnswered);
        uint32_t number = 0;
        // Offset 11 is 2 for the length, 2 for the header, 4 for the stream id, 1 for the count
        // and 2 for the first message's length. There the message's own number begins.
        std::memcpy(&number, a.data() + 11, 4);
        EXPECT_EQ(number, (uint32_t)GetParam().iFirst);
    }
    EXPECT_EQ(CountLogLines(failLine) - logged, GetParam().bLogged ? 1 : 0);
    EXPECT_TRUE(Delivered().empty());
}

// The edges are exact: 11 from 290 ends at 300, the last number sent, and is answered in full. Ten
// from 295 would end at 304, and then nothing is sent, not even the six that exist.
INSTANTIATE_TEST_SUITE_P(Requests, HistoryTest,
                         ::testing::Values(SHistoryCase{"LeftTheHistory", 10, 1, 0, false},
                                           SHistoryCase{"OldestStillHeld", 45, 1, 1, false},
                                           SHistoryCase{"LastEleven", 290, 11, 11, false},
                                           SHistoryCase{"RunsPastTheLastSent", 295, 10, 0, true},
                                           SHistoryCase{"CountZero", 295, 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.pszName); });

struct SBadDatagram {
    const char* pszName;
    // A function and not fixed bytes, because the number that follows the hand's last one is known
    // only once the fixture has run its handshake.
    std::function<std::vector<uint8_t>(int nextSequence)> Make;
    const char* pszLogText;
};

void PrintTo(const SBadDatagram& c, std::ostream* os) { *os << c.pszName; }

class BadDatagramTest : public RawUdpPeerTest, public ::testing::WithParamInterface<SBadDatagram> {};

TEST_P(BadDatagramTest, IsDroppedWithOneLineAndThePeerCarriesOn) {
    const int before = CountLogLines(GetParam().pszLogText);
    // The frame bears the number the peer expects next, so it is refused for its content and not
    // as a gap or a repeat. It bypasses HandHistory, which therefore does not advance.
    Hand.SendTo(Port, GetParam().Make(HandHistory.GetLastSequence() + 1));
    ASSERT_TRUE(WaitForPasses(*Peer.GetNetPeer()));
    EXPECT_EQ(CountLogLines(GetParam().pszLogText) - before, 1);
    EXPECT_TRUE(Delivered().empty());
    // Z gets the very number the bad frame used, 1 in both cases. It is delivered only if the
    // refused frame did not move the peer's sequence on.
    Hand.SendTo(Port, Build(Message('Z')));
    const auto after = NextPacket(Peer);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->aData, Message('Z'));
}

// Begins a frame with the header and the hand's stream id, leaving the caller to append the body.
// With the right id, the body is the part left to be at fault.
std::vector<uint8_t> WithStream(uint16_t header) {
    std::vector<uint8_t> f;
    PutU16(f, (uint16_t)(header | NetPeer_c_usStreamIdFollows));
    PutU32(f, c_uiHandStream);
    return f;
}

// In the first case the header says 0x0010, 16 bytes, but the datagram has 6. The others carry a
// correct outer length, so they get past that check and fail on what is inside the frame.
INSTANTIATE_TEST_SUITE_P(
    SafeForms, BadDatagramTest,
    ::testing::Values(
        SBadDatagram{"LengthDisagreesWithTheDatagram",
                     [](int) { return Framed(0x0010, {1, 2, 3, 4}); }, "whose header says"},
        SBadDatagram{"MessageRunsPastItsFrame",
                     [](int next) {
                         auto f = WithStream((uint16_t)next);
                         f.push_back(1);
                         // The message claims 50 bytes where 3 follow.
                         PutU16(f, 50);
                         f.insert(f.end(), {1, 2, 3});
                         return SequencedDatagram(f);
                     },
                     "ProcessIncomingPacket FAIL"},
        SBadDatagram{"SecondMessageRunsPast",
                     [](int next) {
                         auto f = WithStream((uint16_t)(next | NetPeer_c_usTwoMessages));
                         PutU16(f, 3);
                         f.push_back(7);
                         // The second length claims 9 with a single byte behind it. The frame is
                         // refused as a whole: the test expects nothing delivered, although the
                         // first message stands ahead of the bad one.
                         PutU16(f, 9);
                         f.push_back(7);
                         return SequencedDatagram(f);
                     },
                     "ProcessIncomingPacket FAIL"},
        SBadDatagram{"ResendRequestBeyondTheHistory",
                     [](int) {
                         auto f = WithStream(NetPeer_c_usResendRequest | NetPeer_c_usSequenceMask | 0x0E00);
                         PutU16(f, 0);
                         // Asks for 200 messages from number 0, while the peer has sent nothing
                         // but its handshake at 0, so the run goes far past the last one.
                         f.push_back(200);
                         return SequencedDatagram(f);
                     },
                     "ProcessIncomingPacket FAIL"}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(RawUdpPeerTest, AnIdleConnectionPingsAndKeepsAliveOnTheClock) {
    Peer.SetOption(1);
    // The first ping leaves once 500 ms have passed; nothing else was due.
    auto sent = Tick(NetPeer_c_uiPingMs);
    ASSERT_EQ(sent.size(), 1u);
    // Two bytes of header, the packet's id and four more bytes make 7, which is also the length in
    // the header 0x8007.
    ASSERT_EQ(sent[0].size(), 7u);
    EXPECT_EQ(GetLe16(sent[0].data()), 0x8007);
    EXPECT_EQ(sent[0][2], ePacket_Ping);
    // The clock moves 30 ms between the ping and its answer, so the measured round trip must be
    // exactly 30.
    Clock->AdvanceMs(30);
    // Only the id changes; the four bytes behind it go back as they came.
    std::vector<uint8_t> pong = sent[0];
    pong[2] = ePacket_Pong;
    Hand.SendTo(Port, pong);
    ASSERT_TRUE(WaitUntil([&] { return Peer.GetPing(c_uiLoopback, Hand.GetPort()) == 30; }));

    // A second without sending: one sequenced keep-alive, which carries
    // nothing for the caller at the far end. Pings go on meanwhile.
    Peer.SetOption(0);
    const int lastBefore = HandReceiver.GetLastDelivered();
    sent = Tick(NetPeer_c_uiKeepAliveUdpMs);
    ASSERT_EQ(sent.size(), 1u);
    Take(sent[0]);
    // The keep-alive uses up a sequence number even though no message comes out of it, which is
    // how it can reveal a loss before it. NextSequence is used and not + 1 because the numbers
    // wrap.
    EXPECT_EQ(HandReceiver.GetLastDelivered(), NextSequence(lastBefore));
    EXPECT_TRUE(FromPeer.empty());
    EXPECT_TRUE(Delivered().empty());
}

// The last message sent is lost, and pings go on every half second: a
// second on, the sequenced keep-alive still leaves, so the far end learns
// of the gap and gets the message.
TEST_F(RawUdpPeerTest, PingsDoNotHoldBackTheKeepAliveThatShowsALostLastMessage) {
    Peer.SetOption(1);
    const std::vector<uint8_t> a = Message('A');
    ASSERT_TRUE(Peer.Send(a.data(), (uint32_t)a.size(), c_uiLoopback, Hand.GetPort()));
    // The datagram is counted but never handed to Take, so the hand's receiver does not know of
    // it.
    ASSERT_EQ(Tick(20).size(), 1u) << "the message's datagram, lost here";
    int pings = 0;
    std::vector<uint8_t> sequenced;
    // Six steps of 250 ms make 1500 ms, room for at least two pings half a second apart and for
    // the one-second keep-alive.
    for (int i = 0; i < 6; ++i)
        for (auto& d : Tick(250)) {
            // A raw frame has its header at offset 0. A sequenced datagram has its length there,
            // which leaves the top bit clear.
            if (GetLe16(d.data()) & NetPeer_c_usRawFrame)
                pings += d[2] == ePacket_Ping;
            else if (sequenced.empty())
                sequenced = d;
        }
    EXPECT_GE(pings, 2);
    ASSERT_FALSE(sequenced.empty()) << "no sequenced frame in a second and a half of pings";
    Take(sequenced);
    // If the keep-alive left the hand still short of something, Take has asked for it, and this
    // tick collects the answer.
    for (auto& d : Tick()) Take(d);
    EXPECT_EQ(FromPeer, (std::vector<std::vector<uint8_t>>{a}));
}

TEST_F(RawUdpPeerTest, OutOfBandDatagramsNeedNoConnection) {
    // A second socket has a port of its own, from which no connection request was ever sent.
    CRawSocket stranger(SOCK_DGRAM);
    stranger.SendTo(Port, Framed(NetPeer_c_usOutOfBandHeader, {'o', 'o', 'b'}));
    const auto in = NextPacket(Peer);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->aData, (std::vector<uint8_t>{'o', 'o', 'b'}));
    EXPECT_EQ(in->usPort, stranger.GetPort());
    // An index of -1 says that the packet belongs to no record; the address is all the caller has
    // for replying.
    EXPECT_EQ(in->iRecord, -1);
    EXPECT_FALSE(Peer.IsConnected(c_uiLoopback, stranger.GetPort()));

    const uint8_t payload[2] = {7, 8};
    ASSERT_TRUE(Peer.SendOOB(payload, 2, c_uiLoopback, stranger.GetPort()));
    EXPECT_EQ(stranger.Next(), Framed(NetPeer_c_usOutOfBandHeader, {7, 8}));
    // Data from an address without a record is refused.
    stranger.SendTo(Port, Framed(0x8003, {'x'}));
    ASSERT_TRUE(WaitForPasses(*Peer.GetNetPeer()));
    EXPECT_TRUE(Delivered().empty());
    EXPECT_EQ(CountLogLines("packet is not from an allowed host"), 1);
}

TEST(NetPeerTcpFrames, FramesLongerThanAPeerMaySendAreSkippedAndTheStreamGoesOn) {
    ProcessLogResetForTest();
    CPeer peer;
    peer.SetBindAddress(c_uiLoopback);
    ASSERT_TRUE(peer.Initialize(2, 0, 0, eNetPeerProtocol_TCP, 0, nullptr, 0));
    EXPECT_TRUE(peer.IsActive());
    CRawSocket hand(SOCK_STREAM);
    ASSERT_TRUE(hand.ConnectTo(peer.GetLocalPort()));
    ASSERT_TRUE(WaitUntil([&] { return peer.GetNumberOfConnections() == 1; }));
    struct {
        int iLength;
        bool bDelivered;
    } const cases[] = {{NetPeer_c_iMaxTcpFrameBytes, true}, {NetPeer_c_iMaxTcpFrameBytes + 1, false},
                       {0x7FFF, false}, {1, false}, {2, true}};
    int refused = 0;
    for (const auto& c : cases) {
        // Lengths 1 and 2 both put a bare header on the wire. For 1 the peer must still step over
        // both bytes, or it would lose its place in the stream.
        const size_t payload = c.iLength < 2 ? 0 : (size_t)c.iLength - 2;
        hand.Write(Framed((uint16_t)c.iLength, std::vector<uint8_t>(payload, 0x5A)));
        // A good frame follows directly behind each tested one. TCP has no packet borders, so it
        // can be read only if exactly the right number of bytes was skipped before it.
        hand.Write(Framed(2 + 5, {'h', 'e', 'l', 'l', 'o'}));
        if (c.bDelivered) {
            const auto p = NextPacket(peer);
            ASSERT_TRUE(p) << c.iLength;
            EXPECT_EQ(p->aData.size(), payload) << c.iLength;
        } else {
            ++refused;
        }
        const auto hello = NextPacket(peer);
        ASSERT_TRUE(hello) << c.iLength;
        EXPECT_EQ(hello->aData, (std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'})) << c.iLength;
    }
    EXPECT_EQ(CountLogLines("ReadData - dropped a frame of"), refused);
}

TEST(NetPeerAttempts, TwentyUnansweredAttemptsQueueEventSixAndLeaveErrorTen) {
    CScopedManualClock clock;
    // The socket is bound but never answers, so the requests arrive and can be counted at the end.
    CRawSocket silent(SOCK_DGRAM);
    CPeer peer;
    peer.SetBindAddress(c_uiLoopback);
    ASSERT_TRUE(peer.Initialize(2, 0, 0, eNetPeerProtocol_UDP, 0, nullptr, 0));
    ASSERT_TRUE(peer.ConnectByAddress(c_uiLoopback, silent.GetPort(), 0));
    std::optional<SReceived> event;
    for (int step = 0; step < 40 && !event; ++step) {
        // Time moves by one attempt interval, and the worker gets its passes before the next step.
        // A single long jump would not give each attempt its own due moment. The cap of 40 steps
        // ends the loop if the event never comes.
        clock->AdvanceMs(NetPeer_c_uiAttemptMs);
        ASSERT_TRUE(WaitForPasses(*peer.GetNetPeer()));
        event = NextPacket(peer, 0);
    }
    ASSERT_TRUE(event);
    EXPECT_EQ(event->aData, std::vector<uint8_t>{ePacket_ConnectionAttemptFailed});
    EXPECT_EQ(event->usPort, silent.GetPort());
    EXPECT_EQ(peer.GetNetPeer()->GetLastError(), eNetPeerError_ConnectionAttemptTimedOut);
    EXPECT_EQ(peer.GetErrorText(), "eNetPeerError_ConnectionAttemptTimedOut");
    const auto requests = silent.Drain();
    // The requests waited in the socket's buffer all along. Exactly the maximum number must be
    // there, so none goes out once the attempt has been given up.
    EXPECT_EQ(requests.size(), (size_t)NetPeer_c_iMaxAttempts);
    for (const auto& r : requests) EXPECT_EQ(r, (std::vector<uint8_t>{0x03, 0x80, ePacket_ConnectionRequest}));
    EXPECT_FALSE(peer.IsConnected(c_uiLoopback, silent.GetPort()));
    // A running peer that does not know the address gives -2; one that was never initialised gives
    // -1, as the next test shows.
    EXPECT_EQ(peer.GetPing(c_uiLoopback, silent.GetPort()), -2);
}

TEST(NetPeerErrors, CallsThatCannotWorkAnswerFalseWithTheirError) {
    CPeer peer;
    EXPECT_FALSE(peer.Send((const uint8_t*)"x", 1, c_uiLoopback, 1)); // never initialised
    EXPECT_EQ(peer.GetPing(c_uiLoopback, 1), -1);
    peer.SetBindAddress(c_uiLoopback);
    ASSERT_TRUE(peer.Initialize(1, 0, 0, eNetPeerProtocol_TCP, 0, nullptr, 0));
    CNetPeer& net = *peer.GetNetPeer();

    EXPECT_FALSE(peer.Send((const uint8_t*)"x", 1, c_uiLoopback, 1));
    EXPECT_EQ(net.GetLastError(), eNetPeerError_RemoteHostNotConnected);
    // The name .invalid is reserved and never resolves, so the lookup fails whatever network the
    // test runs on.
    EXPECT_FALSE(peer.Connect("no-such-host.invalid", 1, 0));
    EXPECT_EQ(net.GetLastError(), eNetPeerError_FailedToGetHostInfo);

    // A port nobody listens on: the attempt fails with the socket's error.
    uint16_t closedPort;
    {
        // Binding picks a port number nobody uses, and leaving the scope closes the socket again,
        // so the TCP attempt below finds no listener.
        CRawSocket probe(SOCK_DGRAM);
        closedPort = probe.GetPort();
    }
    // True means merely that the attempt has begun; its failure arrives later as a packet.
    ASSERT_TRUE(peer.ConnectByAddress(c_uiLoopback, closedPort, 0));
    // The only record is taken, yet the error names the duplicate host: the search for the same
    // address comes before the search for a free record.
    EXPECT_FALSE(peer.ConnectByAddress(c_uiLoopback, closedPort, 0));
    EXPECT_EQ(net.GetLastError(), eNetPeerError_HostAlreadyExists);
    const auto event = NextPacket(peer);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->aData, std::vector<uint8_t>{ePacket_ConnectionAttemptFailed});
    // The last error is the socket's errno added to the base, which puts it out of reach of the
    // peer's own error numbers.
    EXPECT_EQ(peer.GetErrorText(), "Winsock Error " + std::to_string(NetPeer_c_iSocketErrorBase + ECONNREFUSED));
    // The one record is free again; a second connection still finds none.
    CPeer other;
    other.SetBindAddress(c_uiLoopback);
    ASSERT_TRUE(other.Initialize(1, 0, 0, eNetPeerProtocol_TCP, 0, nullptr, 0));
    ASSERT_TRUE(peer.ConnectByAddress(c_uiLoopback, other.GetLocalPort(), 0));
    // Flipping the lowest bit gives a port that surely differs from the one in use, so the refusal
    // is for want of a record and not for a duplicate.
    EXPECT_FALSE(peer.ConnectByAddress(c_uiLoopback, (uint16_t)(other.GetLocalPort() ^ 1), 0));
    EXPECT_EQ(net.GetLastError(), eNetPeerError_TooManyConnections);
}

} // namespace

namespace {

class CloseTest : public ::testing::TestWithParam<int> {};

// Each side has a single record, so a record that either one failed to free would make the second
// connection at the end impossible.
TEST_P(CloseTest, ClosingAConnectionTellsTheOtherSideAndFreesTheRecord) {
    CPeer a, b;
    a.SetBindAddress(c_uiLoopback);
    b.SetBindAddress(c_uiLoopback);
    ASSERT_TRUE(a.Initialize(1, 0, 0, GetParam(), 0, nullptr, 0));
    ASSERT_TRUE(b.Initialize(1, 0, 0, GetParam(), 0, nullptr, 0));
    ASSERT_TRUE(a.ConnectByAddress(c_uiLoopback, b.GetLocalPort(), 0));
    ASSERT_TRUE(WaitUntil([&] {
        return a.IsConnected(c_uiLoopback, b.GetLocalPort()) && b.GetNumberOfConnections() == 1;
    }));
    ASSERT_TRUE(a.CloseConnection(c_uiLoopback, b.GetLocalPort()));
    // Checked without waiting: the record must be free by the time CloseConnection returns.
    EXPECT_EQ(a.GetNumberOfConnections(), 0);
    const auto notice = NextPacket(b);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->aData, std::vector<uint8_t>{ePacket_DisconnectionNotification});
    // Also without waiting: when the caller receives the notice, the record behind it must already
    // be gone, so code reacting to the notice can reuse the slot.
    EXPECT_EQ(b.GetNumberOfConnections(), 0);
    EXPECT_FALSE(a.CloseConnection(c_uiLoopback, b.GetLocalPort()));
    EXPECT_EQ(a.GetNetPeer()->GetLastError(), eNetPeerError_RemoteHostNotConnected);
    // The freed record takes a new connection.
    ASSERT_TRUE(a.ConnectByAddress(c_uiLoopback, b.GetLocalPort(), 0));
    // The connection is seen from b's side, since a success there needs both records to have been
    // freed.
    EXPECT_TRUE(WaitUntil([&] { return b.GetNumberOfConnections() == 1; }));
}

INSTANTIATE_TEST_SUITE_P(Protocols, CloseTest, ::testing::Values(eNetPeerProtocol_TCP, eNetPeerProtocol_UDP),
                         [](const auto& info) { return std::string(info.param == 0 ? "Tcp" : "Udp"); });

} // namespace
