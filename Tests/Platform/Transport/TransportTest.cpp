// The transport between this process and a test peer in another, over UDP on
// 127.0.0.1.
#include "Platform/Transport/Transport.h"
#include "TransportTestPacket.h"
#include "TransportTestSupport.h"

#include <arpa/inet.h>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Platform;
using namespace TransportTest;
using Clock = std::chrono::steady_clock;

namespace {

long long MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// A started local instance connected to a started test peer.
class TransportPeerTest : public testing::Test {
protected:
    // Brings up the peer first, for its port, then the local instance, and returns with both ends
    // knowing of the connection. A time-out of 0 leaves that side's default in place on the local
    // instance; the peer is handed its value as it is.
    void Connect(unsigned peerMaxIncoming = 1, unsigned localTimeoutMs = 0, const TransportLimits& limits = {},
                 unsigned peerTimeoutMs = 0) {
        ASSERT_TRUE(m_Peer.IsRunning());
        m_uPeerPort = m_Peer.Start(4, peerMaxIncoming, peerTimeoutMs);
        ASSERT_NE(m_uPeerPort, 0);
        m_pLocal = StartLocal(0, limits);
        ASSERT_TRUE(m_pLocal);
        // Set before Connect, so that the time-out already holds for the connection about to be
        // made.
        if (localTimeoutMs) m_pLocal->SetTimeoutTime(localTimeoutMs, UNASSIGNED_SYSTEM_ADDRESS);
        SystemAddress from;
        ASSERT_EQ(m_pLocal->Connect("127.0.0.1", m_uPeerPort, 20, 100), ConnectResult::Started);
        ASSERT_EQ(NextPacketId(*m_pLocal, 5000, &from), ID_CONNECTION_REQUEST_ACCEPTED);
        EXPECT_EQ(from, Loopback(m_uPeerPort));
        // Taking this line here also means that a test's next wait for "event " gets a later event
        // and not the one for this connection.
        m_strPeerHeard = m_Peer.WaitFor("event ").value_or("");
    }

    // The peer's "stats" line once it has counted `received` packets.
    std::string PeerStatsAt(unsigned received) {
        // Packets may still be on their way when the peer is first asked, so it is asked again
        // until the count fits or 10 seconds are over. The last line is returned either way, which
        // lets the caller's comparison show what was really counted.
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
        std::string line;
        do {
            m_Peer.Command("stats");
            line = m_Peer.WaitFor("stats ").value_or("");
            // Compares the 6 characters of "stats ", the digits and the space after them. For 1
            // that is the 8 characters "stats 1 "; without the closing space a count of 10 would
            // match too.
            if (line.compare(0, 6 + std::to_string(received).size() + 1, "stats " + std::to_string(received) + " ") ==
                0)
                break;
        } while (Clock::now() < deadline);
        return line;
    }

