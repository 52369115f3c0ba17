// The server link against the test services' master server on 127.0.0.1,
// sealed, on a manual clock: the link's timers move only when the test says.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Network/ServerConnection/ServerConnection.h"
#include "Platform/Clock/Clock.h"
#include "Platform/Transport/SealedTransport.h"
#include "TestServices/TestServices.h"

using namespace Platform;

namespace {

// What the link reported, as "category: text". It lives outside the fixture because Record is a
// plain function with no fixture to write to.
std::vector<std::string> g_Reports;

void Record(const char* category, const char* text, int32_t) {
    g_Reports.push_back(std::string(category) + ": " + text);
}

// Reads the services' secret key, from which the tests derive the matching public pin. The check
// is an EXPECT because ASSERT can't be used in a function that returns a value.
SealedKey ServicesKey() {
    std::ifstream file(SERVICES_KEY_PATH);
    std::string hex;
    file >> hex;
    SealedKey key{};
    EXPECT_TRUE(ParseSealedKey(hex, key));
    return key;
}

// The sealed client peer with a count of what the link asked of it.
class CWatchedPeer final : public ITransportPeer {
public:
    // Takes over the real peer and passes each call on to it, so the link behaves as usual while
    // its connects, pings and closes are counted.
    explicit CWatchedPeer(std::unique_ptr<ITransportPeer> inner) : m_pInner(std::move(inner)) {}
    std::vector<uint16_t> connects; // ports
    int pings = 0;
    int closes = 0;
    StartupResult Startup(uint16_t n, uint16_t port, const char* bind) override { return m_pInner->Startup(n, port, bind); }
    void SetMaximumIncomingConnections(uint16_t n) override { m_pInner->SetMaximumIncomingConnections(n); }
    void SetTimeoutTime(uint32_t ms, const SystemAddress& t) override { m_pInner->SetTimeoutTime(ms, t); }
    ConnectResult Connect(const char* host, uint16_t port, uint32_t attempts, uint32_t interval) override {
        // Noted before the call goes on, so an attempt that fails at once is listed too.
        connects.push_back(port);
        return m_pInner->Connect(host, port, attempts, interval);
    }
    bool Send(const void* d, uint32_t n, PacketPriority p, PacketReliability r, const SystemAddress& t) override {
        return m_pInner->Send(d, n, p, r, t);
    }
    Packet* Receive() override { return m_pInner->Receive(); }
    void DeallocatePacket(Packet* p) override { m_pInner->DeallocatePacket(p); }
    void CloseConnection(const SystemAddress& t, bool notify) override {
        ++closes;
        m_pInner->CloseConnection(t, notify);
    }
    void Ping(const SystemAddress& t) override {
        ++pings;
        m_pInner->Ping(t);
    }
    int GetLastPing(const SystemAddress& t) const override { return m_pInner->GetLastPing(t); }
    void Shutdown(uint32_t ms) override { m_pInner->Shutdown(ms); }
    bool IsActive() const override { return m_pInner->IsActive(); }
    SystemAddress GetLocalAddress() const override { return m_pInner->GetLocalAddress(); }
    const TransportGuid& GetGuid() const override { return m_pInner->GetGuid(); }

private:
    std::unique_ptr<ITransportPeer> m_pInner;
};

// Public: the edge cases' table reaches in from plain functions.
class ServerConnectionTest : public ::testing::Test {
public:
    void SetUp() override {
        // The manual clock goes in before Start makes the link, so the link's timers run on it
        // from the beginning.
        SetClock(&m_Clock);
        g_Reports.clear();
        ServerConnectionNeighbours.ReportEvent = &Record;
    }
    void TearDown() override {
        // The link goes first, while its server, the report hook and the clock are still there.
        // The clock is a member of the fixture, so the global pointer to it has to be cleared
        // before the fixture is gone.
        m_pLink.reset();
        m_Services.Stop();
        ServerConnectionNeighbours.ReportEvent = nullptr;
        SetClock(nullptr);
    }

