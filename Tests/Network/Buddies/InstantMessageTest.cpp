// The master server's notifications and offline messages as the player sees them.
#include "Network/InstantMessages/InstantMessages.h"

#include <gtest/gtest.h>

#include <map>

#include "BuddyTestSupport.h"
#include "Network/Chat/ChatRoom.h"
#include "Network/Session/Session.h"

using BuddyTest::Bytes;
using BuddyTest::SBytes;

namespace {

// One record for both display hooks. Warnings come with neither sender nor id, so their hook
// stores "warning" and 0, and a test can tell them from messages in the same list.
struct SShown {
    std::u16string sender, title, text;
    uint32_t id;
    bool operator==(const SShown&) const = default;
};
std::vector<SShown> g_Shown;
// Calls are kept in the order they happen, so comparing the whole vector checks the sequence as
// well as the set of effects.
std::vector<std::string> g_Effects;
bool g_bInGame = false;

void Effect(const char* name) { g_Effects.push_back(name); }

// Each key's text is the key itself with no placeholders, so the shown
// text names the key.
const char16_t* KeyText(const char* key) {
    // The returned pointer must outlive the call. The map is static, its nodes do not move when
    // keys are added, and a text is not changed once filled, so earlier pointers stay valid.
    static std::map<std::string, std::u16string> s_Texts;
    std::u16string& t = s_Texts[key];
    if (t.empty())
        for (const char* p = key; *p; ++p) t.push_back(char16_t(*p));
    return t.c_str();
}

// Builds a 168 packet: id, flags, type, value, then the terminated text. The tests use flag 16 for
// system notifications, where type and value choose the outcome, and 0, 2 or 8 for the others.
Bytes Notification(uint32_t id, uint8_t flags, uint8_t type, int32_t value, const std::u16string& text) {
    return SBytes().U8(168).I32(int32_t(id)).U8(flags).U8(type).I32(value).Wide(text).b;
}

class InstantMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        IM.Reset();
        BuddyList.Clear();
        IgnoreList.Clear();
        g_Shown.clear();
        g_Effects.clear();
        g_bInGame = false;
        // The lookup is set before Localise runs, so the texts are the keys themselves. A test
        // that changes FindString has to call Localise again.
        IMNeighbours.FindString = &KeyText;
        IM.Localise();
        IMNeighbours.QueueIncomingMessage = [](const char16_t* sender, const char16_t* title, const char16_t* text,
                                               uint32_t id) {
            g_Shown.push_back({sender, title, text, id});
        };
        IMNeighbours.QueueWarning = [](const char16_t* title, const char16_t* text) {
            g_Shown.push_back({u"warning", title, text, 0});
        };
        IMNeighbours.IsInGame = [] { return g_bInGame; };
        IMNeighbours.ResetServerOperations = [] { Effect("reset operations"); };
        IMNeighbours.GoToLogInScreen = [] { Effect("log-in screen"); };
        IMNeighbours.ClearTeam = [] { Effect("clear team"); };
        IMNeighbours.SetTeamBusy = [](bool busy) { Effect(busy ? "busy" : "not busy"); };
        IMNeighbours.RefreshTeamScreen = [] { Effect("team"); };
        IMNeighbours.RefreshTeamPermissions = [] { Effect("permissions"); };
        IMNeighbours.RefreshTeamInventory = [] { Effect("kit"); };
        IMNeighbours.RefreshTournamentScreen = [] { Effect("tournament"); };
        IMNeighbours.RefreshTournamentList = [] { Effect("tournament list"); };
        IMNeighbours.RefreshChallengePage = [] { Effect("challenge"); };
        IMNeighbours.SetChallengeChanged = [] { Effect("changed"); };
        // 55 is the only challenge that counts as current; the cases for types 10 and 15 rely on
        // this number.
        IMNeighbours.IsCurrentChallengeGame = [](int32_t id) { return id == 55; };
        IMNeighbours.StartChallengeGame = [](int32_t) { Effect("start challenge"); };
        IMNeighbours.ExitPreGame = [] { Effect("exit pre-game"); };
        IMNeighbours.ExitPreGameIfChallengeGame = [](int32_t) { Effect("exit if challenge"); };
        IMNeighbours.QueueMarkingMessageAsRead = [](uint32_t) { Effect("mark"); };
        IMNeighbours.QueueChallengeStartingNotice = [](uint32_t) { Effect("starting notice"); };
        IMNeighbours.QueueChallengeReadyNotice = [](const char16_t*, uint32_t) { Effect("ready notice"); };
        IMNeighbours.QueueChallengeWaitingQuestion = [](const char16_t*) { Effect("waiting question"); };
        IMNeighbours.QueueChallengeSoonNotice = [](const char16_t*) { Effect("soon notice"); };
        IMNeighbours.PerformLogOutProcess = [] { Effect("log out"); };
        // The player's name matters: the last test expects "Ann" inside the formatted text.
        Session.Start(9, u"Ann", nullptr);
    }
    void TearDown() override {
        // The hooks write to this file's globals, so a fresh table removes them before another
        // test can trigger them.
        IMNeighbours = SIMNeighbours();
        Session.Reset();
        BuddyList.Clear();
        IgnoreList.Clear();
    }
    void Deliver(const Bytes& b) { IM.ProcessIncomingPacket(b.data(), uint32_t(b.size())); }
};