    // Declared before m_pLocal and so destroyed after it: the local instance goes away while the
    // peer object still exists.
    CTestPeerProcess m_Peer;
    uint16_t m_uPeerPort = 0;
    std::unique_ptr<ITransportPeer> m_pLocal;
    std::string m_strPeerHeard; // the peer's first event line
};

TEST_F(TransportPeerTest, ConnectorHearsAcceptedAndAcceptorHearsNewIncoming) {
    Connect();
    const SystemAddress local = m_pLocal->GetLocalAddress();
    EXPECT_EQ(local.uAddress, 0x7F000001u);
    // The first number in an event line is the notification id: 19 at the side that was connected
    // to, 16 further down at the side that asked.
    EXPECT_EQ(m_strPeerHeard, "event 19 " + local.ToString());
    // The link is up by now, so a second attempt to the same address is turned down at once and
    // starts nothing.
    EXPECT_EQ(m_pLocal->Connect("127.0.0.1", m_uPeerPort, 5, 100), ConnectResult::AlreadyConnected);

    // The other way round: the peer connects to an instance here.
    std::unique_ptr<ITransportPeer> acceptor = StartLocal(1);
    ASSERT_TRUE(acceptor);
    const SystemAddress here = acceptor->GetLocalAddress();
    m_Peer.Command("connect " + std::to_string(here.uPort) + " 10 100");
    ASSERT_EQ(m_Peer.WaitFor("connect ").value_or(""), "connect 0");
    EXPECT_EQ(m_Peer.WaitFor("event ").value_or(""), "event 16 " + here.ToString());
    SystemAddress from;
    EXPECT_EQ(NextPacketId(*acceptor, 5000, &from), ID_NEW_INCOMING_CONNECTION);
    // The peer connects out from the same port it listens on, so the acceptor sees the port that
    // Start returned.
    EXPECT_EQ(from, Loopback(m_uPeerPort));
}

// Each number must equal the loop index, so a loss, a repeat or a swap fails at the first packet
// concerned, and the message tells how many came before it.
TEST_F(TransportPeerTest, TenThousandReliablePacketsArriveOnceAndInOrder) {
    Connect();
    m_Peer.Command("send 10000 reliable 32");
    ASSERT_EQ(m_Peer.WaitFor("sent ").value_or(""), "sent 10000");
    for (uint32_t i = 0; i < 10000; ++i) {
        UniquePacket packet = WaitForPacket(*m_pLocal);
        ASSERT_TRUE(packet) << "after " << i;
        ASSERT_EQ(TestPacketNumber(*packet), i);
        ASSERT_EQ(packet->length, 32u);
        ASSERT_EQ(packet->channel, Transport_c_uReliableChannel);
    }
    // A repeat of the last packet would come after the loop, so the queue must also stay quiet for
    // 200 ms.
    EXPECT_FALSE(WaitForPacket(*m_pLocal, 200)) << "a packet came twice";
}

TEST_F(TransportPeerTest, UnreliablePacketsTravelOnTheirOwnChannel) {
    Connect();
    m_Peer.Command("send 200 unreliable 32");
    // The peer numbers its packets on across send commands: the unreliable ones take 0 to 199,
    // which makes 200 the mark of the reliable one.
    m_Peer.Command("send 1 reliable 32"); // number 200
    ASSERT_TRUE(m_Peer.WaitFor("sent "));
    int unreliable = 0;
    bool reliableCame = false;
    // Unreliable ones may still come after the reliable one (another channel).
    while (UniquePacket packet = WaitForPacket(*m_pLocal, reliableCame ? 500 : 10000)) {
        if (TestPacketNumber(*packet) == 200) {
            reliableCame = true;
            EXPECT_EQ(packet->channel, Transport_c_uReliableChannel);
        } else {
            ++unreliable;
            EXPECT_LT(TestPacketNumber(*packet), 200u);
            EXPECT_EQ(packet->channel, Transport_c_uUnreliableChannel);
        }
        if (reliableCame && unreliable == 200) break;
    }
    EXPECT_TRUE(reliableCame);
    EXPECT_GT(unreliable, 0); // loopback loses next to nothing
}

TEST_F(TransportPeerTest, ClosingTellsTheOtherSideHowItEnded) {
    // The peer gets a short time-out of 1000 ms for the last case, where it learns of the end only
    // by hearing nothing.
    Connect(1, 0, {}, 1000);
    const SystemAddress peer = Loopback(m_uPeerPort);
    const std::string local = m_pLocal->GetLocalAddress().ToString();
    struct Case {
        const char* name;
        bool byPeer;
        bool notify;
        int expected;
    };
    const Case cases[] = {
        {"the peer closes", true, true, ID_DISCONNECTION_NOTIFICATION},
        {"we close with notification", false, true, ID_DISCONNECTION_NOTIFICATION},
        {"we close without: the peer hears nothing more", false, false, ID_CONNECTION_LOST},
    };
    // Connect made the link for the first case. Each case ends its link, so the later ones connect
    // anew.
    bool connected = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!connected) {
            // The link just closed may still hold its slot on a loaded machine:
            // that attempt fails at once and the next one is taken.
            int answer = ConnectAndWait(*m_pLocal, m_uPeerPort);
            // Only a failed attempt is repeated, up to 5 times with 200 ms between; another answer
            // goes straight to the check below.
            for (int retry = 0; retry < 5 && answer == ID_CONNECTION_ATTEMPT_FAILED; ++retry) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                answer = ConnectAndWait(*m_pLocal, m_uPeerPort);
            }
            ASSERT_EQ(answer, ID_CONNECTION_REQUEST_ACCEPTED);
            // Takes the new connection's event out of the way, so that the wait after
            // CloseConnection gets the closing event.
            ASSERT_TRUE(m_Peer.WaitFor("event 19 "));
        }
        connected = false;
        if (c.byPeer) {
            m_Peer.Command("close");
            SystemAddress from;
            EXPECT_EQ(NextPacketId(*m_pLocal, 5000, &from), c.expected);
            EXPECT_EQ(from, peer);
        } else {
            m_pLocal->CloseConnection(peer, c.notify);
            EXPECT_EQ(m_Peer.WaitFor("event ").value_or(""), "event " + std::to_string(c.expected) + " " + local);
        }
        const uint8_t data[] = {TransportTest_c_uDataId};
        // However the link ended, the address no longer counts as connected here, so a send to it
        // is refused and not queued.
        EXPECT_FALSE(m_pLocal->Send(data, 1, HIGH_PRIORITY, RELIABLE_ORDERED, peer));
    }
}

