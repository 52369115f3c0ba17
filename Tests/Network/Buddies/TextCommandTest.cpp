// The chat input's commands for a player and for a moderator, logged in on
// the test services, with the chat client on a recording transport.
#include "Network/Chat/TextCommand.h"

#include "../OnlineServices/OnlineServicesFixture.h"
#include "BuddyTestSupport.h"
#include "Network/Buddies/BuddyList.h"
#include "Network/Chat/ChatClient.h"
#include "Network/Chat/ChatRoom.h"
#include "Network/InstantMessages/IMInstall.h"
#include "Network/InstantMessages/InstantMessages.h"
#include "TestSupport/ChatLink.h"
#include "TestSupport/RecordingTransportPeer.h"

using namespace OnlineServicesTest;

namespace {

// Defaulted equality lets a test compare the whole vector of captured calls, so an extra, missing
// or reordered line fails as well as a wrong field.
struct SLine {
    int32_t session;
    std::u16string text;
    int32_t width, group;
    bool localOnly;
    bool operator==(const SLine&) const = default;
};
std::vector<SLine> g_Lines;
struct SBan {
    std::u16string name;
    int32_t minutes;
    std::u16string reason;
    bool operator==(const SBan&) const = default;
};
std::vector<SBan> g_Bans;
// The neighbour lambdas capture nothing, so the answers they give and the calls they record live
// at namespace scope and are reset in SetUp.
bool g_bInGameSession = false;
int32_t g_iSide = -1;

const Platform::SystemAddress c_Chat = TestSupport::c_ChatServer;
constexpr int32_t c_iRoom = 77, c_iBob = 88;

// Reads little-endian UTF-16 from a byte offset up to a zero unit or the end of the buffer. The i
// + 1 bound keeps an odd trailing byte from being read as half a unit. Bytes 0x42, 0x00 give 'B'.
std::u16string Wide(const Bytes& b, size_t at) {
    std::u16string s;
    for (size_t i = at; i + 1 < b.size() && (b[i] | b[i + 1]) != 0; i += 2) s.push_back(char16_t(b[i] | b[i + 1] << 8));
    return s;
}
// Little-endian, with no length check: the caller must know that at + 3 lies inside the record.
// Each byte is widened to uint32_t first, so shifting the top one by 24 cannot overflow a signed
// int.
int32_t I32At(const Bytes& b, size_t at) {
    return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
}

class TextCommandTest : public OnlineServicesFixture {
protected:
    // The base set-up comes first because the installs below need its m_Client. The neighbours are
    // filled before the chat client is linked, so nothing asked during the link meets an empty
    // one.
    void SetUp() override {
        OnlineServicesFixture::SetUp();
        InstallBuddiesAndMessages(&m_Client);
        g_Lines.clear();
        g_Bans.clear();
        g_bInGameSession = false;
        g_iSide = -1;
        TextCommandNeighbours.AddWrappedText = [](int32_t s, const char16_t* t, int32_t w, int32_t g, bool l) {
            g_Lines.push_back({s, t, w, g, l});
        };
        TextCommandNeighbours.QueueBanningPlayer = [](const char16_t* n, int32_t m, const char16_t* r) {
            g_Bans.push_back({n, m, r});
        };
        TextCommandNeighbours.IsGamePeerConnected = [] { return g_bInGameSession; };
        TextCommandNeighbours.LocalShirtSide = [] { return g_iSide; };
        // Asks the log-in at each call, so the moderator right comes from the account the services
        // hold and not from a constant here.
        ChatClientNeighbours.ModeratorLevel = [] { return LogIn.GetModeratorLevel(); };
        // The chat client linked as the hand-over leaves it.
        m_pPeer = TestSupport::LinkChatClient(ChatClient, ChatRoom, ::Session);
        const TeamNameAndID none;
        // The room is asked for first, since the hand-fed replies find their session by room id
        // 77. Ann's reply has true as its last argument, as the player's own arrival; Bob's has
        // false.
        ChatRoom.JoinRoomUsingID(ChatRoom_c_iLobbySession, c_iRoom, u"");
        ChatRoom.HandleJoinRoomResponse(c_iRoom, u"Ann", 501, "GB", "", none, true);
        ChatRoom.HandleJoinRoomResponse(c_iRoom, u"Bob", c_iBob, "GB", "", none, false);
        // Drops what joining sent, so that Sent() holds nothing but what a typed command causes.
        m_pPeer->ClearSent();
    }
    // ChatRoom and ChatClient are globals that outlive the fixture, so members, link and
    // neighbours are undone here before the base fixture goes; otherwise the next test would start
    // with Bob in the room.
    void TearDown() override {
        ChatRoom.ClearAllSessionUsers();
        ChatClient.Shutdown();
        ChatRoom.Attach(nullptr, nullptr);
        TextCommandNeighbours = STextCommandNeighbours();
        ChatClientNeighbours = SChatClientNeighbours();
        OnlineServicesFixture::TearDown();
    }
    // A returned string is text still to be sent as chat; nullopt means the line was used up or
    // refused.
    std::optional<std::u16string> Type(const std::u16string& line) {
        return TextCommand.ProcessText(ChatRoom_c_iLobbySession, line.c_str());
    }
    std::vector<Bytes> Sent() const {
        std::vector<Bytes> out;
        for (const auto& s : m_pPeer->Sent()) out.push_back(s.data);
        return out;
    }
    CRecordingTransportPeer* m_pPeer = nullptr;
};

class ModeratorTextCommandTest : public TextCommandTest {
protected:
    // 128 is the single bit 0x80, which the moderator tests find again in the log-in's level.
    void AddToFixture(TestServices::SFixture& f) override { f.accounts[0].uModerator = 128; }
};

TEST_F(TextCommandTest, EveryoneCommandsActOrFallThroughAsOrdinaryText) {
    EXPECT_EQ(Type(u"/ME waves"), std::u16string(u"* Ann waves"));
    // Without words to act on the command is not recognised, and the line comes back unchanged.
    EXPECT_EQ(Type(u"/me"), std::u16string(u"/me"));
    EXPECT_EQ(Type(u"hello there"), std::u16string(u"hello there"));
    EXPECT_EQ(Type(u"   "), std::nullopt);
    // Outside a game session the team command is ordinary text, and no line is added.
    EXPECT_EQ(Type(u"/team hello"), std::u16string(u"/team hello"));
    EXPECT_TRUE(g_Lines.empty());

    // The same command now acts. The side is still -1 for the first line and 1 for the second, and
    // it is passed on as the line's group.
    g_bInGameSession = true;
    EXPECT_EQ(Type(u"/t hello"), std::nullopt);
    g_iSide = 1;
    EXPECT_EQ(Type(u"/TEAM hi"), std::nullopt);
    EXPECT_EQ(g_Lines, (std::vector<SLine>{{ChatRoom_c_iPreGameSession, u"Ann> hello", 556, -1, false},
                                           {ChatRoom_c_iPreGameSession, u"Ann> hi", 556, 1, false}}));
}

TEST_F(TextCommandTest, APlayersModeratorCommandsAreChatOrNothingAndHelpHasThreeLines) {
    EXPECT_EQ(Type(u"/sysban Bob 5 spam"), std::u16string(u"/sysban Bob 5 spam"));
    EXPECT_EQ(Type(u"/ban Bob 5"), std::u16string(u"/ban Bob 5"));
    // Unlike the two bans above, a kick without the right is swallowed instead of becoming chat.
    EXPECT_EQ(Type(u"/kick Bob"), std::nullopt);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(g_Bans.empty());
    EXPECT_EQ(Type(u"/help"), std::nullopt);
    // Must stop the test on failure, because the next checks index entries 0 and 2.
    ASSERT_EQ(g_Lines.size(), 3u);
    EXPECT_EQ(g_Lines[0], (SLine{ChatRoom_c_iLobbySession,
                                 u"/ignore {nickname} Add/remove nickname to/from your ignore list", 556, -1, true}));
    EXPECT_EQ(g_Lines[2].text, u"/team {message} Sends message only to players on your team");
}

TEST_F(TextCommandTest, IgnoreTogglesTheNameAndWithoutASessionTheLineIsRefused) {
    EXPECT_EQ(Type(u"/ignore Bob"), std::nullopt);
    Bytes add = LastRequest(156);
    ASSERT_FALSE(add.empty());
    // The short form without a name is used up too, and adds nothing.
    EXPECT_EQ(Type(u"/i"), std::nullopt);

    ::Session.End(false);
    // With a session this line would come back as "* Ann waves"; now it yields one local notice
    // and no text.
    EXPECT_EQ(Type(u"/me waves"), std::nullopt);
    EXPECT_EQ(g_Lines, (std::vector<SLine>{{ChatRoom_c_iLobbySession, u"Not connected", 556, -1, true}}));
}

TEST_F(ModeratorTextCommandTest, KickAndBansGoToTheRoomOfTheSession) {
    // These four preconditions are asserted so that a failed log-in, join or name lookup is not
    // mistaken for a command that sends nothing.
    ASSERT_TRUE(ChatClient.IsConnected());
    ASSERT_EQ(LogIn.GetModeratorLevel() & 128, 128);
    ASSERT_EQ(ChatRoom.GetSessionRoomID(ChatRoom_c_iLobbySession), c_iRoom);
    ASSERT_EQ(ChatRoom.FindPlayerIDByName(u"Bob"), c_iBob);
    EXPECT_EQ(Type(u"/kick Bob"), std::nullopt);
    EXPECT_EQ(Type(u"/ban Bob 30 spam and more"), std::nullopt);
    EXPECT_EQ(Type(u"/unban Bob"), std::nullopt);
    EXPECT_EQ(Type(u"/kick Nobody"), std::nullopt); // unknown: nothing goes out
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    // The record's four head bytes, session, room, player, then the fields.
    EXPECT_EQ(sent[0][0], 244);
    EXPECT_EQ(I32At(sent[0], 8), c_iRoom);
    EXPECT_EQ(I32At(sent[0], 12), c_iBob);
    // No reason was typed, so the default text is filled in.
    EXPECT_EQ(Wide(sent[0], 16), u"None given");
    EXPECT_EQ(sent[1][0], 245);
    // A ban carries two bytes of minutes at 16, which pushes its reason from 16 to 18.
    EXPECT_EQ(sent[1][16] | sent[1][17] << 8, 30);
    EXPECT_EQ(Wide(sent[1], 18), u"spam and more");
    EXPECT_EQ(sent[2][0], 246);
    EXPECT_EQ(I32At(sent[2], 12), c_iBob);
}

TEST_F(ModeratorTextCommandTest, BanMinutesOutsideOneTo65535DoNothing) {
    // Covers zero, a word, a missing number, a negative one and one above the range. Cut to 16
    // bits, 70000 would become a plausible 4464, so the range has to be tested on the full value.
    for (const char16_t* line : {u"/ban Bob 0", u"/ban Bob many", u"/ban Bob 70000 x", u"/ban Bob", u"/sysban Bob 0",
                                 u"/sysban Bob 70000", u"/sysban Bob -5", u"/sysban"}) {
        SCOPED_TRACE(std::string(line, line + std::char_traits<char16_t>::length(line)));
        EXPECT_EQ(Type(line), std::nullopt);
    }
    // Both outlets are checked: room bans go to the chat server, system bans to the queue.
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(g_Bans.empty());
    // The upper bound itself is accepted.
    EXPECT_EQ(Type(u"/sysban Bob 65535"), std::nullopt);
    EXPECT_EQ(g_Bans, (std::vector<SBan>{{u"Bob", 65535, u"None given"}}));
    EXPECT_EQ(Type(u"/other words"), std::u16string(u"/other words"));
}

TEST_F(ModeratorTextCommandTest, HelpHasFiveLinesAndTheSystemBanCarriesItsFields) {
    EXPECT_EQ(Type(u"/?"), std::nullopt);
    ASSERT_EQ(g_Lines.size(), 5u);
    EXPECT_EQ(g_Lines[4].text, u"/ban {nickname} {minutes} {reason} Bans nickname from the current room");

    // Queued before the request so that the answer is ready. Its third byte, 3, becomes the
    // result, which reads 8 while the request is pending.
    m_pServer->QueueAnswer(146, {146, 0, 3});
    ASSERT_TRUE(SystemBan.BanPlayer(u"Bob", 45, u"rude"));
    EXPECT_EQ(SystemBan.GetResult(), 8);
    ASSERT_TRUE(PumpUntil([] { return SystemBan.GetResult() != 8; }));
    EXPECT_EQ(SystemBan.GetResult(), 3);
    // BanPlayer checks the range itself and does not rely on the command having done so.
    EXPECT_FALSE(SystemBan.BanPlayer(u"Bob", 70000, u"rude"));
}

} // namespace

