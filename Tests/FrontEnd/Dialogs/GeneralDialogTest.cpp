// The general dialog's queue, its messages' texts and what each answer does,
// on the null backends with the client's English table.
#include <SDL_scancode.h>

#include <filesystem>
#include <fstream>

#include "DialogsFixture.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Game/Game/Message/Replay.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "QvSystem/QvFont/QvFontDrawing.h"
#include "QvSystem/QvGUI/QvCheckBox.h"

using namespace DialogsTest;

namespace {

// Nothing is added to the fixture; the type gives these tests a suite name of their own. The
// dialog, the settings and the neighbour hooks they touch are globals, so a test that changes one
// beyond what the fixture restores has to put it back itself.
class GeneralDialogTest : public DialogsFixture {};

// Widening byte by byte is enough here because std::to_string yields nothing but ASCII digits and
// a minus sign, whose UTF-16 units have the same values.
std::u16string Number(int i) {
    const std::string s = std::to_string(i);
    return std::u16string(s.begin(), s.end());
}

// 128 wait and come up in order, one per dismissal; the 129th is lost
// without a word.
TEST_F(GeneralDialogTest, TheQueueHolds128InOrderAndDropsThe129th) {
    // No Step runs during the filling, so nothing leaves the queue and the 129th call meets a full
    // one. The number in each heading is what lets the loop below check the order.
    for (int i = 1; i <= 129; ++i) GeneralDialog.QueueInformation(Number(i).c_str(), u"text");
    EXPECT_EQ(GeneralDialog.QueuedCount(), 128);
    m_World.reports.clear();
    // Each pass needs both halves: Step moves the front entry on screen, Answer(0) dismisses it.
    // The type has to be back at 0 before the next pass, which shows that a dismissal doesn't open
    // the next message in the same frame.
    for (int i = 1; i <= 128; ++i) {
        Step();
        ASSERT_EQ(GeneralDialog.CurrentType(), 1);
        ASSERT_EQ(Heading(), std::to_string(i));
        Answer(0);
        ASSERT_EQ(GeneralDialog.CurrentType(), 0);
    }
    // One more frame after the 128th dismissal: had the last message been kept anywhere, it would
    // come up here with type 1.
    Step();
    EXPECT_EQ(GeneralDialog.CurrentType(), 0);
    EXPECT_TRUE(m_World.reports.empty());
}

// Two queued in one frame: the first opens in the next processing and
// stays while unanswered; the second waits for the frame after the first
// went.
TEST_F(GeneralDialogTest, TheSecondOfTwoOpensInTheFrameAfterTheFirstIsDismissed) {
    GeneralDialog.QueueWarning(u"First", u"one");
    GeneralDialog.QueueError(u"Second", u"two");
    Step();
    EXPECT_EQ(GeneralDialog.CurrentType(), 2);
    // Waiting() leaves out the message on screen, so with the warning (2) up just the error (3) is
    // listed.
    EXPECT_EQ(Waiting(), (std::vector<int32_t>{3}));
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(GeneralDialog.CurrentType(), 2) << "no answer, no change";
    // -1 closes the box without a button. The error must still be waiting right afterwards and
    // come up in the Step that follows.
    Answer(-1);
    EXPECT_EQ(GeneralDialog.CurrentType(), 0);
    EXPECT_EQ(Waiting(), (std::vector<int32_t>{3}));
    Step();
    EXPECT_EQ(GeneralDialog.CurrentType(), 3);
    EXPECT_EQ(Heading(), "Second");
    // The sound belongs to the opening, not to the queueing: it is the last call recorded once the
    // error is on screen.
    EXPECT_EQ(m_World.calls.back(), "ErrorSound");
}

// The first Step takes the leading 32 on screen and leaves 32, 32, 3, 32, 1 waiting. With the flag
// all three waiting copies go as well and 3, 1 remain in their order; without it the current one
// goes and the five stay untouched.
TEST_F(GeneralDialogTest, CancelTakesTheCurrentAndWithTheFlagEveryWaitingCopy) {
    struct SCase {
        bool bAlsoQueued;
        std::vector<int32_t> left;
    };
    const SCase cases[] = {{true, {3, 1}}, {false, {32, 32, 3, 32, 1}}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.bAlsoQueued);
        // Each case starts from a new object so that no entries carry over. Create and Localise
        // have to run again because the assignment replaced what they had set up.
        GeneralDialog = CGeneralDialog();
        ASSERT_TRUE(GeneralDialog.Create());
        GeneralDialog.Localise();
        for (int32_t type : {32, 32, 32, 3, 32, 1}) GeneralDialog.Enqueue(type, nullptr);
        Step();
        ASSERT_EQ(GeneralDialog.CurrentType(), 32);
        GeneralDialog.Cancel(32, c.bAlsoQueued);
        EXPECT_EQ(GeneralDialog.CurrentType(), 0);
        EXPECT_EQ(Waiting(), c.left);
        GeneralDialog.Destroy();
    }
    // Each pass ends in Destroy, so the dialog is created once more to leave the test in the state
    // in which it began.
    ASSERT_TRUE(GeneralDialog.Create());
}

