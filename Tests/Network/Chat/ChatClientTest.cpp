// The chat client: every request byte for byte, batches and their limit, the
// registration and the session's end, the dispatch of the server's records;
// then two clients against the test services' chat server: registration,
// rooms, a moderator's kick and a lost link re-joined.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "ChatTestSupport.h"
#include "Network/LogIn/LogIn.h"
#include "Network/LogIn/LogInInstall.h"
#include "Network/MasterClient/MasterClient.h"
#include "TestSupport/TestMasterServer.h"

namespace {

using namespace ChatTest;

uint8_t g_uModerator = 0;
TeamNameAndID g_Team;
std::vector<std::string> g_Reports;

// Resets the shared state as well as installing the neighbours, so a team, right or report left by
// one test cannot reach the next.
void FillClientNeighbours() {
    g_uModerator = 0;
    g_Team = TeamNameAndID();
    g_Reports.clear();
    ChatClientNeighbours.ReportEvent = [](const char*, const char* text, int32_t) { g_Reports.push_back(text); };
    ChatClientNeighbours.ModeratorLevel = [] { return g_uModerator; };
    // Six different bytes, so a swapped or shifted address shows up in the registration record.
    ChatClientNeighbours.GetMac = [](uint8_t out[6]) {
        for (int i = 0; i < 6; ++i) out[i] = uint8_t(0xA0 + i);
        return true;
    };
    ChatClientNeighbours.CountryCode = [] { return "GBR"; }; // cut to two
    ChatClientNeighbours.SponsoredTeamCode = [] { return ""; };
    ChatClientNeighbours.PlayerTeam = [](TeamNameAndID* out) {
        *out = g_Team;
        // An id of -1 means no team, and the caller is told so by false.
        return g_Team.iTeamID != -1;
    };
}

bool Reported(const std::string& text) {
    for (const auto& r : g_Reports)
        if (r == text) return true;
    return false;
}

// The eight bytes most requests begin with: id, three zeros and a 32-bit number, usually the
// session id. The builder calls yield a reference, so the move hands the bytes to the returned
// value instead of copying them.
SRecord Head(uint8_t id, int32_t session) { return std::move(SRecord(id).Zero(3).I32(session)); }

class ChatClientRequests : public ::testing::Test {
protected:
    void SetUp() override { FillClientNeighbours(); }
    void TearDown() override { ChatClientNeighbours = SChatClientNeighbours(); }
    // Declared before the link, which takes a reference to it and so must be constructed after it
    // and destroyed before it.
    CChatRoom m_Room;
    CLinkedClient m_Link{m_Room, 321, u"Me"};
    CChatClient& C() { return m_Link.Client(); }
};

TEST_F(ChatClientRequests, EveryRequestIsBuiltByteForByte) {
    g_uModerator = 0x80;
    g_Team = TeamNameAndID{44, u"Reds"};
    // The expected bytes are spelled out field by field, not computed by the client's own
    // structures, so a changed field width or order is caught. The registration differs from the
    // rest: its head carries 11, and the session id 321 follows.
    const struct {
        const char* name;
        std::function<bool(CChatClient&)> send;
        Bytes want;
    } cases[] = {
        {"register", [](CChatClient& c) { return c.SendConnect(); },
         Head(230, 11)
             .I32(321)
             .U8(0xA0)
             .U8(0xA1)
             .U8(0xA2)
             .U8(0xA3)
             .U8(0xA4)
             .U8(0xA5)
             .Narrow("GB", 3)
             .Zero(3)
             .I32(44)
             .Wide(u"Reds", 24)},
        {"remove", [](CChatClient& c) { return c.SendRemovePlayer(77); }, Head(231, 77)},
        {"create", [](CChatClient& c) { return c.SendCreate(u"Den", u"Talk", u"pw"); },
         Head(233, 321).Wide(u"Den", 32).Wide(u"Talk", 128).Wide(u"pw", 16)},
        {"join", [](CChatClient& c) { return c.SendJoin(9, u"key"); }, Head(234, 321).I32(9).Wide(u"key", 16)},
        {"part", [](CChatClient& c) { return c.SendPart(9); }, Head(235, 321).I32(9)},
        {"message", [](CChatClient& c) { return c.SendMessage(9, u"hi"); }, Head(237, 321).I32(9).WideZ(u"hi")},
        {"list", [](CChatClient& c) { return c.SendListRooms(-1); }, Head(238, 321).I32(-1)},
        {"country", [](CChatClient& c) { return c.SendCountryCodeChange("SE"); }, Head(240, 321).Narrow("SE", 4)},
        {"group line", [](CChatClient& c) { return c.SendMessageGroup(9, u"go", 1); },
         Head(241, 321).I32(9).I32(1).WideZ(u"go")},
        {"join group", [](CChatClient& c) { return c.SendJoinGroup(1); }, Head(242, 321).I32(1)},
        {"part group", [](CChatClient& c) { return c.SendPartGroup(0); }, Head(243, 321).I32(0)},
        {"kick", [](CChatClient& c) { return c.SendKick(9, 12, u"None given"); },
         Head(244, 321).I32(9).I32(12).Wide(u"None given", 32).Zero(22)},
        {"ban", [](CChatClient& c) { return c.SendBan(9, 12, 300, u"x"); },
         Head(245, 321).I32(9).I32(12).U16(300).Wide(u"x", 32).Zero(2).Zero(4)},
        {"unban", [](CChatClient& c) { return c.SendUnBan(9, 12); }, Head(246, 321).I32(9).I32(12)},
        {"sponsored", [](CChatClient& c) { return c.SendSponsoredTeamCodeChange("AB"); },
         Head(251, 321).Narrow("AB", 4)},
        {"team",
         [](CChatClient& c) {
             // Head 8, team id 4 and a name field of 24 units make 8 + 4 + 48 = 60 bytes; the name
             // is padded to the full field.
             return c.SendTeamNameAndIDChange(TeamNameAndID{5, u"Blues"});
         },
         Head(252, 321).I32(5).Wide(u"Blues", 24)},
    };
    // Comparing the whole list of sent packets also catches a request that goes out twice.
    for (const auto& c : cases) {
        m_Link.ClearSent();
        EXPECT_TRUE(c.send(C())) << c.name;
        EXPECT_EQ(m_Link.Sent(), std::vector<Bytes>{c.want}) << c.name;
    }
    // The golden lengths the server checks.
    EXPECT_EQ(cases[0].want.size(), 76u);
    // 8 + 2 × (32 + 128 + 16) = 360. These checks pick rows by position, so a row inserted in the
    // table shifts the indexes 2, 11 and 15.
    EXPECT_EQ(cases[2].want.size(), 360u);
    // 8 + 4 + 4 + 2 × 32 + 22 = 102; the 22 zeros at the end belong to the length.
    EXPECT_EQ(cases[11].want.size(), 102u);
    EXPECT_EQ(cases[15].want.size(), 60u);
}

// 0x7F sets every bit except 0x80 and is still refused, so the right is that one bit and not a
// level to be reached. The targets 0 and -1 are refused even with the right.
TEST_F(ChatClientRequests, ModeratorRequestsNeedTheRightAndATargetAboveZero) {
    const struct {
        uint8_t rights;
        int32_t target;
        bool sent;
    } cases[] = {{0x80, 12, true}, {0xFF, 1, true}, {0x7F, 12, false}, {0x80, 0, false}, {0x80, -1, false}};
    for (const auto& c : cases) {
        g_uModerator = c.rights;
        m_Link.ClearSent();
        EXPECT_EQ(C().SendKick(9, c.target, u"r"), c.sent);
        EXPECT_EQ(C().SendBan(9, c.target, 5, u"r"), c.sent);
        EXPECT_EQ(C().SendUnBan(9, c.target), c.sent);
        // Kick, ban and unban are tried in each row, hence three packets or none.
        EXPECT_EQ(m_Link.Sent().size(), c.sent ? 3u : 0u) << int(c.rights) << " " << c.target;
    }
}

TEST_F(ChatClientRequests, ABatchHoldsUpTo1024BytesAndAnOverLongLineGoesAlone) {
    // Empty: the two bytes 249, 0.
    C().BeginBatch();
    // Each entry is preceded by its length, and a length of 0 marks the end, so an empty batch is
    // the id and that mark.
    C().EndBatch();
    EXPECT_EQ(m_Link.Sent(), (std::vector<Bytes>{Bytes{249, 0}}));
    C().EndBatch(); // no batch open: nothing
    EXPECT_EQ(m_Link.Sent().size(), 1u);

    // 44-byte joins: 1 + 22 × 45 = 991; the 23rd makes 1035 and is dropped,
    // a 14-byte empty line still fits (991 + 14 + 1 = 1006), and then a join
    // that would reach exactly 1024 + its own length byte: 1006 + 18 = 1024.
    m_Link.ClearSent();
    C().BeginBatch();
    for (int i = 0; i < 22; ++i) ASSERT_TRUE(C().SendJoin(i + 1, u""));
    EXPECT_EQ(C().BatchLength(), 991);
    EXPECT_FALSE(C().SendJoin(99, u""));
    EXPECT_TRUE(C().SendMessage(5, u""));
    EXPECT_EQ(C().BatchLength(), 1006);
    EXPECT_TRUE(C().SendMessage(5, u"ab")); // 18 bytes: 1006 + 18 = 1024, not over
    // The length now stands at 1025, so even the shortest line is refused.
    EXPECT_FALSE(C().SendMessage(5, u""));
    // Accepted requests return true although nothing has gone out; they wait for EndBatch.
    EXPECT_TRUE(m_Link.Sent().empty());
    C().EndBatch();
    ASSERT_EQ(m_Link.Sent().size(), 1u);
    const Bytes batch = m_Link.Sent()[0];
    EXPECT_EQ(batch.size(), 1026u); // 1024, the last length byte and the end
    EXPECT_EQ(batch[1], 44);
    // Entries take 45 bytes each with their length byte, so the 23rd length is at 1 + 990 = 991,
    // and it belongs to the empty line, not to the refused join.
    EXPECT_EQ(batch[1 + 22 * 45], 14);
    EXPECT_EQ(batch.back(), 0);

    // A line of 121 units (256 bytes) closes the batch, goes alone, and a new
    // batch takes what follows; no length byte wraps.
    m_Link.ClearSent();
    C().BeginBatch();
    C().SendJoin(1, u"");
    // 8 + 4 + 2 × 122 = 256, one more than a length byte can express. A line of 120 units would be
    // 254 and still fit.
    const std::u16string longLine(121, u'x');
    EXPECT_TRUE(C().SendMessage(5, longLine.c_str()));
    // The batch is reopened internally, so the caller's Begin and End pair stays valid.
    EXPECT_TRUE(C().IsBatching());
    C().SendJoin(2, u"");
    C().EndBatch();
    const auto sent = m_Link.Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].size(), 1u + 45 + 1);
    // The long line travels as a plain 237 record between the two batches, which keeps the order
    // in which the requests were made.
    EXPECT_EQ(sent[1], Bytes(Head(237, 321).I32(5).WideZ(longLine)));
    EXPECT_EQ(sent[2].size(), 1u + 45 + 1);
    // Byte 0 is 249 and byte 1 the length, so the join starts at 2 and its room id is at 2 + 8.
    EXPECT_EQ(sent[2][10], 2); // the second join's room id
}

