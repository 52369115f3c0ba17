// The chat rooms: the room list and its stream, members in key order, the
// sessions' lines, the notices and errors, and the requests they send, on a
// chat client linked through an in-process transport.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ChatTestSupport.h"

namespace {

using namespace ChatTest;

// The buddy list and the screens as the chat rooms see them.
struct SWorld {
    // A room or session of -1 means the buddy has none. The session is stored separately from the
    // buddy's own index, so a mix-up of the two can be detected.
    struct SBuddy {
        int32_t iSession = -1;
        int32_t iRoom = -1;
        int32_t iStatus = 1;
        bool bUnread = false;
    };
    std::map<int32_t, SBuddy> buddies;
    int32_t iShownBuddy = -1;
    int32_t iGameID = 0;
    // The asked list keeps every name the ignore check was given, which shows how the sender was
    // parsed and not just whether the line was kept.
    std::vector<std::u16string> ignored, asked, instantMessages;
    std::vector<int32_t> invitations;
    std::vector<std::u16string> errors, renames, reports;
    bool bInGame = false;
    int iJoined = 0, iCreated = 0;
};
SWorld g_World;

// Everything routes to g_World, so a test arranges what the rooms see and afterwards reads what
// they did.
void FillNeighbours() {
    ChatRoomNeighbours.ReportEvent = [](const char*, const char* text, int32_t) {
        g_World.reports.push_back(std::u16string(text, text + std::strlen(text)));
    };
    ChatRoomNeighbours.IsGamePeerConnected = [] { return g_World.bInGame; };
    ChatRoomNeighbours.RenamePeer = [](const char16_t* oldName, const char16_t* newName) {
        g_World.renames.push_back(std::u16string(oldName) + u">" + newName);
    };
    // Returns the key itself as the text, so an expected error can be written as its keys. The
    // static map keeps each string alive after the call, and its nodes do not move when others are
    // added.
    ChatRoomNeighbours.FindString = [](const char* key) {
        static std::map<std::string, std::u16string> texts;
        auto& t = texts[key];
        t = std::u16string(key, key + std::strlen(key));
        return t.c_str();
    };
    ChatRoomNeighbours.QueueError = [](const char16_t* title, const char16_t* text) {
        g_World.errors.push_back(std::u16string(title) + u"|" + text);
    };
    ChatRoomNeighbours.CurrentGameID = [](int32_t* out) {
        *out = g_World.iGameID;
        return g_World.iGameID != 0;
    };
    ChatRoomNeighbours.OnChatRoomJoined = [] { ++g_World.iJoined; };
    ChatRoomNeighbours.OnChatRoomCreated = [] { ++g_World.iCreated; };
    // The comma expression stores the index and then yields true. When nothing matches, the output
    // is left untouched and the answer is false.
    ChatRoomNeighbours.FindBuddyByChatRoomID = [](int32_t room, int32_t* buddy) {
        for (auto& [i, b] : g_World.buddies)
            if (b.iRoom == room) return *buddy = i, true;
        return false;
    };
    ChatRoomNeighbours.FindBuddyBySessionIndex = [](int32_t session, int32_t* buddy) {
        for (auto& [i, b] : g_World.buddies)
            if (b.iSession == session) return *buddy = i, true;
        return false;
    };
    // Session 0 is a valid index, so the test is >= 0; a room id must be above 0.
    ChatRoomNeighbours.BuddySessionIndex = [](int32_t buddy, int32_t* session) {
        return *session = g_World.buddies[buddy].iSession, *session >= 0;
    };
    ChatRoomNeighbours.BuddyChatRoomID = [](int32_t buddy, int32_t* room) {
        return *room = g_World.buddies[buddy].iRoom, *room > 0;
    };
    ChatRoomNeighbours.SetBuddyChatRoomID = [](int32_t buddy, int32_t room) { g_World.buddies[buddy].iRoom = room; };
    ChatRoomNeighbours.SetBuddyUnread = [](int32_t buddy) { g_World.buddies[buddy].bUnread = true; };
    ChatRoomNeighbours.BuddyStatus = [](int32_t buddy) { return g_World.buddies[buddy].iStatus; };
    // A negative index means that no buddy window is shown.
    ChatRoomNeighbours.BuddyChatWindowBuddy = [](int32_t* buddy) {
        return *buddy = g_World.iShownBuddy, g_World.iShownBuddy >= 0;
    };
    ChatRoomNeighbours.IsIgnored = [](const char16_t* name) {
        g_World.asked.push_back(name);
        for (const auto& n : g_World.ignored)
            if (n == name) return true;
        return false;
    };
    ChatRoomNeighbours.SendInstantMessage = [](int32_t, const char16_t* text) {
        g_World.instantMessages.push_back(text);
    };
    ChatRoomNeighbours.QueueSendingChatNotification = [](int32_t buddy) { g_World.invitations.push_back(buddy); };
}

// Oldest line first, in the order the room itself numbers them.
std::vector<std::u16string> Lines(CChatRoom& room, int32_t session) {
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < room.GetNumMessagesInSession(session); ++i)
        out.push_back(room.GetSessionLineText(session, i));
    return out;
}