// A leave-team question takes its texts when queued; a delete-replay
// question reads its own when shown.
TEST_F(GeneralDialogTest, AWaitingLeaveTeamQuestionKeepsItsTextAcrossATableChange) {
    // Both are queued while the English table is loaded and stay unopened until it has been
    // replaced; the difference between them shows in what they read afterwards.
    GeneralDialog.QueueLeaveTeamQuestion(u"Reds");
    GeneralDialog.QueueDeleteReplayQuestion();
    // The old table and the loaded types are both let go before the new file is written, so that
    // Load reads that file.
    CMainStringTable::Release();
    QvLocal.ReleaseAllTypes();
    WriteTableText("NTABLEAT \"Weg\"\nNTABSWLT \"Weg von %s?\"\nGDABDGRFH \"Loeschen\"\nGDABDGRFM \"Wirklich?\"\n"
                   "UIABYNB \"Ja|Nein\"\n");
    ASSERT_TRUE(CMainStringTable::Load());
    GeneralDialog.Localise();
    Step();
    // The new table has "Weg" under the same key, so the English heading can only come from the
    // text stored when the question was queued.
    EXPECT_EQ(Heading(), "Leave Team");
    EXPECT_EQ(ShownLines(), "Are you sure you wish to leave|the team Reds?");
    Answer(1);
    Step();
    // This question stored no text, so it shows the table that is current at its opening.
    EXPECT_EQ(Heading(), "Loeschen");
    EXPECT_EQ(ShownLines(), "Wirklich?");
}

// Screen 1 is the log-in screen. The message is turned away at the queueing itself: its id 7 still
// goes out to be marked as read, but neither the queue nor the incoming count grows, so no
// dismissal is needed to balance them.
TEST_F(GeneralDialogTest, AnIncomingMessageOnTheLogInScreenIsMarkedReadAndNeverShown) {
    m_World.iMainScreen = 1;
    GeneralDialog.QueueIncomingMessage(u"Admin", u"Hello", u"Welcome back", 7);
    EXPECT_EQ(m_World.calls, (std::vector<std::string>{"QueueMarkingMessageAsRead 7"}));
    EXPECT_EQ(GeneralDialog.QueuedCount(), 0);
    EXPECT_EQ(GeneralDialog.IncomingMessageCount(), 0);
}

// Server texts: the sender leads a line of its own, an empty title takes
// the default, a "%" is text, and what does not fit is cut and terminated.
TEST_F(GeneralDialogTest, IncomingMessagesAreBuiltFromTheServersTextsAsTheyStand) {
    // Longer than the 511 characters an entry's text can hold, which forces the cut.
    const std::u16string longText(700, u'x');
    struct SCase {
        const char16_t* szSender;
        const char16_t* szTitle;
        std::u16string strText;
        uint32_t uID;
        std::string strHeading, strLines, strMarked;
    };
    // An id of 0xFFFFFFFF marks nothing as read, hence the empty strMarked. The last case's empty
    // strLines is no expectation: the loop that compares lines stops after the first two messages.
    const SCase cases[] = {
        {u"Bob", u"", u"Hi there", 0xFFFFFFFF, English(u"SNABSN"), "Bob|Hi there", ""},
        {nullptr, u"News", u"100%s sure|%d", 12, "News", "100%s sure|%d", "QueueMarkingMessageAsRead 12"},
        {nullptr, u"Long", longText, 0xFFFFFFFF, "Long", "", ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.strHeading);
        m_World.calls.clear();
        GeneralDialog.QueueIncomingMessage(c.szSender, c.szTitle, c.strText.c_str(), c.uID);
        EXPECT_EQ(m_World.calls.empty() ? "" : m_World.calls[0], c.strMarked);
        // No Step has run yet, so the newest entry is the last one in the queue.
        const int32_t last = GeneralDialog.QueuedCount() - 1;
        EXPECT_EQ(GeneralDialog.QueuedEntry(last).uValue, c.uID);
        // The sender costs its three letters and a line break: "Bob" with "Hi there" gives 4 + 8 =
        // 12. The long text gives min(700, 511) = 511. Reading the length through szText also
        // depends on the cut text being terminated.
        EXPECT_EQ(std::u16string(GeneralDialog.QueuedEntry(last).szText).size(),
                  std::min<size_t>(c.strText.size() + (c.szSender ? 4 : 0), 511));
    }
    EXPECT_EQ(GeneralDialog.IncomingMessageCount(), 3);
    // The count falls on dismissal, not on opening: from 3 it goes to 2 after the first answer and
    // to 1 after the second.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Step();
        EXPECT_EQ(Heading(), cases[i].strHeading);
        EXPECT_EQ(ShownLines(), cases[i].strLines);
        m_World.calls.clear();
        Answer(0);
        EXPECT_EQ(GeneralDialog.IncomingMessageCount(), 2 - i);
        // Dismissed on the lobby: its game list is refreshed.
        EXPECT_EQ(m_World.calls, (std::vector<std::string>{"QueueRefreshingCurrentGameList"}));
    }
    // The same dismissal away from the lobby: closing the third message still brings the count to
    // 0, but no game list is refreshed.
    m_World.iMainScreen = 6;
    Step();
    m_World.calls.clear();
    Answer(-1);
    EXPECT_EQ(GeneralDialog.IncomingMessageCount(), 0);
    EXPECT_TRUE(m_World.calls.empty());
}