TEST_F(ChatClientRequests, RegistrationRepliesAndTheSessionsEnd) {
    // A success re-joins every active room in one batch.
    m_Room.JoinRoomUsingID(ChatRoom_c_iLobbySession, 10, u"");
    m_Room.JoinRoomUsingID(3, 30, u"");
    // Joining already sent one request per room; they are dropped so the batch stands alone.
    m_Link.ClearSent();
    // The second byte tells success, 1, from refusal, 0.
    m_Link.Deliver({230, 1});
    ASSERT_EQ(m_Link.Sent().size(), 1u);
    const Bytes batch = m_Link.Sent()[0];
    EXPECT_EQ(batch.size(), 1u + 2 * 45 + 1);
    EXPECT_EQ(batch[2], 234);
    EXPECT_EQ(batch[2 + 8], 30); // session 3 first
    // The first entry fills bytes 1 to 45, so the second has its length at 46 and its record from
    // 47.
    EXPECT_EQ(batch[47 + 8], 10);

    // A refusal reports and clears the members.
    m_Room.HandleJoinRoomResponse(10, u"Bob", 2, "", "", TeamNameAndID(), false);
    // Bob was added just before, so the count of 0 below shows that the refusal emptied the
    // session.
    m_Link.Deliver({230, 0});
    EXPECT_TRUE(Reported("CHATSERVER_PACKETID_REGISTER_SESSION_ID FAILED to add user!"));
    EXPECT_EQ(m_Room.GetNumUsersInSession(ChatRoom_c_iLobbySession), 0);

    // The session ends: the removal carries the ended session's id and the link closes.
    m_Link.ClearSent();
    m_Link.Session().End(true);
    // The removal has to be sent before the link closes, and with the id the session had while it
    // was alive.
    EXPECT_EQ(m_Link.Sent(), std::vector<Bytes>{Bytes(Head(231, 321))});
    EXPECT_EQ(m_Link.Closed().back(), c_Server); // the first close was the hand-over's
    EXPECT_FALSE(C().SendListRooms(-1)); // nothing goes out on the closed link

    // A success while logged out only reports.
    g_Reports.clear();
    m_Link.ClearSent();
    // The same record that caused the re-join above; without a session it must not send a batch.
    m_Link.Deliver({230, 1});
    EXPECT_TRUE(Reported("CHATSERVER_PACKETID_REGISTER_SESSION_ID FAILED not logged in!"));
    EXPECT_TRUE(m_Link.Sent().empty());
}