TEST_F(InstantMessageTest, AMessageTwiceIsShownOnceUnlessItIsASystemNotification) {
    Deliver(Notification(7, 0, 0, 0, u"hello"));
    // The second delivery has the same id 7 and is dropped. The pair with id 8 differs in carrying
    // flag 16, and both of its deliveries are shown.
    Deliver(Notification(7, 0, 0, 0, u"hello"));
    EXPECT_EQ(g_Shown, (std::vector<SShown>{{u"", u"", u"hello", 7}}));
    g_Shown.clear();
    Deliver(Notification(8, 16, 7, 0, u"x"));
    Deliver(Notification(8, 16, 7, 0, u"x"));
    EXPECT_EQ(g_Shown.size(), 2u);
    // Text that is not valid drops the message.
    Deliver(SBytes().U8(168).I32(9).U8(0).U8(0).I32(0).U16(7).U16(0).b);
    EXPECT_EQ(g_Shown.size(), 2u);
}

TEST_F(InstantMessageTest, NotificationsDuringAMatchOnlyCountAndOneSummaryFollows) {
    g_bInGame = true;
    Deliver(Notification(21, 2, 0, 0, u"a"));
    Deliver(Notification(22, 2, 0, 0, u"b"));
    EXPECT_TRUE(g_Shown.empty());
    EXPECT_EQ(IM.GetInGameCount(), 2);
    g_bInGame = false;
    IM.ShowInGameNotifications();
    // The second call must add nothing: the expected list holds one summary for the two
    // notifications counted in the match.
    IM.ShowInGameNotifications();
    EXPECT_EQ(g_Shown, (std::vector<SShown>{{u"", u"", u"IMABPHF", 0xFFFFFFFFu}}));
    // Reading the summary returns the count to 0.
    EXPECT_TRUE(IM.RemoveUnreadSystemNotification(0xFFFFFFFFu));
    EXPECT_EQ(IM.GetInGameCount(), 0);
}

TEST_F(InstantMessageTest, TheThirtyThirdUnreadNotificationIsShownAndNotRemembered) {
    // The store of unread ids holds 32. Number 33 still reaches the screen, but removing it later
    // fails because its id was not kept.
    for (uint32_t id = 1; id <= 33; ++id) Deliver(Notification(id, 0, 0, 0, u"m"));
    EXPECT_EQ(g_Shown.size(), 33u);
    EXPECT_EQ(IM.GetUnreadCount(), 32);
    EXPECT_FALSE(IM.RemoveUnreadSystemNotification(33));
    EXPECT_TRUE(IM.RemoveUnreadSystemNotification(32));
}

TEST_F(InstantMessageTest, InvitationsOfAWrongLengthAreIgnoredAndANewRoomReplacesTheOld) {
    BuddyTest::SetBuddies({{u"Bob", 30}});
    BuddyList.SetBuddyChatRoomID(0, 7);
    // The fields fill 9 bytes (1 + 4 + 4) and resize pads with zeros to the wanted length. Only 15
    // is accepted, so 14 and 16 test one byte to either side.
    auto invitation = [](size_t length, int32_t player, int32_t room) {
        Bytes b = SBytes().U8(165).I32(player).I32(room).b;
        b.resize(length, 0);
        return b;
    };
    Deliver(invitation(14, 30, 9));
    Deliver(invitation(16, 30, 9));
    Deliver(invitation(15, 31, 9)); // not a buddy
    // None of the three deliveries may touch the room set by hand: two have a wrong length and the
    // third names player 31, who is not on the list.
    EXPECT_EQ(BuddyList.GetBuddyChatRoomID(0), 7);
    Deliver(invitation(15, 30, 9));
    EXPECT_EQ(BuddyList.GetBuddyChatRoomID(0), 9);
    // The accepted invitation also leaves the buddy with a chat session, not just a room number.
    EXPECT_NE(BuddyList.GetBuddySessionIndex(0), -1);
    // Room -1 is a valid value in a packet of the right length and takes the buddy out of the
    // room.
    Deliver(invitation(15, 30, -1));
    EXPECT_EQ(BuddyList.GetBuddyChatRoomID(0), -1);
    // SetUp and TearDown do not touch ChatRoom, so a session left active here would carry over
    // into later tests.
    ChatRoom.DeactivateSession(BuddyList.GetBuddySessionIndex(0));
}