// Only the incoming messages that found room are counted: a dropped one is
// never dismissed and would keep the count up for good.
TEST_F(GeneralDialogTest, IncomingMessagesTheFullQueueDropsAreNotCounted) {
    // Two more than the queue takes. The count must stop at 128 along with the queue, because each
    // dismissal takes off one and 128 dismissals have to bring it back to 0.
    for (int i = 0; i < 130; ++i) GeneralDialog.QueueIncomingMessage(u"Bob", u"Hi", u"text", 0xFFFFFFFF);
    EXPECT_EQ(GeneralDialog.QueuedCount(), 128);
    EXPECT_EQ(GeneralDialog.IncomingMessageCount(), 128);
    for (int i = 0; i < 128; ++i) {
        Step();
        Answer(0);
    }
    EXPECT_EQ(GeneralDialog.IncomingMessageCount(), 0);
}

// The recorder's question after writing a replay: Escape or No deletes the
// file it wrote (under the name of that moment), Yes keeps it.
TEST_F(GeneralDialogTest, TheKeepReplayQuestionDeletesTheReplayJustWrittenUnlessKept) {
    // Static because the folder hook below is a lambda without captures and still has to reach the
    // path. It is assigned separately so that a repeated run of the test gets its own directory.
    static std::filesystem::path s_Folder;
    s_Folder = m_Dir / "AppData" / "GameReplays";
    std::filesystem::create_directories(s_Folder);
    ReplayServices.GameReplaysFolder = [] { return s_Folder.string(); };
    // Fills the pfnQueueGeneralDialog hook through which the question is queued below, the way the
    // recorder reaches the dialog.
    InstallDialogs();
    struct SCase {
        const char* szHow;
        bool bKept;
    };
    const SCase cases[] = {{"escape", false}, {"no", false}, {"yes", true}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szHow);
        const std::filesystem::path file = s_Folder / "Reds v Blues.rpl";
        std::ofstream(file) << "replay";
        std::ofstream(s_Folder / "Later.rpl") << "replay";
        // The description is the file's name without ".rpl". sizeof on the literal counts bytes
        // including the terminator, so the copied text ends properly.
        std::memcpy(Replay.m_szDescription, u"Reds v Blues", sizeof u"Reds v Blues");
        UserInterfaceSettings.pfnQueueGeneralDialog(6);
        // The recorder moves on to another replay while the question waits. Answering must still
        // act on "Reds v Blues.rpl"; a name read at answer time would delete "Later.rpl" instead,
        // which is checked in each case.
        std::memcpy(Replay.m_szDescription, u"Later", sizeof u"Later");
        Step();
        ASSERT_EQ(GeneralDialog.CurrentType(), 6);
        // Escape takes two frames: the first leaves -1 as the box's result, the second acts on it
        // and takes the question down.
        if (std::string(c.szHow) == "escape") {
            Step({.scanCode = SDL_SCANCODE_ESCAPE});
            EXPECT_EQ(GeneralDialog.Alert()->m_iResult, -1);
            Step();
        } else {
            // Button 0 is Yes and keeps the file, button 1 is No and deletes it.
            Answer(c.bKept ? 0 : 1);
        }
        EXPECT_EQ(GeneralDialog.CurrentType(), 0);
        EXPECT_EQ(std::filesystem::exists(file), c.bKept);
        EXPECT_TRUE(std::filesystem::exists(s_Folder / "Later.rpl"));
    }
    // A failed write of the player settings asks for the browser-security
    // notice through the same fill.
    UserInterfaceSettings.pfnQueueGeneralDialog(16);
    EXPECT_EQ(Waiting(), (std::vector<int32_t>{16}));
    // The hooks are global and the folder lambda points into this test's directory, so both are
    // cleared before another test can use them.
    ReplayServices = SReplayServices{};
    UserInterfaceSettings.pfnQueueGeneralDialog = nullptr;
}

