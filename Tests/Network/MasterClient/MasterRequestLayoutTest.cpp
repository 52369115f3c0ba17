// Every request the master client builds, as the test master received it
// over the sealed link: a row per request (the wrapper's arguments and the
// exact bytes), then the rules that cut texts and lists.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Application/MachineId/MachineId.h"
#include "Network/MasterClient/MasterClient.h"
#include "Platform/Clock/Clock.h"
#include "TestSupport/TestMasterServer.h"

namespace {

// Four different bytes, so a swapped or shifted byte of the session id shows in the comparison.
// Low byte first it appears in a request as 04 03 02 01.
constexpr int32_t c_iSession = 0x01020304;

// An expected request: zeros but for what is put.
struct SImage {
    std::vector<uint8_t> b;
    // The length is part of the expectation, because whole vectors are compared at the end. The id
    // is written at once, so n must be at least 1.
    explicit SImage(size_t n, uint8_t id) : b(n, 0) { b[0] = id; }
    // Every setter ends here, and at() throws when an offset lies past the block, so a misplaced
    // field in a row fails instead of writing beyond the image. Returning the image lets a row
    // chain its fields.
    SImage& U8(size_t at, uint8_t v) {
        b.at(at) = v;
        return *this;
    }
    // Low byte first: 55000 is 0xD6D8, so U16(70, 55000) puts D8 at 70 and D6 at 71.
    SImage& U16(size_t at, uint16_t v) { return U8(at, uint8_t(v)).U8(at + 1, uint8_t(v >> 8)); }
    // The value goes through uint32_t so that the shift of a negative number brings in no sign
    // bits: -2 becomes 0xFFFFFFFE and is laid down as FE FF FF FF.
    SImage& I32(size_t at, int32_t v) {
        return U16(at, uint16_t(uint32_t(v))).U16(at + 2, uint16_t(uint32_t(v) >> 16));
    }
    // The session id has no common place. Most requests carry it at 2, but 176 has it at 6, 180 at
    // 10, 178 at 14 and 175 at 142, so each row names the offset.
    SImage& S(size_t at) { return I32(at, c_iSession); }
    // Two bytes per UTF-16 unit and no terminator. Whatever follows the text in its field is
    // expected to be zero, since the image starts out zeroed; bytes left behind by an earlier,
    // longer text would therefore fail the row.
    SImage& Wide(size_t at, const std::u16string& text) {
        for (size_t i = 0; i < text.size(); ++i) U16(at + 2 * i, text[i]);
        return *this;
    }
    SImage& Narrow(size_t at, const std::string& text) {
        for (size_t i = 0; i < text.size(); ++i) U8(at + i, uint8_t(text[i]));
        return *this;
    }
};

// One request to check. The text names the row in a failure message, and the two functions run one
// after the other: first the send, then the building of the image it is compared with.
struct SRow {
    const char* what;
    std::function<void(CMasterClient&)> send;
    // A function rather than a finished image, because requests such as 134 and 178 carry the
    // client's local address, which is known only once the link is up.
    std::function<SImage(uint32_t localAddress)> expected;
};

class MasterRequestLayoutTest : public ::testing::Test {
protected:
    // The order matters: the client needs the started server's port and peer, and the manual clock
    // is installed only after the link is up. From then on a request times out when Sent advances
    // the clock, not because the test runs slowly.
    void SetUp() override {
        ASSERT_TRUE(m_Server.Start());
        ASSERT_TRUE(m_Client.Init("127.0.0.1", m_Server.Port(), m_Server.ClientPeer()));
        ASSERT_TRUE(PumpUntil([&] { return m_Client.IsConnected(); }));
        Session.Start(c_iSession, u"", nullptr);
        Platform::SetClock(&m_Clock);
    }
    // The clock is a member of the fixture, so the platform must let go of it before the fixture
    // is destroyed. The client is shut down while the server still runs.
    void TearDown() override {
        Platform::SetClock(nullptr);
        Session.End();
        m_Client.Shutdown();
        m_Server.Stop();
    }
    // Drives the client until the condition holds, with at most 20000 rounds of at least 500
    // microseconds each, so about ten seconds or more before it gives up. It counts rounds instead
    // of reading the platform clock, which stands still during a test. Update runs before the
    // first check, so even a condition that already holds costs one update.
    bool PumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 20000; ++i) {
            m_Client.Update();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return false;
    }
    // The request as received; the ring then times it out unanswered. A
    // sent log-in ends the session, so each request starts one.
    std::vector<uint8_t> Sent(const std::function<void(CMasterClient&)>& send) {
        if (Session.SessionID() != c_iSession) Session.Start(c_iSession, u"", nullptr);
        // Taken before the send, so that growth of the server's list marks the arrival of this
        // request and not of an earlier one.
        const size_t before = m_Server.Requests().size();
        send(m_Client);
        // An empty result means that nothing arrived in time. Callers must check the size before
        // they index into it.
        if (!PumpUntil([&] { return m_Server.Requests().size() > before; })) return {};
        const std::vector<uint8_t> got = m_Server.Requests().back();
        // One millisecond past the limit, because a request that has waited exactly the time-out
        // is not yet over. The cast comes before the factor 1000, so the product is formed in 64
        // bits.
        m_Clock.Advance(uint64_t(CMasterClient::c_uRequestTimeoutMs + 1) * 1000);
        // Only one request is in flight at a time, so the ring has to be empty before the next
        // row; otherwise the next send would wait behind this one and its arrival would be late.
        EXPECT_TRUE(PumpUntil([&] { return m_Client.PendingRequests() == 0; }));
        return got;
    }

