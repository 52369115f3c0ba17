// The server-operation queue on the null backends with the real general
// dialog and screen manager: the rows are the test's own, for the type
// numbers each case needs, since the start gate reads only the number.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../Dialogs/DialogsFixture.h"
#include "../ScreenManager/ScreenManagerTestSupport.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"

namespace T = ScreenManagerTestSupport;
using CSO = CServerOperation;

namespace {

// Everything the stubbed hooks answer and record for one test. The first three fields are inputs
// that a test may change between frames. The vectors record what the queue did, in order, so a
// comparison with a whole vector also proves that nothing else happened.
struct SNet {
    bool bConnected = true;
    int32_t iSession = 7;
    int32_t iResult = 21; // what every test row's module answers
    std::vector<int32_t> started;
    std::vector<int32_t> polled;
    std::vector<std::string> calls;
    std::vector<std::string> reports;
};
// The row handlers and hooks have no access to the fixture, so they reach its SNet through this
// pointer. It is valid only between SetUp and TearDown.
SNet* g_pNet = nullptr;

// One failure ends as a warning and one as an error, so TheResultPattern can tell the two dialog
// types apart: 23 gives type 2 and 30 gives type 3.
const CSO::SFailure c_aFailures[] = {{23, "TIMED OUT", "SOABTO", CSO::EEnd::Warning},
                                     {30, "DATABASE PROBLEM", "SOABDBPR", CSO::EEnd::Error}};
// In order: the results that keep the operation waiting, the success value, the value for a lost
// log-in, and the failure list with its length. A result found in none of these, such as 99, ends
// as unhandled. The length is written by hand and must follow c_aFailures.
const CSO::SResultRule c_Rule = {{20, 21}, 28, 27, c_aFailures, 2};

// Runs when an operation starts and sends nothing, so `started` lists the types in the order the
// gate let them through.
void TestStart(CServerOperation& queue) { g_pNet->started.push_back(queue.CurrentType()); }
void TestProcess(CServerOperation& queue) {
    // The type is recorded before ApplyResult, because a result such as 30 ends the operation and
    // CurrentType() is then 0.
    g_pNet->polled.push_back(queue.CurrentType());
    queue.ApplyResult(g_pNet->iResult, c_Rule);
}

// Drives the global ServerOperation frame by frame without a server. The queue, its rows and its
// hooks are all globals, so SetUp rebuilds them and TearDown clears them to keep tests independent
// of each other.
class ServerOperationQueueTest : public DialogsTest::DialogsFixture {
protected:
    void SetUp() override {
        DialogsFixture::SetUp();
        g_pNet = &m_Net;
        // Replaces the whole object, so nothing queued, running or counting down is carried over.
        // Localise has to come after this, or its texts would be overwritten.
        ServerOperation = CServerOperation();
        ServerOperation_iLastFullReportFrame = 0;
        // An empty row is refused by Enqueue, so each test can queue only the types it fills in
        // itself.
        for (SServerOperationRow& row : CSO::Rows) row = SServerOperationRow{};
        SServerOperationNeighbours& n = ServerOperationNeighbours;
        // These lambdas capture nothing and read g_pNet when called, so changing m_Net in the
        // middle of a test takes effect at the queue's next question.
        n.IsMasterConnected = [] { return g_pNet->bConnected; };
        n.SessionId = [] { return g_pNet->iSession; };
        n.EndSession = [](bool save) { g_pNet->calls.push_back(save ? "EndSession 1" : "EndSession 0"); };
        n.RequestTimeoutMs = [] { return uint32_t(15000); };
        n.ReportEvent = [](const char* category, const char* text, int32_t) {
            g_pNet->reports.push_back(std::string(category) + ": " + text);
        };
        ServerOperationScreens.GoToLogInScreen = [] { g_pNet->calls.push_back("GoToLogInScreen"); };
        ServerOperation.Localise();
    }
    // The rows and hooks go before g_pNet is nulled, because they dereference it without a check.
    void TearDown() override {
        for (SServerOperationRow& row : CSO::Rows) row = SServerOperationRow{};
        ServerOperationNeighbours = SServerOperationNeighbours{};
        ServerOperationScreens = SServerOperationScreens{};
        g_pNet = nullptr;
        DialogsFixture::TearDown();
    }
    static void Rows(std::initializer_list<int32_t> types) {
        // The third entry is the operation name and the fourth the category in the reports: a
        // time-out result reads "GameOp: TestOp: TIMED OUT".
        for (int32_t t : types) CSO::Rows[t] = {&TestStart, &TestProcess, "TestOp", "GameOp"};
    }
    // One counted frame of the queue.
    static void Frame() {
        // The queue's limit on full-queue reports is measured on this counter, so a bare Process()
        // would not bring the next report any nearer.
        ++FsSystem.m_iFrameCounter;
        ServerOperation.Process();
    }
    // The types still waiting, head first. The running operation is not among them, as it has left
    // the queue by then.
    std::vector<int32_t> Waiting() const {
        std::vector<int32_t> t;
        for (int32_t i = 0; i < ServerOperation.QueuedCount(); ++i) t.push_back(ServerOperation.QueuedType(i));
        return t;
    }
    int32_t Reports(const std::string& prefix) const {
        int32_t n = 0;
        // rfind with position 0 can match only at the start of the string, so this counts the
        // reports that begin with the prefix.
        for (const std::string& r : m_Net.reports) n += r.rfind(prefix, 0) == 0;
        return n;
    }
    SNet m_Net;
};

TEST_F(ServerOperationQueueTest, TypeNamesAndKeys) {
    // 1 and 75 are the outermost named types; 0, 76 and -1 lie just outside and must give the
    // fallback name instead of reading past the table.
    const struct {
        int32_t iType;
        const char* pszName;
    } cases[] = {{0, "UNKNOWN!"},
                 {76, "UNKNOWN!"},
                 {-1, "UNKNOWN!"},
                 {1, "eType_CheckingUserName"},
                 {6, "eType_LoggingIn"},
                 {43, "eType_GettingInventory"},
                 {75, "eType_ExitingGameRequest"}};
    for (const auto& c : cases) EXPECT_STREQ(CSO::GetTypeName(c.iType), c.pszName) << c.iType;
    EXPECT_EQ(std::u16string(CSO::StatusKey(0)), u"SOMNON");
    EXPECT_EQ(CSO::TitleKey(74), nullptr);
    // Every status, title and dialog key has its English text.
    for (int32_t t = 1; t < CSO::eType_Count; ++t) {
        EXPECT_NE(Text(ServerOperation.StatusText(t)), Text(CSO::StatusKey(t))) << t;
        // Not every type has a title key: 74 has none, so the title is checked only where there is
        // one.
        if (CSO::TitleKey(t)) {
            EXPECT_NE(Text(ServerOperation.TitleText(t)), Text(CSO::TitleKey(t))) << t;
        }
    }
    EXPECT_EQ(Text(ServerOperation.DialogText("SOABNLI")), English(u"SOABNLI"));
    // An unknown key gives null rather than an empty text or the key itself.
    EXPECT_EQ(ServerOperation.DialogText("SOABNOSUCHKEY"), nullptr);
}

// The 129th is refused with its dialog and abandons the running one; the
// report comes at most once per 151 frames.
TEST_F(ServerOperationQueueTest, TheFullQueueRefusesAndRateLimitsItsReport) {
    Rows({11, 12});
    ServerOperation.Enqueue(11);
    Frame();
    ASSERT_EQ(ServerOperation.CurrentType(), 11);
    // Type 11 is already running and takes no place in the queue, so all 128 of these fit and the
    // 128th still raises no dialog.
    for (int i = 0; i < CSO::c_iQueueSize; ++i) ServerOperation.Enqueue(12);
    ASSERT_EQ(ServerOperation.QueuedCount(), 128);
    ASSERT_EQ(GeneralDialog.QueuedCount(), 0);

    const struct {
        int32_t iFramesBefore;
        int32_t iReports; // after this refusal
    } steps[] = {{0, 1}, {150, 1}, {1, 2}, {0, 2}};
    // Each refusal adds a dialog, even when its report is held back, so four refusals give four
    // dialogs but only two reports.
    int32_t dialogs = 0;
    for (const auto& s : steps) {
        // The counter is moved directly, without Process(), so nothing leaves the queue between
        // refusals. Measured from the first report, the refusals come at 0, 150, 151 and 151
        // frames: 150 is still too early, 151 reports again, and the last falls in the same frame
        // as that second report.
        FsSystem.m_iFrameCounter += s.iFramesBefore;
        ServerOperation.Enqueue(12);
        ++dialogs;
        EXPECT_EQ(ServerOperation.CurrentType(), 0);
        EXPECT_EQ(ServerOperation.QueuedCount(), 128);
        // The number is that of the refused type: it reads 12 although 11 was running at the first
        // refusal.
        EXPECT_EQ(Reports("GameOp: ServerOperation Q is full. curOp = 12"), s.iReports);
        ASSERT_EQ(GeneralDialog.QueuedCount(), dialogs);
        EXPECT_EQ(GeneralDialog.QueuedType(dialogs - 1), 3);
        EXPECT_EQ(Text(GeneralDialog.QueuedEntry(dialogs - 1).szTitle), "Server Operation");
        EXPECT_EQ(Text(GeneralDialog.QueuedEntry(dialogs - 1).szText), "The server operation|type queue is full!");
    }
}

// The gate without a session passes only 1, 2, 5, 6, 9 and 10 (the last
// four only while connected); a blocked head holds everything behind it.
TEST_F(ServerOperationQueueTest, TheStartGate) {
    // In the first row 6 could start on its own, as the second row shows, but 43 at the head may
    // not, so neither starts. With session 3, type 43 starts even while not connected: the session
    // alone opens the gate.
    const struct {
        int32_t iSession;
        bool bConnected;
        std::vector<int32_t> queued;
        int32_t iStarted; // 0: nothing
    } cases[] = {
        {-1, true, {43, 6}, 0}, {-1, true, {6}, 6},   {-1, false, {6}, 0},    {-1, true, {5}, 5},
        {-1, true, {9}, 9},     {-1, true, {10}, 10}, {-1, false, {1}, 1},    {-1, false, {2}, 2},
        {-1, true, {44}, 0},    {3, false, {43}, 43}, {3, true, {60, 6}, 60},
    };
    Rows({1, 2, 5, 6, 9, 10, 43, 44, 60});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iSession << " " << c.bConnected << " head " << c.queued[0]);
        // The previous case leaves its operation running or its queue blocked, and either would
        // decide the outcome of this one.
        ServerOperation.Reset();
        m_Net.started.clear();
        m_Net.iSession = c.iSession;
        m_Net.bConnected = c.bConnected;
        for (int32_t t : c.queued) ServerOperation.Enqueue(t);
        Frame();
        // The second frame shows that a blocked head stays blocked and that a started operation is
        // not started again. The default result 21 keeps it running meanwhile.
        Frame();
        EXPECT_EQ(ServerOperation.CurrentType(), c.iStarted);
        if (c.iStarted)
            EXPECT_EQ(m_Net.started, std::vector<int32_t>{c.iStarted});
        else
            EXPECT_EQ(Waiting(), c.queued);
    }
}