    // Starts a sealed master server and a link to it that trusts the key `pinned`. The server
    // always uses the services' own key, so a different pin makes the two sides disagree.
    void Start(TestServices::EHandOver handOver, const SealedKey& pinned) {
        TestServices::SOptions options;
        options.bChat = false;
        options.eMasterHandOver = handOver;
        options.bSealed = true;
        options.sealSecret = ServicesKey();
        ASSERT_TRUE(m_Services.Start(options));
        // The port is asked for after the start, since the services choose it.
        m_uPort = m_Services.Port(TestServices::EServer::Master);
        // 135 is the id of the hand-over message. The handler reads the link's state at the moment
        // a packet is handed over, and m_pLink is already set by then because packets arrive
        // during Update.
        m_pLink = std::make_unique<CServerConnection>(
            135, "127.0.0.1", m_uPort,
            [this](Packet* p) { m_Seen.push_back({GetPacketIdentifier(p), m_pLink->State()}); },
            "MasterClient");
        // Three layers: the plain transport, the sealing with the pinned key, and the counting
        // peer on the outside.
        auto peer = std::make_unique<CWatchedPeer>(CreateSealedClientPeer(CreateTransportPeer(), pinned));
        // The link takes ownership in the next step, so the plain pointer is kept for the
        // counters. It is valid as long as the link keeps its peer.
        m_pPeer = peer.get();
        m_pLink->Init(std::move(peer));
    }
    void Start(TestServices::EHandOver handOver = TestServices::EHandOver::Port) {
        // Pins the public half of the server's own key, the pair that matches.
        Start(handOver, SealedPublicKey(ServicesKey()));
    }

