// The master client against the test master over the sealed link: replies
// dispatched by id (the log-in reply's blocks, pushes, reverse connect), a
// dropped link that ends the session and the silent log-in after it, and
// the round-trip statistics.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/System/FsSystem.h"
#include "Application/WebServices/WebClient.h"
#include "Network/MasterClient/MasterClient.h"
#include "Network/MasterClient/MasterClientStats.h"
#include "Platform/Clock/Clock.h"
#include "TestSupport/TestMasterServer.h"

namespace {

// The client's hooks are stored as lambdas without captures, so what they see is gathered here
// instead of in the fixture. The counters and lists are written by the hooks and read by the
// tests.
struct SSeen {
    std::vector<std::string> reports;
    int clearedOperations = 0;
    int silentLogIns = 0;
    std::vector<std::pair<uint32_t, uint16_t>> reverseConnects;
    // Runs the other way from the rest: a test sets it, and the client reads it through
    // IsAcceptingReverseConnect.
    bool accepting = false;
    std::vector<std::pair<uint8_t, uint32_t>> pushes; // id, length
    std::vector<std::vector<uint8_t>> answers; // empty: a null reply
};
SSeen g_Seen;

// Copies the bytes, so a test can look at a reply after its handler has returned. A null reply
// still adds an entry, so a wait on the number of answers ends for it too.
void Keep(const uint8_t* reply, uint32_t length, void*) {
    g_Seen.answers.push_back(reply != nullptr ? std::vector<uint8_t>(reply, reply + length) : std::vector<uint8_t>{});
}

// A log-in reply of the shortest length its result is taken with.
std::vector<uint8_t> LogInReply(uint8_t result, const char* distributor) {
    std::vector<uint8_t> r(result == 0 || result == 18 ? 1449 : 3, 0);
    r[2] = result;
    // The writes below reach byte 423, far past the end of a 3-byte refusal.
    if (r.size() < 1449) return r;
    // The blocks lie back to back: 52 bytes at 312 end at 364, 28 bytes at 364 end at 392, and the
    // name's 32 bytes end at 424. The rest up to 1449 stays zero.
    for (int i = 0; i < 52; ++i) r[312 + size_t(i)] = uint8_t(0xA0 + i);
    for (int i = 0; i < 28; ++i) r[364 + size_t(i)] = uint8_t(0x10 + i);
    // No terminator is copied; the zero fill supplies it. "Shop" takes 4 bytes and byte 396 ends
    // it.
    std::memcpy(&r[392], distributor, std::min<size_t>(std::strlen(distributor), 32));
    return r;
}

class MasterClientLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The record is global, so without this a test would start with the counts of the one
        // before it.
        g_Seen = SSeen();
        MasterClientNeighbours.ReportEvent = [](const char* category, const char* text, int32_t) {
            g_Seen.reports.push_back(std::string(category) + ": " + text);
        };
        MasterClientNeighbours.IsCategoryEnabled = [](const char*) { return true; };
        MasterClientNeighbours.ClearCurrentOperation = [] { ++g_Seen.clearedOperations; };
        MasterClientNeighbours.BeginSilentLogIn = [] { ++g_Seen.silentLogIns; };
        MasterClientNeighbours.IsAcceptingReverseConnect = [] { return g_Seen.accepting; };
        MasterClientNeighbours.ReverseConnect = [](uint32_t address, uint16_t port) {
            g_Seen.reverseConnects.emplace_back(address, port);
        };
        // This setting is global as well; a name left by an earlier test could pass for one taken
        // from a reply.
        std::memset(AdManagerSettings.m_szDistributorName, 0, sizeof AdManagerSettings.m_szDistributorName);
        // Fixture() is virtual and is called here, not in a constructor, so a derived test's
        // accounts reach the server.
        m_pServer = std::make_unique<CTestMasterServer>(Fixture());
        ASSERT_TRUE(m_pServer->Start());
        ASSERT_TRUE(m_Client.Init("127.0.0.1", m_pServer->Port(), m_pServer->ClientPeer()));
        // A successful Init is not yet a connection; the link comes up during the updates.
        ASSERT_TRUE(PumpUntil([&] { return m_Client.IsConnected(); }));
    }
    void TearDown() override {
        // A test may have installed a clock that is a local of its body and is gone by now, so the
        // pointer is dropped before anything below can ask for the time.
        Platform::SetClock(nullptr);
        FsSystem.m_iFrameCounter = 0;
        Session.End();
        m_Client.Shutdown();
        if (m_pServer) m_pServer->Stop();
        // Comes after the shutdown, so hooks called while the client closes still find the
        // recorders.
        MasterClientNeighbours = SMasterClientNeighbours();
    }
    // The limit counts rounds, not clock time, so it also ends a wait while a manual clock stands
    // still. 20000 rounds of 500 microseconds sleep for at least 10 seconds.
    bool PumpUntil(const std::function<bool()>& done, int rounds = 20000) {
        for (int i = 0; i < rounds; ++i) {
            m_Client.Update();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return false;
    }
    // A log-in the server answers with `reply`; true once it was answered.
    bool LogIn(const std::vector<uint8_t>& reply) {
        m_pServer->QueueAnswer(134, reply);
        // Taken before the send and compared by growth, so the helper also works when earlier
        // answers are already recorded.
        const size_t before = g_Seen.answers.size();
        const uint8_t mac[6] = {};
        m_Client.SendLogIn(u"Player", u"pw", mac, -1, "", "", &Keep, nullptr);
        return PumpUntil([&] { return g_Seen.answers.size() > before; });
    }
    bool Reported(const std::string& text) const {
        for (const std::string& r : g_Seen.reports)
            if (r == text) return true;
        return false;
    }

    virtual TestServices::SFixture Fixture() const { return {}; }

    std::unique_ptr<CTestMasterServer> m_pServer;
    CMasterClient m_Client;
};

