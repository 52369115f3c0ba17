// The dedicated server's session client against the test server over real
// sockets (requests, answers, refusals, reconnecting, a closed link), and
// through a recording transport where a test must forge the sender.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PollUntil.h"
#include "Network/GSClient/GSClient.h"
#include "Network/GSClient/GSClientInstall.h"
#include "Network/GamePeer/GamePeer.h"
#include "Network/MessageReceiveBuffer/MessageReceiveBuffer.h"
#include "TestSupport/RecordingTransportPeer.h"
#include "TestServices/TestDedicatedServer.h"

namespace {

constexpr uint32_t c_uLoopback = 0x7F000001u;
// Four different bytes make a wrong byte order visible when whole requests are compared: on the
// wire this id must read 04 03 02 01.
constexpr uint32_t c_uPlayerId = 0x01020304u;

struct SReport {
    std::string category, text;
};

class GSClientFixture : public ::testing::Test {
protected:
    // The hooks set in SetUp are lambdas without captures, so what they record has to be static.
    // Static lists outlive a test, which is why SetUp empties them first.
    static inline std::vector<SReport> s_Reports;
    static inline std::vector<std::pair<uint32_t, uint32_t>> s_Beeps;

    void SetUp() override {
        s_Reports.clear();
        s_Beeps.clear();
        GSClientNeighbours.ReportEvent = [](const char* category, const char* text, int32_t) {
            s_Reports.push_back({category, text});
        };
        GSClientNeighbours.LocalPlayerID = [] { return c_uPlayerId; };
        GSClientNeighbours.Beep = [](uint32_t hz, uint32_t ms) { s_Beeps.emplace_back(hz, ms); };
        // The receive filter is a global that session answers switch. Starting it on lets a test
        // tell an answer that turned it off from one that was ignored.
        g_bMessageReceiveBufferEnabled = true;
    }
    void TearDown() override { g_bMessageReceiveBufferEnabled = true; }

    // Counts the reports that begin with the prefix; text further along does not match, so
    // "CreateSession" and "GSSERVER_PACKETID_CREATESESSION" are counted apart. The counted reports
    // must also carry the category "DedicatedServer", or the running test fails.
    static int CountReports(const std::string& prefix) {
        int n = 0;
        for (const SReport& r : s_Reports)
            if (r.text.rfind(prefix, 0) == 0) {
                EXPECT_EQ(r.category, "DedicatedServer");
                ++n;
            }
        return n;
    }
};

// Over real sockets: one client of the test server.
class GSClientTest : public GSClientFixture {
protected:
    CTestDedicatedServer m_Server;
    CGSClient m_Client;

    void SetUp() override {
        GSClientFixture::SetUp();
        ASSERT_TRUE(m_Server.Start());
        // release() gives up the unique_ptr's hold, and nothing in the fixture deletes the peer
        // afterwards.
        m_Client.SetPeer(Platform::CreateTransportPeer().release());
        m_Client.SetServer(c_uLoopback, m_Server.ServicePort());
    }