// A killed process sends no farewell, so the loss can only come from the local time-out. The wait
// itself allows 9500 ms, but the check at the end demands the loss in under 4500 ms, so a late one
// shows up as late and not as missing.
TEST_F(TransportPeerTest, KilledPeerIsLostWithinTheTimeOut) {
    constexpr unsigned c_uTimeoutMs = 1500;
    Connect(1, c_uTimeoutMs);
    m_Peer.Kill();
    const Clock::time_point killed = Clock::now();
    SystemAddress from;
    EXPECT_EQ(NextPacketId(*m_pLocal, c_uTimeoutMs + 8000, &from), ID_CONNECTION_LOST);
    EXPECT_EQ(from, Loopback(m_uPeerPort));
    EXPECT_LT(MillisecondsSince(killed), c_uTimeoutMs + 3000);
}

TEST(TransportTest, DeadPortFailsAfterEveryAttempt) {
    // A socket that never answers.
    const int silent = socket(AF_INET, SOCK_DGRAM, 0);
    // The socket is bound but never read. Its port exists, so the attempts run into silence and
    // not into an error for a closed port.
    ASSERT_GE(silent, 0);
    sockaddr_in sin{};
    sin.sin_family = AF_INET;
    sin.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(silent, (sockaddr*)&sin, sizeof sin), 0);
    socklen_t size = sizeof sin;
    // The port in sin was 0, which lets the system pick a free one; it has to be read back before
    // it can be used.
    getsockname(silent, (sockaddr*)&sin, &size);
    const uint16_t port = ntohs(sin.sin_port);

    std::unique_ptr<ITransportPeer> local = StartLocal();
    ASSERT_TRUE(local);
    const Clock::time_point start = Clock::now();
    ASSERT_EQ(local->Connect("127.0.0.1", port, 4, 150), ConnectResult::Started);
    // The first attempt is still pending, which is told apart from a link already up
    // (AlreadyConnected).
    EXPECT_EQ(local->Connect("127.0.0.1", port, 4, 150), ConnectResult::AlreadyConnecting);
    SystemAddress from;
    EXPECT_EQ(NextPacketId(*local, 600 + 8000, &from), ID_CONNECTION_ATTEMPT_FAILED);
    const long long elapsed = MillisecondsSince(start);
    EXPECT_EQ(from, Loopback(port));
    // 4 attempts 150 ms apart make 600 ms: failing sooner would mean that not every attempt got
    // its time. The 8000 ms on top leave room for a loaded machine.
    EXPECT_GE(elapsed, 600);
    EXPECT_LT(elapsed, 600 + 8000);
    close(silent);
}