// The loop's dialog drawing: the message on screen always, the resolution
// question on the options screen only.
TEST_F(GeneralDialogTest, TheLoopDrawsTheMessageAndOnTheOptionsScreenTheResolutionQuestion) {
    InstallDialogs();
    // Clearing first makes the returned count that of a single RenderDialogs call, so the counts
    // can be compared with each other.
    auto drawn = [this] {
        Null()->ClearDraws();
        UserInterfaceNeighbours.RenderDialogs();
        return Quads().size();
    };
    EXPECT_EQ(drawn(), 0u) << "nothing up";
    GeneralDialog.QueueInformation(u"Title", u"Text");
    Step();
    const size_t message = drawn();
    EXPECT_GT(message, 0u);
    // The resolution question is open for both counts below. On screen 3 it must add no quads to
    // the message's; on screen 9, the options screen, it must add some.
    ResolutionTestDialog.Open();
    m_World.iMainScreen = 3;
    EXPECT_EQ(drawn(), message);
    m_World.iMainScreen = 9;
    EXPECT_GT(drawn(), message);
    // InstallDialogs filled these global hooks, so they are emptied again for the tests that
    // follow.
    UserInterfaceNeighbours = SUserInterfaceNeighbours{};
    UserInterfaceSettings.pfnQueueGeneralDialog = nullptr;
}

// Language 13 reads right to left: both boxes' message lines right-justify.
TEST_F(GeneralDialogTest, MessageLinesRightJustifyForTheRightToLeftLanguage) {
    // Static so that the lambda, which captures nothing, sees each language the loop sets.
    static int32_t s_iLanguage;
    GeneralDialogNeighbours.LanguageIndex = [] { return s_iLanguage; };
    // 13 comes first so that the two others also prove the way back from right to left
    // justification; 12 checks that a neighbouring index isn't treated alike.
    for (int32_t language : {13, 0, 12}) {
        SCOPED_TRACE(language);
        s_iLanguage = language;
        // A changed language index reaches the lines through a new layout, so both boxes are laid
        // out again before their formats are read.
        GeneralDialog.Relayout();
        ResolutionTestDialog.Relayout();
        const int32_t format = language == 13 ? QvFontFormat_RightJustified : QvFontFormat_LeftJustified;
        for (const QvAlertBoxInst* a : {GeneralDialog.Alert(), ResolutionTestDialog.Alert()}) {
            // Without this a box with no lines would pass the loop below unchecked.
            ASSERT_GT(a->m_iLineCount, 0);
            for (int32_t i = 0; i < a->m_iLineCount; ++i) EXPECT_EQ(a->m_ppLines[i]->m_iFormat, format);
        }
    }
}

// The exit question goes by itself once no match runs, or at the break of
// the screen that is up; otherwise it waits.
TEST_F(GeneralDialogTest, TheExitGameQuestionGoesByItselfWhenTheMatchNoLongerNeedsIt) {
    struct SCase {
        bool bRunning;
        int32_t iScreen, iState;
        bool bGone;
    };
    // No running match removes the question whatever the screen and state. With one running,
    // screen 10 lets it go at half time and screen 11 at full time; half time on screen 11 or on
    // screen 3 keeps it.
    const SCase cases[] = {{false, 3, eGameState_SecondHalf, true},  {true, 10, eGameState_HalfTime, true},
                           {true, 10, eGameState_SecondHalf, false}, {true, 11, eGameState_FullTime, true},
                           {true, 3, eGameState_HalfTime, false},    {true, 11, eGameState_HalfTime, false}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bRunning << " " << c.iScreen << " " << c.iState);
        // A case that expects the question to stay leaves it on screen, so it is taken away before
        // the next one queues its own.
        GeneralDialog.Cancel(40, true);
        // The match has to run while the question opens, otherwise it could go before the case's
        // own conditions are set.
        m_World.bMatchRunning = true;
        GeneralDialog.QueueExitGameQuestion();
        Step();
        ASSERT_EQ(GeneralDialog.CurrentType(), 40);
        m_World.bMatchRunning = c.bRunning;
        m_World.iMainScreen = c.iScreen;
        GameState.State = c.iState;
        m_World.calls.clear();
        Step();
        EXPECT_EQ(GeneralDialog.CurrentType(), c.bGone ? 0 : 40);
        EXPECT_TRUE(m_World.calls.empty()) << "gone without its action";
    }
}