    // Updates the client until the condition holds.
    bool PollUntil(const std::function<bool()>& done) {
        // The leading :: is needed: without it the name would find this one-argument member and
        // the call would not compile.
        return ::PollUntil([&] { m_Client.Update(); }, done);
    }
    // A true result from Connect means no more than that the attempt began; the link counts as up
    // once Update has handled the server's acceptance, hence the polling. A failed ASSERT leaves
    // this helper but not the test that called it.
    void ConnectNow() {
        ASSERT_TRUE(m_Client.Connect());
        ASSERT_TRUE(PollUntil([&] { return m_Client.IsConnected() != 0; }));
    }
    // Sends the request and waits for its answer's report.
    void AskAndWait(bool create, int32_t gameId) {
        const char* report = create ? "GSSERVER_PACKETID_CREATESESSION" : "GSSERVER_PACKETID_JOINSESSION";
        // Counted before the request leaves, so that the report of an earlier answer of the same
        // kind cannot end the wait. Tests call this several times on one client.
        const int before = CountReports(report);
        ASSERT_TRUE(create ? m_Client.CreateSession(gameId) : m_Client.JoinSession(gameId));
        ASSERT_TRUE(PollUntil([&] { return CountReports(report) > before; }));
    }
    // Both values start at zero, so a zero port alone does not say whether an answer came: a
    // refusal gives port 0 as well. Tests ask HasSessionAddress for that.
    std::pair<uint32_t, uint16_t> Session() const {
        uint32_t address = 0;
        uint16_t port = 0;
        m_Client.GetSessionAddress(address, port);
        return {address, port};
    }
};

std::vector<uint8_t> Le32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

// Builds the expected bytes: the id, three zero bytes, the game id from offset 4, then the player
// id if there is one. That makes 12 bytes with a player and 8 without; creating for game 77 gives
// 128 0 0 0, 77 0 0 0, 4 3 2 1.
std::vector<uint8_t> Request(uint8_t id, uint32_t gameId, const uint32_t* playerId) {
    std::vector<uint8_t> out = {id, 0, 0, 0};
    for (uint8_t b : Le32(gameId)) out.push_back(b);
    if (playerId)
        for (uint8_t b : Le32(*playerId)) out.push_back(b);
    return out;
}

TEST_F(GSClientTest, RequestsLeaveByteForByteAndAGrantAtAddressZeroIsTheServersOwn) {
    // Nothing leaves before the link is up.
    EXPECT_FALSE(m_Client.CreateSession(77));
    EXPECT_TRUE(m_Server.Requests().empty());

    ConnectNow();
    EXPECT_EQ(CountReports("Connecting to 127.0.0.1 : " + std::to_string(m_Server.ServicePort())), 1);
    EXPECT_EQ(CountReports("ID_CONNECTION_REQUEST_ACCEPTED"), 1);
    EXPECT_EQ(m_Client.ServerAddress(), (Platform::SystemAddress{c_uLoopback, m_Server.ServicePort()}));

    AskAndWait(true, 77);
    // The one refused for want of a link is reported too.
    EXPECT_EQ(CountReports("CreateSession"), 2);
    EXPECT_EQ(CountReports("GSSERVER_PACKETID_CREATESESSION [gameID 77]"), 1);
    EXPECT_TRUE(m_Client.HasGameID());
    ASSERT_TRUE(m_Client.HasSessionAddress());
    // No answer was scripted, so this is the test server's default grant. The client must pair the
    // address it connected to with the session port, which is not the service port it is talking
    // to.
    EXPECT_EQ(Session(), std::make_pair(c_uLoopback, m_Server.SessionPort()));
    EXPECT_EQ(m_Client.RefusalCode(), 0);
    EXPECT_EQ(m_Client.GetJoinResult(), 8);

    AskAndWait(false, 77);
    EXPECT_EQ(CountReports("JoinSession"), 1);
    EXPECT_EQ(CountReports("GSSERVER_PACKETID_JOINSESSION 127.0.0.1 port = " + std::to_string(m_Server.SessionPort())),
              1);
    ASSERT_TRUE(m_Client.Spectate());
    // No report is awaited for Spectate, so the server's own list shows when the request has
    // arrived. Comparing before the third entry is in would fail by timing alone.
    ASSERT_TRUE(PollUntil([&] { return m_Server.Requests().size() == 3; }));

    const uint32_t player = c_uPlayerId;
    const std::vector<std::vector<uint8_t>> expected = {
        Request(128, 77, &player), Request(129, 77, nullptr), Request(133, 77, &player)};
    // The whole list is compared, so an extra request or a changed order fails too. The join in
    // the middle carries no player id.
    EXPECT_EQ(m_Server.Requests(), expected);
}

TEST_F(GSClientTest, RefusalCodesMapToJoinResults) {
    ConnectNow();
    struct SCase {
        int32_t refusal;
        int32_t result;
    };
    // Refusals 2 to 5 become results 15 to 18, that is, the code plus 13. Codes on either side of
    // that range, 255 included, give 8, the same result as a grant, so the raw code has to be
    // checked separately.
    const SCase cases[] = {{2, 15}, {3, 16}, {4, 17}, {5, 18}, {1, 8}, {6, 8}, {255, 8}};
    int32_t gameId = 100;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.refusal);
        CTestDedicatedServer::SAnswer answer;
        answer.iRefusal = c.refusal;
        m_Server.SetAnswer(128, answer);
        // Each case takes a new game id, 101 to 107, so that no case repeats a creation, which the
        // server refuses by itself.
        AskAndWait(true, ++gameId);
        EXPECT_EQ(m_Client.RefusalCode(), c.refusal);
        EXPECT_EQ(m_Client.GetJoinResult(), c.result);
        // A refusal is an answer: the session is known, at port 0.
        ASSERT_TRUE(m_Client.HasSessionAddress());
        EXPECT_EQ(Session().second, 0);
    }

    // The server's own refusals: a second creation, a join of no session.
    m_Server.SetAnswer(128, {});
    // With the scripted answer reset the server decides for itself: the first creation of 500 is
    // granted, the second gives 18 (refusal 5), and joining the unknown 501 gives 17 (refusal 4).
    AskAndWait(true, 500);
    EXPECT_EQ(m_Client.GetJoinResult(), 8);
    AskAndWait(true, 500);
    EXPECT_EQ(m_Client.GetJoinResult(), 18);
    AskAndWait(false, 501);
    EXPECT_EQ(m_Client.GetJoinResult(), 17);
    // A new request clears the last refusal before its answer comes.
    m_Server.SetAnswer(129, {.bAnswer = false});
    // The server is told to stay silent, so the change from 17 back to 8 can come from nothing but
    // the request itself.
    ASSERT_TRUE(m_Client.JoinSession(500));
    EXPECT_EQ(m_Client.GetJoinResult(), 8);
}