TEST_F(TransportPeerTest, StartupTellsAPortInUseFromOtherFailures) {
    // The peer accepts nobody here (limit 0); it is needed only to hold a port from another
    // process.
    const uint16_t port = m_Peer.Start(4, 0);
    ASSERT_NE(port, 0);
    std::unique_ptr<ITransportPeer> a = CreateTransportPeer();
    // The peer's port, bound in another process: on its address or on all.
    EXPECT_EQ(a->Startup(4, port, "127.0.0.1"), StartupResult::PortInUse);
    EXPECT_EQ(a->Startup(4, port), StartupResult::PortInUse);
    EXPECT_EQ(a->Startup(0, 0, "127.0.0.1"), StartupResult::InvalidParameters);
    EXPECT_EQ(a->Startup(4, 0, "not an address"), StartupResult::InvalidParameters);
    // None of the four failed starts leaves the instance active, and the same object can still be
    // started just below.
    EXPECT_FALSE(a->IsActive());

    ASSERT_EQ(a->Startup(4, 0, "127.0.0.1"), StartupResult::Started);
    EXPECT_EQ(a->Startup(4, 0, "127.0.0.1"), StartupResult::AlreadyStarted);
    // Kept now because the address is unassigned once the instance has shut down, and the port is
    // needed again after that.
    const uint16_t ours = a->GetLocalAddress().uPort;
    std::unique_ptr<ITransportPeer> b = CreateTransportPeer();
    EXPECT_EQ(b->Startup(4, ours, "127.0.0.1"), StartupResult::PortInUse);
    // The port is free again once its instance has shut down.
    a->Shutdown(0);
    EXPECT_EQ(a->GetLocalAddress(), UNASSIGNED_SYSTEM_ADDRESS);
    EXPECT_EQ(b->Startup(4, ours, "127.0.0.1"), StartupResult::Started);
}