TEST_F(ChatClientRequests, RecordsAreDispatchedOnTheirIdAndCheckedBeforeTheyAreRead) {
    m_Room.JoinRoomUsingID(ChatRoom_c_iLobbySession, 10, u"");
    auto members = [&] { return m_Room.GetNumUsersInSession(ChatRoom_c_iLobbySession); };
    // One complete room-user record: room, count, name, player id, two country codes, team id and
    // team name. It is delivered twice, to put Bob back after he has been cleared.
    const Bytes bob = SRecord(236).Zero(3).I32(10).I32(1).WideZ(u"Bob").Zero(2).I32(2).Zero(6).I32(-1).Zero(48);
    // Behind a time stamp the id is byte 9.
    m_Link.Deliver(bob);
    // Asserted first, since the later 0 proves the stamped record was understood only if someone
    // was there to remove.
    ASSERT_EQ(members(), 1);
    m_Link.Deliver({27, 0, 0, 0, 0, 0, 0, 0, 0, 231});
    EXPECT_EQ(members(), 0);
    EXPECT_TRUE(Reported("CHATSERVER_PACKETID_REMOVE_PLAYER"));

    // A message whose text runs to the packet's end without a terminator is dropped.
    m_Link.Deliver(SRecord(237).Zero(3).I32(1).I32(10).Wide(u"hi", 2));
    EXPECT_EQ(m_Room.GetNumMessagesInSession(ChatRoom_c_iLobbySession), 0);
    m_Link.Deliver(SRecord(237).Zero(3).I32(1).I32(10).WideZ(u"Bob> hi"));
    EXPECT_EQ(m_Room.GetNumMessagesInSession(ChatRoom_c_iLobbySession), 1);

    // A join reply cut inside its name, a bad code, a short error: nothing.
    m_Link.Deliver(bob);
    // With fixed fields in front, the name starts at 72. The country code takes bytes 12 to 14, so
    // byte 14 is its terminator.
    const Bytes join =
        SRecord(234).Zero(3).I32(10).I32(3).Narrow("SE", 3).Zero(3).Zero(2).I32(-1).Zero(48).WideZ(u"Cy");
    // The two bytes cut off are the name's terminating unit; every character is still present.
    m_Link.Deliver(Bytes(join.begin(), join.end() - 2));
    Bytes badCode = join;
    badCode[14] = 'X'; // three characters, no terminator in the field
    m_Link.Deliver(badCode);
    m_Link.Deliver({232, 1});
    EXPECT_EQ(members(), 1);
    EXPECT_TRUE(m_Room.IsSessionActive(ChatRoom_c_iLobbySession));
    // The undamaged record is accepted, so the rejections above were due to the damage and not to
    // the record's layout.
    m_Link.Deliver(join);
    EXPECT_EQ(members(), 2);

    // Kick and rename notices take their texts at 8/40 and 2/34.
    m_Link.Deliver(SRecord(239).U8(0).Wide(u"Cy", 16).Wide(u"Cyd", 16));
    // Members are kept in name order, so Bob is 0 and the renamed Cyd is 1.
    EXPECT_EQ(std::u16string(m_Room.GetSessionUserName(ChatRoom_c_iLobbySession, 1)), u"Cyd");
    m_Link.Deliver(SRecord(244).Zero(3).I32(10).Wide(u"Bob", 16).WideZ(u"spam"));
    EXPECT_EQ(members(), 1);
    EXPECT_EQ(std::u16string(m_Room.GetSessionLineText(ChatRoom_c_iLobbySession, 2)),
              u"* Bob was kicked (Reason: spam)");
    // Request-only and unknown ids are ignored; so is a lone stamp marker.
    for (uint8_t id : {242, 243, 246, 247, 248, 249, 250, 253, 1}) m_Link.Deliver({id, 0, 0, 0, 0, 0, 0, 0});
    m_Link.Deliver({27});
    EXPECT_EQ(members(), 1);
    // A lost link clears the members; the session stays for the re-join.
    m_Link.Deliver({Platform::ID_CONNECTION_LOST});
    EXPECT_EQ(members(), 0);
    EXPECT_TRUE(m_Room.IsSessionActive(ChatRoom_c_iLobbySession));
}