TEST_F(InstantMessageTest, OfflineMessagesGoToBuddiesOnceWithEachDateOnceAndSkipOthers) {
    BuddyTest::SetBuddies({{u"Bob", 30}});
    BuddyTest::SBytes block;
    // Each entry holds a message id, the sender's player id, one byte, a narrow date and a wide
    // text. The count of 6 includes the last entry, which breaks off before its text.
    block.U8(159).U8(6);
    block.I32(101).I32(44).U8(0).Narrow("2026-12-01").Wide(u"from a stranger");
    block.I32(102).I32(30).U8(0).Narrow("2026-12-01").Wide(u"first");
    block.I32(103).I32(30).U8(0).Narrow("2026-12-01").Wide(u"second");
    block.I32(104).I32(66).U8(0).Narrow("2026-12-02").Wide(u"ignored");
    // Sender 0 is no player. This message goes to the incoming message queue with its date in the
    // sender's place, not to a buddy's chat session.
    block.I32(105).I32(0).U8(0).Narrow("2026-12-03").Wide(u"system");
    block.I32(106).I32(30).U8(0).Narrow("2026-12-04"); // no text: ends the block
    const Bytes ignored = SBytes().U8(155).U8(0).U8(2).U8(1).Append(BuddyTest::Record({u"Gil", 66})).b;
    IgnoreList.OnVerifyReply(ignored.data(), uint32_t(ignored.size()));
    // Storing and showing are separate steps: the block is kept here and handed out by
    // ProcessOfflineMessages.
    IM.StoreOfflineMessages(block.b.data(), uint32_t(block.b.size()));
    IM.ProcessOfflineMessages();

    const int32_t session = BuddyList.GetBuddySessionIndex(0);
    ASSERT_NE(session, -1);
    std::vector<std::u16string> lines;
    for (int32_t i = 0; i < ChatRoom.GetNumMessagesInSession(session); ++i)
        lines.push_back(ChatRoom.GetSessionLineText(session, i));
    // Messages 102 and 103 share a date, so it appears as one line above both. That makes three
    // lines but an unread count of 2, as the date line is not a message.
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"2026-12-01", u"first", u"second"}));
    EXPECT_TRUE(BuddyList.GetBuddyUnread(0));
    EXPECT_EQ(BuddyList.GetBuddyUnreadMessageCount(0), 2);
    // Unread entries are message ids in order of arrival, so index 1 gives 103.
    EXPECT_EQ(BuddyList.GetBuddyUnreadMessage(0, 1), 103);
    EXPECT_EQ(g_Shown, (std::vector<SShown>{{u"2026-12-03", u"", u"system", 105}}));

    // The block is shown once.
    IM.ProcessOfflineMessages();
    // A second pass over the same block would have added lines to the session and shown the system
    // message again.
    EXPECT_EQ(ChatRoom.GetNumMessagesInSession(session), 3);
    EXPECT_EQ(g_Shown.size(), 1u);
    // The lines and the session live in the global ChatRoom, so the test removes them itself.
    ChatRoom.ClearSessionLines(session);
    ChatRoom.DeactivateSession(session);
}

TEST_F(InstantMessageTest, ABanEmptiesTheQueueEndsTheSessionAndShowsTheLogInScreen) {
    Deliver(SBytes().U8(147).I32(0).I32(30).b);
    EXPECT_EQ(g_Shown, (std::vector<SShown>{{u"warning", u"IMABPN", u"IMABYHB", 0}}));
    // The order is part of the check: operations are reset before the log-in screen is shown.
    EXPECT_EQ(g_Effects, (std::vector<std::string>{"reset operations", "log-in screen"}));
    EXPECT_EQ(Session.SessionID(), -1);
}