    Platform::ManualClock m_Clock{1000000};
    CTestMasterServer m_Server;
    CMasterClient m_Client;
};

// Sends every row through the real client and compares the received bytes with the row's image,
// length included. Two things cannot be known beforehand and are copied from the received bytes:
// the sequence at byte 1, and the local port in a log-in. To cover a new request, add a row with
// its wrapper call and its image.
TEST_F(MasterRequestLayoutTest, EveryRequestLeavesInItsLayout) {
    // Rising values show a field that is shifted or reversed.
    const uint8_t mac[6] = {1, 2, 3, 4, 5, 6};
    // The zero in the middle matters: a copy that stopped at the first zero byte would lose the
    // last six values.
    const uint8_t guid[16] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 10, 11, 12, 13, 14, 15};
    // A negative id and one with only its highest byte set: both come out wrong if an id is
    // narrowed on its way into the list.
    const int32_t ids[3] = {7, -2, 0x01000000};
    // Four bytes longer than the 16 that request 145 carries, so the cut is exercised.
    const uint8_t record[20] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    const uint8_t body[3] = {0xAA, 0xBB, 0xCC};
    SConnectionLogRecord log;
    log.uValue0 = 0x1234;
    log.uValue1 = 0x5678;
    log.uValue2 = 9;
    log.uValue3 = 10;
    for (int i = 0; i < 6; ++i) log.aiValues[i] = -1 - i;
    // At most 32 characters are expected at 121, which ends them at 152 and leaves byte 153 zero
    // before the machine information at 154.
    const std::string machineId = MachineID.GetMachineId().substr(0, 32);
    // Shared by both log-in rows, which differ only in name and digest. Bytes 119 and 120 stay
    // zero here; the comparison loop fills in the link's port.
    const auto logInImage = [&](uint32_t local, const std::u16string& name, const char* digest) {
        SImage r(792, 134);
        r.Wide(2, name).Narrow(34, digest);
        for (int i = 0; i < 6; ++i) r.U8(67 + size_t(i), mac[i]);
        r.I32(73, -1).U16(77, 360).Narrow(79, "platform-id").Narrow(91, "platform-session-key");
        r.I32(115, int32_t(local)).Narrow(121, machineId);
        // The structure is expected byte for byte as it lies in memory, so a change to its members
        // changes the request. memcpy does not pass through the checked setters: the structure
        // must fit into the 638 bytes from 154 to the end of the 792.
        std::memcpy(&r.b[154], &MachineID.GetInfo(), sizeof(SMachineInfo));
        return r;
    };
    // The lambdas capture the locals above by reference, which holds because the rows are run
    // before this function returns. Argument values differ within a row where possible, so that
    // two exchanged fields cannot cancel out.
    const std::vector<SRow> rows = {
        {"134 log-in (the command line stays out)",
         [&](CMasterClient& c) {
             c.SendLogIn(u"Player", u"secret", mac, -1, "platform-id", "platform-session-key", nullptr, nullptr);
         },
         [&](uint32_t local) { return logInImage(local, u"Player", "5ebe2294ecd0e0f08eab7690d2a6ee69"); }},
        {"134 launch-platform log-in, empty password",
         [&](CMasterClient& c) {
             c.SendLogIn(u"", u"", mac, -1, "platform-id", "platform-session-key", nullptr, nullptr);
         },
         [&](uint32_t local) { return logInImage(local, u"", "d41d8cd98f00b204e9800998ecf8427e"); }},
        {"136 log-out", [](CMasterClient& c) { c.SendLogOut(3, nullptr, nullptr); },
         [](uint32_t) { return SImage(7, 136).S(2).U8(6, 3); }},
        {"137 registration: the log-in's digest of the UTF-8 password",
         [](CMasterClient& c) {
             // The two umlauts make the encoding count: eight UTF-16 units become ten bytes of
             // UTF-8, and a digest over any other form of the text would differ.
             c.SendRegistration(u"Neu", u"pässwörd", "a@b.cd", "shop", "machine", nullptr, nullptr);
         },
         [](uint32_t) {
             // No session id here: the name starts right after the two head bytes. Its field runs
             // from 2 to 33, and the digest's 32 characters from 34 leave byte 66 zero before the
             // next text.
             return SImage(228, 137)
                 .Wide(2, u"Neu")
                 .Narrow(34, "12841e4ba5e37d2fbfc78458c6714ade")
                 .Narrow(67, "a@b.cd")
                 .Narrow(163, "shop")
                 .Narrow(195, "machine");
         }},
        {"138 user-name check", [](CMasterClient& c) { c.SendUserNameCheck("uid", "key", nullptr, nullptr); },
         [](uint32_t) { return SImage(38, 138).Narrow(2, "uid").Narrow(14, "key"); }},
        {"141 display name", [](CMasterClient& c) { c.SendSetDisplayName(u"Name", nullptr, nullptr); },
         [](uint32_t) { return SImage(38, 141).S(2).Wide(6, u"Name"); }},
        {"142 country code", [](CMasterClient& c) { c.SendSetCountryCode("GBR", nullptr, nullptr); },
         [](uint32_t) { return SImage(9, 142).S(2).Narrow(6, "GBR"); }},
        {"143 training state", [](CMasterClient& c) { c.SendTrainingState(0x85, nullptr, nullptr); },
         [](uint32_t) { return SImage(7, 143).S(2).U8(6, 0x85); }},
        {"144 statistics", [](CMasterClient& c) { c.SendGetUserStatistics(nullptr, nullptr); },
         [](uint32_t) { return SImage(6, 144).S(2); }},
        {"145 player data: 16 bytes at most", [&](CMasterClient& c) { c.SendPlayerData(record, 20, nullptr, nullptr); },
         [&](uint32_t) {
             // Seven head bytes and 16 of data make 23. The count at 6 must be the cut length 16,
             // not the 20 that was passed, or it would promise more data than the request holds.
             SImage r(23, 145);
             r.S(2).U8(6, 16);
             for (int i = 0; i < 16; ++i) r.U8(7 + size_t(i), record[i]);
             return r;
         }},
        {"146 moderator ban",
         [](CMasterClient& c) { c.SendModeratorBan(4242, u"Rude", 600, u"Spam", nullptr, nullptr); },
         [](uint32_t) { return SImage(108, 146).S(2).I32(6, 4242).Wide(10, u"Rude").U16(42, 600).Wide(44, u"Spam"); }},
        {"148 buddy status: 2k + 44", [](CMasterClient& c) { c.SendBuddyStatus(5, u"Lobby", nullptr, nullptr); },
         [](uint32_t) { return SImage(54, 148).S(2).I32(6, 5).Wide(10, u"Lobby"); }},
        {"149 buddy list", [&](CMasterClient& c) { c.SendBuddyList(ids, 3, 77, nullptr, nullptr); },
         [](uint32_t) { return SImage(24, 149).S(2).U16(6, 3).I32(8, 77).I32(12, 7).I32(16, -2).I32(20, 0x01000000); }},
        {"150 add-buddy request: 15 units at most",
         [](CMasterClient& c) { c.SendAddBuddyRequest(u"ABCDEFGHIJKLMNOPQRST", nullptr, nullptr); },
         [](uint32_t) { return SImage(38, 150).S(2).Wide(6, u"ABCDEFGHIJKLMNO"); }},
        {"151 answer buddy request", [](CMasterClient& c) { c.SendAnswerBuddyRequest(31, true, nullptr, nullptr); },
         [](uint32_t) { return SImage(11, 151).S(2).U8(6, 1).I32(7, 31); }},
        {"152 acknowledge rejection", [](CMasterClient& c) { c.SendAcknowledgeRejection(32, nullptr, nullptr); },
         [](uint32_t) { return SImage(10, 152).S(2).I32(6, 32); }},
        {"153 add buddy", [](CMasterClient& c) { c.SendAddBuddy(33, nullptr, nullptr); },
         [](uint32_t) { return SImage(10, 153).S(2).I32(6, 33); }},
        {"154 remove buddy", [](CMasterClient& c) { c.SendRemoveBuddy(34, nullptr, nullptr); },
         [](uint32_t) { return SImage(10, 154).S(2).I32(6, 34); }},
        {"155 ignore list", [&](CMasterClient& c) { c.SendIgnoreList(ids, 2, 78, nullptr, nullptr); },
         [](uint32_t) { return SImage(19, 155).S(2).U8(6, 2).I32(7, 78).I32(11, 7).I32(15, -2); }},
        {"156 add ignore", [](CMasterClient& c) { c.SendAddIgnore(u"Troll", nullptr, nullptr); },
         [](uint32_t) { return SImage(18, 156).S(2).Wide(6, u"Troll"); }},
        {"157 remove ignore", [](CMasterClient& c) { c.SendRemoveIgnore(35, nullptr, nullptr); },
         [](uint32_t) { return SImage(10, 157).S(2).I32(6, 35); }},
        {"160 instant message", [](CMasterClient& c) { c.SendInstantMessage(36, u"Hi!", nullptr, nullptr); },
         [](uint32_t) { return SImage(18, 160).S(2).I32(6, 36).Wide(10, u"Hi!"); }},
        {"161 instant-message request", [](CMasterClient& c) { c.SendInstantMessageRequest161(37, nullptr, nullptr); },
         [](uint32_t) { return SImage(10, 161).S(2).I32(6, 37); }},
        {"162 instant-message request", [](CMasterClient& c) { c.SendInstantMessageRequest162(nullptr, nullptr); },
         [](uint32_t) { return SImage(6, 162).S(2); }},
        {"167 instant-message request",
         [](CMasterClient& c) { c.SendInstantMessageRequest167(38, 39, nullptr, nullptr); },
         [](uint32_t) { return SImage(20, 167).S(2).I32(6, 38).I32(10, 39); }},
        {"170 find buddy", [](CMasterClient& c) { c.SendFindBuddy(u"Pal", nullptr, nullptr); },
         [](uint32_t) { return SImage(38, 170).S(2).Wide(6, u"Pal"); }},
        {"172 inventory", [&](CMasterClient& c) { c.SendGetInventory(ids, 1, nullptr, nullptr); },
         [](uint32_t) { return SImage(12, 172).S(2).U16(6, 1).I32(8, 7); }},
        {"173 items for sale", [](CMasterClient& c) { c.SendGetItemsForSale(2, 3, nullptr, nullptr); },
         [](uint32_t) { return SImage(8, 173).S(2).U8(6, 2).U8(7, 3); }},
        {"174 item purchase", [](CMasterClient& c) { c.SendPurchaseItem(40, nullptr, nullptr); },
         [](uint32_t) { return SImage(10, 174).S(2).I32(6, 40); }},
        {"175 register game",
         [&](CMasterClient& c) {
             // The wire order is not the argument order: 13 comes before the address and the port
             // in the call, but lands at 150, far behind them.
             c.SendCreateGame(u"My game", 0, 11, 12, u"pw", 10, "GB", 2, 0x10, 3, guid, 13, 1, 0x7F000001, 55000, 5000,
                              nullptr, nullptr);
         },
         [&](uint32_t) {
             // The 16 bytes of the guid end at 133 and the session id starts at 142, so bytes 134
             // to 141 are expected to stay zero.
             SImage r(155, 175);
             r.Wide(2, u"My game").I32(66, 0x7F000001).U16(70, 55000).I32(72, 11).I32(76, 12).Wide(80, u"pw");
             r.U8(112, 10).Narrow(113, "GB").U8(115, 2).U8(116, 0x10).U8(117, 3);
             for (int i = 0; i < 16; ++i) r.U8(118 + size_t(i), guid[i]);
             return r.S(142).I32(146, 5000).I32(150, 13).U8(154, 1);
         }},
        {"176 delete game", [](CMasterClient& c) { c.SendDeleteGame(41, nullptr, nullptr); },
         [](uint32_t) { return SImage(10, 176).I32(2, 41).S(6); }},
        {"178 join check", [](CMasterClient& c) { c.SendCanJoinGame(42, 99, u"pw", 55003, 12, nullptr, nullptr); },
         [](uint32_t local) {
             // The last argument, 12, goes ahead of 99: it lands at 6 and 99 at 10. The address at
             // 18 is the client's own, asked for after the request was sent.
             return SImage(56, 178)
                 .I32(2, 42)
                 .I32(6, 12)
                 .I32(10, 99)
                 .S(14)
                 .I32(18, int32_t(local))
                 .U16(22, 55003)
                 .Wide(24, u"pw");
         }},
        {"179 spectate check", [](CMasterClient& c) { c.SendCanSpectateGame(43, 98, u"", nullptr, nullptr); },
         [](uint32_t) { return SImage(42, 179).I32(2, 43).I32(6, 98); }},
        {"180 player left", [](CMasterClient& c) { c.SendPlayerLeftGame(44, 97, 1, nullptr, nullptr); },
         [](uint32_t) { return SImage(15, 180).I32(2, 44).I32(6, 97).S(10).U8(14, 1); }},
        {"181 game list", [](CMasterClient& c) { c.SendGetGameList(45, nullptr, nullptr); },
         [](uint32_t) { return SImage(10, 181).S(2).I32(6, 45); }},
        {"182 game time", [](CMasterClient& c) { c.SendGameTime(46, 3, 0xBEEF, 2); },
         [](uint32_t) { return SImage(14, 182).I32(2, 46).S(6).U8(10, 3).U16(11, 0xBEEF).U8(13, 2); }},
        {"183 connection log", [&](CMasterClient& c) { c.SendConnectionLog(log); },
         [](uint32_t) {
             // Six values of four bytes from 12 on end exactly at 36, the length of the request.
             SImage r(36, 183);
             r.S(2).U16(6, 0x1234).U16(8, 0x5678).U8(10, 9).U8(11, 10);
             for (int i = 0; i < 6; ++i) r.I32(12 + 4 * size_t(i), -1 - i);
             return r;
         }},
        {"184 disconnect report", [](CMasterClient& c) { c.SendGameDisconnect(5, 47, 1); },
         [](uint32_t) { return SImage(12, 184).S(2).U8(6, 5).I32(7, 47).U8(11, 1); }},
        {"186 play log: 90 s as 1.5 minutes", [&](CMasterClient& c) { c.SendGamePlayLog(90000, body, 3); },
         [](uint32_t) {
             // 90000 ms divided by 60000 is 1.5, and 0x3FC00000 is the bit pattern of 1.5 as a
             // 32-bit float, so the image can place it as an integer. The length 3 at 10 is
             // followed by the body, which makes 12 + 3 = 15 bytes.
             return SImage(15, 186).S(2).I32(6, 0x3FC00000).U16(10, 3).U8(12, 0xAA).U8(13, 0xBB).U8(14, 0xCC);
         }},
        {"189 find team", [](CMasterClient& c) { c.SendFindTeam(u"Reds", true, 4, nullptr, nullptr); },
         [](uint32_t) { return SImage(59, 189).S(2).Wide(6, u"Reds").U8(54, 1).I32(55, 4); }},
        {"190 team request", [](CMasterClient& c) { c.SendTeamRequest(48, nullptr, nullptr); },
         [](uint32_t) { return SImage(10, 190).S(2).I32(6, 48); }},
        {"191 sponsored-team code", [](CMasterClient& c) { c.SendSetSponsoredTeamCode("ABC", nullptr, nullptr); },
         [](uint32_t) { return SImage(9, 191).S(2).Narrow(6, "ABC"); }},
        {"207 news", [](CMasterClient& c) { c.SendGetLatestNews(u"Hi", "fr", nullptr, nullptr); },
         [](uint32_t) { return SImage(16, 207).S(2).Narrow(6, "fr").U16(8, 6).Wide(10, u"Hi"); }},
        {"207 news without a language: \"en\"",
         [](CMasterClient& c) { c.SendGetLatestNews(u"", "", nullptr, nullptr); },
         [](uint32_t) { return SImage(12, 207).S(2).Narrow(6, "en").U16(8, 2); }},
        {"222 reverse connect", [](CMasterClient& c) { c.SendReverseConnectRequest(49, 4242, 55004); },
         [](uint32_t) { return SImage(16, 222).I32(2, 49).I32(6, 4242).U16(14, 55004); }},
        {"225 player details", [](CMasterClient& c) { c.SendGetPlayerDetails(50, nullptr, nullptr); },
         [](uint32_t) { return SImage(10, 225).S(2).I32(6, 50); }},
        {"245 team inventory", [](CMasterClient& c) { c.SendGetTeamInventory(nullptr, nullptr); },
         [](uint32_t) { return SImage(10, 245).S(2); }},
        {"246 team items for sale", [](CMasterClient& c) { c.SendGetTeamItemsForSale(4, 5, nullptr, nullptr); },
         [](uint32_t) { return SImage(8, 246).S(2).U8(6, 4).U8(7, 5); }},
        {"247 team item purchase", [](CMasterClient& c) { c.SendPurchaseTeamItem(51, nullptr, nullptr); },
         [](uint32_t) { return SImage(10, 247).S(2).I32(6, 51); }},
    };
    for (const SRow& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<uint8_t> got = Sent(row.send);
        // Stops the test when nothing arrived, since Sent then returns an empty vector and the
        // sequence at byte 1 is read next.
        ASSERT_GE(got.size(), 2u);
        SImage expected = row.expected(m_Client.GetLocalAddress());
        // The sequence counts on from request to request, so it depends on the row's place in the
        // table. Copying it keeps rows free to move.
        expected.b[1] = got[1]; // the ring's sequence
        // The length check comes first because bytes 119 and 120 are read below. A log-in of
        // another length skips this step and fails in the comparison instead.
        if (got[0] == 134 && got.size() == 792) {
            // The link's local port, whatever the system gave it.
            EXPECT_NE(got[119] | got[120] << 8, 0);
            expected.b[119] = got[119];
            expected.b[120] = got[120];
        }
        // Compares length and content together, so the gaps between the fields must be zero as
        // well.
        EXPECT_EQ(got, expected.b);
    }
}

