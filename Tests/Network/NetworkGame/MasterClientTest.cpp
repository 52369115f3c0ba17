// The master client against the test master: every request's layout byte
// for byte, one request in flight at a time, one per id, the answer rules,
// the time-out, and the seams it fills for the game peer and the play log.
#include <gtest/gtest.h>

#include <cstring>

#include "Network/GamePeer/GamePeer.h"
#include "Network/GamePlayLog/GamePlayLog.h"
#include "Network/NetworkGame/NetworkGameInstall.h"
#include "Platform/Clock/Clock.h"
#include "Network/NetworkGame/MasterLinkFixture.h"

namespace {

using MasterClientRequests = MasterLinkFixture;

// Pairs a call on the client with the bytes it must put on the wire. The local address is handed
// in as a parameter because it is known only once the link is up.
struct SLayoutCase {
    const char* what;
    std::function<void(CMasterClient&)> send;
    std::function<std::vector<uint8_t>(uint32_t localAddress)> bytes; // from byte 2 on
};

// The fixture's session id as sent: 0x01020304 becomes 04 03 02 01.
std::vector<uint8_t> Session4() {
    std::vector<uint8_t> out;
    Le(out, MasterLink_c_iSession, 4);
    return out;
}

// Joins the parts in the order given, so the order inside a case is the order of the fields in the
// request.
std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A number as its low bytes, lowest first: L(55003, 2) is 0xD6DB and gives DB D6.
std::vector<uint8_t> L(uint32_t v, int bytes) {
    std::vector<uint8_t> out;
    Le(out, v, bytes);
    return out;
}

// A text field of fixed width, filled up with zero units: W(u"Hi", 3) gives 48 00 69 00 00 00, the
// 6 bytes which the news case states as its length.
std::vector<uint8_t> W(const std::u16string& text, size_t units) {
    std::vector<uint8_t> out;
    LeWide(out, text, units);
    return out;
}

TEST_F(MasterClientRequests, EachRequestLeavesInItsLayout) {
    const uint8_t body[3] = {0xAA, 0xBB, 0xCC};
    // The play log's time is given in milliseconds but travels as a float in minutes: 90000
    // becomes 1.5, whose bits 0x3FC00000 leave as 00 00 C0 3F.
    float minutes = 90000 / 60000.0f;
    uint32_t minuteBits;
    std::memcpy(&minuteBits, &minutes, 4);
    SConnectionLogRecord log;
    log.uValue0 = 0x1234;
    log.uValue1 = 0x5678;
    log.uValue2 = 9;
    log.uValue3 = 10;
    // Six different negative values, -1 to -6, so that a swapped or unsigned-clipped field would
    // show.
    for (int i = 0; i < 6; ++i) log.aiValues[i] = -1 - i;
    const std::vector<SLayoutCase> cases = {
        {"176 delete", [](CMasterClient& c) { c.SendDeleteGame(0x11223344, nullptr, nullptr); },
         [](uint32_t) { return Cat({L(0x11223344, 4), Session4()}); }},
        {"178 join check",
         [](CMasterClient& c) { c.SendCanJoinGame(7, 99, u"pass", 55003, 12, nullptr, nullptr); },
         [](uint32_t local) {
             // The wire order differs from the argument order: the call's last number, 12, comes
             // second, and the password goes last.
             return Cat({L(7, 4), L(12, 4), L(99, 4), Session4(), L(local, 4), L(55003, 2), W(u"pass", 16)});
         }},
        {"179 spectate check", [](CMasterClient& c) { c.SendCanSpectateGame(8, 98, u"", nullptr, nullptr); },
         [](uint32_t) { return Cat({L(8, 4), L(98, 4), W(u"", 16)}); }},
        {"180 player left", [](CMasterClient& c) { c.SendPlayerLeftGame(9, 97, 1, nullptr, nullptr); },
         [](uint32_t) { return Cat({L(9, 4), L(97, 4), Session4(), L(1, 1)}); }},
        {"181 game list", [](CMasterClient& c) { c.SendGetGameList(41, nullptr, nullptr); },
         [](uint32_t) { return Cat({Session4(), L(41, 4)}); }},
        {"182 game time", [](CMasterClient& c) { c.SendGameTime(10, 3, 0xBEEF, 2); },
         [](uint32_t) { return Cat({L(10, 4), Session4(), L(3, 1), L(0xBEEF, 2), L(2, 1)}); }},
        {"183 connection log", [log](CMasterClient& c) { c.SendConnectionLog(log); },
         [](uint32_t) {
             std::vector<uint8_t> six;
             for (int i = 0; i < 6; ++i) Le(six, uint32_t(-1 - i), 4);
             return Cat({Session4(), L(0x1234, 2), L(0x5678, 2), L(9, 1), L(10, 1), six});
         }},
        {"184 disconnect", [](CMasterClient& c) { c.SendGameDisconnect(5, 11, 1); },
         [](uint32_t) { return Cat({Session4(), L(5, 1), L(11, 4), L(1, 1)}); }},
        {"186 play log", [&body](CMasterClient& c) { c.SendGamePlayLog(90000, body, 3); },
         [minuteBits](uint32_t) { return Cat({Session4(), L(minuteBits, 4), L(3, 2), {0xAA, 0xBB, 0xCC}}); }},
        {"207 news", [](CMasterClient& c) { c.SendGetLatestNews(u"Hi", "en", nullptr, nullptr); },
         [](uint32_t) { return Cat({Session4(), {'e', 'n'}, L(6, 2), W(u"Hi", 3)}); }},
        {"222 reverse connect", [](CMasterClient& c) { c.SendReverseConnectRequest(12, 4242, 55004); },
         [](uint32_t) { return Cat({L(12, 4), L(4242, 4), L(0, 4), L(55004, 2)}); }},
    };
    m_Server.QueueAnswer(207, {0, 0, 2, 0, 0}); // no news: result 2, no text
    for (const SLayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The request counts as arrived once the server's record grows past this size, so back()
        // below is this case's own.
        const size_t before = m_Server.Requests().size();
        c.send(m_Client);
        ASSERT_TRUE(PumpUntil([&] { return m_Server.Requests().size() > before; }));
        const std::vector<uint8_t> got = m_Server.Requests().back();
        // The first two bytes are copied from the request itself; the comparison therefore covers
        // the length and everything from byte 2 on.
        std::vector<uint8_t> expected = {got[0], got[1]};
        const std::vector<uint8_t> rest = c.bytes(m_Client.GetLocalAddress());
        expected.insert(expected.end(), rest.begin(), rest.end());
        EXPECT_EQ(got, expected);
        // The next case starts with an empty queue, so its request does not wait behind this one.
        ASSERT_TRUE(PumpUntil([&] { return m_Client.PendingRequests() == 0; }));
    }
}

struct SAnswerLog {
    std::vector<std::pair<uint8_t, uint32_t>> answers; // id (0: none) and length
};

// Logs a null answer as id 0, which keeps a time-out apart from any real answer.
void LogAnswer(const uint8_t* answer, uint32_t length, void* context) {
    static_cast<SAnswerLog*>(context)->answers.emplace_back(answer != nullptr ? answer[0] : 0, length);
}

// A wrong-length answer neither reaches the callback nor ends the request, so the one behind it
// stays queued.
TEST_F(MasterClientRequests, OneInFlightOnePerIdAndAnswersOnlyOfTheirLength) {
    SAnswerLog log;
    m_Server.QueueAnswer(176, {0, 0, 1, 0}); // 4 bytes: not a deletion answer
    m_Client.SendDeleteGame(1, &LogAnswer, &log);
    m_Client.SendDeleteGame(2, &LogAnswer, &log); // same id queued: dropped
    m_Client.SendCanSpectateGame(3, 4, u"", &LogAnswer, &log);
    // The first deletion and the spectate check; the second deletion was not added.
    EXPECT_EQ(m_Client.PendingRequests(), 2u);
    // The wrong-length answer is ignored, so the spectate check waits.
    ASSERT_TRUE(PumpUntil([&] { return m_Server.Requests().size() == 1; }));
    // Further updates give the client the chance to take the short answer and, wrongly, to move
    // on.
    for (int i = 0; i < 200; ++i) m_Client.Update();
    EXPECT_EQ(m_Server.Requests().size(), 1u);
    EXPECT_TRUE(log.answers.empty());
    // Byte 2 is the lowest byte of the game id in the deletion request.
    EXPECT_EQ(m_Server.Requests()[0][2], 1); // game 1, not 2
}

TEST_F(MasterClientRequests, ARequestWithoutAnswerTimesOutOnceWithNull) {
    // The clock counts in microseconds and stands still unless advanced, so the time-out can be
    // tested to the millisecond.
    Platform::ManualClock clock(1000000);
    Platform::SetClock(&clock);
    SAnswerLog log;
    m_Server.SetUnanswered(181, true);
    m_Client.SendGetGameList(-1, &LogAnswer, &log);
    m_Client.SendCanSpectateGame(3, 4, u"", &LogAnswer, &log);
    ASSERT_TRUE(PumpUntil([&] { return m_Server.Requests().size() == 1; }));
    clock.Advance(uint64_t(CMasterClient::c_uRequestTimeoutMs) * 1000);
    m_Client.Update();
    EXPECT_TRUE(log.answers.empty()); // 15000 ms is not yet over
    // One millisecond more, 15001 in all, is past the limit. The list request then ends with a
    // null answer, which frees the link for the spectate check waiting behind it.
    clock.Advance(1000);
    ASSERT_TRUE(PumpUntil([&] { return log.answers.size() == 2; }));
    Platform::SetClock(nullptr);
    ASSERT_EQ(log.answers.size(), 2u);
    EXPECT_EQ(log.answers[0], (std::pair<uint8_t, uint32_t>{0, 0}));
    // The spectate check got its real answer, 36 bytes long, so its own time did not run while it
    // was queued.
    EXPECT_EQ(log.answers[1], (std::pair<uint8_t, uint32_t>{179, 36}));
}

// Calls the function tables of the game peer and the play log instead of the client, and checks
// that the requests still leave through this client.
TEST_F(MasterClientRequests, InstalledSeamsCarryTheGamePeersAndPlayLogsRequests) {
    InstallMasterClient(&m_Client);
    // Static, so that the callback can count without a capture. A static outlives a test run,
    // hence the reset on the next line.
    static int answers = 0;
    answers = 0;
    GamePeerNeighbours.SendPlayerLeftGame(21, 5, 1, [](const uint8_t* answer) {
        if (answer != nullptr && answer[0] == 180) ++answers;
    });
    GamePeerNeighbours.SendGameTime(21, 4, 7, 1);
    GamePeerNeighbours.SendGameDisconnect(3, 21, 0);
    const uint8_t body[2] = {1, 2};
    GamePlayLogNeighbours.SendGamePlayLog(60000, body, 2);
    // Four requests on the server are not enough: the last answer must be in as well, which an
    // empty queue shows.
    ASSERT_TRUE(PumpUntil([&] { return m_Server.Requests().size() == 4 && m_Client.PendingRequests() == 0; }));
    const auto requests = m_Server.Requests();
    // Sent one at a time, the requests arrive in the order of the calls.
    EXPECT_EQ(requests[0][0], 180);
    EXPECT_EQ(requests[1][0], 182);
    EXPECT_EQ(requests[2][0], 184);
    EXPECT_EQ(requests[3][0], 186);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(GamePeerNeighbours.LocalSessionID(), MasterLink_c_iSession);
    EXPECT_EQ(GamePlayLogNeighbours.SessionId(), MasterLink_c_iSession);
    // This seam reads the global NetworkGame, not the fixture's own game list.
    EXPECT_EQ(GamePeerNeighbours.CurrentGameID(), static_cast<uint32_t>(NetworkGame.GetCurrentGameID()));
    SetMasterClient(nullptr);
}

} // namespace