// Types 9, 28 and 29 open with their box unticked whatever it showed last;
// ticking it switches the setting off in the same frame.
TEST_F(GeneralDialogTest, TheDoNotShowAgainBoxOpensUntickedAndATickSwitchesTheSettingOff) {
    struct SCase {
        int32_t iType;
        bool SUserInterfaceSettings::*pSetting;
        float fY;
    };
    // fY is the box's height within the dialog, which differs between the types: 160 for 9 and 136
    // for 28 and 29.
    const SCase cases[] = {{9, &SUserInterfaceSettings::m_bCanShowGameReplayVersionDialog, 160},
                           {28, &SUserInterfaceSettings::m_bCanShowPlayerRankingsDialog, 136},
                           {29, &SUserInterfaceSettings::m_bCanShowTeamRankingsDialog, 136}};
    QvCheckBoxInst* box = GeneralDialog.CheckBox();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.iType);
        // Ticked on purpose before the opening, so that the unticked box below is the work of the
        // opening.
        box->IsChecked = true;
        GeneralDialog.Enqueue(c.iType, nullptr);
        Step();
        ASSERT_EQ(GeneralDialog.CurrentType(), c.iType);
        EXPECT_FALSE(box->IsChecked);
        EXPECT_TRUE(UserInterfaceSettings.*c.pSetting);
        const QvVec2 at = GeneralDialog.Alert()->m_pDialog->m_Position;
        EXPECT_FLOAT_EQ(box->m_Position.y, c.fY);
        if (c.iType == 9) {
            // The mouse position is absolute: the dialog's corner, the box's offset in it, and 16
            // more to land inside the box. The tick takes a press in one frame and a release in
            // the next.
            const float x = at.x + 110 + 16, y = at.y + c.fY + 16;
            Step({.x = x, .y = y, .buttons = 1});
            Step({.x = x, .y = y, .buttons = 0});
        } else {
            // Their box lies over the OK button's row: ticked as a click on
            // its free part would.
            box->IsChecked = true;
            Step();
        }
        EXPECT_TRUE(box->IsChecked);
        EXPECT_FALSE(UserInterfaceSettings.*c.pSetting);
        Answer(0);
        // The tick has just switched one setting off; the defaults come back so that it doesn't
        // outlast its case.
        UserInterfaceSettings = SUserInterfaceSettings{};
    }
}

// The three addresses of the language's settings: each opens when given,
// and each missing one is reported once in a run however often asked.
TEST_F(GeneralDialogTest, EachMissingWebAddressIsReportedOnceInARun) {
    // Supplies the account values that the buy-subscription address carries in its query at the
    // end of the test.
    FsSystem.m_Hooks.pfnGetAccountDetails = [](SFsAccountDetails& out) {
        out = SFsAccountDetails{u"Bob", "0123456789abcdef0123456789abcdef", 2};
        return true;
    };
    // Shows one message and presses one button. An answer can start the quit countdown, as type 10
    // does with 250, so it is set back to -1 each time.
    auto ask = [this](int32_t type, int32_t button) {
        GeneralDialog.Enqueue(type, nullptr);
        Step();
        Answer(button);
        Application.m_iQuitCountdown = -1;
    };
    // The buy address is asked for twice a round, by button 1 of type 21 and by the direct call.
    // Over two rounds that makes eight requests, yet just three reports may come out.
    for (int round = 0; round < 2; ++round) {
        ask(10, 0);
        ask(16, 0);
        ask(21, 1);
        GeneralDialog.OpenBuySubscriptionURL();
    }
    ask(16, -1); // closed: no page at all
    EXPECT_EQ(m_World.reports, (std::vector<std::string>{"Settings: DownloadURL is missing from English.set!",
                                                         "Settings: BrowserSecurityURL is missing from English.set!",
                                                         "Settings: BuySubscriptionURL is missing from English.set!"}));
    EXPECT_TRUE(m_World.urls.empty());

    auto& a = ApplicationSettings.m_aszWebAddresses;
    std::memcpy(a[SApplicationSettings::eWebAddress_Download], u"http://127.0.0.1/dl", sizeof u"http://127.0.0.1/dl");
    std::memcpy(a[SApplicationSettings::eWebAddress_BrowserSecurity], u"http://127.0.0.1/bs",
                sizeof u"http://127.0.0.1/bs");
    std::memcpy(a[SApplicationSettings::eWebAddress_BuySubscription], u"http://127.0.0.1/buy",
                sizeof u"http://127.0.0.1/buy");
    // The once-only reports for missing addresses are done with; from here each request reports
    // the page it opens.
    m_World.reports.clear();
    ask(10, 0);
    ask(16, 0);
    ask(21, 1);
    EXPECT_EQ(m_World.reports, (std::vector<std::string>{"UI: Open download URL", "UI: Open browser security URL",
                                                         "UI: Open buy subscription URL"}));
    // The buy address alone gets a query, filled from the account hook: the name, the secret and
    // the region 2. The two others are opened as they stand.
    EXPECT_EQ(m_World.urls, (std::vector<std::string>{
                                "http://127.0.0.1/dl", "http://127.0.0.1/bs",
                                "http://127.0.0.1/buy?name=Bob&secret=0123456789abcdef0123456789abcdef&Region=2"}));
    FsSystem.m_Hooks.pfnGetAccountDetails = nullptr;
}