    // Updates (real time passing, the manual clock still) until `done`.
    template <class F>
    bool UpdateUntil(F done, int realMs = 5000) {
        // The limit is measured in real time: the manual clock stands still here and would never
        // end the loop.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
        while (std::chrono::steady_clock::now() < end) {
            m_pLink->Update();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    bool Reach(int32_t state) {
        return UpdateUntil([&] { return m_pLink->State() == state; });
    }
    // The states the link passed through, each once, in order.
    // With `retries`, the reconnect timer gets that many more turns, 2 s of
    // real time apart: on a loaded machine a try can fail (the first link's
    // close still holding its slot) and the manual clock never retries it.
    std::vector<int32_t> StatesUntil(int32_t last, int retries = 0) {
        std::vector<int32_t> states;
        // Without retries there is one turn, and the manual clock is not moved at all.
        for (int turn = 0; turn <= retries; ++turn) {
            // The clock counts microseconds, so this is 5001 ms, just past the link's reconnect
            // interval.
            if (turn > 0) m_Clock.Advance(5001 * 1000);
            if (UpdateUntil(
                    [&] {
                        // Looks once after each Update and leaves out repeats. A state entered and
                        // left within a single Update does not appear; those show up in m_Seen
                        // instead.
                        if (states.empty() || states.back() != m_pLink->State()) states.push_back(m_pLink->State());
                        return m_pLink->State() == last;
                    },
                    retries ? 2000 : 5000))
                break;
        }
        return states;
    }
    // Gathers the reports and packet ids as text for a failing check.
    std::string Heard() const {
        std::string text = "reports:";
        for (const std::string& r : g_Reports) text += " [" + r + "]";
        text += " ids:";
        for (const auto& seen : m_Seen) text += " " + std::to_string(seen.first);
        return text;
    }
    bool Saw(uint8_t id) {
        for (const auto& seen : m_Seen)
            if (seen.first == id) return true;
        return false;
    }
    // Judges by the first hand-over message seen. It is false while none has come, so it can serve
    // as the condition of a wait.
    bool SawHandOverIn(int32_t state) {
        for (const auto& [id, s] : m_Seen)
            if (id == 135) return s == state;
        return false;
    }

    ManualClock m_Clock{1000000};
    TestServices::CTestServices m_Services;
    std::unique_ptr<CServerConnection> m_pLink;
    // Not owned: it dangles once the link has dropped its peer.
    CWatchedPeer* m_pPeer = nullptr;
    uint16_t m_uPort = 0;
    std::vector<std::pair<uint8_t, int32_t>> m_Seen; // id, state when handed over
};

} // namespace

TEST_F(ServerConnectionTest, HandOverReachesTheAssignedPortAndCarriesRequests) {
    Start();
    // Between updates the link is seen connecting, waiting for the hand-over,
    // connecting to the assigned port, connected; its owner sees each packet
    // in the state it led to: accepted (2), handing over (4), connected (6).
    EXPECT_EQ(StatesUntil(CServerConnection::eState_Connected), (std::vector<int32_t>{1, 3, 5, 6}));
    EXPECT_EQ(m_Seen, (std::vector<std::pair<uint8_t, int32_t>>{{16, 2}, {135, 4}, {16, 6}}));
    EXPECT_EQ(m_pLink->AssignedPort(), m_Services.AssignedPort(TestServices::EServer::Master));
    // One connect to the configured port and one to the assigned port, with no retry in between.
    EXPECT_EQ(m_pPeer->connects, (std::vector<uint16_t>{m_uPort, m_pLink->AssignedPort()}));
    EXPECT_TRUE(m_pLink->IsConnected());
    EXPECT_NE(m_pLink->GetLocalAddress(), UNASSIGNED_SYSTEM_ADDRESS);
    // A game-list request crosses the sealed link and is answered.
    const uint8_t request[10] = {181, 7, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    ASSERT_TRUE(m_pLink->Send(request, sizeof request));
    // The answer carries the request's own id, 181.
    EXPECT_TRUE(UpdateUntil([&] { return !m_Seen.empty() && m_Seen.back().first == 181; }));
    // The server got the ten bytes once and unchanged.
    EXPECT_EQ(m_Services.Requests(TestServices::EServer::Master, 181),
              (std::vector<std::vector<uint8_t>>{{request, request + sizeof request}}));
    // The close that belongs to the hand-over must not be reported as a loss. The message is built
    // only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(g_Reports.empty()) << g_Reports.front();
}

// The failed attempt is no state change; the reconnect timer tries again.
TEST_F(ServerConnectionTest, AWrongPinnedKeyNeverConnectsAndIsRetriedEveryInterval) {
    SealedKey other = SealedPublicKey(ServicesKey());
    // A single flipped bit is enough to make the pin a different key.
    other[0] ^= 1;
    Start(TestServices::EHandOver::Port, other);
    ASSERT_TRUE(UpdateUntil([&] { return Saw(ID_CONNECTION_ATTEMPT_FAILED); }));
    EXPECT_EQ(m_pLink->State(), CServerConnection::eState_Connecting);
    // The manual clock has not moved, so no second try may have been made yet.
    EXPECT_EQ(m_pPeer->connects.size(), 1u);
    m_Clock.Advance(5001 * 1000);
    m_pLink->Update();
    // Both tries go to the configured port, because no hand-over has assigned another one.
    EXPECT_EQ(m_pPeer->connects, (std::vector<uint16_t>{m_uPort, m_uPort}));
    EXPECT_FALSE(Saw(ID_CONNECTION_REQUEST_ACCEPTED));
}

TEST_F(ServerConnectionTest, APinIsSixtyFourHexDigitsOrNoLinkIsMade) {
    struct SCase {
        const char* pin;
        bool made;
        const char* report;
    };
    // An empty pin has its own report. The other two bad pins share one: the first is half as long
    // as needed, the second has the right length but starts with a character that is no hex digit.
    const SCase cases[] = {
        {"706ec6b2d3f2a03ad74f0957c332cee9cee56f56ac76c8421a8b5dd0d2161f73", true, nullptr},
        {"", false, "ChatClient: no server key pinned: the link is not made"},
        {"706ec6b2d3f2a03ad74f0957c332cee9", false, "ChatClient: the pinned server key is not 64 hex digits"},
        {"g06ec6b2d3f2a03ad74f0957c332cee9cee56f56ac76c8421a8b5dd0d2161f73", false,
         "ChatClient: the pinned server key is not 64 hex digits"},
    };
    for (const SCase& c : cases) {
        g_Reports.clear();
        // The second argument is the link's name, which leads each report.
        EXPECT_EQ(CreatePinnedLinkPeer(c.pin, "ChatClient") != nullptr, c.made) << c.pin;
        EXPECT_EQ(g_Reports, c.report ? std::vector<std::string>{c.report} : std::vector<std::string>{}) << c.pin;
    }
}

// The game tree's "Services.set" pins what the test services hold.
TEST(ServerConnectionPinTest, TheShippedPinsAreThePublicHalfOfTheServicesKey) {
    std::ifstream file(SERVICES_SETTINGS_PATH);
    std::string key, value;
    std::vector<std::string> pins;
    // Reads word by word and takes the next word as a value only behind a key with the right
    // ending.
    while (file >> key)
        if (key.ends_with("ServerPublicKey") && file >> value) pins.push_back(value);
    // Stops the test unless two pins were found; with none, the loop below would pass without
    // checking anything.
    ASSERT_EQ(pins.size(), 2u);
    const SealedKey expected = SealedPublicKey(ServicesKey());
    for (const std::string& pin : pins) {
        SealedKey got{};
        ASSERT_TRUE(ParseSealedKey(pin, got));
        EXPECT_EQ(got, expected);
    }
}

TEST(ServerConnectionIdTest, TimeStampedPacketsAreClassifiedByByteNine) {
    struct SCase {
        std::vector<uint8_t> data;
        uint8_t id;
    };
    // A packet starting with 27 carries eight bytes of time stamp behind it, so its real id is at
    // index 9. Ten bytes are the least that hold one; with nine the result is 0 and nothing past
    // the end is read.
    const SCase cases[] = {
        {{181, 1, 0}, 181},
        {{27, 0, 0, 0, 0, 0, 0, 0, 0, 200, 5}, 200},
        {{27, 0, 0, 0, 0, 0, 0, 0, 0, 200}, 200},
        {{27, 0, 0, 0, 0, 0, 0, 0, 0}, 0}, // no id behind the stamp
        {{27}, 0},
    };
    for (const SCase& c : cases) {
        // The packet needs a pointer to writable bytes, so the constant row is copied. The copy
        // has to live until the id has been read.
        std::vector<uint8_t> bytes = c.data;
        Packet p;
        p.data = bytes.data();
        p.length = uint32_t(bytes.size());
        EXPECT_EQ(GetPacketIdentifier(&p), c.id) << bytes.size();
    }
}

TEST(ServerConnectionTimerTest, ADeadlineOfZeroElapsesAtOnceThenEveryInterval) {
    ManualClock clock(123456);
    SetClock(&clock);
    // A deadline of 0 already lies in the past, so the first question is answered with yes and the
    // next deadline is set 5000 ms from now.
    CIntervalTimer timer(0, 5000);
    EXPECT_TRUE(timer.HasElapsed());
    EXPECT_FALSE(timer.HasElapsed());
    clock.Advance(5000 * 1000);
    // Exactly 5000 ms is not enough: the deadline must have passed, which takes one more
    // millisecond. This is why the link tests advance by 5001.
    EXPECT_FALSE(timer.HasElapsed());
    clock.Advance(1000);
    EXPECT_TRUE(timer.HasElapsed());
    // The clock is a local variable, so it has to be taken out before the test returns.
    SetClock(nullptr);
}

// The edge cases of the link's life, each from a fresh link and server.
TEST_F(ServerConnectionTest, EdgeCases) {
    using TestServices::EHandOver;
    using S = CServerConnection;
    // `run` is a plain function pointer, so a row captures nothing and works on the fixture it is
    // handed.
    struct SCase {
        const char* name;
        EHandOver handOver;
        void (*run)(ServerConnectionTest& t);
    };
    const SCase cases[] = {
        {"the first update connects", EHandOver::Port,
         [](ServerConnectionTest& t) {
             t.m_pLink->Update();
             EXPECT_EQ(t.m_pLink->State(), S::eState_Connecting);
             EXPECT_EQ(t.m_pPeer->connects, std::vector<uint16_t>{t.m_uPort});
         }},
        {"pings every 5000 ms once connected", EHandOver::Port,
         [](ServerConnectionTest& t) {
             ASSERT_TRUE(t.Reach(S::eState_Connected));
             t.m_pLink->Update();
             // Reaching the connected state may already have pinged, so the count so far is the
             // base for what follows.
             const int first = t.m_pPeer->pings;
             EXPECT_GE(first, 1);
             t.m_Clock.Advance(5000 * 1000);
             t.m_pLink->Update();
             EXPECT_EQ(t.m_pPeer->pings, first);
             t.m_Clock.Advance(1000);
             t.m_pLink->Update();
             // The second Update shows that an elapsed interval brings one ping, not one per
             // Update.
             t.m_pLink->Update();
             EXPECT_EQ(t.m_pPeer->pings, first + 1);
         }},
        {"the hand-over's close goes on to the assigned port at once, unreported", EHandOver::Port,
         [](ServerConnectionTest& t) {
             ASSERT_TRUE(t.UpdateUntil([&] { return t.SawHandOverIn(S::eState_HandingOver); }));
             // The hand-over was seen in state HandingOver, yet the same Update ends in
             // ConnectingAssigned. The clock has not moved, so no timer was waited for.
             EXPECT_EQ(t.m_pLink->State(), S::eState_ConnectingAssigned);
             EXPECT_EQ(t.m_pPeer->connects.back(), t.m_Services.AssignedPort(TestServices::EServer::Master));
             EXPECT_EQ(t.m_pPeer->closes, 1);
             EXPECT_TRUE(g_Reports.empty());
         }},
        {"a hand-over naming port 0 reconnects to the configured port", EHandOver::PortZero,
         [](ServerConnectionTest& t) {
             ASSERT_TRUE(t.UpdateUntil([&] { return t.SawHandOverIn(S::eState_HandingOver); }));
             // With port 0 the connect attempt fails on the spot. It is reported, and the next try
             // waits for the reconnect timer and goes to the configured port.
             EXPECT_EQ(t.m_pLink->AssignedPort(), 0);
             EXPECT_EQ(g_Reports, std::vector<std::string>{"MasterClient: Connect Call failed. Result = 2"});
             t.m_Clock.Advance(5001 * 1000);
             t.m_pLink->Update();
             EXPECT_EQ(t.m_pLink->State(), S::eState_Connecting);
             EXPECT_EQ(t.m_pPeer->connects.back(), t.m_uPort);
         }},
        {"a hand-over too short to name a port is ignored", EHandOver::Short,
         [](ServerConnectionTest& t) {
             ASSERT_TRUE(t.UpdateUntil([&] { return t.Saw(135); }));
             // Further updates give a delayed reaction the chance to show. The link stays where it
             // was, still waiting for a usable hand-over.
             for (int i = 0; i < 20; ++i) t.m_pLink->Update();
             EXPECT_EQ(t.m_pLink->State(), S::eState_HelloSent);
             EXPECT_EQ(t.m_pPeer->closes, 0);
             EXPECT_EQ(g_Reports, std::vector<std::string>{"MasterClient: hand-over message of 8 bytes ignored"});
         }},
        {"a loss when connected reports, waits and skips the hand-over", EHandOver::Port,
         [](ServerConnectionTest& t) {
             ASSERT_TRUE(t.Reach(S::eState_Connected));
             t.m_Services.DropLinks(TestServices::EServer::Master);
             ASSERT_TRUE(t.Reach(S::eState_Disconnected));
             EXPECT_EQ(g_Reports, std::vector<std::string>{"MasterClient: ID_DISCONNECTION_NOTIFICATION"});
             const size_t connects = t.m_pPeer->connects.size();
             // An Update with the clock standing still must not reconnect: after a loss the link
             // waits for its interval.
             t.m_pLink->Update();
             EXPECT_EQ(t.m_pPeer->connects.size(), connects);
             t.m_Clock.Advance(5001 * 1000);
             // States 1 and 3 are missing because the assigned port is remembered and connected to
             // directly. The three further turns allow for a failed try, which changes no state.
             EXPECT_EQ(t.StatesUntil(S::eState_Connected, 3), (std::vector<int32_t>{5, 6})) << t.Heard();
         }},
        {"a suspended link stays down until resumed", EHandOver::Port,
         [](ServerConnectionTest& t) {
             ASSERT_TRUE(t.Reach(S::eState_Connected));
             t.m_pLink->Suspend();
             EXPECT_FALSE(t.m_pLink->Send("x", 1));
             const size_t connects = t.m_pPeer->connects.size();
             for (int i = 0; i < 3; ++i) {
                 // Each step is longer than the reconnect interval, so a link that was not
                 // suspended would have tried again.
                 t.m_Clock.Advance(6000 * 1000);
                 t.m_pLink->Update();
             }
             EXPECT_EQ(t.m_pPeer->connects.size(), connects);
             t.m_pLink->Resume();
             t.m_Clock.Advance(6000 * 1000);
             t.m_pLink->Update();
             EXPECT_EQ(t.m_pPeer->connects.size(), connects + 1);
             // The assigned port survives the suspension, so the link returns to it without
             // another hand-over.
             EXPECT_EQ(t.m_pLink->State(), S::eState_ConnectingAssigned);
         }},
        {"shutdown twice, then updates do nothing", EHandOver::Port,
         [](ServerConnectionTest& t) {
             ASSERT_TRUE(t.Reach(S::eState_Connected));
             t.m_pPeer = nullptr; // goes with the shutdown
             t.m_pLink->Shutdown();
             // A second shutdown finds nothing left to close and must do no harm.
             t.m_pLink->Shutdown();
             EXPECT_EQ(t.m_pLink->State(), S::eState_Disconnected);
             // Shutdown forgets the assigned port, unlike a loss or a suspension.
             EXPECT_EQ(t.m_pLink->AssignedPort(), 0);
             t.m_Clock.Advance(6000 * 1000);
             // The interval has passed, but without a peer there is nothing to connect with, so
             // the state stays.
             t.m_pLink->Update();
             EXPECT_EQ(t.m_pLink->State(), S::eState_Disconnected);
             EXPECT_FALSE(t.m_pLink->Send("x", 1));
             EXPECT_EQ(t.m_pLink->GetLocalAddress(), UNASSIGNED_SYSTEM_ADDRESS);
         }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so the packets and reports of the row before are
        // cleared here. The clock simply runs on, which is why the rows move it by steps and never
        // rely on its absolute time.
        m_Seen.clear();
        g_Reports.clear();
        Start(c.handOver);
        c.run(*this);
        // Link before server, the same order as in TearDown; Start makes both anew for the next
        // row.
        m_pLink.reset();
        m_Services.Stop();
    }
}