// Keeps the room's own order instead of sorting, because that order is what the tests check.
std::vector<std::u16string> Members(const CChatRoom& room, int32_t session) {
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < room.GetNumUsersInSession(session); ++i) out.push_back(room.GetSessionUserName(session, i));
    return out;
}

std::vector<std::u16string> RoomNames(const CChatRoom& room) {
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < room.GetNumRooms(); ++i) out.push_back(room.GetRoomName(i));
    return out;
}

// One room entry of the list's stream.
SRecord& Entry(SRecord& s, int32_t id, uint16_t users, const std::u16string& name, const std::u16string& topic = u"t",
               bool priv = false) {
    // An entry has no length of its own: id 4 bytes, users 2, two terminated texts and a flag.
    // Where the next one starts depends on both texts.
    return s.I32(id).U16(users).WideZ(name).WideZ(topic).U8(priv ? 1 : 0);
}

class ChatRoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The world is renewed before the neighbours go in, and Localise follows them, so any text
        // it looks up comes from FindString above.
        g_World = SWorld();
        FillNeighbours();
        m_Room.Localise();
    }
    void TearDown() override { ChatRoomNeighbours = SChatRoomNeighbours(); }

    // Hands over the bare stream with its length, without the packet head that the client would
    // strip.
    void List(int32_t result, int32_t window, int32_t count, const Bytes& stream) {
        m_Room.HandleListRoomsResponse(result, window, count, stream.data(), uint32_t(stream.size()));
    }
    int32_t Join(int32_t room, const std::u16string& name, int32_t id = 7) {
        return m_Room.HandleJoinRoomResponse(room, name.c_str(), id, "GB", "", TeamNameAndID(), true);
    }

    // Must come before the link, which refers to it for its whole life.
    CChatRoom m_Room;
    CLinkedClient m_Link{m_Room, 900, u"Me"};
};