// The closing messages set the pending quit; the redirection opens only a
// web address.
TEST_F(GeneralDialogTest, ClosingMessagesSetThePendingQuitAndTheRedirectionOpensOnlyWebAddresses) {
    struct SCase {
        int32_t iType;
        int32_t iQuit;
        std::u16string strRedirection;
        std::vector<std::string> reports;
    };
    // -1 means no quit is pending, which is how plain information (1) leaves it. The redirection
    // (12) sets 250 whether or not its address is accepted; a refusal is reported ahead of the
    // usual line.
    const SCase cases[] = {
        {1, -1, u"", {}},
        {4, 50, u"", {}},
        {10, 250, u"", {"Settings: DownloadURL is missing from English.set!"}},
        {12, 250, u"https://127.0.0.1/moved", {"UI: Open redirection URL"}},
        {12,
         250,
         u"file:///etc/passwd",
         {"WebClient: GotoURL refused an address that is not a plain http or https URL", "UI: Open redirection URL"}},
        {13, 50, u"", {"Login: Session ended - exiting client"}},
        {14, 100, u"", {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.iType);
        m_World.reports.clear();
        m_World.urls.clear();
        m_World.strRedirection = c.strRedirection;
        // Reset for each case, otherwise the countdown of the case before could pass for this
        // one's.
        Application.m_iQuitCountdown = -1;
        GeneralDialog.Enqueue(c.iType, nullptr);
        Step();
        Answer(0);
        EXPECT_EQ(Application.m_iQuitCountdown, c.iQuit);
        EXPECT_EQ(m_World.reports, c.reports);
        if (c.iType == 12) {
            // Holds for both redirection cases: the recorded list contains the refused address
            // too, so the refusal shows in the reports and not here.
            EXPECT_EQ(m_World.urls, (std::vector<std::string>{Text(c.strRedirection.c_str())}));
        }
    }
}

// What each answer reaches, and that No and closing reach nothing.
TEST_F(GeneralDialogTest, EachAnswerReachesItsOwner) {
    // iFree is the number of free premium uses left when the question is answered, and yes lists
    // the calls that answer 0 must make. With none left, Yes on the spectate notice reaches
    // nothing.
    struct SCase {
        const char* szName;
        void (*queue)();
        int32_t iFree;
        std::vector<std::string> yes;
    };
    const SCase cases[] = {
        {"delete replay", [] { GeneralDialog.QueueDeleteReplayQuestion(); }, 0, {"DeleteSelectedReplay"}},
        {"delete integrity",
         [] { GeneralDialog.QueueDeleteReplayIntegrityFileQuestion(); },
         0,
         {"DeleteSelectedReplayIntegrityFile"}},
        {"log out", [] { GeneralDialog.QueueLogOutQuestion(); }, 0, {"PerformLogOutProcess"}},
        {"leave team", [] { GeneralDialog.QueueLeaveTeamQuestion(u"Reds"); }, 0, {"QueueLeavingTeam"}},
        {"close team", [] { GeneralDialog.QueueCloseTeamQuestion(u"Reds"); }, 0, {"QueueClosingTeam"}},
        {"evict",
         [] { GeneralDialog.QueueEvictPlayerQuestion(4242, u"Bob"); },
         0,
         {"QueueEvictingPlayerFromTeam 4242 Bob"}},
        {"spectate", [] { GeneralDialog.QueuePremiumSpectateNotice(); }, 2, {"JoinSelectedGameAsSpectator"}},
        {"spectate, none left", [] { GeneralDialog.QueuePremiumSpectateNotice(); }, 0, {}},
        {"replay", [] { GeneralDialog.QueuePremiumReplayNotice(); }, 1, {"PlaySelectedReplay"}},
        {"bindings", [] { GeneralDialog.QueueRestoreDefaultBindingsQuestion(); }, 0, {"RestoreDefaultBindings"}},
        {"phrases", [] { GeneralDialog.QueueRestoreDefaultPhrasesQuestion(); }, 0, {"RestoreDefaultPhrases"}},
        {"exit game", [] { GeneralDialog.QueueExitGameQuestion(); }, 0, {"LeaveCurrentMatch"}},
        {"challenge",
         [] { GeneralDialog.QueueChallengeWaitingQuestion(u"Blues"); },
         0,
         {"GoToMyTeamScreen", "ShowCurrentChallenges"}},
    };
    for (const SCase& c : cases) {
        for (int32_t answer : {0, 1, -1}) {
            SCOPED_TRACE(::testing::Message() << c.szName << " " << answer);
            m_World.iFreeLeft = c.iFree;
            // Put back for every answer, because Yes to the challenge question changes the global
            // mode.
            GameMode = eGameMode_LocalMatch;
            c.queue();
            Step();
            // Opening records calls of its own, such as the icons, so the list is cleared after
            // Step to keep just what the answer causes.
            m_World.calls.clear();
            Answer(answer);
            EXPECT_EQ(GeneralDialog.CurrentType(), 0);
            EXPECT_EQ(m_World.calls, answer == 0 ? c.yes : std::vector<std::string>{});
            if (std::string(c.szName) == "challenge") {
                // 1 is the local-match mode set before the question; No and closing leave it
                // alone, and Yes switches it to 2.
                EXPECT_EQ(GameMode, answer == 0 ? 2 : 1);
            }
        }
    }
    // Already in a game session: OK or closing go to the lobby.
    GeneralDialog.QueueAlreadyInGameSessionNotice();
    Step();
    m_World.calls.clear();
    // Unlike the questions above, closing this notice acts just as OK does.
    Answer(-1);
    EXPECT_EQ(m_World.calls, (std::vector<std::string>{"GoToLobbyScreen"}));
    // The tournament rules report either answer before acting.
    for (int32_t answer : {0, -1}) {
        // Closing counts as not agreeing: it writes the same report as that button and joins
        // nothing.
        GeneralDialog.QueueTournamentRulesQuestion(25);
        Step();
        m_World.reports.clear();
        m_World.calls.clear();
        Answer(answer);
        EXPECT_EQ(m_World.reports,
                  (std::vector<std::string>{answer == 0 ? "UI: Tournament Rules: Yes, I Agree button pressed!"
                                                        : "UI: Tournament Rules: I Do Not Agree button pressed!"}));
        EXPECT_EQ(m_World.calls,
                  answer == 0 ? std::vector<std::string>{"JoinSelectedTournament"} : std::vector<std::string>{});
    }
}

// The texts shown: formats get their arguments, texts that take none are
// shown as they stand (a translation's "%" included), the ready notice
// keeps the five-minute text with 2.
TEST_F(GeneralDialogTest, MessagesShowTheirTextsWithTheirArguments) {
    CMainStringTable::Release();
    QvLocal.ReleaseAllTypes();
    // Translations with a "%" of their own.
    std::string table =
        TestSupport::ReadFileBytes(TestSupport::SourceRoot() / "Tools/AssetGen/Sources/Local/English.txt");
    // Each of these would go wrong if used as a format: "% o" in "Top 10% of players" reads as a
    // conversion, and "%s" would look for an argument that nobody passes.
    for (const auto& [key, text] : {std::pair<std::string, std::string>{"NTABPRM", "Top 10% of players"},
                                    {"TRABTRM", "100% teams"},
                                    {"GDABAIGSM", "Already in %s"}}) {
        // The leading line break and the trailing space pin the search to a whole key at the start
        // of a line, so a longer key can't match. The replacement keeps both line breaks; on a
        // last line without one, end is npos and replace stops at the end of the text.
        const size_t at = table.find("\n" + key + " ");
        ASSERT_NE(at, std::string::npos) << key;
        const size_t end = table.find('\n', at + 1);
        table.replace(at + 1, end - at - 1, key + " \"" + text + "\"");
    }
    WriteTableText(table);
    ASSERT_TRUE(CMainStringTable::Load());
    GeneralDialog.Localise();
    // Differs from the 55000 restored at the end, so the warning must have read the current port
    // for both places in its text.
    FsSystem.SetNetworkGamePort(55123);
    m_World.iFreeLeft = 3;
    m_World.iMainScreen = 6;
    struct SCase {
        void (*queue)();
        std::string strLines;
        std::vector<std::string> icons;
    };
    // The evicted player's name is cut to 16 characters, so "A name of sixteen+" ends at "sixtee".
    const SCase cases[] = {
        {[] { GeneralDialog.QueuePlayerRankingsNotice(); }, "Top 10% of players", {"HeadingIcon 83", "ButtonIcon 58"}},
        {[] { GeneralDialog.QueueTeamRankingsNotice(); }, "100% teams", {"HeadingIcon 83", "ButtonIcon 58"}},
        {[] { GeneralDialog.QueueAlreadyInGameSessionNotice(); }, "Already in %s", {"HeadingIcon 85", "ButtonIcon 58"}},
        {[] { GeneralDialog.QueueChallengeReadyNotice(u"Blues", 9); },
         "Your challenge against Blues|starts in 2 minutes.",
         {"HeadingIcon 0", "ButtonIcon 58"}},
        {[] { GeneralDialog.QueueNATWarning(); },
         "Your router may stop others joining your games.|Forward UDP port 55123 to this computer (port 55123).",
         {"HeadingIcon 0", "ButtonIcon 58"}},
        {[] { GeneralDialog.QueuePremiumSpectateNotice(); },
         "Spectating is a premium feature.|You have 3 free spectator joins left.",
         {"HeadingIcon 0", "ButtonIcon 58", "ButtonIcon 63"}},
        {[] { GeneralDialog.QueueEvictPlayerQuestion(7, u"A name of sixteen+"); },
         "Are you sure you wish to remove|A name of sixtee from the team?",
         {"HeadingIcon 71", "ButtonIcon 58", "ButtonIcon 59"}},
        {[] { GeneralDialog.QueueFatalError(u"Fatal", u"Gone"); }, "Gone", {"HeadingIcon 0", "ButtonIcon 1"}},
    };
    // Together with screen 6 this selects the ready notice with the starting time; with the flag
    // off a different notice would be queued.
    m_World.bShowingChallenges = true;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.strLines);
        c.queue();
        // Cleared between queueing and opening, because the challenge notice already records a
        // call when queued.
        m_World.calls.clear();
        Step();
        ASSERT_NE(GeneralDialog.CurrentType(), 0);
        EXPECT_EQ(ShownLines(), c.strLines);
        // The last call of an opening is not an icon and is left off; for an error it is the
        // sound. This relies on the opening having recorded at least one call.
        std::vector<std::string> icons(m_World.calls.begin(), m_World.calls.end() - 1);
        EXPECT_EQ(icons, c.icons);
        // A box with several buttons is closed with -1 so that no action runs, such as the
        // spectator join that button 0 would start. A single-button notice is dismissed by its
        // button.
        Answer(1 < GeneralDialog.Alert()->m_iShownButtons ? -1 : 0);
    }
    FsSystem.SetNetworkGamePort(55000);
}