TEST_F(ServerOperationQueueTest, ALogInWaitsForTheLinkAndStartsInTheFirstFrameAfter) {
    Rows({6});
    m_Net.iSession = -1;
    m_Net.bConnected = false;
    ServerOperation.Enqueue(6);
    // The blocked frames must leave the log-in waiting rather than drop it.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(m_Net.started.empty());
    m_Net.bConnected = true;
    Frame();
    EXPECT_EQ(m_Net.started, std::vector<int32_t>{6});
    EXPECT_TRUE(m_Net.polled.empty()) << "first polled in the next frame";
    Frame();
    EXPECT_EQ(m_Net.polled, std::vector<int32_t>{6});
}

// Never answered: dropped in the frame its count reaches 851, silently,
// and the next one starts in that same frame.
TEST_F(ServerOperationQueueTest, ATimedOutOperationIsDroppedAndTheNextStartsThatFrame) {
    Rows({13, 14});
    ServerOperation.Enqueue(13);
    ServerOperation.Enqueue(14);
    Frame();
    ASSERT_EQ(ServerOperation.CurrentType(), 13);
    // The first Frame() above only starts type 13. These 850 frames bring the count to 850, the
    // last value at which it still runs.
    for (int i = 1; i < 851; ++i) Frame();
    EXPECT_EQ(ServerOperation.CurrentType(), 13);
    EXPECT_EQ(ServerOperation.TimeOutCount(), 850);
    Frame();
    EXPECT_EQ(ServerOperation.CurrentType(), 14);
    EXPECT_EQ(m_Net.started, (std::vector<int32_t>{13, 14}));
    EXPECT_EQ(Reports("MasterClient: ServerOperation timed out: eType_RefreshingBuddyList"), 1);
    EXPECT_EQ(GeneralDialog.QueuedCount(), 0);
    // Of the 852 frames, the first starts the operation and the last drops it before its handler
    // is called, which leaves 850 polls.
    EXPECT_EQ(std::count(m_Net.polled.begin(), m_Net.polled.end(), 13), 850);
}