TEST(TransportTest, IncomingLimitRefusesTheExcess) {
    struct Case {
        // Stays below the 4 connections each peer is started with, so that the incoming limit is
        // what refuses the last connector.
        unsigned limit;
        std::vector<int> answers; // of one connector after another
    };
    const Case cases[] = {
        {0, {ID_CONNECTION_ATTEMPT_FAILED}},
        {1, {ID_CONNECTION_REQUEST_ACCEPTED, ID_CONNECTION_ATTEMPT_FAILED}},
        {2, {ID_CONNECTION_REQUEST_ACCEPTED, ID_CONNECTION_REQUEST_ACCEPTED, ID_CONNECTION_ATTEMPT_FAILED}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("limit " + std::to_string(c.limit));
        CTestPeerProcess peer;
        const uint16_t port = peer.Start(4, c.limit);
        ASSERT_NE(port, 0);
        // Holds the accepted connectors until the case is over. Were each destroyed after its
        // turn, its slot could come free and the last one might be accepted.
        std::vector<std::unique_ptr<ITransportPeer>> connectors;
        for (int expected : c.answers) {
            connectors.push_back(StartLocal());
            ASSERT_TRUE(connectors.back());
            EXPECT_EQ(ConnectAndWait(*connectors.back(), port, 10, 100), expected);
        }
    }
}

TEST_F(TransportPeerTest, UnassignedTargetReachesEveryoneConnected) {
    Connect(2);
    std::unique_ptr<ITransportPeer> second = StartLocal();
    ASSERT_TRUE(second);
    ASSERT_EQ(ConnectAndWait(*second, m_uPeerPort), ID_CONNECTION_REQUEST_ACCEPTED);
    // The connector can hear of the connection before the peer does. Sending only after the peer's
    // own event makes sure that the second connection is among the receivers.
    ASSERT_TRUE(m_Peer.WaitFor("event 19 "));
    m_Peer.Command("send 5 reliable 8");
    for (ITransportPeer* receiver : {m_pLocal.get(), second.get()})
        for (uint32_t i = 0; i < 5; ++i) {
            UniquePacket packet = WaitForPacket(*receiver);
            ASSERT_TRUE(packet);
            EXPECT_EQ(TestPacketNumber(*packet), i);
        }
}

TEST_F(TransportPeerTest, PingMeasuresTheRoundTrip) {
    Connect();
    const SystemAddress peer = Loopback(m_uPeerPort);
    // No round trip has been measured yet; an address with no connection gives the same -1.
    EXPECT_EQ(m_pLocal->GetLastPing(peer), -1);
    EXPECT_EQ(m_pLocal->GetLastPing(Loopback(1)), -1);
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    // A reading of 0 keeps the loop going as well as -1 does, since the check below wants a value
    // above 0. The deadline keeps a missing answer from hanging the test.
    while (m_pLocal->GetLastPing(peer) <= 0 && Clock::now() < deadline) {
        m_pLocal->Ping(peer);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_GT(m_pLocal->GetLastPing(peer), 0);
    EXPECT_LT(m_pLocal->GetLastPing(peer), 10000);
}

TEST_F(TransportPeerTest, ShutdownLetsQueuedPacketsLeaveFirst) {
    Connect();
    const std::string local = m_pLocal->GetLocalAddress().ToString();
    // Queues 500 packets of 200 bytes, 100000 bytes in all, at low priority and shuts down right
    // behind them, so that a good part may still be waiting when Shutdown is called.
    for (uint32_t i = 0; i < 500; ++i) {
        const std::vector<uint8_t> data = MakeTestPacket(i, 200);
        ASSERT_TRUE(m_pLocal->Send(data.data(), (uint32_t)data.size(), LOW_PRIORITY, RELIABLE, Loopback(m_uPeerPort)));
    }
    m_pLocal->Shutdown(300);
    EXPECT_FALSE(m_pLocal->IsActive());
    // The closing event is awaited before the count is asked for: by then the connection is over
    // and the number is final.
    EXPECT_EQ(m_Peer.WaitFor("event ").value_or(""), "event 21 " + local);
    m_Peer.Command("stats");
    EXPECT_EQ(m_Peer.WaitFor("stats ").value_or(""), "stats 500 1 0");
}

TEST_F(TransportPeerTest, ReliablePacketsWaitAtTheirSenderWhileTheReceiverIsBusy) {
    // Far less room for unread data than the peer sends.
    Connect(1, 0, TransportLimits{5020, 2000});
    m_Peer.Command("send 3000 reliable 100");
    ASSERT_EQ(m_Peer.WaitFor("sent ").value_or(""), "sent 3000");
    // The main thread is busy elsewhere meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Nothing was read during the pause, so the full sequence from 0 shows that the excess was
    // held back and not dropped.
    for (uint32_t i = 0; i < 3000; ++i) {
        UniquePacket packet = WaitForPacket(*m_pLocal);
        ASSERT_TRUE(packet) << "after " << i;
        ASSERT_EQ(TestPacketNumber(*packet), i);
    }
}

// Guards g_LogLines, so that a line can be added on one thread while a test reads on another.
std::mutex g_LogMutex;
std::vector<std::string> g_LogLines;

void CaptureLog(const char* line) {
    std::lock_guard lock(g_LogMutex);
    g_LogLines.push_back(line);
}

// Returns a copy made under the lock, so the caller can go through it while more lines come in.
std::vector<std::string> LogLines() {
    std::lock_guard lock(g_LogMutex);
    return g_LogLines;
}

// The transport's log lines go to LogLines while it lives.
struct LogCapture {
    // Empties the list before the hook is set, so that a test can count lines from 0. The lock is
    // held throughout: a line logged from another thread at that moment waits and lands in the
    // emptied list.
    LogCapture() {
        std::lock_guard lock(g_LogMutex);
        g_LogLines.clear();
        SetTransportLog(CaptureLog);
    }
    ~LogCapture() { SetTransportLog(nullptr); }
};

TEST_F(TransportPeerTest, OversizedPacketsAreDroppedWithOneLogLineEach) {
    // The first limit is the largest packet, 100 bytes, and applies both to what is sent and to
    // what comes in.
    Connect(1, 0, TransportLimits{100, 64 * 100});
    LogCapture capture;
    const SystemAddress peer = Loopback(m_uPeerPort);

    const std::vector<uint8_t> tooBig = MakeTestPacket(0, 101), largest = MakeTestPacket(0, 100);
    EXPECT_FALSE(m_pLocal->Send(tooBig.data(), 101, HIGH_PRIORITY, RELIABLE_ORDERED, peer));
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_NE(LogLines()[0].find("101 bytes"), std::string::npos) << LogLines()[0];
    // The limit itself still passes: 100 bytes go, 101 do not.
    EXPECT_TRUE(m_pLocal->Send(largest.data(), 100, HIGH_PRIORITY, RELIABLE_ORDERED, peer));
    EXPECT_EQ(PeerStatsAt(1), "stats 1 1 0");

    // Coming in: an unreliable one is dropped and the connection goes on.
    m_Peer.Command("send 1 unreliable 200");
    m_Peer.Command("send 1 reliable 50");
    UniquePacket next = WaitForPacket(*m_pLocal);
    ASSERT_TRUE(next);
    // The dropped packet had number 0, so getting number 1 first shows that it was not handed over
    // and that the link outlived it.
    EXPECT_EQ(TestPacketNumber(*next), 1u);
    EXPECT_EQ(next->length, 50u);
    std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("200 bytes"), std::string::npos) << lines[1];

    // A reliable one would hold up everything after it: the connection ends.
    m_Peer.Command("send 1 reliable 300");
    // The two ends hear different things: this side reports the connection as lost, while the peer
    // gets a disconnection notification (21).
    EXPECT_EQ(NextPacketId(*m_pLocal), ID_CONNECTION_LOST);
    EXPECT_EQ(m_Peer.WaitFor("event ").value_or(""), "event 21 " + m_pLocal->GetLocalAddress().ToString());
    lines = LogLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[2].find("300 bytes"), std::string::npos) << lines[2];
}