TEST_F(MasterClientLinkTest, ASuccessfulLogInReplyLeavesItsBlocksAndTheDistributor) {
    ASSERT_TRUE(LogIn(LogInReply(0, "Shop")));
    ASSERT_EQ(g_Seen.answers.back().size(), 1449u);
    // Byte 0 of the block is reply byte 312 and byte 51 is reply byte 363, so the two checks pin
    // both ends of the copied range.
    EXPECT_EQ(m_Client.ServerBlock()[0], 0xA0);
    EXPECT_EQ(m_Client.ServerBlock()[51], 0xA0 + 51);
    EXPECT_EQ(m_Client.ServerAddressList()[27], 0x10 + 27);
    EXPECT_EQ(std::u16string(AdManagerSettings.m_szDistributorName), u"Shop");

    // A reply one byte short of its fields is dropped with one line; the
    // request then waits for its time-out.
    std::vector<uint8_t> shortReply = LogInReply(18, "Other");
    // 1449 becomes 1448. Result 18 is used because it needs the full length, while a refusal is
    // taken with 3 bytes.
    shortReply.pop_back();
    m_pServer->QueueAnswer(134, shortReply);
    const uint8_t mac[6] = {};
    m_Client.SendLogIn(u"Player", u"pw", mac, -1, "", "", &Keep, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Reported("MasterClient: reply 134 of 1448 bytes dropped"); }));
    EXPECT_EQ(g_Seen.answers.size(), 1u);
    EXPECT_EQ(m_Client.PendingRequests(), 1u);
    EXPECT_EQ(std::u16string(AdManagerSettings.m_szDistributorName), u"Shop");
}

TEST_F(MasterClientLinkTest, ARefusedLogInReadsNoEarlierReplysBytes) {
    ASSERT_TRUE(LogIn(LogInReply(0, "Shop")));
    // A refusal of 3 bytes: its handler reads zeros past them, not the
    // success reply that filled the buffer before.
    static std::vector<uint8_t> seen;
    // The vector is static so that the handler can reach it without a capture; it therefore keeps
    // its content when the test is repeated in one process.
    seen.clear();
    m_pServer->QueueAnswer(134, LogInReply(7, ""));
    const uint8_t mac[6] = {};
    m_Client.SendLogIn(
        u"Player", u"pw", mac, -1, "", "",
        [](const uint8_t* reply, uint32_t length, void*) {
            // Reads past the reported length on purpose: this relies on the client handing over a
            // buffer of at least 1449 bytes.
            if (reply != nullptr && length == 3) seen.assign(reply, reply + 1449);
        },
        nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen[2], 7);
    EXPECT_EQ(std::vector<uint8_t>(seen.begin() + 3, seen.end()), std::vector<uint8_t>(1446, 0));
    // Only 0 and 18 take the blocks: the first reply's stay.
    EXPECT_EQ(m_Client.ServerBlock()[0], 0xA0);
}