// Type 2 has no handler: it ends only by the time-out.
TEST_F(ServerOperationQueueTest, SettingUserNameRunsUntilTheTimeOut) {
    CSO::Rows[2] = {&TestStart, nullptr, "SettingUserName", "CheckUserName"};
    ServerOperation.Enqueue(2);
    // One frame to start and 850 counted ones; the frame after the loop reaches 851. The null
    // handler must be skipped while the count goes on.
    for (int i = 0; i < 851; ++i) Frame();
    EXPECT_EQ(ServerOperation.CurrentType(), 2);
    Frame();
    EXPECT_EQ(ServerOperation.CurrentType(), 0);
}

TEST_F(ServerOperationQueueTest, ResetDiscardsAndALateReplyChangesNothing) {
    Rows({15, 16});
    ServerOperation.Enqueue(15);
    ServerOperation.Enqueue(16);
    ServerOperation.Enqueue(16);
    Frame();
    // The second frame polls type 15 once, so Reset meets an operation that is really under way
    // and has others behind it.
    Frame();
    ASSERT_EQ(ServerOperation.CurrentType(), 15);
    ServerOperation.Reset();
    EXPECT_EQ(ServerOperation.CurrentType(), 0);
    EXPECT_EQ(ServerOperation.QueuedCount(), 0);
    // With the countdown at 0 the screens are not held back after a reset, unlike after a normal
    // end.
    EXPECT_EQ(ServerOperation.BusyCountdown(), 0);
    m_Net.iResult = 30; // the abandoned request's failure arrives
    m_Net.polled.clear();
    for (int i = 0; i < 20; ++i) Frame();
    // With nothing current no handler is called, so the failure value is never read and can raise
    // neither dialog nor report.
    EXPECT_TRUE(m_Net.polled.empty());
    EXPECT_EQ(GeneralDialog.QueuedCount(), 0);
    EXPECT_TRUE(m_Net.reports.empty());
}