// The first character goes into the top byte, so comparing keys as numbers compares names by
// letter; "ABCDEF" uses just four. In the last case 0x61000000 + 0x01010000 = 0x62010000, which
// sorts among the names beginning with b. Masking or or-ing the units would give another order.
TEST_F(ChatRoomTest, NameKeysTakeFourLowerCasedLettersAndCarryAboveAByte) {
    const struct {
        std::u16string name;
        uint32_t key;
    } cases[] = {
        {u"", 0},
        {u"Z", uint32_t('z') << 24},
        {u"ab", uint32_t('a') << 24 | uint32_t('b') << 16},
        {u"ABCDEF", 0x61626364},
        {u"a1", uint32_t('a') << 24 | uint32_t('1') << 16},
        // Only A to Z are lowered; a unit above 255 carries into the byte above.
        {u"\u00C9", 0xC9u << 24},
        {u"a\u0101", (uint32_t('a') << 24) + (0x101u << 16)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChatNameSortKey(c.name.c_str()), c.key) << std::string(c.name.begin(), c.name.end());
}

TEST_F(ChatRoomTest, AFullListSortsByKeyAndKeepsArrivalOrderAmongEqualKeys) {
    SRecord s(0);
    // A record builder starts with an id byte, which the list's stream does not have.
    s.b.clear();
    Entry(s, 1, 3, u"Lobby two");
    Entry(s, 2, 1, u"LOBBY one");
    Entry(s, 3, 0, u"b", u"quiet", true);
    Entry(s, 4, 9, u"Arena");
    List(eRoomListResult_FullList, 5, 4, s);
    // "Lobby two" and "LOBBY one" share the key of "lobb", so their order is that of arrival; the
    // sort has to be stable.
    EXPECT_EQ(RoomNames(m_Room), (std::vector<std::u16string>{u"Arena", u"b", u"Lobby two", u"LOBBY one"}));
    EXPECT_EQ(m_Room.GetWindowID(), 5);
    // Indexes follow the sorted list: 1 is "b", which arrived third.
    EXPECT_TRUE(m_Room.IsRoomPrivate(1));
    EXPECT_EQ(m_Room.FindRoomByID(1)->iNumUsers, 3);

    // Unchanged keeps all; a list whose count does not add up is dropped.
    List(eRoomListResult_Unchanged, 6, 0, {});
    EXPECT_EQ(m_Room.GetNumRooms(), 4);
    // Still 5 and not 6: an unchanged result does not take over the new window id.
    EXPECT_EQ(m_Room.GetWindowID(), 5);
    List(eRoomListResult_FullList, 7, 3, s);
    EXPECT_EQ(m_Room.GetNumRooms(), 3); // three read as the count says: consistent
    List(eRoomListResult_FullList, 8, 5, s);
    EXPECT_EQ(m_Room.GetNumRooms(), 0); // the fifth entry runs past the stream
    // The failed list emptied the rooms but left the id of the last good one, so 8 was not stored.
    EXPECT_EQ(m_Room.GetWindowID(), 7);
}

TEST_F(ChatRoomTest, UpdatesAddChangeAndRemoveAndAnUnknownChangeEmptiesTheList) {
    SRecord full(0);
    full.b.clear();
    Entry(full, 1, 3, u"Alpha");
    Entry(full, 2, 1, u"Beta");
    List(eRoomListResult_FullList, 1, 2, full);

    SRecord up(0);
    up.b.clear();
    // Tag 0 adds a whole entry, 1 changes a room, 2 removes one and 3 ends the stream. Bit 0x80 on
    // a change says that a user count follows.
    Entry(up.U8(0), 3, 2, u"Gamma");
    up.U8(0x81).I32(1).U16(40); // a change with its user count
    up.U8(0x01).I32(2); // a change without one
    up.U8(2).I32(2).U8(3);
    // Alpha, Beta and Gamma make the three; Beta still counts although the stream removes it.
    List(eRoomListResult_Update, 2, 3, up); // two listed = three less one removal
    EXPECT_EQ(RoomNames(m_Room), (std::vector<std::u16string>{u"Alpha", u"Gamma"}));
    EXPECT_EQ(m_Room.FindRoomByID(1)->iNumUsers, 40);
    EXPECT_EQ(m_Room.GetWindowID(), 2);

    const struct {
        const char* what;
        Bytes stream;
    } broken[] = {
        {"a change of an unlisted room", SRecord(1).I32(99).U8(3)},
        {"no end", SRecord(0x81).I32(1).U16(2)},
        {"a change cut short", SRecord(0x81).I32(1).U8(2)},
    };
    for (const auto& c : broken) {
        // The list is refilled before every broken stream, so the 0 shows that this one emptied
        // it.
        List(eRoomListResult_FullList, 1, 2, full);
        List(eRoomListResult_Update, 3, 2, c.stream);
        EXPECT_EQ(m_Room.GetNumRooms(), 0) << c.what;
    }
    // An added entry with a control character in its name.
    SRecord bad(0);
    bad.b.clear();
    // The stream is otherwise whole: the count of three is right and the end tag is there, leaving
    // the control character as the reason for the refusal.
    bad.U8(0).I32(5).U16(1).Wide(u"Ba\u0007d", 5).WideZ(u"t").U8(0).U8(3);
    List(eRoomListResult_FullList, 1, 2, full);
    List(eRoomListResult_Update, 3, 3, bad);
    EXPECT_EQ(m_Room.GetNumRooms(), 0);

    // A result outside 0-2 or window -1 is ignored.
    List(eRoomListResult_FullList, 1, 2, full);
    List(3, 4, 0, {});
    // Taken at face value this would be a full list of no rooms, so the two remaining rooms show
    // that it was ignored.
    List(eRoomListResult_FullList, -1, 0, {});
    EXPECT_EQ(m_Room.GetNumRooms(), 2);
}

TEST_F(ChatRoomTest, MembersArriveInKeyOrderOnceAndFollowRenamesAndChanges) {
    ASSERT_TRUE(m_Room.JoinRoomUsingID(ChatRoom_c_iLobbySession, 10, u""));
    // The player's own arrival answers with the session it belongs to. For others the answer is 1
    // when added and 0 when already there, as zed's second arrival below.
    EXPECT_EQ(Join(10, u"Me"), ChatRoom_c_iLobbySession);
    EXPECT_EQ(g_World.iJoined, 1);
    EXPECT_EQ(m_Room.HandleJoinRoomResponse(10, u"zed", 8, "DE", "XY", TeamNameAndID(), false), 1);
    // A three-letter code is cut to two, read back as "FR".
    EXPECT_EQ(m_Room.HandleJoinRoomResponse(10, u"Anna", 9, "FRX", "", TeamNameAndID(), false), 1);
    EXPECT_EQ(m_Room.HandleJoinRoomResponse(10, u"zed", 8, "DE", "", TeamNameAndID(), false), 0);
    // Sorted by the lower-cased key, so the small z of zed has no influence on its place.
    EXPECT_EQ(Members(m_Room, ChatRoom_c_iLobbySession), (std::vector<std::u16string>{u"Anna", u"Me", u"zed"}));
    EXPECT_STREQ(m_Room.GetSessionUserCountryCode(ChatRoom_c_iLobbySession, 0), "FR");
    EXPECT_EQ(m_Room.FindPlayerIDByName(u"ZED"), 8);

    m_Room.HandleNickChange(u"zed", u"Abe");
    // A rename moves the member: zed was last, and Abe comes before Anna. An index taken before
    // the rename may then mean someone else.
    EXPECT_EQ(Members(m_Room, ChatRoom_c_iLobbySession), (std::vector<std::u16string>{u"Abe", u"Anna", u"Me"}));
    EXPECT_EQ(Lines(m_Room, ChatRoom_c_iLobbySession).back(), u"* zed is now known as Abe");
    TeamNameAndID reds{20, u"Reds"};
    m_Room.HandleTeamNameAndIDChange(u"Abe", reds);
    m_Room.HandleCountryCodeChange(u"Abe", "SE");
    // Index 0 is Abe after the re-sort; the changes found him by name.
    EXPECT_EQ(m_Room.GetSessionUserTeam(ChatRoom_c_iLobbySession, 0).iTeamID, 20);
    EXPECT_STREQ(m_Room.GetSessionUserCountryCode(ChatRoom_c_iLobbySession, 0), "SE");

    // A rename reaches the game peer only while it is in a game session.
    EXPECT_TRUE(g_World.renames.empty());
    g_World.bInGame = true;
    m_Room.HandleNickChange(u"Abe", u"Abel");
    EXPECT_EQ(g_World.renames, std::vector<std::u16string>{u"Abe>Abel"});
    // Restores the name that the member list below expects.
    m_Room.HandleNickChange(u"Abel", u"Abe");

    m_Room.HandlePartRoomResponse(10, u"Anna", false);
    EXPECT_EQ(Members(m_Room, ChatRoom_c_iLobbySession), (std::vector<std::u16string>{u"Abe", u"Me"}));
    // The lost link clears the members; the session stays for the re-join.
    m_Room.ClearAllSessionUsers();
    EXPECT_EQ(m_Room.GetNumUsersInSession(ChatRoom_c_iLobbySession), 0);
    EXPECT_TRUE(m_Room.IsSessionActive(ChatRoom_c_iLobbySession));
}

TEST_F(ChatRoomTest, TheSenderComesFromTheTextsPrefixForTheIgnoreList) {
    g_World.ignored = {u"Bob"};
    // The sender is the text before '>', after an optional bracketed prefix. Without an arrow, or
    // with a bracket that is never closed, nobody is asked about and the line is kept.
    const struct {
        std::u16string text;
        std::u16string sender; // empty: none asked about
        bool kept;
    } cases[] = {
        {u"[team] Bob> hi", u"Bob", false}, {u"Bob> hi", u"Bob", false},   {u"Ann> hi", u"Ann", true},
        {u"no arrow here", u"", true},      {u"[team Bob> hi", u"", true},
    };
    m_Room.JoinRoomUsingID(ChatRoom_c_iLobbySession, 10, u"");
    for (const auto& c : cases) {
        g_World.asked.clear();
        // Lines accumulate over the cases, so the difference is compared and not the total.
        const int32_t before = m_Room.GetNumMessagesInSession(ChatRoom_c_iLobbySession);
        m_Room.HandleIncomingMessage(10, c.text.c_str(), -1);
        EXPECT_EQ(g_World.asked, c.sender.empty() ? std::vector<std::u16string>{} : std::vector{c.sender})
            << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(m_Room.GetNumMessagesInSession(ChatRoom_c_iLobbySession) - before, c.kept ? 1 : 0);
    }
}

TEST_F(ChatRoomTest, TheSixtyFifthLineReplacesTheOldestAndOutgoingTextGoesToTheRoom) {
    m_Room.JoinRoomUsingID(ChatRoom_c_iLobbySession, 10, u"");
    m_Link.ClearSent();
    for (int i = 0; i < 65; ++i) {
        // Gives each line its own text: 1 becomes "B0" and 64 becomes "M2", as 64 = 2 × 26 + 12.
        const std::u16string text = u"line " + std::u16string(1, char16_t(u'A' + i % 26)) + char16_t(u'0' + i / 26);
        // Even lines are marked incoming and odd ones are not. Of 0 to 64, 32 are odd, which is
        // the number of packets expected below.
        m_Room.AddText(ChatRoom_c_iLobbySession, text.c_str(), -1, i % 2 == 0, false);
    }
    const auto lines = Lines(m_Room, ChatRoom_c_iLobbySession);
    ASSERT_EQ(lines.size(), 64u);
    // "line A0" has gone, so the full store dropped its first line, and index 0 now means the
    // second one added.
    EXPECT_EQ(lines.front(), u"line B0");
    EXPECT_EQ(lines.back(), u"line M2");
    EXPECT_EQ(m_Link.Sent().size(), 32u); // the outgoing half, one 237 each
    EXPECT_EQ(m_Link.Sent()[0][0], 237);

    // Text to the incoming-only session is dropped; a bad index reads 0 lines.
    m_Room.AddText(ChatRoom_c_iIncomingSession, u"out", -1, false, false);
    // The session gets neither a line nor an error; the text is simply not taken.
    EXPECT_EQ(m_Room.GetNumMessagesInSession(ChatRoom_c_iIncomingSession), 0);
    EXPECT_EQ(m_Room.GetNumMessagesInSession(ChatRoom_c_iMaxSessions), 0);
    EXPECT_EQ(m_Room.GetNumMessagesInSession(-1), 0);
}

TEST_F(ChatRoomTest, KicksAndBansAddALineOnlyInTheLobbyOrThePreGame) {
    // Ties session 0 to room 50 as a buddy chat, to set against the lobby in room 10.
    g_World.buddies[3] = {.iSession = 0, .iRoom = 50};
    m_Room.JoinRoomUsingID(ChatRoom_c_iLobbySession, 10, u"");
    m_Room.JoinRoomUsingID(0, 50, u"");
    for (auto* name : {u"Bob", u"Me"}) {
        m_Room.HandleJoinRoomResponse(10, name, 1, "", "", TeamNameAndID(), false);
        m_Room.HandleJoinRoomResponse(50, name, 1, "", "", TeamNameAndID(), false);
    }
    m_Room.HandleKick(50, u"Bob", u"spam");
    EXPECT_EQ(Members(m_Room, 0), (std::vector<std::u16string>{u"Me"}));
    // Bob is gone from the buddy chat, but no notice was written there.
    EXPECT_EQ(m_Room.GetNumMessagesInSession(0), 0);

    m_Room.HandleKick(10, u"Bob", u"spam");
    // "me" matches the player's own name regardless of case, which selects the "You were" wording.
    m_Room.HandleBan(10, u"me", u"rude");
    EXPECT_EQ(Lines(m_Room, ChatRoom_c_iLobbySession),
              (std::vector<std::u16string>{u"* Bob was kicked (Reason: spam)", u"* You were banned (Reason: rude)"}));
    // Notices carry group -2, which keeps them apart from ordinary lines with -1.
    EXPECT_EQ(m_Room.GetSessionLineGroup(ChatRoom_c_iLobbySession, 0), -2);
    // The player's own ban takes "Me" out of the list as well, after Bob's kick.
    EXPECT_EQ(m_Room.GetNumUsersInSession(ChatRoom_c_iLobbySession), 0);
}

TEST_F(ChatRoomTest, ACreatedRoomTakesTheCurrentSessionAndOpensTheLobbysScreen) {
    // An earlier line, there to show that the created room starts with an empty history.
    m_Room.AddText(ChatRoom_c_iLobbySession, u"old", -1, true, true);
    ASSERT_TRUE(m_Room.CreateRoom(ChatRoom_c_iLobbySession, u"Den", u"Talk", u"pw"));
    // The id is unknown until the server answers, so the session holds -1 in between.
    EXPECT_EQ(m_Room.GetSessionRoomID(ChatRoom_c_iLobbySession), -1);
    EXPECT_EQ(std::u16string(m_Room.GetSessionPassword(ChatRoom_c_iLobbySession)), u""); // not kept
    // The answer carries nothing but the room id; the session comes from the CreateRoom call
    // before it. A second CreateRoom before the answer would change where the id goes.
    m_Room.HandleCreateRoomResponse(42);
    EXPECT_EQ(m_Room.GetSessionRoomID(ChatRoom_c_iLobbySession), 42);
    EXPECT_EQ(m_Room.GetNumMessagesInSession(ChatRoom_c_iLobbySession), 0);
    EXPECT_EQ(g_World.iCreated, 1);
    // A refused room is reported and still taken; a buddy chat opens no screen.
    ASSERT_TRUE(m_Room.CreateRoom(4, u"", u"", u""));
    m_Room.HandleCreateRoomResponse(-1);
    EXPECT_EQ(m_Room.GetSessionRoomID(4), -1);
    EXPECT_EQ(g_World.iCreated, 1);
    // The failure is visible in the report alone; the session's room id reads -1, the same as
    // while waiting.
    EXPECT_EQ(g_World.reports.back(), u"ChatNot: <CChatRoom::HandleCreateRoomResponse>: roomID = -1");
    // Without a session nothing is asked.
    m_Link.Session().End(true);
    // Ending the session sends a removal of its own, which must not count below.
    m_Link.ClearSent();
    EXPECT_FALSE(m_Room.CreateRoom(ChatRoom_c_iLobbySession, u"Den", u"", u""));
    EXPECT_FALSE(m_Room.JoinRoomUsingID(ChatRoom_c_iLobbySession, 3, u""));
    EXPECT_FALSE(m_Room.RequestRoomList());
    EXPECT_TRUE(m_Link.Sent().empty());
}

TEST_F(ChatRoomTest, ErrorsShowTheirTextAndLeaveTheirSession) {
    // Room 60 is the pre-game room and 10 the lobby's. The name clash gives room 77, which no
    // session has, and still ends the lobby session.
    const struct {
        int32_t code, roomId, session;
        const char16_t* text;
    } cases[] = {
        {eChatError_WrongPassword, 60, 1025, u"CSABCE|CSABPWI"},
        {eChatError_RoomNameExists, 77, 1024, u"CSABCE|CSABNAE"}, // whatever room it names
        {eChatError_Banned, 10, 1024, u"CSABCE|CSABYAB"},
    };
    for (const auto& c : cases) {
        g_World.errors.clear();
        g_World.iGameID = 60;
        // Both sessions are joined again for each case, since the case before has left one of
        // them.
        m_Room.JoinRoomUsingID(ChatRoom_c_iLobbySession, 10, u"lobbykey");
        m_Room.JoinRoomUsingID(ChatRoom_c_iPreGameSession, 60, u"gamekey");
        m_Room.HandleError(c.code, c.roomId);
        EXPECT_EQ(g_World.errors, std::vector<std::u16string>{c.text});
        EXPECT_FALSE(m_Room.IsSessionActive(c.session)) << c.code;
        // Leaving through an error resets the room id to 0.
        EXPECT_EQ(m_Room.GetSessionRoomID(c.session), 0);
        EXPECT_EQ(std::u16string(m_Room.GetSessionPassword(c.session)), u"");
        // The other session has to survive, so an error must not clear everything.
        EXPECT_TRUE(m_Room.IsSessionActive(c.session == 1024 ? 1025 : 1024)) << c.code;
    }
    g_World.errors.clear();
    // Codes without a text of their own are dropped without a message.
    m_Room.HandleError(3, 10);
    m_Room.HandleError(-1, 10);
    EXPECT_TRUE(g_World.errors.empty());
}

TEST_F(ChatRoomTest, RequestsGoOutInTheirOrderAndPartingWipesThePassword) {
    SRecord s(0);
    s.b.clear();
    Entry(s, 10, 1, u"Lobby", u"t", true);
    List(eRoomListResult_FullList, 1, 1, s);
    m_Link.ClearSent();
    g_World.iGameID = 60;
    ASSERT_TRUE(m_Room.JoinRoomUsingID(ChatRoom_c_iPreGameSession, 60, u""));
    // Joins by list index, not by id: entry 0 is room 10, whose name the session takes over.
    ASSERT_TRUE(m_Room.JoinRoom(ChatRoom_c_iLobbySession, 0, u"secret"));
    EXPECT_EQ(std::u16string(m_Room.GetSessionRoomName(ChatRoom_c_iLobbySession)), u"Lobby");
    EXPECT_EQ(std::u16string(m_Room.GetSessionPassword(ChatRoom_c_iLobbySession)), u"secret");
    ASSERT_TRUE(m_Room.PartRoom(ChatRoom_c_iLobbySession));
    // The password must not outlast the visit, or a later re-join could send it again.
    EXPECT_EQ(std::u16string(m_Room.GetSessionPassword(ChatRoom_c_iLobbySession)), u"");
    EXPECT_FALSE(m_Room.IsSessionActive(ChatRoom_c_iLobbySession));
    ASSERT_TRUE(m_Room.RequestRoomList());
    // Joining the pre-game first parts groups 0 and 1, then asks for room 60. The closing list
    // request carries window id 1 from the list received above.
    std::vector<Bytes> want = {
        SRecord(243).Zero(3).I32(900).I32(0),           SRecord(243).Zero(3).I32(900).I32(1),
        SRecord(234).Zero(3).I32(900).I32(60).Zero(32), SRecord(234).Zero(3).I32(900).I32(10).Wide(u"secret", 16),
        SRecord(235).Zero(3).I32(900).I32(10),          SRecord(238).Zero(3).I32(900).I32(1),
    };
    EXPECT_EQ(m_Link.Sent(), want);

    // Re-joining sends one join per active session with the password a
    // listed room's join kept.
    ASSERT_TRUE(m_Room.JoinRoom(ChatRoom_c_iLobbySession, 0, u"pw"));
    m_Link.ClearSent();
    // No batch is open here, so the joins go out as separate packets, lobby first. Room 60 had an
    // empty password and sends 32 zero bytes.
    m_Room.RejoinAllRooms();
    EXPECT_EQ(m_Link.Sent(), (std::vector<Bytes>{SRecord(234).Zero(3).I32(900).I32(10).Wide(u"pw", 16),
                                                 SRecord(234).Zero(3).I32(900).I32(60).Zero(32)}));
}

TEST_F(ChatRoomTest, BuddyLinesWaitForTheBuddysRoomAndGoOutInOneBatch) {
    // The buddy's stored session index is 5, not its own index 2.
    g_World.buddies[2] = {.iSession = 5, .iRoom = -1};
    m_Room.JoinRoomUsingID(5, 1, u"");
    m_Room.DeactivateSession(5);
    m_Room.OpenBuddySession();
    m_Link.ClearSent();
    // The buddy has no room yet, so every line asks again for an invitation. At most three lines
    // are held for sending, while all four are shown in the session.
    for (auto* line : {u"one", u"two", u"three", u"four"}) m_Room.AddText(5, line, -1, false, false);
    // The invitations name buddy 2; passing the session index 5 would invite someone else.
    EXPECT_EQ(g_World.invitations, (std::vector<int32_t>{2, 2, 2, 2}));
    EXPECT_EQ(m_Room.GetNumPendingLines(5), 3);
    EXPECT_EQ(m_Room.GetNumMessagesInSession(5), 4);
    EXPECT_TRUE(m_Link.Sent().empty());

    // The room exists but the buddy has not arrived: nothing yet.
    g_World.buddies[2].iRoom = 70;
    m_Room.HandleJoinRoomResponse(70, u"Me", 1, "", "", TeamNameAndID(), false);
    // The player is alone in room 70, and lines sent now would reach nobody, so they stay held.
    m_Room.Update();
    EXPECT_TRUE(m_Link.Sent().empty());
    m_Room.HandleJoinRoomResponse(70, u"Pal", 2, "", "", TeamNameAndID(), false);
    // With the buddy present the next Update sends what was held; the arrival itself does not have
    // to.
    m_Room.Update();
    ASSERT_EQ(m_Link.Sent().size(), 1u);
    const Bytes batch = m_Link.Sent()[0];
    EXPECT_EQ(batch[0], 249);
    EXPECT_EQ(batch[1], 20); // "one": 14 + 2 × 3
    EXPECT_EQ(batch.back(), 0);
    // Two entries of 20 + 1 bytes and "three" with 14 + 10 + 1 = 25, between the id and the end
    // mark. "four" is not among them.
    EXPECT_EQ(batch.size(), 1u + 21 + 21 + 25 + 1);
    EXPECT_EQ(m_Room.GetNumPendingLines(5), 0);

    // An incoming line in the buddy's room reaches its session and marks it.
    m_Room.HandleIncomingMessage(70, u"Pal> hey", -1);
    // Found by room id 70 and marked under buddy index 2, although the line itself is stored in
    // session 5.
    EXPECT_TRUE(g_World.buddies[2].bUnread);
    EXPECT_EQ(Lines(m_Room, 5).back(), u"Pal> hey");
    // To an offline buddy shown in the window the text goes as a message.
    g_World.iShownBuddy = 2;
    // Status 0 makes the buddy offline. Although room 70 still exists, nothing goes to the chat
    // server.
    g_World.buddies[2].iStatus = 0;
    m_Link.ClearSent();
    m_Room.AddText(5, u"later", -1, false, false);
    EXPECT_EQ(g_World.instantMessages, std::vector<std::u16string>{u"later"});
    EXPECT_TRUE(m_Link.Sent().empty());
}

TEST_F(ChatRoomTest, RoomUsersAreFoundAtTwiceTheNameLengthPlus66AndATruncatedListStops) {
    m_Room.JoinRoomUsingID(ChatRoom_c_iLobbySession, 10, u"");
    // After the name's characters come its terminator 2, a gap 2, the id 4, two codes of 3, the
    // team id 4 and the team name 48: 66 bytes in all.
    auto entry = [](SRecord& r, const std::u16string& name, int32_t id, const std::string& country) -> SRecord& {
        return r.WideZ(name).Zero(2).I32(id).Narrow(country, 3).Narrow("", 3).I32(-1).Wide(u"", 24);
    };
    SRecord r(236);
    r.Zero(3).I32(10).I32(3);
    entry(r, u"Al", 1, "GB");
    entry(r, u"Bartholomew", 2, "DE");
    entry(r, u"C", 3, "FR");
    // 12 + 70 + 88 + 68 = 238. Three different name lengths make a wrong step to the next entry
    // show at once.
    EXPECT_EQ(r.b.size(), 12u + (2 * 2 + 66) + (2 * 11 + 66) + (2 * 1 + 66));
    m_Link.Deliver(r);
    EXPECT_EQ(Members(m_Room, ChatRoom_c_iLobbySession), (std::vector<std::u16string>{u"Al", u"Bartholomew", u"C"}));
    EXPECT_EQ(m_Room.GetSessionUserPlayerID(ChatRoom_c_iLobbySession, 1), 2);

    // A count of a million over two entries, the second cut short: the one whole entry only.
    m_Room.ClearAllSessionUsers();
    SRecord cut(236);
    // The count alone must not drive the reading; each entry is checked against the bytes that
    // remain.
    cut.Zero(3).I32(10).I32(1000000);
    entry(cut, u"Dee", 4, "SE");
    entry(cut, u"Eve", 5, "NO");
    // One byte short is enough to lose the whole of Eve's entry, while Dee, read before it, is
    // kept.
    cut.b.resize(cut.b.size() - 1);
    m_Link.Deliver(cut);
    EXPECT_EQ(Members(m_Room, ChatRoom_c_iLobbySession), std::vector<std::u16string>{u"Dee"});
    // Count 0 adds nobody.
    m_Room.ClearAllSessionUsers();
    m_Link.Deliver(SRecord(236).Zero(3).I32(10).I32(0));
    EXPECT_EQ(m_Room.GetNumUsersInSession(ChatRoom_c_iLobbySession), 0);
}

} // namespace