// Covers the limits that the rows above do not reach: texts of 300 units are cut to 255, and lists
// of 300 and 1100 ids to what one request carries. The lists also show when the client reports the
// cut.
TEST_F(MasterRequestLayoutTest, LongTextsAndListsAreCut) {
    // A news line of 255 units: b = 512, 522 bytes; longer lines are cut.
    const std::u16string line(300, u'n');
    std::vector<uint8_t> news =
        Sent([&](CMasterClient& c) { c.SendGetLatestNews(line.c_str(), "en", nullptr, nullptr); });
    // The length at 8 counts the terminator: (255 + 1) * 2 = 512, and ten head bytes make 522. It
    // must hold before the fixed offsets below are read.
    ASSERT_EQ(news.size(), 522u);
    EXPECT_EQ(news[8] | news[9] << 8, 512);
    EXPECT_EQ(news[520], 0);
    EXPECT_EQ(news[521], 0);
    // The last unit kept, number 254 from zero, lies at 10 + 2 * 254 = 518, directly before the
    // terminator at 520.
    EXPECT_EQ(news[518], 'n');
    // A buddy status of 255 units: 2k + 44 bytes, the last 32 zero.
    std::vector<uint8_t> status = Sent([&](CMasterClient& c) { c.SendBuddyStatus(1, line.c_str(), nullptr, nullptr); });
    ASSERT_EQ(status.size(), 2u * 255 + 44);
    // The text fills bytes 10 to 519 of the 554, so the 34 left are its two-byte terminator and
    // the 32 bytes after it.
    EXPECT_EQ(std::vector<uint8_t>(status.end() - 34, status.end()), std::vector<uint8_t>(34, 0));
    // A list longer than the block carries its first 256 ids (255 where the
    // count is a byte); one longer than the server takes is reported too.
    static std::vector<std::string> reports;
    // Static, so that the lambda below can reach it without a capture. It outlives the test, so it
    // is emptied before use.
    reports.clear();
    MasterClientNeighbours.ReportEvent = [](const char* category, const char* text, int32_t) {
        reports.push_back(std::string(category) + ": " + text);
    };
    std::vector<int32_t> many(1100);
    // Each id equals its position counted from 1, so the last id in a request tells how many were
    // taken and that they came from the front.
    for (size_t i = 0; i < many.size(); ++i) many[i] = int32_t(i + 1);
    // One list request: how to send n ids, the bytes ahead of the first id, the number of ids that
    // fit, and the text reported for a list that is far too long.
    struct SListCase {
        uint8_t id;
        std::function<void(CMasterClient&, uint32_t)> send;
        size_t head;
        uint32_t carried;
        const char* report;
    };
    const std::vector<SListCase> cases = {
        {149, [&](CMasterClient& c, uint32_t n) { c.SendBuddyList(many.data(), n, 0, nullptr, nullptr); }, 12, 256,
         "MASTERSERVER_PACKETID_BUDDYLIST: packet size larger than allocated buffer"},
        {155, [&](CMasterClient& c, uint32_t n) { c.SendIgnoreList(many.data(), n, 0, nullptr, nullptr); }, 11, 255,
         "MASTERSERVER_PACKETID_IGNORELIST: packet size larger than allocated buffer"},
        {172, [&](CMasterClient& c, uint32_t n) { c.SendGetInventory(many.data(), n, nullptr, nullptr); }, 8, 255,
         "MASTERSERVER_PACKETID_GETINVENTORY: packet size larger than allocated buffer"},
    };
    // The services answer some of these requests: an answer that comes after
    // its request timed out is the ring's to report, not the layout's.
    const auto WithoutLateAnswers = [](std::vector<std::string>& r) {
        // Removes only this exact text. A different report stays in the list and fails the checks
        // below.
        std::erase(r, std::string("MasterClient: OpComplete called for a command that was not the last sent"));
    };
    for (const SListCase& lc : cases) {
        SCOPED_TRACE(int(lc.id));
        reports.clear();
        std::vector<uint8_t> list = Sent([&](CMasterClient& c) { lc.send(c, 300); });
        // For 149 this is 12 + 4 * 256 = 1036 bytes, for 155 it is 11 + 4 * 255 = 1031.
        ASSERT_EQ(list.size(), lc.head + 4 * size_t(lc.carried));
        // Compares the low byte of the count: 255 stays 255, while the 256 of request 149 gives 0.
        EXPECT_EQ(list[6], uint8_t(lc.carried));
        // Reads the last id carried. For 149 it starts at 12 + 4 * 255 = 1032 and must be 256,
        // that is 00 01; two bytes are enough for these values.
        EXPECT_EQ(list[lc.head + 4 * (lc.carried - 1)] | list[lc.head + 4 * (lc.carried - 1) + 1] << 8,
                  int(lc.carried));
        WithoutLateAnswers(reports);
        EXPECT_TRUE(reports.empty());
        // Only the report counts in this second send, so the returned bytes are not used.
        Sent([&](CMasterClient& c) { lc.send(c, 1100); });
        WithoutLateAnswers(reports);
        EXPECT_EQ(reports, std::vector<std::string>{std::string("MasterClient: ") + lc.report});
    }
    MasterClientNeighbours.ReportEvent = nullptr;
}

} // namespace