TEST_F(InstantMessageTest, SystemNotificationsShowTheirTextAndTitleAndHaveTheirEffects) {
    // One row per notification to deliver. The title is compared only when a text is expected, so
    // the empty titles beside null texts check nothing.
    struct SCase {
        uint8_t type;
        int32_t value;
        const char16_t* text; // the key shown, null: nothing
        const char16_t* title;
        std::vector<std::string> effects;
    };
    // Type 10 appears twice because its value decides: 55 is the current challenge and starts it,
    // 54 is not and does nothing. Types 30 and 255 lie past the last type with an outcome of its
    // own and show the same text as type 7.
    const std::vector<SCase> cases = {
        {0, 0, u"IMABCTN", u"", {"clear team", "team"}},
        {1, 0, u"IMABLTN", u"", {"team"}},
        {2, 0, u"IMABJTN", u"", {"team"}},
        {3, 0, u"IMABPEN", u"", {"clear team", "team"}},
        {4, 0, u"IMABPETN", u"", {"team"}},
        {5, 0, u"IMATKOTM", u"IMATNH", {"tournament", "kit"}},
        {6, 0, u"IMATWTM", u"IMATNH", {"tournament", "kit"}},
        {7, 0, u"IMABTNF", u"", {}},
        {8, 0, u"IMABPENO", u"", {"not busy"}},
        {9, 0, u"IMABPETNO", u"", {"team"}},
        {10, 55, nullptr, u"", {"start challenge"}},
        {10, 54, nullptr, u"", {}},
        {11, 3, nullptr, u"", {"starting notice"}},
        {12, 3, nullptr, u"", {"ready notice", "challenge", "changed"}},
        {13, 0, nullptr, u"", {"waiting question", "challenge", "changed"}},
        {14, 0, nullptr, u"", {"soon notice", "challenge", "changed"}},
        {15, 55, nullptr, u"", {"challenge"}}, // not in a game
        {16, 0, u"IMACMFN", u"", {"challenge", "exit if challenge"}},
        {17, 0, u"IMACMFN", u"", {"challenge", "exit if challenge"}},
        {18, 0, u"IMACNPN", u"", {"challenge", "exit if challenge"}},
        {19, 0, u"IMACNPN", u"", {"challenge", "exit if challenge"}},
        {20, 0, nullptr, u"", {"mark", "permissions"}},
        {21, 0, u"IMACTED", u"", {}},
        {22, 0, u"IMATJTM", u"IMATNH", {"tournament", "tournament list", "kit"}},
        {23, 0, u"IMATLTM", u"IMATNH", {"tournament", "tournament list", "kit"}},
        {24, 0, u"IMATCOMM", u"IMATNH", {"tournament", "tournament list", "kit"}},
        {25, 0, u"IMATRBM", u"IMATNH", {}},
        {26, 0, u"IMATPIRBM", u"IMATNH", {}},
        {27, 0, u"IMATPIRM", u"IMATNH", {}},
        {28, 0, u"IMATNCOMM", u"IMATNH", {"tournament", "tournament list", "kit"}},
        {29, 0, u"IMATNGIT", u"IMATNH", {}},
        {30, 0, u"IMABTNF", u"", {}},
        {255, 0, u"IMABTNF", u"", {}},
    };
    uint32_t id = 500;
    for (const SCase& c : cases) {
        // All rows share the same expectations, so the trace adds the type to a failure message
        // and shows which row broke.
        SCOPED_TRACE(int(c.type));
        g_Shown.clear();
        g_Effects.clear();
        // Each delivery takes a new id, starting at 501, so the id check below ties the shown
        // message to this row and not to an earlier one.
        Deliver(Notification(++id, 16, c.type, c.value, u"t"));
        if (c.text == nullptr) {
            EXPECT_TRUE(g_Shown.empty());
        } else {
            // An assertion that ends the test is needed here, since the next lines read element 0.
            ASSERT_EQ(g_Shown.size(), 1u);
            EXPECT_EQ(g_Shown[0].text, c.text);
            EXPECT_EQ(g_Shown[0].title, c.title);
            EXPECT_EQ(g_Shown[0].id, id);
        }
        EXPECT_EQ(g_Effects, c.effects);
    }
    // In a game and in that challenge, 15 leaves the pre-game first.
    g_bInGame = true;
    g_Shown.clear();
    g_Effects.clear();
    Deliver(Notification(++id, 16, 15, 55, u"t"));
    EXPECT_EQ(g_Effects, (std::vector<std::string>{"exit pre-game", "challenge"}));
    ASSERT_EQ(g_Shown.size(), 1u);
    EXPECT_EQ(g_Shown[0].text, u"IMACRJA");
}

TEST_F(InstantMessageTest, ServerTextsAreArgumentsNeverFormats) {
    // This format has one place and the name takes it, so the server's text does not appear at
    // all. Its %n and %d must have no effect.
    IMNeighbours.FindString = [](const char*) { return u"[%s]"; };
    IM.Localise();
    Deliver(Notification(40, 8, 0, 0, u"%s%d%n"));
    ASSERT_EQ(g_Shown.size(), 1u);
    // IMABADF takes the player's name then the text.
    EXPECT_EQ(g_Shown[0].text, u"[Ann]");
    // Two places take the name and the text. The text's own %s%d is copied as it stands and not
    // expanded again, and the format's final %d has no argument left, so it stays in the output:
    // "Ann: %s%d %d".
    IMNeighbours.FindString = [](const char*) { return u"%s: %s %d"; };
    IM.Localise();
    Deliver(Notification(41, 8, 0, 0, u"%s%d"));
    // The list was not cleared after the first delivery, so this message is the second element.
    EXPECT_EQ(g_Shown[1].text, u"Ann: %s%d %d");
}

} // namespace