TEST(TransportTest, CallsThatCannotGoAreRefused) {
    std::unique_ptr<ITransportPeer> idle = CreateTransportPeer();
    const uint8_t data[] = {TransportTest_c_uDataId, 0, 0, 0, 0};
    // The same call on a started instance is accepted even with nobody connected, as the first
    // case further down shows, so the refusal here is due to the missing start.
    EXPECT_FALSE(idle->Send(data, sizeof data, HIGH_PRIORITY, RELIABLE, UNASSIGNED_SYSTEM_ADDRESS)) << "not started";
    EXPECT_EQ(idle->Connect("127.0.0.1", 9, 1, 100), ConnectResult::NotStarted);
    EXPECT_EQ(idle->Receive(), nullptr);
    EXPECT_EQ(idle->GetLastPing(Loopback(9)), -1);

    std::unique_ptr<ITransportPeer> local = StartLocal();
    ASSERT_TRUE(local);
    struct Connection {
        const char* host;
        uint16_t port;
        uint32_t attempts, intervalMs;
    };
    // Each entry has one bad value and is otherwise usable: a null host, an empty host, port 0, no
    // attempts, no interval.
    for (const Connection& c : {Connection{nullptr, 9, 1, 100}, Connection{"", 9, 1, 100},
                                Connection{"127.0.0.1", 0, 1, 100}, Connection{"127.0.0.1", 9, 0, 100},
                                Connection{"127.0.0.1", 9, 1, 0}})
        EXPECT_EQ(local->Connect(c.host, c.port, c.attempts, c.intervalMs), ConnectResult::InvalidParameters)
            << (c.host ? c.host : "null") << " " << c.port << " " << c.attempts << " " << c.intervalMs;

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        SystemAddress target;
        bool accepted;
    };
    const Case cases[] = {
        {"nobody connected, to everyone", {TransportTest_c_uDataId}, UNASSIGNED_SYSTEM_ADDRESS, true},
        {"empty", {}, UNASSIGNED_SYSTEM_ADDRESS, false},
        {"to a system not connected", {TransportTest_c_uDataId}, Loopback(9), false},
        {"led by a notification id", {ID_CONNECTION_LOST}, UNASSIGNED_SYSTEM_ADDRESS, false},
    };
    // An empty vector may give a null pointer, so the empty case passes data with length 0 and the
    // length alone is what gets refused.
    for (const Case& c : cases)
        EXPECT_EQ(local->Send(c.bytes.empty() ? data : c.bytes.data(), (uint32_t)c.bytes.size(), MEDIUM_PRIORITY,
                              UNRELIABLE, c.target),
                  c.accepted)
            << c.name;
}

TEST(TransportTest, AddressesPrintAndOrderAndInstancesHaveTheirOwnGuid) {
    EXPECT_EQ((SystemAddress{0x7F000001u, 5000}).ToString(), "127.0.0.1:5000");
    // The highest byte comes first: C0, A8, 0A, 02 read as 192, 168, 10, 2. The argument false
    // leaves out the port.
    EXPECT_EQ((SystemAddress{0xC0A80A02u, 80}).ToString(false), "192.168.10.2");
    EXPECT_EQ(UNASSIGNED_SYSTEM_ADDRESS.ToString(), "255.255.255.255:65535");
    EXPECT_LT((SystemAddress{0x0A000001u, 9000}), (SystemAddress{0x7F000001u, 1}));
    EXPECT_LT((SystemAddress{0x7F000001u, 1}), (SystemAddress{0x7F000001u, 2}));
    EXPECT_NE((SystemAddress{0x7F000001u, 1}), (SystemAddress{0x7F000002u, 1}));

    std::unique_ptr<ITransportPeer> a = CreateTransportPeer(), b = CreateTransportPeer();
    EXPECT_NE(a->GetGuid(), b->GetGuid());
    // The id exists from creation on; neither instance has been started.
    EXPECT_NE(a->GetGuid(), TransportGuid{});
    EXPECT_EQ(a->GetGuid().ToString().size(), 32u);
}

} // namespace