// ---- two clients against the test services

class ChatClientServices : public ::testing::Test {
protected:
    // Each player has its own link, session and room. The client is declared last and so destroyed
    // first, while the room and session it points to still exist.
    struct SPlayer {
        CMasterClient master;
        CFakeSession session;
        CChatRoom room;
        CChatClient client;
    };

    void SetUp() override {
        FillClientNeighbours();
        // mkdtemp writes the final name into its argument, so this has to be a writable array.
        char pattern[] = "/tmp/chatclient.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Dir = pattern;
        // Kept so TearDown can leave the temporary directory again; the server is started with
        // that directory as the working one.
        m_Previous = std::filesystem::current_path();
        std::filesystem::current_path(m_Dir);
        TestServices::SFixture f;
        // Ann has the moderator bit and Bob does not; the player ids 11 and 12 are what the kick
        // later names.
        for (auto [name, id, moderator] : {std::tuple{u"Ann", 11, 128}, std::tuple{u"Bob", 12, 0}}) {
            TestServices::SAccount a;
            a.name = name;
            a.passwordDigest = TestServices::PasswordDigest("pw");
            a.iPlayerID = id;
            a.country = "GB";
            a.uModerator = uint8_t(moderator);
            f.accounts.push_back(a);
        }
        f.rooms.push_back({1, u"Lobby", u"Say hi", u""});
        m_pServer = std::make_unique<CTestMasterServer>(f, true);
        ASSERT_TRUE(m_pServer->Start());
        LogInAs(m_Ann, u"Ann");
        LogInAs(m_Bob, u"Bob");
    }
    void TearDown() override {
        for (SPlayer* p : {&m_Ann, &m_Bob}) {
            p->client.Shutdown();
            p->master.Shutdown();
        }
        Session.Reset();
        // InstallLogIn stored a pointer to a player's master client, which dies with the fixture,
        // while LogIn is a global.
        LogIn.SetMasterClient(nullptr);
        LogIn.Clear();
        MasterClientNeighbours = SMasterClientNeighbours();
        ChatClientNeighbours = SChatClientNeighbours();
        // Null when SetUp stopped at an assertion before creating the server.
        if (m_pServer) m_pServer->Stop();
        // Back to the old directory before the temporary one is removed, so that the process is
        // not left in a deleted directory.
        std::filesystem::current_path(m_Previous);
        std::filesystem::remove_all(m_Dir);
    }
    // Both players are serviced even when a test waits for one, since each sees the other's
    // actions only through its own link.
    void Pump() {
        for (SPlayer* p : {&m_Ann, &m_Bob}) {
            p->master.Update();
            p->client.Update();
        }
    }
    // Pumps at least once before giving up. 30000 rounds with a 500 microsecond pause allow no
    // less than 15 seconds.
    bool PumpUntil(const std::function<bool()>& done, int rounds = 30000) {
        for (int i = 0; i < rounds; ++i) {
            Pump();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return false;
    }
    // Logged in at the master (the log-in object is shared, so one at a
    // time), then linked to the chat server with the session it got.
    void LogInAs(SPlayer& p, const std::u16string& name) {
        Session.Reset();
        LogIn.Clear();
        InstallLogIn(&p.master);
        ASSERT_TRUE(p.master.Init("127.0.0.1", m_pServer->Port(), m_pServer->ClientPeer()));
        ASSERT_TRUE(PumpUntil([&] { return p.master.IsConnected(); }));
        LogIn.SetUserName(name.c_str());
        LogIn.SetPassword(u"pw");
        ASSERT_TRUE(LogIn.BeginLogIn());
        ASSERT_TRUE(PumpUntil([] { return LogIn.GetLogInResult() != LOGIN_RESULT_WAITING; }));
        ASSERT_NE(Session.SessionID(), -1);
        // The session id is copied into the player's own session, because the shared one is reset
        // for the next log-in.
        p.session.Start(Session.SessionID(), name.c_str(), nullptr);
        p.room.Attach(&p.client, &p.session);
        ASSERT_TRUE(p.client.Initialize(CreatePinnedLinkPeer(m_pServer->PublicKeyHex().c_str(), "ChatClient"), &p.room,
                                        &p.session, "127.0.0.1", m_pServer->ChatPort()));
        ASSERT_TRUE(PumpUntil([&] { return p.client.IsConnected(); }));
        // A connected link does not yet mean a registered user. The batch follows the
        // registration's answer, so a higher count than before shows it is done: the first log-in
        // waits for 1, the second for 2.
        ASSERT_TRUE(PumpUntil([&] { return Requests(249).size() > m_uBatches; }));
        m_uBatches = Requests(249).size();
    }
    std::vector<Bytes> Requests(uint8_t id) const {
        return m_pServer->Services().Requests(TestServices::EServer::Chat, id);
    }

    std::filesystem::path m_Dir, m_Previous;
    std::unique_ptr<CTestMasterServer> m_pServer;
    SPlayer m_Ann, m_Bob;
    size_t m_uBatches = 0;
};

TEST_F(ChatClientServices, TwoClientsRegisterMeetTalkAndAModeratorKicks) {
    // Each registration was answered and re-joined nothing: the empty batch.
    EXPECT_EQ(Requests(230).size(), 2u);
    EXPECT_EQ(Requests(249), (std::vector<Bytes>{Bytes{249, 0}, Bytes{249, 0}}));
    EXPECT_EQ(Requests(230)[0].size(), 76u);

    ASSERT_TRUE(m_Ann.room.JoinRoomUsingID(ChatRoom_c_iLobbySession, 1, u""));
    ASSERT_TRUE(m_Bob.room.JoinRoomUsingID(ChatRoom_c_iLobbySession, 1, u""));
    // Waits for both views, so that Bob's line is not sent before Ann is known to be in the room.
    ASSERT_TRUE(PumpUntil([&] {
        return m_Ann.room.GetNumUsersInSession(ChatRoom_c_iLobbySession) == 2 &&
               m_Bob.room.GetNumUsersInSession(ChatRoom_c_iLobbySession) == 2;
    }));
    // The lookup ignores case: "bob" finds Bob.
    EXPECT_EQ(m_Ann.room.FindPlayerIDByName(u"bob"), 12);

    m_Bob.room.AddText(ChatRoom_c_iLobbySession, u"Bob> hi", -1, false, false);
    ASSERT_TRUE(PumpUntil([&] { return m_Ann.room.GetNumMessagesInSession(ChatRoom_c_iLobbySession) == 1; }));
    EXPECT_EQ(std::u16string(m_Ann.room.GetSessionLineText(ChatRoom_c_iLobbySession, 0)), u"Bob> hi");

    // The client asks this neighbour for its right before sending; the server knows Ann as a
    // moderator from her account.
    g_uModerator = 128;
    ASSERT_TRUE(m_Ann.client.SendKick(1, 12, u"None given"));
    // Bob's own line was the first, so the notice makes two.
    ASSERT_TRUE(PumpUntil([&] { return m_Bob.room.GetNumMessagesInSession(ChatRoom_c_iLobbySession) == 2; }));
    EXPECT_EQ(std::u16string(m_Bob.room.GetSessionLineText(ChatRoom_c_iLobbySession, 1)),
              u"* You were kicked (Reason: None given)");
    ASSERT_TRUE(PumpUntil([&] { return m_Ann.room.GetNumUsersInSession(ChatRoom_c_iLobbySession) == 1; }));
    EXPECT_EQ(Requests(244).at(0).size(), 102u);
}

TEST_F(ChatClientServices, ALostLinkClearsTheMembersAndTheNextRegistrationRejoins) {
    ASSERT_TRUE(m_Ann.room.JoinRoomUsingID(ChatRoom_c_iLobbySession, 1, u""));
    ASSERT_TRUE(m_Bob.room.JoinRoomUsingID(ChatRoom_c_iLobbySession, 1, u""));
    ASSERT_TRUE(PumpUntil([&] { return m_Ann.room.GetNumUsersInSession(ChatRoom_c_iLobbySession) == 2; }));
    // Taken before the link is dropped, so that the new registration can be told from the two made
    // in SetUp.
    const size_t registrations = Requests(230).size();

    ASSERT_TRUE(m_pServer->Services().DropLink("Ann"));
    ASSERT_TRUE(PumpUntil([&] { return m_Ann.room.GetNumUsersInSession(ChatRoom_c_iLobbySession) == 0; }));
    EXPECT_TRUE(m_Ann.room.IsSessionActive(ChatRoom_c_iLobbySession));

    // The link comes back by itself; the registration's batch re-joins room 1.
    ASSERT_TRUE(PumpUntil([&] { return Requests(230).size() > registrations; }, 40000));
    // Ann counts two again without any new join call from the test.
    ASSERT_TRUE(PumpUntil([&] { return m_Ann.room.GetNumUsersInSession(ChatRoom_c_iLobbySession) == 2; }));
    const Bytes last = Requests(249).back();
    EXPECT_EQ(last.size(), 1u + 45 + 1);
    EXPECT_EQ(last[1], 44);
    // The batch id, the length byte and eight bytes of the join's head come before the room id.
    EXPECT_EQ(last[1 + 1 + 8], 1);
}

} // namespace