// Logged in to the fixture's account, so the test master can push to it.
class MasterClientPushTest : public MasterClientLinkTest {
protected:
    TestServices::SFixture Fixture() const override {
        TestServices::SFixture fixture;
        TestServices::SAccount account;
        account.name = u"Player";
        account.passwordDigest = "8f455db12bc0344f63fdd22900915534"; // "pw"
        account.iPlayerID = 4242;
        account.displayName = u"Player";
        fixture.accounts.push_back(account);
        return fixture;
    }
    void SetUp() override {
        // The base set-up comes first, because the log-in below needs the running server and the
        // connected client.
        MasterClientLinkTest::SetUp();
        const uint8_t mac[6] = {};
        m_Client.SendLogIn(u"Player", u"pw", mac, -1, "", "", &Keep, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return !g_Seen.answers.empty(); }));
        // No answer was queued, so this result comes from the server's own check against the
        // account. It is also why answers[0] is the log-in in tests of this class.
        ASSERT_EQ(g_Seen.answers[0].at(2), 0);
    }
    bool Push(const std::vector<uint8_t>& bytes) {
        return m_pServer->Services().SendRaw(TestServices::EServer::Master, "Player", bytes);
    }
};

// A push handler gets no context argument, so its target list is reached through this pointer.
std::vector<std::pair<uint8_t, uint32_t>>* g_pPushes = nullptr;
void KeepPush(const uint8_t* data, uint32_t length) { g_pPushes->emplace_back(data[0], length); }

TEST_F(MasterClientPushTest, PushesReachTheirHandlersBelow32768Bytes) {
    g_pPushes = &g_Seen.pushes;
    // 32767 is the longest push that is delivered and 32768 the shortest that is dropped.
    std::vector<uint8_t> events(10, 0), offline(32767, 0), tooLong(32768, 0);
    events[0] = 158;
    offline[0] = 159;
    tooLong[0] = 158;
    m_Client.SetPushHandlers(&KeepPush, &KeepPush);
    ASSERT_TRUE(Push(tooLong));
    ASSERT_TRUE(Push(events));
    ASSERT_TRUE(Push(offline));
    ASSERT_TRUE(PumpUntil([&] { return g_Seen.pushes.size() == 2; }));
    // Further updates give a third, unwanted push the chance to show up before the list is
    // compared.
    for (int i = 0; i < 100; ++i) m_Client.Update();
    EXPECT_EQ(g_Seen.pushes, (std::vector<std::pair<uint8_t, uint32_t>>{{158, 10}, {159, 32767}}));
    EXPECT_TRUE(Reported("MasterClient: reply 158 of 32768 bytes dropped"));
}

TEST_F(MasterClientPushTest, AReverseConnectGoesToTheGamePeerOnlyWhileItAccepts) {
    ASSERT_TRUE(m_pServer->Services().PushReverseConnect("Player", 1, 2, 0x7F000001, 55555));
    for (int i = 0; i < 200; ++i) m_Client.Update();
    EXPECT_TRUE(g_Seen.reverseConnects.empty());
    g_Seen.accepting = true;
    ASSERT_TRUE(m_pServer->Services().PushReverseConnect("Player", 1, 2, 0x7F000001, 55555));
    ASSERT_TRUE(PumpUntil([&] { return !g_Seen.reverseConnects.empty(); }));
    EXPECT_EQ(g_Seen.reverseConnects[0], (std::pair<uint32_t, uint16_t>{0x7F000001, 55555}));
}

TEST_F(MasterClientLinkTest, ADroppedLinkEndsTheSessionAndLogsInSilentlyEvery500Frames) {
    Platform::ManualClock clock(1000000);
    // Installed only after SetUp has connected. From here the client's time stands still until the
    // test advances it, so the link can't return during the checks made while it is down.
    Platform::SetClock(&clock);
    Session.Start(55, u"", nullptr);
    m_pServer->SetUnanswered(181, true);
    m_Client.SendGetGameList(-1, &Keep, nullptr);
    m_Client.SendGetLatestNews(u"", "en", &Keep, nullptr);
    // The drop must find a request that was sent and has no reply; the server having received 181
    // proves that.
    ASSERT_TRUE(PumpUntil([&] { return m_pServer->Requests(181).size() == 1; }));
    m_pServer->DropClients();
    // The cleared operation is the sign that the client has noticed the drop, on which the checks
    // below depend.
    ASSERT_TRUE(PumpUntil([&] { return g_Seen.clearedOperations == 1; }));
    EXPECT_EQ(Session.SessionID(), -1);
    EXPECT_EQ(m_Client.PendingRequests(), 0u);
    EXPECT_TRUE(g_Seen.answers.empty()); // dropped without callbacks
    EXPECT_EQ(g_Seen.silentLogIns, 0); // not while the link is down

    // The link comes back after the reconnect interval; the first attempt
    // comes with it.
    FsSystem.m_iFrameCounter = 1000;
    clock.Advance(5001 * 1000);
    ASSERT_TRUE(PumpUntil([&] { return m_Client.IsConnected(); }));
    // The wait may end in the very update that brought the link up; one more lets the first
    // attempt happen, and still only one may be counted.
    m_Client.Update();
    EXPECT_EQ(g_Seen.silentLogIns, 1);
    // The counter goes from 1000 to 1499, one frame short of the interval; the step after the loop
    // makes it 1500 and brings the second attempt.
    for (int frame = 1; frame < 500; ++frame) {
        ++FsSystem.m_iFrameCounter;
        m_Client.Update();
    }
    EXPECT_EQ(g_Seen.silentLogIns, 1);
    ++FsSystem.m_iFrameCounter;
    m_Client.Update();
    EXPECT_EQ(g_Seen.silentLogIns, 2);
    // A log-in reply of 18 ends the attempts.
    ASSERT_TRUE(LogIn(LogInReply(18, "Shop")));
    // Two whole intervals pass, so an attempt would be due if they were still running.
    FsSystem.m_iFrameCounter += 1000;
    for (int i = 0; i < 10; ++i) m_Client.Update();
    EXPECT_EQ(g_Seen.silentLogIns, 2);
}