// The per-connection counts carry what the caller sent and received, each
// connection its own, a broadcast counted for every system it went to.
TEST(TransportTest, StatisticsCountEachConnectionsDataBytes) {
    std::unique_ptr<ITransportPeer> hub = StartLocal(2);
    std::unique_ptr<ITransportPeer> a = StartLocal();
    std::unique_ptr<ITransportPeer> b = StartLocal();
    ASSERT_TRUE(hub && a && b);
    const uint16_t hubPort = hub->GetLocalAddress().uPort;
    ASSERT_EQ(ConnectAndWait(*a, hubPort), ID_CONNECTION_REQUEST_ACCEPTED);
    ASSERT_EQ(ConnectAndWait(*b, hubPort), ID_CONNECTION_REQUEST_ACCEPTED);
    // Both connections must be known to the hub before it broadcasts, or one receiver would be
    // left out and its count stay at 0.
    ASSERT_EQ(NextPacketId(*hub), ID_NEW_INCOMING_CONNECTION);
    ASSERT_EQ(NextPacketId(*hub), ID_NEW_INCOMING_CONNECTION);
    const SystemAddress hubAddress = Loopback(hubPort);
    const SystemAddress aAddress = Loopback(a->GetLocalAddress().uPort);
    const SystemAddress bAddress = Loopback(b->GetLocalAddress().uPort);
    // Setting up the connection does not count: only the caller's own data does.
    EXPECT_EQ(a->GetStatistics(hubAddress).uBytesSent, 0u);

    // The leading byte must not be a notification id, as Send refuses such data.
    const std::vector<uint8_t> data(100, 0x80);
    ASSERT_TRUE(a->Send(data.data(), 100, HIGH_PRIORITY, RELIABLE_ORDERED, hubAddress));
    ASSERT_TRUE(a->Send(data.data(), 30, HIGH_PRIORITY, UNRELIABLE, hubAddress));
    ASSERT_TRUE(hub->Send(data.data(), 7, HIGH_PRIORITY, RELIABLE_ORDERED, UNASSIGNED_SYSTEM_ADDRESS));
    // A refused send counts nothing.
    EXPECT_FALSE(a->Send(data.data(), 6000, HIGH_PRIORITY, RELIABLE_ORDERED, hubAddress));
    // The counts of received bytes are read only after every packet has arrived. The hub gets two,
    // of 100 and 30 bytes, and their order does not matter to the sum of 130.
    ASSERT_TRUE(WaitForPacket(*hub));
    ASSERT_TRUE(WaitForPacket(*hub));
    ASSERT_TRUE(WaitForPacket(*a));
    ASSERT_TRUE(WaitForPacket(*b));

    EXPECT_EQ(a->GetStatistics(hubAddress).uBytesSent, 130u);
    EXPECT_EQ(a->GetStatistics(hubAddress).uBytesReceived, 7u);
    EXPECT_EQ(b->GetStatistics(hubAddress).uBytesSent, 0u);
    EXPECT_EQ(b->GetStatistics(hubAddress).uBytesReceived, 7u);
    EXPECT_EQ(hub->GetStatistics(aAddress).uBytesReceived, 130u);
    // The broadcast of 7 bytes counts as 7 for each connection, not as 14 for either.
    EXPECT_EQ(hub->GetStatistics(aAddress).uBytesSent, 7u);
    EXPECT_EQ(hub->GetStatistics(bAddress).uBytesReceived, 0u);
    EXPECT_EQ(hub->GetStatistics(bAddress).uBytesSent, 7u);
    // Nobody connected there: nothing counted.
    EXPECT_EQ(hub->GetStatistics(Loopback(1)).uBytesSent, 0u);
    a->CloseConnection(hubAddress, true);
    // The 130 bytes counted before are gone with the connection; the address now reads like one
    // never connected.
    EXPECT_EQ(a->GetStatistics(hubAddress).uBytesSent, 0u);
}