TEST_F(GSClientTest, AnAnswerForAnotherGameChangesNothingOnCreateButSetsTheStatusOnJoin) {
    ConnectNow();
    // The answer names game 41 where 40 was asked. It also carries refusal 3 and a zero byte 14,
    // so that taking over either of them would show in the checks below.
    m_Server.SetAnswer(128, {.iRefusal = 3, .bOtherGameID = true, .uByte14 = 0});
    AskAndWait(true, 40);
    EXPECT_EQ(CountReports("GSSERVER_PACKETID_CREATESESSION [gameID 41]"), 1);
    EXPECT_FALSE(m_Client.HasSessionAddress());
    EXPECT_EQ(m_Client.RefusalCode(), 0);
    EXPECT_TRUE(g_bMessageReceiveBufferEnabled);

    m_Server.SetAnswer(129, {.iRefusal = 3, .bOtherGameID = true, .uByte14 = 0});
    AskAndWait(false, 40);
    EXPECT_FALSE(m_Client.HasSessionAddress());
    // Here the mismatched join answer does leave its refusal, 3 giving 16, and its zero byte 14
    // turns the filter off, while the session address stays unknown.
    EXPECT_EQ(m_Client.GetJoinResult(), 16);
    EXPECT_FALSE(g_bMessageReceiveBufferEnabled);
}

TEST_F(GSClientTest, ByteFourteenSwitchesTheReceiveFilterAndAnExplicitAddressIsTaken) {
    ConnectNow();
    struct SCase {
        uint8_t byte14;
        bool on;
    };
    // Only the value 1 turns the filter on; 2 counts as off. The filter starts on and every case
    // in this order flips it, so an answer that left it alone would fail.
    for (const SCase c : {SCase{0, false}, SCase{1, true}, SCase{2, false}, SCase{1, true}}) {
        SCOPED_TRACE(int(c.byte14));
        m_Server.SetAnswer(129, {.iRefusal = 0, .uAddress = 0x7F000002u, .iPort = 6001, .uByte14 = c.byte14});
        AskAndWait(false, 9);
        EXPECT_EQ(g_bMessageReceiveBufferEnabled, c.on);
        EXPECT_EQ(Session(), std::make_pair(0x7F000002u, uint16_t(6001)));
    }
}

TEST_F(GSClientTest, AnAnswerOfAnotherLengthIsIgnored) {
    ConnectNow();
    // A whole answer has 16 bytes. The lengths tried are one short, one over, and the id byte
    // alone.
    for (uint32_t length : {15u, 17u, 1u}) {
        SCOPED_TRACE(length);
        // Refusal 2 and a zero byte 14 are there to leave a trace if the packet were read despite
        // its length.
        m_Server.SetAnswer(129, {.iRefusal = 2, .uByte14 = 0, .uLength = length});
        ASSERT_TRUE(m_Client.JoinSession(60));
        // A whole answer after it (for another game: it changes nothing);
        // once that is in, the other was seen.
        m_Server.SetAnswer(128, {.bOtherGameID = true});
        AskAndWait(true, 61);
        EXPECT_EQ(CountReports("GSSERVER_PACKETID_JOINSESSION"), 0);
        EXPECT_EQ(m_Client.RefusalCode(), 0);
        EXPECT_TRUE(g_bMessageReceiveBufferEnabled);
        EXPECT_FALSE(m_Client.HasSessionAddress());
    }
}