TEST_F(ServerOperationQueueTest, AnEmptyRowIsRefusedWithOneLine) {
    // SetUp has emptied all rows and this test fills none. A refusal here writes a report but
    // leaves the queue as it was.
    ServerOperation.Enqueue(33);
    ServerOperation.Enqueue(0);
    EXPECT_EQ(ServerOperation.QueuedCount(), 0);
    EXPECT_EQ(m_Net.reports, (std::vector<std::string>{"GameOp: ServerOperation has no row for eType_FindingTeam (33)",
                                                       "GameOp: ServerOperation has no row for UNKNOWN! (0)"}));
}

// The shared reading of a result, with the title key's text on every dialog.
TEST_F(ServerOperationQueueTest, TheResultPattern) {
    // The two waiting results keep 17 running with 18 behind it. A plain failure ends 17 and
    // leaves 18 queued, while 27 also empties the queue, since the session is ended and the log-in
    // screen is shown.
    const struct {
        int32_t iResult;
        int32_t iCurrentAfter;
        int32_t iDialogType; // 0 none
        const char16_t* pszTextKey;
        const char* pszReport;
        int32_t iWaitingAfter;
        std::vector<std::string> calls;
    } cases[] = {
        {21, 17, 0, nullptr, nullptr, 1, {}},
        {20, 17, 0, nullptr, nullptr, 1, {}},
        {28, 18, 0, nullptr, nullptr, 0, {}}, // success: the next one starts in a later frame
        {27, 0, 3, u"SOABNLI", "GameOp: TestOp: NOT LOGGED IN", 0, {"EndSession 1", "GoToLogInScreen"}},
        {23, 0, 2, u"SOABTO", "GameOp: TestOp: TIMED OUT", 1, {}},
        {30, 0, 3, u"SOABDBPR", "GameOp: TestOp: DATABASE PROBLEM", 1, {}},
        {99, 0, 3, nullptr, "GameOp: TestOp: UNHANDLED RESULT", 1, {}},
    };
    Rows({17, 18});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iResult);
        ServerOperation.Reset();
        GeneralDialog = CGeneralDialog();
        // Assigning in place keeps g_pNet valid and brings back result 21, so the start frame
        // never sees the previous case's value.
        m_Net = SNet{};
        ServerOperation.Enqueue(17);
        ServerOperation.Enqueue(18);
        Frame();
        m_Net.iResult = c.iResult;
        Frame();
        // After a success 18 is not started in the frame that ended 17, so one more frame is
        // needed to see it become current.
        if (c.iResult == 28) Frame();
        EXPECT_EQ(ServerOperation.CurrentType(), c.iCurrentAfter);
        EXPECT_EQ(ServerOperation.QueuedCount(), c.iWaitingAfter);
        EXPECT_EQ(m_Net.calls, c.calls);
        EXPECT_EQ(m_Net.reports, c.pszReport ? std::vector<std::string>{c.pszReport} : std::vector<std::string>{});
        if (!c.iDialogType) {
            EXPECT_EQ(GeneralDialog.QueuedCount(), 0);
            continue;
        }
        ASSERT_EQ(GeneralDialog.QueuedCount(), 1);
        EXPECT_EQ(GeneralDialog.QueuedType(0), c.iDialogType);
        EXPECT_EQ(Text(GeneralDialog.QueuedEntry(0).szTitle), English(u"SOABRM"));
        EXPECT_EQ(Text(GeneralDialog.QueuedEntry(0).szText),
                  c.pszTextKey ? English(c.pszTextKey) : "Unhandled result!");
    }
}

