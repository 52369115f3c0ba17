// The buddy, ignore-list, message and ban rows: each module's result as the
// test services answer it, and what the queue does with it.
#include "../../Network/Buddies/BuddyTestSupport.h"
#include "Network/Buddies/BuddyList.h"
#include "Network/Chat/ChatClient.h"
#include "Network/Chat/ChatRoom.h"
#include "Network/Chat/TextCommand.h"
#include "Network/InstantMessages/InstantMessages.h"
#include "OperationsFixture.h"
#include "TestSupport/ChatLink.h"
#include "TestSupport/RecordingTransportPeer.h"

using namespace OperationsTest;

namespace {

// Bob's id in the buddy list that SetUp fills. Invite queues a chat with this id and puts it in
// the scripted reply too, so request and reply name the same buddy.
constexpr int32_t c_iBob = 88;

// Adds a two-row buddy list to the queue's fixture. The tests reach these buddies by position: Bob
// is row 0 and Cy is row 1, so changing the order in SetUp changes what the selected-buddy cases
// test.
class BuddyOperationsTest : public OperationsFixture {
protected:
    void SetUp() override {
        OperationsFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so the failure has to
        // be checked here before more state is built on it.
        if (HasFatalFailure()) return;
        BuddyTest::SetBuddies({{u"Bob", c_iBob, 2}, {u"Cy", 90, 0}});
    }
};

// value → dialog kind and text, report, for every row that reads a plain
// result; the buddy list's and the ban's titles are their types'.
TEST_F(BuddyOperationsTest, ResultTables) {
    // Each case scripts result uResult for request uRequest, queues operation iType and compares
    // what comes out. For "ignore twice", request 156 is answered 2, operation 26 runs, and one
    // warning (dialog type 2) with the text of SOABUAI and one report are expected.
    const struct {
        const char* pszWhat;
        int32_t iType;
        uint8_t uRequest;
        uint8_t uResult;
        int32_t iDialog; // 0: none
        // Null together with a dialog stands for the literal text "Unhandled result!", as in "add
        // request, unhandled". When iDialog is 0 the key is not read.
        const char* pszKey;
        const char* pszReport; // null: none
    } cases[] = {
        {"add request sent twice", 22, 150, 2, 2, "SOABUAQ", "BuddyChat: RequestingAddBuddy: ALREADY REQUESTED"},
        {"add request of the ignoring", 22, 150, 3, 2, "SOABUYI", "BuddyChat: RequestingAddBuddy: IGNORED"},
        {"add request, list full", 22, 150, 5, 2, "~SOABBLF", "BuddyChat: RequestingAddBuddy: TOO MANY BUDDIES"},
        {"add request timed out", 22, 150, 7, 3, "SOABTO", "BuddyChat: RequestingAddBuddy: TIMEOUT"},
        {"add request, unhandled", 22, 150, 9, 3, nullptr, "BuddyChat: RequestingAddBuddy: UNHANDLED RESULT"},
        {"answer to no request", 23, 151, 2, 3, "SOABRNE", "BuddyChat: AnsweringBuddyRequest: REQUEST DOES NOT EXIST"},
        {"answer accepted", 23, 151, 1, 0, nullptr, nullptr},
        {"add accepted", 24, 153, 2, 0, nullptr, nullptr},
        {"add not accepted", 24, 153, 4, 2, "SOABUNA", "BuddyChat: AddingBuddy: REQUEST NOT ACCEPTED"},
        {"ignore twice", 26, 156, 2, 2, "SOABUAI", "BuddyChat: AddingIgnore: ALREADY IGNORED"},
        {"ignore list full", 26, 156, 4, 2, "~SOABILF", "BuddyChat: AddingIgnore: TOO MANY IGNORES"},
        {"rejection unknown", 28, 152, 3, 3, "SOABUNE", "BuddyChat: AcknowledgingRejection: UNKNOWN"},
        {"find: no match", 31, 170, 2, 2, "SOABNMF", nullptr},
        {"find: too many", 31, 170, 3, 2, "SOABTMM", nullptr},
        {"find: bad keyword", 31, 170, 4, 3, "SOABIFK", "BuddyChat: FindingBuddy: INVALID KEYWORD"},
        {"banned", 42, 146, 1, 1, "SOABPHB", nullptr},
        {"ban of an admin", 42, 146, 4, 3, "SOABCBA", "Login: BanningPlayer: CANT BAN ADMIN"},
        {"marking timed out", 30, 161, 3, 3, "SOABTO", "BuddyChat: MarkingMessageAsRead: TIMEOUT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // The cases share one fixture, so the dialogs and reports of the case before would
        // otherwise be counted in this one.
        ResetRecords();
        // The answer is scripted before the operation is queued, so it is ready by the time
        // RunQueue sends the request.
        Answer(c.uRequest, c.uResult);
        // There is no default branch: a new type in the table needs its own case here, or nothing
        // is queued for it.
        switch (c.iType) {
        case 22: ServerOperation.QueueRequestingAddBuddy(u"Dan"); break;
        case 23: ServerOperation.QueueAnsweringBuddyRequest(u"Dan", 95, true); break;
        case 24: ServerOperation.QueueAddingBuddy(u"Dan", 95); break;
        case 26: ServerOperation.QueueAddingIgnore(u"Dan"); break;
        case 28: ServerOperation.QueueAcknowledgingRejection(u"Dan", 95); break;
        case 30: ServerOperation.QueueMarkingMessageAsRead(7); break;
        case 31: ServerOperation.QueueFindingBuddy(u"Da"); break;
        case 42: ServerOperation.QueueBanningPlayer(u"Dan", 60, u"None given"); break;
        }
        ASSERT_TRUE(RunQueue());
        // Holds no dialog or exactly one. Comparing the whole list also catches an unexpected
        // second dialog.
        std::vector<SDialog> expected;
        if (c.iDialog) expected.push_back({c.iDialog, Title(c.iType), c.pszKey ? Key(c.pszKey) : "Unhandled result!"});
        EXPECT_EQ(Dialogs(), expected);
        // The ban reports under "Login: " and the other types here under "BuddyChat: ". The list
        // is compared whole, so a second report under the same prefix fails the case.
        const std::vector<std::string> reports = Reports(c.iType == 42 ? "Login: " : "BuddyChat: ");
        // In the branch without a report, front() is evaluated only when the expectation fails,
        // that is, when the list has an element. On an empty list it is not reached.
        if (c.pszReport)
            EXPECT_EQ(reports, std::vector<std::string>{c.pszReport});
        else
            EXPECT_TRUE(reports.empty()) << reports.front();
        EXPECT_TRUE(m_Screens.calls.empty());
    }
}

// Not logged in: the dialog, the queue emptied, the session ended, the log-in screen.
TEST_F(BuddyOperationsTest, NotLoggedInEndsTheSession) {
    // Only the first operation gets an answer. The second must be dropped with the queue rather
    // than sent, which the single dialog, titled for type 22, confirms.
    Answer(150, 0);
    ServerOperation.QueueRequestingAddBuddy(u"Dan");
    ServerOperation.QueueAddingIgnore(u"Eve");
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(Dialogs(), (std::vector<SDialog>{{3, Title(22), Key("SOABNLI")}}));
    EXPECT_EQ(m_Screens.calls, (std::vector<std::string>{"EndSession", "GoToLogInScreen"}));
    EXPECT_EQ(Reports("BuddyChat: "), std::vector<std::string>{"BuddyChat: RequestingAddBuddy: NOT LOGGED IN"});
}

// A start the module refuses ends the operation with its report and error.
TEST_F(BuddyOperationsTest, RefusedStarts) {
    // No answer is scripted, because these operations end before a reply matters. The lambdas run
    // later, inside the loop, while the Key texts are looked up as the table is built.
    const struct {
        const char* pszWhat;
        std::function<void()> queue;
        int32_t iType;
        std::string text;
        const char* pszReport;
    } cases[] = {
        {"remove a stranger", [] { ServerOperation.QueueRemovingBuddy(u"Zed"); }, 25, Key("SOABBRB"),
         "BeginOp: failed begin remove buddy"},
        {"un-ignore a stranger", [] { ServerOperation.QueueRemovingIgnore(u"Zed"); }, 27, Key("SOABBRI"),
         "BeginOp: failed begin remove ignore"},
        {"chat with a stranger", [] { ServerOperation.QueueSendingChatNotification(12345); }, 29, Key("SOABBCN"),
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        ResetRecords();
        c.queue();
        ASSERT_TRUE(RunQueue());
        EXPECT_EQ(Dialogs(), (std::vector<SDialog>{{3, Title(c.iType), c.text}}));
        // A null report is checked too: it expects an empty "BeginOp: " list, so the refused chat
        // must show its dialog without such a report.
        EXPECT_EQ(Reports("BeginOp: "),
                  c.pszReport ? std::vector<std::string>{c.pszReport} : std::vector<std::string>{});
    }
}

TEST_F(BuddyOperationsTest, AnAddRequestSentQueuesOneNoticeAndClosesTheFindBuddyOverlay) {
    // The overlay is opened and confirmed first; otherwise the later check for eOverlay_None would
    // pass even if the operation closed nothing.
    ScreenManager.ShowFindBuddyOverlay();
    ASSERT_EQ(ScreenManager.m_iOverlay, CScreenManager::eOverlay_FindBuddy);
    Answer(150, 1);
    ServerOperation.QueueRequestingAddBuddy(u"Dan");
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(m_Screens.calls, std::vector<std::string>{"RequestSentNotice Dan"});
    EXPECT_EQ(ScreenManager.m_iOverlay, CScreenManager::eOverlay_None);
    EXPECT_TRUE(Dialogs().empty());
}

// Marking read goes on with the selected buddy's last unread message until
// none is left, no buddy is selected, or the id just marked is still the
// last (a marking answered 2 leaves it in the list).
TEST_F(BuddyOperationsTest, TheUnreadMessageStepStops) {
    // In the first case 33 is marked and leaves the list, then 32 and 31 follow as the last unread
    // message, giving three requests. Answered 2, message 33 stays last and equals the id just
    // marked, so the step stops after one. With row 1 selected, Cy has no messages and nothing
    // follows the first marking.
    const struct {
        const char* pszWhat;
        int32_t iSelected;
        std::vector<uint8_t> answers;
        int32_t iMarked; // requests 161 sent
    } cases[] = {
        {"every message read", 0, {1, 1, 1}, 3},
        {"answered 2: the same id is not marked again", 0, {2}, 1},
        {"no buddy selected", -1, {1}, 1},
        {"the selected buddy has nothing unread", 1, {1}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        ResetRecords();
        // The cases share one list, and some of them leave messages unread, so it is emptied and
        // refilled. Ids are added in rising order to make 33 the last one, the same id that is
        // queued below.
        BuddyList.ClearUnreadMessages();
        for (int32_t id : {31, 32, 33}) BuddyList.AddUnreadMessage(0, id);
        m_Screens.iSelectedBuddy = c.iSelected;
        // Taking the count first keeps the requests of earlier cases out of iMarked.
        const size_t before = m_pServer->Requests(161).size();
        // One answer is scripted for each request the case expects, in the order they will be
        // sent.
        for (uint8_t a : c.answers) Answer(161, a);
        ServerOperation.QueueMarkingMessageAsRead(33);
        ASSERT_TRUE(RunQueue());
        EXPECT_EQ(int32_t(m_pServer->Requests(161).size() - before), c.iMarked);
        EXPECT_TRUE(Dialogs().empty());
    }
}

// The seams the rows answer queue their types with the row's record.
TEST_F(BuddyOperationsTest, TheSeamsQueueTheirTypes) {
    // The argument is a row of the two-buddy list: 1 is Cy, and 7 lies past the end, so type 29
    // appears only once in the waiting list.
    ChatRoomNeighbours.QueueSendingChatNotification(1);
    ChatRoomNeighbours.QueueSendingChatNotification(7); // no such row
    IMNeighbours.QueueMarkingMessageAsRead(41);
    TextCommandNeighbours.QueueBanningPlayer(u"Dan", 60, u"None given");
    EXPECT_EQ(Waiting(), (std::vector<int32_t>{29, 30, 42}));

    // Without the master server's link nothing is queued.
    m_Client.Shutdown();
    // The three operations queued above are still waiting because the queue has not been run. A
    // count that stays at 3 shows that this one was refused and that the earlier ones were kept.
    ServerOperation.QueueRequestingAddBuddy(u"Dan");
    EXPECT_EQ(ServerOperation.QueuedCount(), 3);
}

// Starting a buddy chat: the room from the chat server, then request 167.
class BuddyChatNotificationTest : public BuddyOperationsTest {
protected:
    void SetUp() override {
        BuddyOperationsTest::SetUp();
        if (HasFatalFailure()) return;
        m_pPeer = TestSupport::LinkChatClient(ChatClient, ChatRoom, ::Session);
    }
    // The buddy list, chat room and chat client outlive the test, so their chats, users and links
    // are undone here, before the base fixture takes down what lies beneath them.
    void TearDown() override {
        BuddyList.LeaveAllBuddyChats();
        ChatRoom.ClearAllSessionUsers();
        ChatClient.Shutdown();
        ChatRoom.Attach(nullptr, nullptr);
        OperationsFixture::TearDown();
    }
    // Queued, started, the room created, then the reply.
    void Invite(int32_t result) {
        // The reply is ten bytes: the request id, a zero byte, the 32-bit result and Bob's 32-bit
        // id. It is scripted first because RunQueue below goes straight on to request 167.
        m_pServer->QueueAnswer(167, BuddyTest::SBytes().U8(167).U8(0).I32(result).I32(c_iBob).b);
        ServerOperation.QueueSendingChatNotification(c_iBob);
        // One Process call only starts the operation, which then waits for its room. The room
        // response is handed over directly, so it must come after the start and before RunQueue.
        ServerOperation.Process();
        ASSERT_EQ(ServerOperation.CurrentType(), CSO::eType_SendingChatNotification);
        ChatRoom.HandleCreateRoomResponse(321);
        ASSERT_TRUE(RunQueue());
    }
    CRecordingTransportPeer* m_pPeer = nullptr;
};

TEST_F(BuddyChatNotificationTest, NoSuchBuddyEndsWithoutADialog) {
    // Result 2 is reported but shows no dialog, and the chat overlay must not open even though the
    // room was created.
    Invite(2);
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_EQ(Reports("BuddyChat: "), std::vector<std::string>{"BuddyChat: SendingChatNotification: NO SUCH BUDDY"});
    EXPECT_NE(ScreenManager.m_iOverlay, CScreenManager::eOverlay_BuddyChatRoom);
}

TEST_F(BuddyChatNotificationTest, AnInvitationShowsTheChatAndMarksTheUnreadMessages) {
    // The unread message, the selection and the answer to 161 are in place before Invite, because
    // its RunQueue also runs the marking that follows a successful invitation.
    BuddyList.AddUnreadMessage(0, 51);
    m_Screens.iSelectedBuddy = 0;
    Answer(161, 1);
    Invite(1);
    EXPECT_EQ(ScreenManager.m_iOverlay, CScreenManager::eOverlay_BuddyChatRoom);
    EXPECT_EQ(m_pServer->Requests(161).size(), 1u);
    EXPECT_EQ(BuddyList.GetBuddyUnreadMessageCount(0), 0);
    EXPECT_TRUE(Dialogs().empty());
}

} // namespace