TEST_F(GSClientTest, ConnectWhileConnectedDisconnectsAndConnectsAgain) {
    ConnectNow();
    AskAndWait(true, 5);
    ASSERT_TRUE(m_Client.HasSessionAddress());
    ASSERT_TRUE(PollUntil([&] { return m_Server.ServiceClients() == 1; }));

    ASSERT_TRUE(m_Client.Connect());
    EXPECT_EQ(CountReports("Calling Connect() when already connected"), 1);
    // Update has not run since Connect, so the new link cannot be up yet. The old link's state,
    // game id and session address must be gone by the time Connect returns.
    EXPECT_FALSE(m_Client.IsConnected());
    EXPECT_FALSE(m_Client.HasGameID());
    EXPECT_FALSE(m_Client.HasSessionAddress());
    ASSERT_TRUE(PollUntil([&] { return m_Client.IsConnected() != 0; }));
    // The old link is gone at the server, the new one serves.
    ASSERT_TRUE(PollUntil([&] { return m_Server.ServiceClients() == 1; }));
    AskAndWait(false, 5);
    EXPECT_TRUE(m_Client.HasSessionAddress());
    // One join at the server shows that the request travelled over the new link and was sent once.
    EXPECT_EQ(m_Server.Requests(129).size(), 1u);
}

TEST_F(GSClientTest, AClosedLinkClearsConnectedAndShutdownDestroysTheInstance) {
    ConnectNow();
    // The client can see the link up before the server has listed it: a drop
    // ordered earlier would close nothing.
    ASSERT_TRUE(PollUntil([&] { return m_Server.ServiceClients() == 1; }));
    m_Server.DropServiceClients();
    ASSERT_TRUE(PollUntil([&] { return m_Client.IsConnected() == 0; }));
    EXPECT_EQ(CountReports("ID_DISCONNECTION_NOTIFICATION"), 1);
    EXPECT_EQ(m_Client.ServerAddress(), Platform::UNASSIGNED_SYSTEM_ADDRESS);
    EXPECT_FALSE(m_Client.CreateSession(3));
    // An orderly close makes no sound; a lost connection does, as ALostLinkBeepsAndClearsConnected
    // checks.
    EXPECT_TRUE(s_Beeps.empty());

    // The next join connects again on the same instance.
    ConnectNow();
    m_Client.Shutdown();
    EXPECT_EQ(m_Client.Peer(), nullptr);
    EXPECT_FALSE(m_Client.IsConnected());
    // Shutdown, unlike a dropped link, is final for this client: its peer is gone, so Connect has
    // nothing to start and returns false.
    EXPECT_FALSE(m_Client.Connect());
}

// Through a recording transport: the packets a test forges.
class GSClientRecordedTest : public GSClientFixture {
protected:
    CGSClient m_Client;
    // Kept to queue packets and inspect calls on the very peer the client uses.
    CRecordingTransportPeer* m_pPeer = nullptr;
    const Platform::SystemAddress m_Server{c_uLoopback, 4000};

    void SetUp() override {
        GSClientFixture::SetUp();
        m_pPeer = new CRecordingTransportPeer;
        m_Client.SetPeer(m_pPeer);
        m_Client.SetServer(c_uLoopback, 4000);
    }
    // The recording peer needs no waiting, so updating until its queue is empty is enough. The
    // loop ends only because Update takes packets off the queue.
    void Deliver() {
        while (m_pPeer->QueuedCount() > 0) m_Client.Update();
    }
    // Lays out a 16-byte answer: id at 0, game id at 4 with the low byte first, port at 12 with
    // the high byte first, the filter byte at 14 and the refusal at 15. Port 9000 is 0x2328, so
    // bytes 12 and 13 are 0x23 and 0x28. Bytes 8 to 11 stay zero.
    static std::vector<uint8_t> Answer(uint8_t id, uint32_t gameId, uint16_t port, uint8_t refusal) {
        std::vector<uint8_t> a(16, 0);
        a[0] = id;
        for (int i = 0; i < 4; ++i) a[4 + i] = uint8_t(gameId >> (8 * i));
        a[12] = uint8_t(port >> 8);
        a[13] = uint8_t(port);
        a[14] = 1;
        a[15] = refusal;
        return a;
    }
};