// Through the real screen manager: the screens run in the start frame, are
// skipped from the next, and run again from the tenth frame after the end.
TEST_F(ServerOperationQueueTest, TheScreensAreSkippedWhileBusy) {
    T::Install();
    // These two hooks are the only link between the screen manager and the queue here: it runs the
    // queue through the first and asks through the second whether to skip the screens.
    UserInterfaceNeighbours.ProcessServerOperations = [] { ServerOperation.Process(); };
    UserInterfaceNeighbours.IsServerOperationBusy = [] { return ServerOperation.BusyCountdown() != 0; };
    ScreenManager.m_iMainScreen = CScreenManager::eScreen_LogIn;
    Rows({19});
    const std::string screen = T::S.front() + "::Process";
    auto screensRan = [&] {
        // The log is emptied before each frame, so the count covers that frame alone.
        T::Log.clear();
        ++FsSystem.m_iFrameCounter;
        ScreenManager.Process();
        return T::Count(screen) == 1;
    };
    EXPECT_TRUE(screensRan());
    ServerOperation.Enqueue(19);
    EXPECT_TRUE(screensRan()) << "the start frame";
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(screensRan()) << i;
    m_Net.iResult = 28;
    EXPECT_FALSE(screensRan()) << "the end frame";
    // The operation is already gone while the screens are still skipped: they follow the busy
    // countdown, not the current type.
    EXPECT_EQ(ServerOperation.CurrentType(), 0);
    for (int i = 1; i < 10; ++i) EXPECT_FALSE(screensRan()) << i << " frames after the end";
    EXPECT_TRUE(screensRan()) << "the tenth frame after the end";
    // A fatal assertion in this test would return before this line, so the checks above are EXPECT
    // ones.
    T::Uninstall();
}

} // namespace