namespace {

// Starting a buddy chat needs the same linked chat client and master client.
class BuddyChatInvitationTest : public TextCommandTest {
protected:
    void SetUp() override {
        TextCommandTest::SetUp();
        IM.SetMasterClient(&m_Client);
        BuddyListNeighbours.QueueBuddyAlert = [](int32_t kind, const char16_t*, int32_t id) {
            g_Alerts.push_back({kind, id});
        };
        g_Alerts.clear();
        // Bob is the sole buddy, so he has index 0, which Invite and the checks use.
        const Bytes list = BuddyTest::FullList({{u"Bob", c_iBob, 2}});
        BuddyList.OnRefreshReply(list.data(), uint32_t(list.size()));
    }
    // The buddy chats are left while the chat client is still linked; the base TearDown shuts it
    // down.
    void TearDown() override {
        BuddyListNeighbours = SBuddyListNeighbours();
        BuddyList.LeaveAllBuddyChats();
        BuddyList.Clear();
        TextCommandTest::TearDown();
    }
    // Started, the room's id from the chat server, then request 167 and its reply.
    int32_t Invite(const Bytes& reply) {
        // The result has to stay 8 across the room's creation, because request 167 needs the new
        // room's id. The chat transport merely records, so the id 321 is handed in directly.
        m_pServer->QueueAnswer(167, reply);
        EXPECT_TRUE(IM.BeginSendIMChatNotification(0));
        EXPECT_EQ(IM.GetChatNotificationResult(), 8);
        ChatRoom.HandleCreateRoomResponse(321);
        EXPECT_EQ(IM.GetChatNotificationResult(), 8);
        EXPECT_EQ(BuddyList.GetBuddyChatRoomID(0), 321);
        // The outcome is not checked here: after a timeout the function returns 8, which fails the
        // caller's comparison.
        PumpUntil([] { return IM.GetChatNotificationResult() != 8; });
        return IM.GetChatNotificationResult();
    }
    struct SAlert {
        int32_t kind, id;
        bool operator==(const SAlert&) const = default;
    };
    static inline std::vector<SAlert> g_Alerts;
};

TEST_F(BuddyChatInvitationTest, ARefusedOrShortReplyPartsTheNewRoom) {
    // Ten bytes: the id, one byte, the result at 2 and the player id at 6.
    const Bytes refused = BuddyTest::SBytes().U8(167).U8(0).I32(2).I32(c_iBob).b;
    EXPECT_EQ(Invite(refused), 2);
    EXPECT_EQ(BuddyList.GetBuddyChatRoomID(0), -1);
    EXPECT_EQ(g_Alerts, (std::vector<SAlert>{{2, c_iBob}}));
    const Bytes request = LastRequest(167);
    // The room id read at 10 ends at byte 14.
    ASSERT_GE(request.size(), 14u);
    EXPECT_EQ(I32At(request, 6), c_iBob);
    EXPECT_EQ(I32At(request, 10), 321);

    // Nine bytes carry no player id: taken as no reply.
    g_Alerts.clear();
    // The result 1 inside the short record is not taken over; the outcome is 6, and no alert is
    // raised.
    EXPECT_EQ(Invite(BuddyTest::SBytes().U8(167).U8(0).I32(1).U16(0).U8(0).b), 6);
    EXPECT_EQ(BuddyList.GetBuddyChatRoomID(0), -1);
    EXPECT_TRUE(g_Alerts.empty());

    // A room the buddy has already is not created again.
    BuddyList.SetBuddyChatRoomID(0, 5);
    EXPECT_FALSE(IM.BeginSendIMChatNotification(0));
}

} // namespace