TEST_F(GSClientRecordedTest, ConnectStartsOneConnectionWithTwelveAttemptsHalfASecondApart) {
    ASSERT_TRUE(m_Client.Connect());
    ASSERT_EQ(m_pPeer->Startups().size(), 1u);
    EXPECT_EQ(m_pPeer->Startups()[0].maxConnections, 1);
    EXPECT_EQ(m_pPeer->Startups()[0].port, 0);
    ASSERT_EQ(m_pPeer->Connects().size(), 1u);
    const CRecordingTransportPeer::SConnect c = m_pPeer->Connects()[0];
    EXPECT_EQ(c.host, "127.0.0.1");
    EXPECT_EQ(c.port, 4000);
    // Twelve attempts 500 ms apart spread over about six seconds.
    EXPECT_EQ(c.attempts, 12u);
    EXPECT_EQ(c.intervalMs, 500u);

    // A join that ends before the link is up abandons the attempt, so that it
    // neither connects later nor keeps the instance's one connection.
    m_Client.Disconnect();
    EXPECT_EQ(m_pPeer->ClosedConnections(), std::vector<Platform::SystemAddress>{m_Server});

    m_pPeer->SetConnectResult(Platform::ConnectResult::CannotResolve);
    EXPECT_FALSE(m_Client.Connect());
}

TEST_F(GSClientRecordedTest, OnlyTheServersAddressIsHeard) {
    // Same address, different port: the sender must match in both to be heard.
    const Platform::SystemAddress other{c_uLoopback, 4001};
    ASSERT_TRUE(m_Client.Connect());
    // Acceptance from elsewhere is no link to the server.
    m_pPeer->QueueNotification(Platform::ID_CONNECTION_REQUEST_ACCEPTED, other);
    Deliver();
    EXPECT_FALSE(m_Client.IsConnected());
    m_pPeer->QueueNotification(Platform::ID_CONNECTION_REQUEST_ACCEPTED, m_Server);
    Deliver();
    ASSERT_TRUE(m_Client.IsConnected());

    ASSERT_TRUE(m_Client.JoinSession(12));
    ASSERT_EQ(m_pPeer->SentWithId(129).size(), 1u);
    EXPECT_EQ(m_pPeer->SentWithId(129)[0].target, m_Server);
    EXPECT_EQ(m_pPeer->SentWithId(129)[0].reliability, Platform::RELIABLE);
    // The bytes equal those the server sends further down, so the sender is the one thing that can
    // make the client ignore them.
    m_pPeer->QueueReceive(other, Answer(129, 12, 9000, 0));
    m_pPeer->QueueNotification(Platform::ID_CONNECTION_LOST, other);
    Deliver();
    EXPECT_FALSE(m_Client.HasSessionAddress());
    EXPECT_TRUE(m_Client.IsConnected());
    EXPECT_EQ(CountReports("GSSERVER_PACKETID_JOINSESSION"), 0);

    m_pPeer->QueueReceive(m_Server, Answer(129, 12, 9000, 0));
    Deliver();
    ASSERT_TRUE(m_Client.HasSessionAddress());
    // Packets that were ignored have to be given back to the transport as well as those that were
    // used.
    EXPECT_EQ(m_pPeer->OutstandingPackets(), 0);
}

TEST_F(GSClientRecordedTest, ALostLinkBeepsAndClearsConnected) {
    ASSERT_TRUE(m_Client.Connect());
    m_pPeer->QueueNotification(Platform::ID_CONNECTION_REQUEST_ACCEPTED, m_Server);
    // Both notices are queued before the first update, so the client has to handle them in order:
    // link up, then lost.
    m_pPeer->QueueNotification(Platform::ID_CONNECTION_LOST, m_Server);
    Deliver();
    EXPECT_FALSE(m_Client.IsConnected());
    EXPECT_EQ(m_Client.ServerAddress(), Platform::UNASSIGNED_SYSTEM_ADDRESS);
    EXPECT_EQ(CountReports("ID_CONNECTION_LOST"), 1);
    ASSERT_EQ(s_Beeps.size(), 1u);
    EXPECT_EQ(s_Beeps[0], std::make_pair(600u, 100u));
    // Nothing is sent to everybody for want of a server address.
    EXPECT_FALSE(m_Client.CreateSession(1));
    EXPECT_TRUE(m_pPeer->SentWithId(128).empty());
}

TEST_F(GSClientFixture, InstallPointsTheGamePeersSessionNoticeAtTheClient) {
    InstallGSClient();
    // Set after the install on purpose: the client's hook must look up the game peer's hook when
    // called, not copy it at install time. 321 also shows that the install replaced the fixture's
    // own LocalPlayerID.
    GamePeerNeighbours.LocalPlayerID = [] { return 321u; };
    EXPECT_EQ(GSClientNeighbours.LocalPlayerID(), 321u);
    EXPECT_FALSE(GSClient.IsConnectedToSession());
    GamePeerNeighbours.SetConnectedToSession();
    EXPECT_TRUE(GSClient.IsConnectedToSession());
    // A new join starts without it.
    GSClient.Connect();
    EXPECT_FALSE(GSClient.IsConnectedToSession());
}

} // namespace