// Which challenge notice comes, by where the client is.
TEST_F(GeneralDialogTest, AChallengeReadyNoticeDependsOnTheSessionAndTheScreen) {
    struct SCase {
        int32_t iScreen;
        bool bInSession;
        uint32_t uSession;
        bool bShowingChallenges;
        std::vector<int32_t> waiting;
    };
    // The notice is for game 9. Being in that session needs no notice, while being in session 8
    // gives 33. Outside a session, 33 needs both screen 6 and the challenges showing; either one
    // alone gives 34. The log-in screen gets nothing.
    const SCase cases[] = {
        {1, false, 0, false, {}},  {3, true, 9, false, {}},    {3, true, 8, false, {33}},
        {6, false, 0, true, {33}}, {6, false, 0, false, {34}}, {3, false, 0, true, {34}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.iScreen << c.bInSession << c.uSession << c.bShowingChallenges);
        // No Step runs in this test, so notices pile up in the queue and those of the case before
        // have to be removed.
        GeneralDialog.Cancel(33, true);
        GeneralDialog.Cancel(34, true);
        // The soon notice is queued from the same screen in each case, before the case's own
        // screen is set, so what differs afterwards comes from the ready notice.
        m_World.iMainScreen = 3;
        GeneralDialog.QueueChallengeSoonNotice(u"Blues");
        m_World.iMainScreen = c.iScreen;
        m_World.bInGameSession = c.bInSession;
        m_World.uGameSession = c.uSession;
        m_World.bShowingChallenges = c.bShowingChallenges;
        m_World.calls.clear();
        // The start deadline is independent of the notice: already sitting in session 9 queues
        // nothing but still sets it, and the log-in screen alone skips both.
        GeneralDialog.QueueChallengeReadyNotice(u"Blues", 9);
        EXPECT_EQ(Waiting(), c.waiting) << "the soon notice is cancelled first";
        // 15 seconds at 50 frames before the system frame.
        EXPECT_EQ(m_World.calls,
                  c.iScreen == 1 ? std::vector<std::string>{} : std::vector<std::string>{"SetStartDeadline 250"});
    }
}

} // namespace