TEST_F(MasterClientLinkTest, AReverseConnectRequestIsClearedOnceSent) {
    m_Client.SendReverseConnectRequest(1, 2, 3);
    // This request shows that the one before it holds nothing up: it takes no callback, and the
    // game list is still answered after it.
    m_Client.SendGetGameList(-1, &Keep, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !g_Seen.answers.empty(); }));
    EXPECT_EQ(m_pServer->Requests(222).size(), 1u);
    // Byte 0 of a reply is its id, so the first answer recorded belongs to the game list.
    EXPECT_EQ(g_Seen.answers[0][0], 181);
}

TEST(MasterClientStatsTest, RoundTripsLateAndDuplicateReplies) {
    CMasterClientStats stats;
    stats.Init(15000, true);
    stats.RecordSend(181, 1, 1000);
    // The round trip is 1040 - 1000 = 40.
    stats.RecordReply(181, 1, 1040);
    stats.RecordReply(181, 1, 1041); // the second reply: a duplicate
    stats.RecordSend(207, 2, 2000);
    // It still counts as the shortest. In the mean it would give (40 + 1) / 2, about 20, instead
    // of the 40 expected below.
    stats.RecordReply(207, 2, 2001); // 1 ms: not in the mean
    stats.RecordSend(175, 3, 3000);
    // 18001 - 3000 = 15001, just over the 15000 given to Init.
    stats.RecordTimeout(175, 3, 18001);
    stats.RecordReply(175, 3, 18100); // after its time-out: late
    // Sequence 2 was sent with id 207, so both id and sequence must match; the reply isn't counted
    // as received but not sent either.
    stats.RecordReply(176, 2, 2500); // another id: nothing
    const SMasterClientPerformanceData d = stats.Take();
    EXPECT_EQ(d.m_uiCommandsRequested, 3u);
    EXPECT_EQ(d.m_uiCommandsTimedOut, 1u);
    EXPECT_EQ(d.m_uiCommandsNotHandled, 1u);
    EXPECT_EQ(d.m_uiDuplicates, 1u);
    EXPECT_EQ(d.m_uiReceivedButNotSent, 0u);
    EXPECT_EQ(d.m_uiLargestRoundTrip, 40u);
    EXPECT_EQ(d.m_uiAverageRoundTrip, 40u);
    EXPECT_EQ(d.m_uiShortestRoundTrip, 1u);
    // Emptied; a send of sequence 255 ends the recording; off records nothing.
    const SMasterClientPerformanceData empty = stats.Take();
    EXPECT_EQ(empty.m_uiCommandsRequested, 0u);
    // With nothing recorded the shortest time stays at its high starting value, which any ordinary
    // round trip undercuts.
    EXPECT_EQ(empty.m_uiShortestRoundTrip, 999999u);
    stats.RecordSend(181, 255, 0);
    // Comes after the recording has ended, so neither this send nor the one with 255 is counted.
    stats.RecordSend(181, 4, 0);
    EXPECT_FALSE(stats.IsRecording());
    EXPECT_EQ(stats.Take().m_uiCommandsRequested, 0u);
    CMasterClientStats off;
    off.Init(15000, false);
    off.RecordSend(181, 1, 0);
    EXPECT_EQ(off.Take().m_uiCommandsRequested, 0u);
}

} // namespace
