// The log-in and account rows with the real queue and general dialog on the
// null backends; the online modules and the screens are fakes that answer
// what a case sets and record what they are asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "../Dialogs/DialogsFixture.h"
#include "FrontEnd/ServerOperation/LogInOperations.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"

using CSO = CServerOperation;

namespace {

// The defaults describe the easy case: begins succeed, the link is up with session 7, the player
// has a name and a known country, the log-in screen is the main one and no team is set. A case
// then changes just the fields it is about. A changed default moves the expectation of each table
// row that has no setup.
struct SAccount {
    bool bBegin = true;
    int32_t iResult = 0;
    bool bConnected = true;
    int32_t iSession = 7;
    // Serves two questions at once. PendingAction hands it out as it is, and UserNameCheckAnswer
    // is true when it equals 1, so a setup that writes it changes both answers.
    int32_t iPending = 0;
    std::u16string name = u"Ann";
    bool bKnownCountry = true;
    bool bLogInMain = true;
    int32_t iTeam = -1;
    bool bLaunchPlatform = false;
    int32_t iLauncherError = 0;
    int32_t iLanguage = 0;
    // Calls into the fakes in the order they came, with arguments joined on by spaces. Whole
    // vectors are compared, so a swapped order fails as surely as a missing call.
    std::vector<std::string> calls;
    // Log lines are kept apart from the calls, so the order between a report and a call is not
    // checked, just the order within each list.
    std::vector<std::string> reports;
};
// The fakes and the setup functions are lambdas without captures, so this global is their one way
// to the state of the running case. It points at the fixture's m_Account from SetUp to TearDown
// and is null otherwise; a fake called outside that span would dereference null.
SAccount* g = nullptr;

// Needs g to be set, as do the fakes that go through it.
void Call(const std::string& s) { g->calls.push_back(s); }

// Replaces three global tables of hooks: what the queue asks of its surroundings, what the log-in
// rows ask of the online modules, and what they ask of the screens. A hook that merely answers a
// question leaves no trace, while one with an effect adds to the calls, so the expected lists name
// effects and not reads.
void FillFakes() {
    SServerOperationNeighbours& q = ServerOperationNeighbours;
    q.IsMasterConnected = [] { return g->bConnected; };
    q.SessionId = [] { return g->iSession; };
    // The flag becomes part of the recorded text, so a case that expects "EndSession 1" also fixes
    // that the session is ended with true.
    q.EndSession = [](bool save) { Call(save ? "EndSession 1" : "EndSession 0"); };
    q.RequestTimeoutMs = [] { return uint32_t(15000); };
    // Category and text are joined as "category: text", the form the expected reports use. The
    // third argument is dropped, so no case checks it.
    q.ReportEvent = [](const char* category, const char* text, int32_t) {
        g->reports.push_back(std::string(category) + ": " + text);
    };

    SLogInOperationsNeighbours& n = LogInOperationsNeighbours;
    // Records the type before answering, so a begin that is told to fail still shows that it was
    // tried. The parameter record is ignored here; the tests read it back through the queue
    // instead.
    n.Begin = [](int32_t type, const SServerOperationParams&) {
        Call("Begin " + std::to_string(type));
        return g->bBegin;
    };
    // One answer for whichever type asks. That works because a case polls a single operation; if
    // the follow-up were polled in the same frame, it would read the same number with its own
    // meaning.
    n.Result = [](int32_t) { return g->iResult; };
    n.PlayerId = [] { return int32_t(501); };
    // The pointer goes into g->name and holds until that string is changed or m_Account is
    // assigned anew.
    n.PlayerName = [] { return g->name.c_str(); };
    n.CountryCode = [] { return "GB"; };
    n.SponsoredTeamCode = [] { return "AR"; };
    n.Password = [] { return u"found"; };
    // Different texts for the index 0 and the rest, so a swapped pair shows up in the recorded
    // SetPasswordQuestions call.
    n.PasswordQuestion = [](int32_t i) { return i == 0 ? u"first?" : u"second?"; };
    n.TakeRegisteredAccount = [](const char16_t* user, const char16_t* password) {
        Call("TakeRegisteredAccount " + Platform::Utf16ToUtf8(user) + " " + Platform::Utf16ToUtf8(password));
    };
    n.UserNameCheckAnswer = [] { return g->iPending == 1; };
    n.TeamId = [] { return g->iTeam; };
    n.IsKnownCountry = [](const char*) { return g->bKnownCountry; };
    n.ReadPlayerSettings = [] { Call("ReadPlayerSettings"); };
    n.ResetLook = [] { Call("ResetLook"); };
    n.LookUpSponsoredTeam = [] { Call("LookUpSponsoredTeam"); };
    n.StartAdUpdater = [](int32_t id) { Call("StartAdUpdater " + std::to_string(id)); };
    n.RegisterChatIfConnected = [] { Call("RegisterChatIfConnected"); };
    n.SendCountryCodeChange = [](const char* code) { Call(std::string("SendCountryCodeChange ") + code); };
    n.SendSponsoredTeamCodeChange = [](const char* code) { Call(std::string("SendSponsoredTeamCodeChange ") + code); };
    n.ProcessOfflineMessages = [] { Call("ProcessOfflineMessages"); };
    n.SetPlayerLevelEarnings = [](int32_t e) { Call("SetPlayerLevelEarnings " + std::to_string(e)); };
    n.LifetimeEarnings = [] { return int32_t(1234); };
    n.QuitMatch = [] { Call("QuitMatch"); };
    // Goes into the same list as ReportEvent with the prefix "Login: ", so an expected "Login:
    // ..." line does not tell which of the two hooks delivered it.
    n.ReportLoggedOut = [](const char* text) { g->reports.push_back(std::string("Login: ") + text); };
    n.IsLaunchPlatform = [] { return g->bLaunchPlatform; };
    // The call is recorded even when an error is to be returned, so both launcher cases expect the
    // same first call.
    n.StartPlatformLauncher = [] {
        Call("StartPlatformLauncher");
        return g->iLauncherError;
    };
    n.LauncherName = [] { return "launcher"; };

    SServerOperationScreens& s = ServerOperationScreens;
    s.GoToLogInScreen = [] { Call("GoToLogInScreen"); };
    s.GoToLogInScreenAfterLogOut = [] { Call("GoToLogInScreenAfterLogOut"); };
    s.GoToNewsScreenAfterLogIn = [] { Call("GoToNewsScreenAfterLogIn"); };
    s.IsLogInScreenMain = [] { return g->bLogInMain; };
    s.ShowChooseUserNameOverlay = [] { Call("ShowChooseUserNameOverlay"); };
    s.CloseChooseUserNameOverlay = [] { Call("CloseChooseUserNameOverlay"); };
    s.CloseRegistrationOverlay = [] { Call("CloseRegistrationOverlay"); };
    s.ShowForgottenPasswordOverlay = [] { Call("ShowForgottenPasswordOverlay"); };
    s.CloseForgottenPasswordOverlay = [] { Call("CloseForgottenPasswordOverlay"); };
    s.ShowCountrySelectionOverlay = [] { Call("ShowCountrySelectionOverlay"); };
    s.CloseCountrySelectionOverlay = [] { Call("CloseCountrySelectionOverlay"); };
    s.CloseTeamSelectionOverlay = [] { Call("CloseTeamSelectionOverlay"); };
    s.ShowPlayerDetailsOverlay = [] { Call("ShowPlayerDetailsOverlay"); };
    s.PendingAction = [] { return g->iPending; };
    // Writes the value back as well as recording it, so a later PendingAction in the same case
    // sees the change.
    s.SetPendingAction = [](int32_t v) {
        g->iPending = v;
        Call("SetPendingAction " + std::to_string(v));
    };
    s.RequestQuitNextFrame = [] { Call("RequestQuitNextFrame"); };
    s.SetQuitCountdown = [](int32_t frames) { Call("SetQuitCountdown " + std::to_string(frames)); };
    s.StampStatisticsRefresh = [] { Call("StampStatisticsRefresh"); };
    s.JoinSelectedGameAsSpectator = [] { Call("JoinSelectedGameAsSpectator"); };
    // std::to_string turns a bool into 0 or 1 and the two stand without a space: false and false
    // read "StartLocalReplay 00".
    s.StartLocalReplay = [](bool a, bool b) { Call("StartLocalReplay " + std::to_string(a) + std::to_string(b)); };
    s.SetPasswordQuestions = [](const char16_t* a, const char16_t* b) {
        Call("SetPasswordQuestions " + Platform::Utf16ToUtf8(a) + " " + Platform::Utf16ToUtf8(b));
    };
    s.SetLogInPasswordBox = [](const char16_t* p) { Call("SetLogInPasswordBox " + Platform::Utf16ToUtf8(p)); };
    s.SetReporterRecord = [](const char16_t* name, int32_t id, const char* code) {
        Call("SetReporterRecord " + Platform::Utf16ToUtf8(name) + " " + std::to_string(id) + " " + code);
    };
    s.SelectedLanguageIndex = [] { return g->iLanguage; };
    s.ResetRememberedTabs = [](int32_t frames) { Call("ResetRememberedTabs " + std::to_string(frames)); };
    s.RestartTicker = [] { Call("RestartTicker"); };
    s.CommitAvatarItems = [] { Call("CommitAvatarItems"); };
}

// The dialog a case expects: kind (general-dialog type), text key (or a
// literal after '='), and the title key when not the type's own.
struct SDialog {
    // 0 stands for no dialog at all; ExpectDialog then wants an empty dialog queue.
    int32_t iKind = 0;
    // Null checks the kind alone and leaves text and title unread, which is what Notice makes.
    const char* pszKey = nullptr;
    const char* pszTitle = nullptr;
};
// The expectation of a case that must stay silent: kind 0, so even an unrelated dialog in the
// queue fails it.
const SDialog None{};
// The three helpers differ in the kind: 3 here, 2 in Warn and 1 in Info. The optional title key is
// for a dialog whose title is not the one TitleText gives for the operation's type.
SDialog Err(const char* key, const char* title = nullptr) { return {3, key, title}; }
SDialog Warn(const char* key) { return {2, key, nullptr}; }
SDialog Info(const char* key, const char* title = nullptr) { return {1, key, title}; }
// For dialogs known by their own type number, such as 12 for log-in result 8. With no key, the
// wording stays unchecked.
SDialog Notice(int32_t kind) { return {kind, nullptr, nullptr}; }
// The '=' makes ExpectDialog compare the rest as it stands, so this text is expected whatever the
// language texts hold.
const SDialog Unh = Err("=Unhandled result!");

using Strings = std::vector<std::string>;
// What follows a not-logged-in answer, in this order: the session is ended first, then the screen
// changes.
const Strings c_NLI = {"EndSession 1", "GoToLogInScreen"};
// The calls made when a log-in succeeds, shared by results 0 and 18. The 501 is the id the
// PlayerId fake gives.
const Strings c_Chain = {"ReadPlayerSettings", "ResetLook", "StartAdUpdater 501", "ResetRememberedTabs 220",
                         "RestartTicker"};

// One row of a table: which operation runs, what its module answers, and what must be seen after a
// single poll. Run uses the type, the result and the setup; the other fields are read by Check, so
// a test that calls Run alone has to check them itself.
struct SCase {
    int32_t iType;
    int32_t iResult;
    SDialog dialog;
    // Three meanings: null says the operation is still waiting and must remain current, an empty
    // string says it ended without a report, and other text must be the one and only report.
    const char* pszReport; // "" none
    // Types that must be waiting afterwards, in queue order. The operation that ended is not among
    // them, and none of them has begun yet.
    std::vector<int32_t> follow;
    // Calls made by the answer alone; Run has already cleared those of the begin.
    Strings calls;
    // A plain function pointer, so a setup can capture nothing and changes the state through g. It
    // runs after the state is reset and before the operation is queued, so the begin sees its
    // changes too.
    void (*setup)() = nullptr;
};

// Keeps the globals of the queue, its rows and its hooks in a known state around each test, and
// offers the steps the tests are built from: Frame to advance, Run for one case, Check for a table
// of them.
class AccountOperationsTest : public DialogsTest::DialogsFixture {
protected:
    // The base goes first, then the rows are blanked before the log-in rows are filled in. Types
    // outside that group therefore have no row, whatever ran earlier in the process, and the team
    // inventory test depends on this.
    void SetUp() override {
        DialogsFixture::SetUp();
        // Must be set before a fake can be called; they all go through it or through Call, apart
        // from those that return constants.
        g = &m_Account;
        ServerOperation = CServerOperation();
        for (SServerOperationRow& row : CSO::Rows) row = SServerOperationRow{};
        FillLogInOperationRows();
        FillFakes();
        ServerOperation.Localise();
    }
    // Undoes SetUp: the hooks are put back to their defaults before g is cleared, so no fake is
    // left installed that would read through a null pointer. The base goes last, after everything
    // built on it.
    void TearDown() override {
        for (SServerOperationRow& row : CSO::Rows) row = SServerOperationRow{};
        ServerOperationNeighbours = SServerOperationNeighbours{};
        ServerOperationScreens = SServerOperationScreens{};
        LogInOperationsNeighbours = SLogInOperationsNeighbours{};
        g = nullptr;
        DialogsFixture::TearDown();
    }
    // One turn of the game loop as the queue sees it. The counter goes up before Process, so each
    // call works on a new frame number.
    static void Frame() {
        ++FsSystem.m_iFrameCounter;
        ServerOperation.Process();
    }
    // Lists the waiting types from front to back. The current operation is not in it; it is read
    // through CurrentType.
    static std::vector<int32_t> Waiting() {
        std::vector<int32_t> t;
        for (int32_t i = 0; i < ServerOperation.QueuedCount(); ++i) t.push_back(ServerOperation.QueuedType(i));
        return t;
    }
    // Counts from 1, since 0 is no dialog type here. Without this, a dialog left by the case
    // before would raise QueuedCount and fail the next one.
    static void ClearDialogs() {
        for (int32_t t = 1; t < CGeneralDialog::c_iNumTypes; ++t) GeneralDialog.Cancel(t, true);
    }
    // The dialog queued, checked against the case's.
    static void ExpectDialog(int32_t type, const SDialog& d) {
        if (d.iKind == 0) {
            EXPECT_EQ(GeneralDialog.QueuedCount(), 0);
            return;
        }
        // An ASSERT leaves just this helper, and the calling test goes on. It is needed here
        // because the lines below read entry 0, which an empty queue does not have.
        ASSERT_EQ(GeneralDialog.QueuedCount(), 1);
        EXPECT_EQ(GeneralDialog.QueuedType(0), d.iKind);
        if (!d.pszKey) return;
        const auto& e = GeneralDialog.QueuedEntry(0);
        // A key that begins with '=' is taken literally without that sign, so "=Unhandled result!"
        // expects "Unhandled result!". Other keys are looked up in the same texts the queue uses,
        // so the test holds in whatever language is loaded.
        const std::string want =
            d.pszKey[0] == '=' ? std::string(d.pszKey + 1) : Text(ServerOperation.DialogText(d.pszKey));
        EXPECT_EQ(Text(e.szText), want);
        // The title key of the case wins; without one, the title must be that of the operation's
        // type.
        const char16_t* title = d.pszTitle ? ServerOperation.DialogText(d.pszTitle) : ServerOperation.TitleText(type);
        EXPECT_EQ(Text(e.szTitle), Text(title));
    }
    // Starts the type with the record, answers the result, one poll.
    void Run(const SCase& c, const SServerOperationParams* params = nullptr) {
        // Queue, dialogs and fake state are all cleared, so the rows of a table do not depend on
        // each other or on their order.
        ServerOperation.Reset();
        ClearDialogs();
        // Assigns into the same object, so g stays valid. The strings and lists held before are
        // replaced.
        m_Account = SAccount{};
        if (c.setup) c.setup();
        // A null params is allowed, and is what most tables pass.
        ServerOperation.Enqueue(c.iType, params);
        // This frame begins the operation. The result is still 0 here, which for a type such as 6
        // already means success.
        Frame();
        // Proves that the begin and the first poll fall in different frames: had the queue polled
        // at once, the 0 would have ended a log-in and the current type would be gone. A failure
        // leaves Run, but the caller still carries on with its checks.
        ASSERT_EQ(ServerOperation.CurrentType(), c.iType);
        // Drops the "Begin n" entry. The reports are not cleared, so a log line written while
        // beginning would count against the case.
        m_Account.calls.clear();
        m_Account.iResult = c.iResult;
        // The single poll that handles the answer. Follow-ups it queues are not begun in this
        // frame, which is why Check finds them waiting.
        Frame();
    }
    // Runs each row from a clean state and compares everything a row can cause: dialog, current
    // type, reports, queue and calls. The same record, if given, goes to every row.
    void Check(const std::vector<SCase>& cases, const SServerOperationParams* params = nullptr) {
        for (const SCase& c : cases) {
            // Adds type and result to failure messages, since all rows fail at the same source
            // lines.
            SCOPED_TRACE(testing::Message() << "type " << c.iType << " result " << c.iResult);
            Run(c, params);
            ExpectDialog(c.iType, c.dialog);
            const bool pending = c.pszReport == nullptr;
            // An ended operation leaves 0 as the current type even when a follow-up waits. After
            // log-in result 0, for instance, the current type is 0 and the queue holds 7.
            EXPECT_EQ(ServerOperation.CurrentType(), pending ? c.iType : 0);
            if (pending || !*c.pszReport)
                EXPECT_TRUE(m_Account.reports.empty()) << (m_Account.reports.empty() ? "" : m_Account.reports[0]);
            else
                EXPECT_EQ(m_Account.reports, Strings{c.pszReport});
            // Also checked for a pending row, where both lists are empty: waiting must neither
            // queue nor call anything.
            EXPECT_EQ(Waiting(), c.follow);
            EXPECT_EQ(m_Account.calls, c.calls);
        }
    }
    // Belongs to the fixture, so each test gets its own; g holds its address for as long as the
    // test runs.
    SAccount m_Account;
};

// Gives the null report its meaning in the tables, so a waiting row is not mistaken for one that
// ends without a report.
constexpr const char* Pending = nullptr;

// Not logged in: the dialog, the queue emptied, the session ended, back to
// the log-in screen.
SCase NLI(int32_t type, const char* report) { return {type, 0, Err("SOABNLI"), report, {}, c_NLI}; }

// Of the results listed, 13 keeps waiting and 0 succeeds, making the chain calls and queueing 7.
// Each of the others ends with one dialog and one report, queues nothing and makes no call, so a
// refused log-in neither ends a session nor changes the screen. The values 21 and -1 try both
// sides of the handled range. Result 18 has its own test because its text is put together with the
// player's name.
TEST_F(AccountOperationsTest, TheLogInResults) {
    Check({
        {6, 13, None, Pending, {}, {}},
        {6, 0, None, "", {7}, c_Chain},
        {6, 1, Err("SOABNVI"), "Login: LOGIN_RESULT_INCORRECTVERSION", {}, {}},
        {6, 2, Err("SOABALI"), "Login: LOGIN_RESULT_ALREADYLOGGEDIN", {}, {}},
        {6, 3, Err("SOABUNR"), "Login: LOGIN_RESULT_NOTREGISTERED", {}, {}},
        {6, 4, Warn("SOABYPI"), "Login: LOGIN_RESULT_ACCESSDENIED", {}, {}},
        {6, 5, Warn("SOABYAB"), "Login: LOGIN_RESULT_BANNED", {}, {}},
        {6, 6, Err("SOABUIC"), "Login: LOGIN_RESULT_INVALIDUSERNAME", {}, {}},
        {6, 7, Err("SOABPIC"), "Login: LOGIN_RESULT_INVALIDPASSWORD", {}, {}},
        {6, 8, Notice(12), "Login: LOGIN_RESULT_COUNTRY_NOT_PERMITTED_ON_THIS_SERVER", {}, {}},
        {6, 9, Err("SOABSMS"), "Login: LOGIN_RESULT_SERVER_MAINTENANCE_SCHEDULED", {}, {}},
        {6, 10, Err("SOABUNE"), "Login: LOGIN_RESULT_UNKNOWN", {}, {}},
        {6, 11, Info("SOABNYCE", "SOABREG"), "Login: LOGIN_RESULT_AWAITING_EMAIL_VALIDATION", {}, {}},
        {6, 12, Err("SOABTO"), "Login: LOGIN_RESULT_TIMEOUT", {}, {}},
        {6, 14, Warn("SOABMLAD"), "Login: LOGIN_RESULT_MULTIPLE_LOGIN_ATTEMPT_DETECTED", {}, {}},
        {6, 15, Warn("SOABSCF"), "Login: LOGIN_RESULT_SERVER_FULL", {}, {}},
        // Not the launch platform: no launcher, no countdown.
        {6, 16, Err("SOABSDFM"), "Login: LOGIN_RESULT_PROBLEM_COMMUNICATING_WITH_WEB_SERVICE", {}, {}},
        {6, 17, Err("SOABYUPI"), "Login: LOGIN_RESULT_INCORRECT_USERNAME_OR_PASSWORD", {}, {}},
        {6, 19, Notice(13), "Login: LOGIN_RESULT_SESSION_ENDED", {}, {}},
        {6, 20, Err("SOABAF"), "Login: LOGIN_RESULT_FAILED_AUTHENTICITY", {}, {}},
        {6, 21, Unh, "Login: LoggingIn: UNHANDLED RESULT", {}, {}},
        {6, -1, Unh, "Login: LoggingIn: UNHANDLED RESULT", {}, {}},
    });
}

// 18 is success after the notice that names the player.
TEST_F(AccountOperationsTest, ALogInOf18ShowsTheNoticeWithTheNameThenSucceeds) {
    // The None and the empty report are not read here, since Run does not compare them; the checks
    // follow below.
    Run({6, 18, None, "", {}, {}});
    ASSERT_EQ(GeneralDialog.QueuedCount(), 1);
    EXPECT_EQ(GeneralDialog.QueuedType(0), 1);
    EXPECT_EQ(Text(GeneralDialog.QueuedEntry(0).szTitle), Text(ServerOperation.DialogText("SOABLI")));
    const std::string text = Text(GeneralDialog.QueuedEntry(0).szText);
    // The wording depends on the language, so only the parts that matter are checked: the name is
    // in the text and no "%s" is left over.
    EXPECT_NE(text.find("Ann"), std::string::npos) << text;
    EXPECT_EQ(text.find("%s"), std::string::npos) << text;
    // Same follow-up and same calls as result 0, so the notice does not hold up the chain.
    EXPECT_EQ(Waiting(), std::vector<int32_t>{7});
    EXPECT_EQ(m_Account.calls, c_Chain);
}

// On the launch platform result 16 starts its launcher and counts down to
// the exit; a launcher that cannot start is reported with its error.
TEST_F(AccountOperationsTest, Result16OnTheLaunchPlatformStartsTheLauncher) {
    const struct {
        void (*setup)();
        Strings reports;
    } cases[] = {
        {[] { g->bLaunchPlatform = true; }, {"Login: LOGIN_RESULT_PROBLEM_COMMUNICATING_WITH_WEB_SERVICE"}},
        {[] {
             g->bLaunchPlatform = true;
             g->iLauncherError = ENOENT;
         },
         {"Login: LOGIN_RESULT_PROBLEM_COMMUNICATING_WITH_WEB_SERVICE",
          "Publisher: could not start launcher: " + std::to_string(ENOENT)}},
    };
    for (const auto& c : cases) {
        // The row only drives the run. The outcome is compared below, because the reports can be
        // two lines and a row holds one.
        Run({6, 16, None, "", {}, {}, c.setup});
        ExpectDialog(6, Err("SOABSDFM"));
        // The same in both cases: the countdown is set even when the launcher gave an error. Off
        // the launch platform, the log-in table expects neither call.
        EXPECT_EQ(m_Account.calls, (Strings{"StartPlatformLauncher", "SetQuitCountdown 50"}));
        EXPECT_EQ(m_Account.reports, c.reports);
    }
}

// Follows the steps after a log-in: 7 queues 11, 11 queues 12, 12 queues 13, and 13 queues 43 and
// 44 together. For 11, 12 and 13, the results 1 and 2 both carry the chain on, while a failure
// queues nothing and so stops it. The waiting value differs by type: 3 for 7, 7 for 11, and 6 for
// the rest. The success of 43 and the not-logged-in of 13 need more than a row can say and have
// their own tests.
TEST_F(AccountOperationsTest, TheChainsResults) {
    Check({
        {7, 3, None, Pending, {}, {}},
        NLI(7, "Login: RegisterNotifyPeer: NOT LOGGED IN"),
        {7, 1, None, "", {11}, {}},
        {7, 2, Err("SOABTO"), "Login: RegisterNotifyPeer: TIMEOUT", {}, {}},
        {7, 4, Unh, "Login: RegisterNotifyPeer: UNHANDLED RESULT", {}, {}},

        {11, 7, None, Pending, {}, {}},
        NLI(11, "Login: RetrievingNews: NOT LOGGED IN"),
        {11, 1, None, "", {12}, {}},
        {11, 2, None, "", {12}, {}},
        {11, 3, Err("SOABIH"), "Login: RetrievingNews: INVALID HEADLINE", {}, {}},
        {11, 4, Err("SOABUNE"), "Login: RetrievingNews: UNKNOWN", {}, {}},
        // The chain's later time-outs end the session but stay on the screen.
        {11, 5, Err("SOABTO"), "Login: RetrievingNews: TIMEOUT", {}, {"EndSession 1"}},
        {11, 6, Err("SOABIR"), "Login: RetrievingNews: INVALID RESPONSE", {}, {}},
        {11, 8, Unh, "Login: RetrievingNews: UNHANDLED RESULT", {}, {}},

        {12, 6, None, Pending, {}, {}},
        NLI(12, "BuddyChat: VerifyingIgnoreList: NOT LOGGED IN"),
        {12, 1, None, "", {13}, {}},
        {12, 2, None, "", {13}, {}},
        {12, 3, Err("SOABID"), "BuddyChat: VerifyingIgnoreList: INVALID DATA", {}, {}},
        {12, 4, Err("SOABUNE"), "BuddyChat: VerifyingIgnoreList: UNKNOWN", {}, {}},
        {12, 5, Err("SOABTO"), "BuddyChat: VerifyingIgnoreList: TIMEOUT", {}, {"EndSession 1"}},
        {12, 7, Unh, "BuddyChat: VerifyingIgnoreList: UNHANDLED RESULT", {}, {}},

        {13, 6, None, Pending, {}, {}},
        {13, 1, None, "", {43, 44}, {}},
        {13, 2, None, "", {43, 44}, {}},
        {13, 3, Err("SOABID"), "BuddyChat: RefreshBuddy: invalid data", {}, {}},
        {13, 4, Err("SOABUNE"), "BuddyChat: RefreshBuddy: unknown", {}, {}},
        {13, 5, Err("SOABTO"), "BuddyChat: RefreshBuddy: timeout", {}, {"EndSession 1"}},
        {13, 7, Unh, "BuddyChat: RefreshBuddy: UNHANDLED RESULT", {}, {}},

        {43, 6, None, Pending, {}, {}},
        NLI(43, "GameOp: GetInventory: NOT LOGGED IN"),
        {43, 3, Err("SOABUNE"), "GameOp: GetInventory: UNKNOWN", {}, {}},
        {43, 4, Err("SOABUNE"), "GameOp: GetInventory: DB QUERY FAILED", {}, {}},
        {43, 5, Err("SOABTO"), "GameOp: GetInventory: TIMEOUT", {}, {}},
        {43, 7, Unh, "GameOp: GetInventory: UNHANDLED RESULT", {}, {}},

        {44, 6, None, Pending, {}, {}},
        NLI(44, "GameOp: GetTeamInventory: NOT LOGGED IN"),
        {44, 1, None, "", {}, {"ProcessOfflineMessages"}},
        {44, 3, Err("SOABUNE"), "GameOp: GetTeamInventory: UNKNOWN", {}, {}},
        {44, 4, Err("SOABUNE"), "GameOp: GetTeamInventory: DB QUERY FAILED", {}, {}},
        {44, 5, Err("SOABTO"), "GameOp: GetTeamInventory: TIMEOUT", {}, {}},
        {44, 7, Unh, "GameOp: GetTeamInventory: UNHANDLED RESULT", {}, {}},
    });
}

// The chain's time-outs drop what waits behind them too; a failure that
// does not end the session leaves it waiting.
TEST_F(AccountOperationsTest, TheChainsTimeOutsEmptyTheQueue) {
    // Each pair is a type and its answer, with what must still wait afterwards. Result 5 of 11, 12
    // and 13 empties the queue. The contrast is 11 with result 3, and 7 with result 2, a time-out
    // that leaves the 14 in place.
    const struct {
        int32_t iType, iResult;
        std::vector<int32_t> left;
    } cases[] = {{11, 5, {}}, {12, 5, {}}, {13, 5, {}}, {11, 3, {14}}, {7, 2, {14}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iType << " " << c.iResult);
        ServerOperation.Reset();
        ClearDialogs();
        m_Account = SAccount{};
        ServerOperation.Enqueue(c.iType);
        // The operation has to begin before the next one is queued, so that the statistics refresh
        // waits behind a running operation.
        Frame();
        // Puts type 14 in the queue. This needs the link, which the default state has up.
        ServerOperation.QueueRefreshingUserStatistics();
        m_Account.iResult = c.iResult;
        Frame();
        EXPECT_EQ(ServerOperation.CurrentType(), 0);
        // The 14 is still waiting and not current, since an operation that ends does not start the
        // next in the same frame.
        EXPECT_EQ(Waiting(), c.left);
    }
}

// The buddy list's not-logged-in has its own line before the common one.
TEST_F(AccountOperationsTest, TheBuddyListsNotLoggedInReportsTwice) {
    // Cannot be a table row, because a row allows at most one report and this answer gives two.
    // The dialog and the calls are the same as for the other not-logged-in answers.
    Run({13, 0, None, "", {}, {}});
    ExpectDialog(13, Err("SOABNLI"));
    EXPECT_EQ(m_Account.reports,
              (Strings{"BuddyChat: RefreshBuddy: not logged in", "BuddyChat: RefreshBuddy: NOT LOGGED IN"}));
    EXPECT_EQ(m_Account.calls, c_NLI);
}

// The inventory's success: the news screen only from the log-in screen, the
// country asked for before the display name, neither when both are there.
TEST_F(AccountOperationsTest, TheInventorysSuccessGoesToTheNewsAndAsksForWhatIsMissing) {
    // Adds the two calls that close the success of 43, after any overlay or screen change. The
    // values come from the fakes: 501 from PlayerId, GB from CountryCode, 1234 from
    // LifetimeEarnings. The name must match what the setup leaves in g->name; an empty one gives
    // "SetReporterRecord", two spaces, then "501 GB".
    auto with = [](Strings head, const char* name = "Ann") {
        head.push_back(std::string("SetReporterRecord ") + name + " 501 GB");
        head.push_back("SetPlayerLevelEarnings 1234");
        return head;
    };
    // With both country and name missing, only the country overlay is expected; the name is then
    // asked for when 35 succeeds, as a row of the account table shows. Away from the main log-in
    // screen, the avatar items are not committed and the news screen is not opened, but the record
    // and the earnings are still set. Language index 13 leaves out just the reporter record.
    Check({
        {43, 1, None, "", {}, with({"CommitAvatarItems", "GoToNewsScreenAfterLogIn"})},
        {43, 2, None, "", {}, with({"CommitAvatarItems", "GoToNewsScreenAfterLogIn"})},
        {43,
         1,
         None,
         "",
         {},
         with({"CommitAvatarItems", "GoToNewsScreenAfterLogIn", "ShowCountrySelectionOverlay"}, ""),
         [] {
             // Both are taken away together, to show which of the two overlays comes first.
             g->bKnownCountry = false;
             g->name.clear();
         }},
        {43,
         1,
         None,
         "",
         {},
         with({"CommitAvatarItems", "GoToNewsScreenAfterLogIn", "ShowChooseUserNameOverlay"}, ""),
         [] { g->name.clear(); }},
        {43, 1, None, "", {}, with({}), [] { g->bLogInMain = false; }},
        // The right-to-left language keeps the reporter record as it is.
        {43,
         1,
         None,
         "",
         {},
         {"CommitAvatarItems", "GoToNewsScreenAfterLogIn", "SetPlayerLevelEarnings 1234"},
         [] { g->iLanguage = 13; }},
    });
}

// A player in a team has the member list queued: only the log-in rows are
// filled here, so the queue refuses it with its line.
TEST_F(AccountOperationsTest, TheTeamInventoryAsksForTheMemberListOfTheTeam) {
    // A team id other than the default -1 makes the success ask for the member list. The same
    // answer with -1 is in the chain table and expects no report.
    Run({44, 1, None, "", {}, {}, [] { g->iTeam = 12; }});
    EXPECT_EQ(m_Account.calls, Strings{"ProcessOfflineMessages"});
    // The size is asserted first, because the next line reads the first element.
    ASSERT_EQ(m_Account.reports.size(), 1u);
    EXPECT_EQ(m_Account.reports[0], "GameOp: ServerOperation has no row for eType_GettingTeamMemberList (56)");
}

// The operations outside the log-in chain. Types 3, 4 and 37 share one range of answers: 23 timed
// out, 27 not logged in, 28 success and 31 player not found, with 21 as a waiting value. The
// others each have a small range of their own, so the same number means different things: 3 is a
// time-out for 1 and still waiting for 39. Each group also holds a value its row does not know,
// which must end with the unhandled dialog and report.
TEST_F(AccountOperationsTest, TheAccountResults) {
    // Several rows turn on the pending value. For 1, it stands in for the answer: 1 queues the
    // log-in, otherwise the name overlay opens. For 3, 713 resumes the spectator join and 1466 the
    // replay; with results 35 and 39 the same markers bring notices 19 and 20 instead. For 37,
    // 96560260 is set back to 0 and no overlay is shown. Type 14 stamps the refresh on its
    // failures 2, 3 and 5 too, but not when not logged in or unhandled.
    Check({
        {1, 4, None, Pending, {}, {}},
        {1, 0, None, "", {6}, {}, [] { g->iPending = 1; }},
        {1, 0, None, "", {}, {"ShowChooseUserNameOverlay"}},
        {1, 1, Err("SOABUNR"), "CheckUserName: CheckingUserName: player not registered", {}, {}},
        {1, 2, Err("SOABUNE"), "CheckUserName: CheckingUserName: unknown check username result", {}, {}},
        {1, 3, Err("SOABTO"), "CheckUserName: CheckingUserName: timed out", {}, {}},
        {1, 5, Unh, "CheckUserName: CheckingUserName: UNHANDLED RESULT", {}, {}},

        {3, 20, None, Pending, {}, {}},
        {3, 21, None, Pending, {}, {}},
        {3, 22, Err("SOABLCMS"), "Login: ValidatingIsSubscribingPlayer: LOST CONNECTION TO MASTER SERVER", {}, {}},
        {3, 23, Err("SOABTO"), "Login: ValidatingIsSubscribingPlayer: TIMED OUT", {}, {}},
        {3, 27, Err("SOABNLI"), "Login: ValidatingIsSubscribingPlayer: NOT LOGGED IN", {}, c_NLI},
        {3, 31, Err("SOABNSP"), "Login: ValidatingIsSubscribingPlayer: PLAYER NOT FOUND", {}, {}},
        // Success resumes what the marker names, nothing without one.
        {3, 28, None, "", {}, {}},
        {3, 28, None, "", {}, {"JoinSelectedGameAsSpectator"}, [] { g->iPending = 713; }},
        {3, 28, None, "", {}, {"StartLocalReplay 00"}, [] { g->iPending = 1466; }},
        {3, 35, None, "", {}, {}},
        {3, 35, Notice(19), "", {}, {}, [] { g->iPending = 713; }},
        {3, 39, Notice(20), "", {}, {}, [] { g->iPending = 1466; }},
        {3, 29, Unh, "Login: ValidatingIsSubscribingPlayer: UNHANDLED RESULT", {}, {}},

        {4, 21, None, Pending, {}, {}},
        {4,
         22,
         Err("SOABLCMS"),
         "Login: DecrementingPremiumPlayerConstraint: LOST CONNECTION TO MASTER SERVER",
         {},
         {}},
        {4, 23, Err("SOABTO"), "Login: DecrementingPremiumPlayerConstraint: TIMED OUT", {}, {}},
        {4, 27, Err("SOABNLI"), "Login: DecrementingPremiumPlayerConstraint: NOT LOGGED IN", {}, c_NLI},
        {4, 28, None, "", {}, {}},
        {4, 29, Err("SOABDBPR"), "Login: DecrementingPremiumPlayerConstraint: DATABASE PROBLEM", {}, {}},
        {4, 31, Err("SOABNSP"), "Login: DecrementingPremiumPlayerConstraint: PLAYER NOT FOUND", {}, {}},
        {4, 30, Unh, "Login: DecrementingPremiumPlayerConstraint: UNHANDLED RESULT", {}, {}},

        {9, 5, None, Pending, {}, {}},
        {9, 0, None, "", {}, {"SetPasswordQuestions first? second?", "ShowForgottenPasswordOverlay"}},
        {9, 1, Err("SOABUNR"), "", {}, {}},
        {9, 2, Err("SOABUIC"), "", {}, {}},
        {9, 3, Err("SOABUNE"), "", {}, {}},
        {9, 4, Err("SOABTO"), "Login: RetrievingPasswordQuestions: TIMEOUT", {}, {}},
        {9, 6, Unh, "Login: RetrievingPasswordQuestions: UNHANDLED RESULT", {}, {}},

        {10, 7, None, Pending, {}, {}},
        {10, 0, None, "", {6}, {"CloseForgottenPasswordOverlay", "SetLogInPasswordBox found"}},
        {10, 1, Warn("SOABABQ"), "", {}, {}},
        {10, 2, Err("SOABUNR"), "", {}, {}},
        {10, 3, Err("SOABAIC"), "", {}, {}},
        {10, 4, Err("SOABUIC"), "", {}, {}},
        {10, 5, Err("SOABUNE"), "", {}, {}},
        {10, 6, Err("SOABTO"), "Login: RecoveringPassword: TIMED OUT", {}, {}},
        {10, 8, Unh, "Login: RecoveringPassword: UNHANDLED RESULT", {}, {}},

        {14, 4, None, Pending, {}, {}},
        NLI(14, "Login: RefreshingUserStatistics: NOT LOGGED IN"),
        {14, 1, None, "", {}, {"StampStatisticsRefresh"}},
        {14, 2, Err("SOABUNE"), "Login: RefreshingUserStatistics: UNKNOWN", {}, {"StampStatisticsRefresh"}},
        // Its time-out raises no dialog.
        {14, 3, None, "Login: RefreshingUserStatistics: TIMEOUT", {}, {"StampStatisticsRefresh"}},
        {14,
         5,
         Notice(14),
         "Login: RefreshingUserStatistics: GAME CLOCK MANIPULATED",
         {},
         {"StampStatisticsRefresh", "QuitMatch"}},
        {14, 6, Unh, "Login: RefreshingUserStatistics: UNHANDLED RESULT", {}, {}},

        {34, 7, None, Pending, {}, {}},
        NLI(34, "GameOp: SettingDisplayName: NOT LOGGED IN"),
        {34, 1, None, "", {}, {"CloseChooseUserNameOverlay", "RegisterChatIfConnected"}},
        {34, 2, Err("SOABNAU"), "GameOp: SettingDisplayName: NAME IN USE", {}, {}},
        {34, 3, Err("SOABNBW"), "GameOp: SettingDisplayName: BAD WORD", {}, {}},
        {34, 4, Err("SOABNIC"), "GameOp: SettingDisplayName: INVALID NAME", {}, {}},
        {34, 5, Err("SOABUNE"), "GameOp: SettingDisplayName: UNKNOWN", {}, {}},
        {34, 6, Err("SOABTO"), "GameOp: SettingDisplayName: TIMEOUT", {}, {}},
        {34, 8, Unh, "GameOp: SettingDisplayName: UNHANDLED RESULT", {}, {}},

        {35, 5, None, Pending, {}, {}},
        NLI(35, "GameOp: SettingCountryCode: NOT LOGGED IN"),
        {35, 1, None, "", {}, {"CloseCountrySelectionOverlay", "SendCountryCodeChange GB", "StartAdUpdater 501"}},
        {35,
         1,
         None,
         "",
         {},
         {"CloseCountrySelectionOverlay", "SendCountryCodeChange GB", "StartAdUpdater 501",
          "ShowChooseUserNameOverlay"},
         [] { g->name.clear(); }},
        // 2 is not one of its answers.
        {35, 2, Unh, "GameOp: SettingCountryCode: UNHANDLED RESULT", {}, {}},
        {35, 3, Err("SOABUNE"), "GameOp: SettingCountryCode: UNKNOWN", {}, {}},
        {35, 4, Err("SOABTO"), "GameOp: SettingCountryCode: TIMEOUT", {}, {}},

        {36, 6, None, Pending, {}, {}},
        NLI(36, "GameOp: SettingSponsoredTeamCode: NOT LOGGED IN"),
        {36, 1, None, "", {}, {"LookUpSponsoredTeam", "CloseTeamSelectionOverlay", "SendSponsoredTeamCodeChange AR"}},
        {36, 3, Err("SOABDBPR"), "GameOp: SettingSponsoredTeamCode: DB PROBLEM", {}, {}},
        {36, 4, Err("=Invalid team code length!"), "GameOp: SettingSponsoredTeamCode: INVALID CODE LENGTH", {}, {}},
        {36, 5, Err("SOABTO"), "GameOp: SettingSponsoredTeamCode: TIMEOUT", {}, {}},
        {36, 2, Unh, "GameOp: SettingSponsoredTeamCode: UNHANDLED RESULT", {}, {}},

        {37, 20, None, Pending, {}, {}},
        {37, 21, None, Pending, {}, {}},
        {37, 22, Unh, "GameOp: GettingPlayerDetails: UNHANDLED RESULT", {}, {}},
        {37, 23, Err("SOABTO"), "GameOp: GettingPlayerDetails: TIMED OUT", {}, {}},
        {37, 27, Err("SOABNLI"), "GameOp: GettingPlayerDetails: NOT LOGGED IN", {}, c_NLI},
        {37, 28, None, "", {}, {"ShowPlayerDetailsOverlay"}},
        {37, 28, None, "", {}, {"SetPendingAction 0"}, [] { g->iPending = 96560260; }},
        {37, 29, Err("SOABDBPR"), "GameOp: GettingPlayerDetails: DATABASE PROBLEM", {}, {}},
        {37, 31, Err("SOABNSP"), "GameOp: GettingPlayerDetails: PLAYER NOT FOUND", {}, {}},

        {39, 3, None, Pending, {}, {}},
        NLI(39, "GameOp: SettingPlayerData: NOT LOGGED IN"),
        {39, 1, None, "", {}, {}},
        {39, 2, Err("SOABTO"), "GameOp: SettingPlayerData: TIMEOUT", {}, {}},
        {39, 4, Unh, "GameOp: SettingPlayerData: UNHANDLED RESULT", {}, {}},
    });
}

// Results 0 and 1 both close the overlay and hand on the new account, but only 0 queues the
// log-in; 1 waits for the e-mail check and shows a notice. Both leave a report, unlike most other
// successes. The refusals add the user name to their report, so the record must reach the code
// that handles the answer.
TEST_F(AccountOperationsTest, TheRegistrationResults) {
    SServerOperationParams p;
    const std::u16string name = u"Bob", password = u"pw";
    // Copies the characters without a terminator, so the expected "Bob pw" relies on the rest of
    // the fresh record being zero.
    std::copy(name.begin(), name.end(), p.Registering.szUserName);
    std::copy(password.begin(), password.end(), p.Registering.szPassword);
    // Names and password come back out of the queued record, which shows that the record outlives
    // the begin.
    const Strings taken = {"CloseRegistrationOverlay", "TakeRegisteredAccount Bob pw"};
    Check(
        {
            {5, 9, None, Pending, {}, {}},
            {5, 0, None, "Login: registration successful", {6}, taken},
            {5,
             1,
             Info("SOABESYA", "SOABREG"),
             "Login: registration details sent. Awaiting email verification",
             {},
             taken},
            {5, 2, Warn("SOABUAR"), "Login: REGISTER_RESULT_ALREADYEXISTS: Bob", {}, {}},
            {5, 3, Err("SOABUBW"), "Login: REGISTER_RESULT_BADWORD: Bob", {}, {}},
            {5, 4, Warn("SOABRYAB"), "Login: REGISTER_RESULT_BANNED: Bob", {}, {}},
            {5, 5, Err("SOABFIC"), "Login: REGISTER_RESULT_INVALIDSTRING: Bob", {}, {}},
            {5, 6, Err("SOABUNE"), "Login: REGISTER_RESULT_UNKNOWN: Bob", {}, {}},
            {5, 7, Err("SOABUAR"), "Login: REGISTER_RESULT_ALREADYEXISTS_BUT_AWAITING_VALIDATION: Bob", {}, {}},
            {5, 8, Err("SOABTO"), "Login: REGISTER_RESULT_TIMEOUT: Bob", {}, {}},
            {5, 10, Unh, "Login: Registering: UNHANDLED RESULT Bob", {}, {}},
        },
        &p);
}

// The exit flag raises the quit flag only once the server confirmed.
TEST_F(AccountOperationsTest, TheLogOutResults) {
    const Strings out = {"GoToLogInScreenAfterLogOut"};
    // The quit request comes after the screen change.
    const Strings quit = {"GoToLogInScreenAfterLogOut", "RequestQuitNextFrame"};
    // Runs the same table with and without the exit flag. Only the row for result 1 differs
    // between the two: while waiting, after a time-out or on an unknown answer, the flag must
    // cause no quit request.
    for (const bool exit : {false, true}) {
        SCOPED_TRACE(exit);
        SServerOperationParams p;
        // The flag travels in the record's Integers part, which is where the log-out reads it when
        // the answer arrives.
        p.Integers.bFlag = exit;
        Check(
            {
                {8, 3, None, Pending, {}, {}},
                {8, 1, None, "Login: logged out", {}, exit ? quit : out},
                {8, 2, Err("SOABTO"), "Login: logout TIMEOUT", {}, {}},
                {8, 4, Unh, "Login: LoggingOut: UNHANDLED RESULT", {}, {}},
            },
            &p);
    }
    // Run without a record, and outside the table since this answer writes two reports: first the
    // log-out's own line, then the common one.
    Run({8, 0, None, "", {}, {}});
    ExpectDialog(8, Err("SOABNLI"));
    EXPECT_EQ(m_Account.reports, (Strings{"Login: logout FAILED not logged in", "Login: LoggingOut: NOT LOGGED IN"}));
    EXPECT_EQ(m_Account.calls, c_NLI);
}

// A begin that fails ends its operation at once with the type's dialog.
TEST_F(AccountOperationsTest, FailedBegins) {
    // A null report marks the types whose begin cannot fail. The '|' inside some texts is part of
    // the text compared, not a separator the test handles.
    const struct {
        int32_t iType;
        const char* pszReport;
        SDialog dialog;
    } cases[] = {
        {1, "failed begin check username", Err("=Could not begin|checking username!")},
        {5, "failed begin register", Err("SOABNBC", "SOABREG")},
        {6, "failed begin login", Err("=Could not begin|logging in!")},
        {7, "failed begin registerNotifyPeer", Err("=Could not begin|registering peer!", "SOABLI")},
        {8, "failed begin logging out", Err("SOABBLO", "SOABLO")},
        {9, "failed begin retrieve pw Qs", Err("SOABBRQ", "SOABRPQ")},
        {10, "failed begin recover PW", Err("SOABBRP", "SOABRP")},
        {11, "failed begin retrieve news", Err("SOABBRN", "SOABRN")},
        {12, "failed verify ignore list", Err("SOABBVI", "SOABVIL")},
        {13, "failed begin refresh buddy list", Err("SOABBRU", "SOABRBL")},
        {14, "failed begin refresh stats", Err("SOABBRS", "SOABUS")},
        {34, "failed begin set display name", Err("SOABBSN", "SOABSDN")},
        {35, "failed begin set country code", Err("SOABBCC", "SOABSCC")},
        {36, "failed begin set sponsored team code", Err("SOABBSTC", "SOABSSTC")},
        {37, "failed begin get player details", Err("SOABBGP", "SOABGPD")},
        {39, "failed begin set player data", Err("SOABBSP", "SOABSPD")},
        {43, "failed begin get inventory", Err("SOABBGI", "SOABGI")},
        {44, "failed begin get team inventory", Err("SOABBGTI", "SOABGTI")},
        // These two cannot fail: the answer comes back as a result.
        {3, nullptr, None},
        {4, nullptr, None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iType);
        ServerOperation.Reset();
        ClearDialogs();
        m_Account = SAccount{};
        // Set after the reset, which would put it back to true. Run is not used here because it
        // asserts that the operation is current after its first frame, and a failed begin leaves
        // none.
        m_Account.bBegin = false;
        ServerOperation.Enqueue(c.iType);
        Frame();
        // The begin was tried once and nothing else happened: a failed begin ends no session and
        // changes no screen.
        EXPECT_EQ(m_Account.calls, Strings{"Begin " + std::to_string(c.iType)});
        ExpectDialog(c.iType, c.dialog);
        if (c.pszReport) {
            EXPECT_EQ(ServerOperation.CurrentType(), 0);
            EXPECT_EQ(m_Account.reports, Strings{std::string("BeginOp: ") + c.pszReport});
        } else {
            // Types 3 and 4 stay current although the fake answered false, and wait for a result
            // like any begun operation.
            EXPECT_EQ(ServerOperation.CurrentType(), c.iType);
            EXPECT_TRUE(m_Account.reports.empty());
        }
    }
}

// The password operations' begins send nothing: with no answer they end by
// the queue's time-out, without a dialog.
TEST_F(AccountOperationsTest, ThePasswordOperationsEndByTheTimeOutWithoutADialog) {
    for (const int32_t type : {9, 10}) {
        SCOPED_TRACE(type);
        ServerOperation.Reset();
        ClearDialogs();
        m_Account = SAccount{};
        m_Account.iSession = -1;
        m_Account.iResult = type == 9 ? 5 : 7; // the modules' waiting values
        ServerOperation.Enqueue(type);
        // Far more frames than an answered operation needs, enough for the queue to give up by
        // itself. The result stays at the waiting value throughout, so nothing but the time-out
        // can end the operation.
        for (int i = 0; i < 860; ++i) Frame();
        EXPECT_EQ(ServerOperation.CurrentType(), 0);
        EXPECT_EQ(GeneralDialog.QueuedCount(), 0);
        // The report comes from the queue and not from the row, which is why it names the type
        // through GetTypeName. It must be the only one.
        EXPECT_EQ(m_Account.reports,
                  Strings{std::string("MasterClient: ServerOperation timed out: ") + CSO::GetTypeName(type)});
    }
}

// Queue operations: nothing without the link (the user name and the log-out
// aside), the inventories also need a session; texts cut to their fields.
TEST_F(AccountOperationsTest, QueueTimeRules) {
    // Calls the queue functions in rising order of their types, so the expected lists below can be
    // read as plain ascending numbers.
    auto queueAll = [] {
        CServerOperation& q = ServerOperation;
        q.QueueSettingUserName(u"Ann");
        q.QueueValidatingIsSubscribingPlayer(1);
        q.QueueDecrementingPremiumPlayerConstraint(1);
        q.QueueRegistering(u"Ann", u"pw", u"a@b");
        q.QueueLoggingIn();
        q.QueueLoggingOut(false);
        q.QueueRecoveringPassword(u"a", u"b");
        q.QueueRetrievingLatestNews();
        q.QueueVerifyingIgnoreList();
        q.QueueRefreshingBuddyList();
        q.QueueRefreshingUserStatistics();
        q.QueueSettingDisplayName(u"Ann");
        q.QueueSettingCountryCode("GB");
        q.QueueSettingSponsoredTeamCode("AR");
        q.QueueGettingPlayerDetails(5);
        q.QueueGettingInventory();
        q.QueueGettingTeamInventory();
    };
    // With link and session, all seventeen calls queue something. Session -1 drops just 43 and 44.
    // Without the link only 2 is queued, and the log-out goes straight to the log-in screen
    // instead of waiting for a server that cannot answer.
    const struct {
        bool bConnected;
        int32_t iSession;
        std::vector<int32_t> queued;
        Strings calls;
    } cases[] = {
        {true, 7, {2, 3, 4, 5, 6, 8, 10, 11, 12, 13, 14, 34, 35, 36, 37, 43, 44}, {}},
        {true, -1, {2, 3, 4, 5, 6, 8, 10, 11, 12, 13, 14, 34, 35, 36, 37}, {}},
        {false, 7, {2}, {"GoToLogInScreenAfterLogOut"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bConnected);
        ServerOperation.Reset();
        m_Account = SAccount{};
        m_Account.bConnected = c.bConnected;
        m_Account.iSession = c.iSession;
        // No frame runs after this, so nothing begins and the whole queue can be read through
        // Waiting.
        queueAll();
        EXPECT_EQ(Waiting(), c.queued);
        EXPECT_EQ(m_Account.calls, c.calls);
        const bool registered = c.bConnected;
        // Counts one exact line instead of comparing the list, so other reports from the queue
        // calls do not matter. It must appear once with the link and not at all without it.
        EXPECT_EQ(std::count(m_Account.reports.begin(), m_Account.reports.end(), "Login: QueueRegistering: Ann"),
                  registered ? 1 : 0);
        EXPECT_EQ(std::count(m_Account.reports.begin(), m_Account.reports.end(), "UI: ServerOp:: changing name to Ann"),
                  registered ? 1 : 0);
        // The other way round: this line belongs to a log-out asked for without a link, together
        // with the direct change of screen.
        EXPECT_EQ(
            std::count(m_Account.reports.begin(), m_Account.reports.end(), "Login: lost connection, exiting client"),
            registered ? 0 : 1);
    }
}

// Passes texts longer than their fields and reads the record back from the running operation. The
// strings are built up to the first zero, so a field without its terminator would come out too
// long and fail.
TEST_F(AccountOperationsTest, TheRecordsTextsAreCutToTheirWidthsAndTerminated) {
    // Forty and two hundred characters go beyond the longest texts expected below, 31 for the
    // names and 95 for the mail address.
    const std::u16string longName(40, u'n'), longMail(200, u'm');
    const std::string longCode = "GBR";
    const struct {
        // All entries share one signature with three texts, and each lambda passes on those its
        // queue function takes.
        int32_t iType;
        void (*queue)(const std::u16string&, const std::u16string&, const std::string&);
    } cases[] = {
        {5, [](const std::u16string& n, const std::u16string& m,
               const std::string&) { ServerOperation.QueueRegistering(n.c_str(), n.c_str(), m.c_str()); }},
        {10, [](const std::u16string& n, const std::u16string&,
                const std::string&) { ServerOperation.QueueRecoveringPassword(n.c_str(), n.c_str()); }},
        {34, [](const std::u16string& n, const std::u16string&,
                const std::string&) { ServerOperation.QueueSettingDisplayName(n.c_str()); }},
        {35, [](const std::u16string&, const std::u16string&,
                const std::string& c) { ServerOperation.QueueSettingCountryCode(c.c_str()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iType);
        ServerOperation.Reset();
        m_Account = SAccount{};
        c.queue(longName, longMail, longCode);
        // CurrentParams gives the record of the running operation, so it has to begin before it
        // can be read.
        Frame();
        ASSERT_EQ(ServerOperation.CurrentType(), c.iType);
        const SServerOperationParams& p = ServerOperation.CurrentParams();
        switch (c.iType) {
        case 5:
            EXPECT_EQ(std::u16string(p.Registering.szUserName), longName.substr(0, 15));
            EXPECT_EQ(std::u16string(p.Registering.szPassword), longName.substr(0, 15));
            EXPECT_EQ(std::u16string(p.Registering.szEMail), longMail.substr(0, 95));
            break;
        case 10:
            // Both texts are checked, as each is cut by itself.
            for (const auto& t : p.RecoveringPassword.aszTexts) EXPECT_EQ(std::u16string(t), longName.substr(0, 31));
            break;
        case 34: EXPECT_EQ(std::u16string(p.Name.szName), longName.substr(0, 15)); break;
        // Compares three characters by count, terminator included: "GBR" must be stored as G, B
        // and zero. Building the string without a length would stop at the zero and not prove that
        // it is there.
        case 35: EXPECT_EQ(std::string(p.Code.acCode, 3), std::string("GB\0", 3)); break;
        }
    }
}

// The launcher: run from its file by argument vector; an empty setting
// starts nothing, a missing file gives its error.
TEST(LauncherTest, StartsTheNamedProgramOnly) {
    // Starts as true, so the first call has to write false itself for the check to pass.
    bool started = true;
    // Returns 0 as a real start does, so a caller can tell the two apart only by the flag.
    EXPECT_EQ(StartLauncherProgram("", &started), 0);
    EXPECT_FALSE(started);
    EXPECT_EQ(StartLauncherProgram(nullptr, &started), 0);
    EXPECT_FALSE(started);
    // The error comes back from the call itself, as an errno value, and the flag stays false.
    EXPECT_EQ(StartLauncherProgram("/nonexistent/launcher", &started), ENOENT);
    EXPECT_FALSE(started);

    // The process id in the name keeps test processes that run at the same time out of each
    // other's directory.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("launcher." + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // A name a shell would act on, run as it stands: nothing interpreted.
    const std::filesystem::path program = dir / "launch; touch injected";
    // A link is enough to give a harmless program this name. A shell would split it at the
    // semicolon and run "touch injected" as a second command.
    std::filesystem::create_symlink("/bin/true", program);
    EXPECT_EQ(StartLauncherProgram(program.c_str(), &started), 0);
    EXPECT_TRUE(started);
    // Gives a command started by mistake time to leave its file; without the wait, the checks
    // below could pass too early.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(dir / "injected"));
    // A stray touch would write to the working directory of the process, which need not be the
    // launcher's directory, so both places are checked.
    EXPECT_FALSE(std::filesystem::exists("injected"));
    // Removes the link itself and not the program it points to.
    std::filesystem::remove_all(dir);
}

} // namespace
