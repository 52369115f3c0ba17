/*
 * Runs the account side of the server operation queue, from registering and logging in to the
 * player's profile, inventory and logging out. A Queue method stores parameters and enqueues a
 * type; the type's row then supplies a start handler, which sends the request, and a process
 * handler, which maps the numeric result to a dialog, a screen change or the next operation. A
 * log-in continues as a chain in which each success queues the next step: notify peer, news,
 * ignore list, buddy list, both inventories and, for a team player, the member list. Result codes
 * differ from type to type.
 */
#include "FrontEnd/ServerOperation/LogInOperations.h"

#include <cstring>
#include <string>

#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/OperationRows.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "Platform/Text/Utf.h"

// The single instance of the seams through which the handlers reach the network and the player's
// data. N below refers to this object, so a changed member is seen by every handler.
SLogInOperationsNeighbours LogInOperationsNeighbours;

namespace {

using CSO = CServerOperation;
SLogInOperationsNeighbours& N = LogInOperationsNeighbours;
SServerOperationScreens& S = ServerOperationScreens;

// The front end's markers of what waits for a subscription check or a
// details fetch.
constexpr int32_t c_iPendingJoinGame = CUserInterface::c_iPendingJoinGame;
constexpr int32_t c_iPendingPlayReplay = CUserInterface::c_iPendingPlayReplay;
constexpr int32_t c_iPendingPlayerDetails = CUserInterface::c_iPendingPlayerDetails;
// Handed to the screens after each successful log-in.
constexpr int32_t c_iPremiumBadgeFrames = 220;
// How long the client stays up after the platform launcher has been asked to start.
constexpr int32_t c_iLauncherQuitFrames = 50;

// Cut to the field, zero-filled behind: the field always ends in a zero.
template <size_t W, class C>
void CopyText(C (&out)[W], const C* text) {
    // The parameter is a reference to an array, so sizeof covers the whole field and not a
    // pointer.
    std::memset(out, 0, sizeof out);
    // Stops one short of the width: a field of 16 takes at most 15 characters, and the last zero
    // stays. A null text leaves the field empty.
    for (size_t i = 0; text && i + 1 < W && text[i] != 0; ++i) out[i] = text[i];
}

// Keeps only the low byte of each unit, so U+0141 comes out as 'A'. It serves report lines only;
// the requests carry the full text. Null gives an empty string.
std::string Narrow(const char16_t* text) {
    std::string out;
    for (; text && *text; ++text) out += char(uint8_t(*text));
    return out;
}

bool IsConnected() { return ServerOperationNeighbours.IsMasterConnected(); }
// A session id of -1 stands for no session.
bool HasSession() { return ServerOperationNeighbours.SessionId() != -1; }

void Log(const char* category, const std::string& text) {
    ServerOperationNeighbours.ReportEvent(category, text.c_str(), 0);
}

// A row without a category is reported under "GameOp".
const char* CategoryOf(int32_t type) {
    const char* category = CSO::Rows[type].pszCategory;
    return category ? category : "GameOp";
}

// ------------------------------------------------------------------ endings

enum class EEnd { E, W, I };

// A null title means the title of the running type, which has to be fetched before the operation
// is ended. Only a caller that wants another heading passes one.
void End(CSO& q, EEnd end, const char* key, const char16_t* title = nullptr) {
    if (!title) title = q.TitleText(q.CurrentType());
    const char16_t* text = q.DialogText(key);
    switch (end) {
    case EEnd::E: q.EndWithError(title, text); break;
    case EEnd::W: q.EndWithWarning(title, text); break;
    case EEnd::I: q.EndWithInformation(title, text); break;
    }
}

// Report first (category of the type), then the dialog.
void Fail(CSO& q, const std::string& report, EEnd end, const char* key, const char16_t* title = nullptr) {
    // The report comes first because its category is looked up from the current type, which End
    // gives up.
    Log(CategoryOf(q.CurrentType()), report);
    End(q, end, key, title);
}

// Report and error dialog come first, while the current type still supplies log name and title.
// Then the queue is emptied, so no later step runs without a session, the session is ended and the
// player is returned to the log-in screen.
void NotLoggedIn(CSO& q) {
    q.ReportCurrent(": NOT LOGGED IN");
    q.EndWithError(q.TitleText(q.CurrentType()), q.DialogText("SOABNLI"));
    q.Reset();
    ServerOperationNeighbours.EndSession(true);
    S.GoToLogInScreen();
}

// For a result code that no row knows. The title is taken before the clear, since it depends on
// the current type.
void Unhandled(CSO& q, const std::string& report) {
    Log(CategoryOf(q.CurrentType()), report);
    const char16_t* title = q.TitleText(q.CurrentType());
    q.ClearCurrentOperation();
    GeneralDialog.QueueError(title, u"Unhandled result!");
}
// Builds the report from the row's log name, which must not be null here; each row filled by this
// file has one.
void Unhandled(CSO& q) { Unhandled(q, std::string(CSO::Rows[q.CurrentType()].pszLogName) + ": UNHANDLED RESULT"); }

// A time-out of the chain's later steps: the session ends, the queue is
// emptied, the screen stays.
void EndSessionAfterTimeOut(CSO& q, const char* report) {
    // Reset comes after the dialog and drops whatever was still queued behind the failed step.
    Fail(q, report, EEnd::E, "SOABTO");
    q.Reset();
    ServerOperationNeighbours.EndSession(true);
}

// The shared result pattern where a type's rows fit it.
struct SRule {
    // One value, although ApplyResult takes a range. Types that also answer 21 while waiting test
    // for it before they call Apply.
    int32_t iPending;
    int32_t iSuccess;
    int32_t iNotLoggedIn;
    // Only refers to its elements. A list written inside a call lives until that call's full
    // expression ends, so an SRule must not be kept for later.
    std::initializer_list<CSO::SFailure> failures;
};
CSO::EOutcome Apply(CSO& q, int32_t result, const SRule& r) {
    // The rule points into the caller's failure list without copying it, which holds because
    // ApplyResult is called at once.
    const CSO::SResultRule rule = {
        {r.iPending, r.iPending}, r.iSuccess, r.iNotLoggedIn, r.failures.begin(), int32_t(r.failures.size())};
    return q.ApplyResult(result, rule);
}
// Given as the not-logged-in code when a handler has dealt with that case itself, so that the
// shared pattern does not match it.
constexpr int32_t c_iNone = -1000;
using F = CSO::SFailure;
constexpr CSO::EEnd Err = CSO::EEnd::Error;
constexpr CSO::EEnd Warn = CSO::EEnd::Warning;

// A begin that failed: reported, then the error dialog with A / B keys.
void BeginFailed(CSO& q, const char* report, const char* titleKey, const char* textKey) {
    // Failed begins share the category "BeginOp" instead of using the one in the type's row.
    Log("BeginOp", report);
    q.EndWithError(q.DialogText(titleKey), q.DialogText(textKey));
}
// A begin that failed, with the type's title and a literal text.
void BeginFailedLiteral(CSO& q, const char* report, const char16_t* text) {
    Log("BeginOp", report);
    // Fetched before the clear, after which the current type no longer names this operation.
    const char16_t* title = q.TitleText(q.CurrentType());
    q.ClearCurrentOperation();
    GeneralDialog.QueueError(title, text);
}
// The request itself is chosen behind the seam from the type; false means it could not be begun.
bool Begin(CSO& q) { return N.Begin(q.CurrentType(), q.CurrentParams()); }

// ------------------------------------------------------------------ starts

void StartCheckingUserName(CSO& q) {
    if (!Begin(q)) BeginFailedLiteral(q, "failed begin check username", u"Could not begin|checking username!");
}
// For the two subscription types. The answer of Begin is dropped, so the start itself raises
// neither report nor dialog.
void StartWithoutFailure(CSO& q) { Begin(q); }
void StartRegistering(CSO& q) {
    if (!Begin(q)) BeginFailed(q, "failed begin register", "SOABREG", "SOABNBC");
}
void StartLoggingIn(CSO& q) {
    if (!Begin(q)) BeginFailedLiteral(q, "failed begin login", u"Could not begin|logging in!");
}
void StartRegisteringNotifyPeer(CSO& q) {
    if (!Begin(q)) BeginFailedLiteral(q, "failed begin registerNotifyPeer", u"Could not begin|registering peer!");
}

// The rest of the starts: report and A / B keys per type.
struct SStartFailure {
    int32_t iType;
    const char* pszReport;
    const char* pszTitle;
    const char* pszText;
};
// One entry for each type whose row starts with StartTabled.
const SStartFailure c_aStartFailures[] = {
    {CSO::eType_LoggingOut, "failed begin logging out", "SOABLO", "SOABBLO"},
    {CSO::eType_RetrievingPasswordQuestions, "failed begin retrieve pw Qs", "SOABRPQ", "SOABBRQ"},
    {CSO::eType_RecoveringPassword, "failed begin recover PW", "SOABRP", "SOABBRP"},
    {CSO::eType_RetrievingLatestNews, "failed begin retrieve news", "SOABRN", "SOABBRN"},
    {CSO::eType_VerifyingIgnoreList, "failed verify ignore list", "SOABVIL", "SOABBVI"},
    {CSO::eType_RefreshingBuddyList, "failed begin refresh buddy list", "SOABRBL", "SOABBRU"},
    {CSO::eType_RefreshingUserStatistics, "failed begin refresh stats", "SOABUS", "SOABBRS"},
    {CSO::eType_SettingDisplayName, "failed begin set display name", "SOABSDN", "SOABBSN"},
    {CSO::eType_SettingCountryCode, "failed begin set country code", "SOABSCC", "SOABBCC"},
    {CSO::eType_SettingSponsoredTeamCode, "failed begin set sponsored team code", "SOABSSTC", "SOABBSTC"},
    {CSO::eType_GettingPlayerDetails, "failed begin get player details", "SOABGPD", "SOABBGP"},
    {CSO::eType_SettingPlayerData, "failed begin set player data", "SOABSPD", "SOABBSP"},
    {CSO::eType_GettingInventory, "failed begin get inventory", "SOABGI", "SOABBGI"},
    {CSO::eType_GettingTeamInventory, "failed begin get team inventory", "SOABGTI", "SOABBGTI"},
};
// A type without an entry in the table would fail here without report, dialog or ending, so a new
// row using this start needs its entry above.
void StartTabled(CSO& q) {
    if (Begin(q)) return;
    for (const SStartFailure& f : c_aStartFailures)
        if (f.iType == q.CurrentType()) return BeginFailed(q, f.pszReport, f.pszTitle, f.pszText);
}

// ------------------------------------------------------------------ results

void ProcessCheckingUserName(CSO& q) {
    // Code 4 is still pending and 0 means the server has answered. What it answered is asked for
    // separately.
    const int32_t r = N.Result(q.CurrentType());
    if (r == 4) return;
    if (r == 0) {
        // The operation is closed before the next one is queued. A positive answer goes on to the
        // log-in, a negative one lets the player choose a name.
        q.ClearCurrentOperation();
        if (N.UserNameCheckAnswer())
            q.QueueLoggingIn();
        else
            S.ShowChooseUserNameOverlay();
        return;
    }
    if (r == 1) return Fail(q, "CheckingUserName: player not registered", EEnd::E, "SOABUNR");
    if (r == 2) return Fail(q, "CheckingUserName: unknown check username result", EEnd::E, "SOABUNE");
    if (r == 3) return Fail(q, "CheckingUserName: timed out", EEnd::E, "SOABTO");
    Unhandled(q);
}

// Decides what becomes of an action that was held back for the subscription check: watching a game
// or playing a replay. The pending marker tells which one it was.
void ProcessValidatingIsSubscribingPlayer(CSO& q) {
    const int32_t r = N.Result(q.CurrentType());
    if (r == 21) return; // the second pending value
    // These two codes are refusals, not errors. The notice matches the held action, and without
    // one the operation ends quietly.
    if (r == 35 || r == 39) {
        q.ClearCurrentOperation();
        const int32_t pending = S.PendingAction();
        if (pending == c_iPendingJoinGame)
            GeneralDialog.QueuePremiumSpectateNotice();
        else if (pending == c_iPendingPlayReplay)
            GeneralDialog.QueuePremiumReplayNotice();
        return;
    }
    // In order: 20 is pending, 28 is success and 27 is not logged in. The same three codes serve
    // the premium constraint and the player details.
    if (Apply(q, r,
              {20,
               28,
               27,
               {F{22, "LOST CONNECTION TO MASTER SERVER", "SOABLCMS", Err}, F{23, "TIMED OUT", "SOABTO", Err},
                F{31, "PLAYER NOT FOUND", "SOABNSP", Err}}}) != CSO::EOutcome::Success)
        return;
    // Reached on success only, so the held action now goes ahead. With any other marker nothing
    // happens.
    const int32_t pending = S.PendingAction();
    if (pending == c_iPendingJoinGame)
        S.JoinSelectedGameAsSpectator();
    else if (pending == c_iPendingPlayReplay)
        S.StartLocalReplay(false, false);
}

// Nothing follows a success: Apply settles every outcome, and its answer is not needed.
void ProcessDecrementingPremiumPlayerConstraint(CSO& q) {
    const int32_t r = N.Result(q.CurrentType());
    if (r == 21) return;
    Apply(q, r,
          {20,
           28,
           27,
           {F{22, "LOST CONNECTION TO MASTER SERVER", "SOABLCMS", Err}, F{23, "TIMED OUT", "SOABTO", Err},
            F{29, "DATABASE PROBLEM", "SOABDBPR", Err}, F{31, "PLAYER NOT FOUND", "SOABNSP", Err}}});
}

// Code 9 is pending. Codes 0 and 1 both mean that the account was accepted, and they differ in
// whether the player may log in yet.
void ProcessRegistering(CSO& q) {
    const int32_t r = N.Result(q.CurrentType());
    if (r == 9) return;
    const auto& rec = q.CurrentParams().Registering;
    const std::string name = Narrow(rec.szUserName);
    if (r == 0 || r == 1) {
        q.ClearCurrentOperation();
        S.CloseRegistrationOverlay();
        N.TakeRegisteredAccount(rec.szUserName, rec.szPassword);
        // 0 logs the new account in at once. 1 waits for the e-mail to be confirmed, so the player
        // is only told, and no log-in is queued.
        if (r == 0) {
            q.QueueLoggingIn();
            Log("Login", "registration successful");
        } else {
            Log("Login", "registration details sent. Awaiting email verification");
            GeneralDialog.QueueInformation(q.DialogText("SOABREG"), q.DialogText("SOABESYA"));
        }
        return;
    }
    // The user name is appended to each report. Codes 2 and 7 show the same text, but 2 as a
    // warning and 7 as an error.
    const struct {
        int32_t iResult;
        const char* pszName;
        EEnd eEnd;
        const char* pszKey;
    } rows[] = {
        {2, "REGISTER_RESULT_ALREADYEXISTS: ", EEnd::W, "SOABUAR"},
        {3, "REGISTER_RESULT_BADWORD: ", EEnd::E, "SOABUBW"},
        {4, "REGISTER_RESULT_BANNED: ", EEnd::W, "SOABRYAB"},
        {5, "REGISTER_RESULT_INVALIDSTRING: ", EEnd::E, "SOABFIC"},
        {6, "REGISTER_RESULT_UNKNOWN: ", EEnd::E, "SOABUNE"},
        {7, "REGISTER_RESULT_ALREADYEXISTS_BUT_AWAITING_VALIDATION: ", EEnd::E, "SOABUAR"},
        {8, "REGISTER_RESULT_TIMEOUT: ", EEnd::E, "SOABTO"},
    };
    for (const auto& row : rows)
        if (row.iResult == r) return Fail(q, row.pszName + name, row.eEnd, row.pszKey);
    Unhandled(q, "Registering: UNHANDLED RESULT " + name);
}

// Starts the chain after a log-in. The notify peer is queued first because the news, ignore list,
// buddies and inventories follow from its success. The log-in screen stays until
// ProcessGettingInventory leaves it.
void LogInSucceeded(CSO& q) {
    q.ClearCurrentOperation();
    N.ReadPlayerSettings();
    N.ResetLook();
    q.Enqueue(CSO::eType_RegisteringNotifyPeer);
    N.StartAdUpdater(N.PlayerId());
    S.ResetRememberedTabs(c_iPremiumBadgeFrames);
    S.RestartTicker();
}

void ProcessLoggingIn(CSO& q) {
    const int32_t r = N.Result(q.CurrentType());
    switch (r) {
    case 13: return;
    case 0: return LogInSucceeded(q);
    // Also a success. The player is first shown a text with the name now held, formatted into the
    // language's string, and then the usual path is taken.
    case 18: {
        const std::u16string text = FormatLocalisedText(u"SOABUNHC", q.DialogText("SOABUNHC"), "s", {N.PlayerName()});
        GeneralDialog.QueueInformation(q.DialogText("SOABLI"), text.c_str());
        return LogInSucceeded(q);
    }
    // Codes 8 and 19 have notices of their own in the general dialog, so they end the operation
    // without a text from the table below.
    case 8:
        Log("Login", "LOGIN_RESULT_COUNTRY_NOT_PERMITTED_ON_THIS_SERVER");
        q.ClearCurrentOperation();
        GeneralDialog.QueueRedirectionNotice();
        return;
    case 19:
        Log("Login", "LOGIN_RESULT_SESSION_ENDED");
        q.ClearCurrentOperation();
        GeneralDialog.QueueSessionEndedNotice();
        return;
    // The error dialog is shown everywhere, but only a launch platform goes on to start its
    // launcher.
    case 16: {
        Fail(q, "LOGIN_RESULT_PROBLEM_COMMUNICATING_WITH_WEB_SERVICE", EEnd::E, "SOABSDFM");
        if (!N.IsLaunchPlatform()) return;
        const int32_t error = N.StartPlatformLauncher();
        // The countdown is set before the error is looked at, so the client quits whether or not
        // the launcher started; a failure is only reported.
        S.SetQuitCountdown(c_iLauncherQuitFrames);
        if (error != 0) {
            // A null name is replaced by an empty text, since appending a null pointer to a string
            // is undefined.
            const char* launcher = N.LauncherName();
            Log("Publisher",
                std::string("could not start ") + (launcher ? launcher : "") + ": " + std::to_string(error));
        }
        return;
    }
    default: break;
    }
    const struct {
        int32_t iResult;
        const char* pszName;
        EEnd eEnd;
        const char* pszKey;
    } rows[] = {
        {1, "LOGIN_RESULT_INCORRECTVERSION", EEnd::E, "SOABNVI"},
        {2, "LOGIN_RESULT_ALREADYLOGGEDIN", EEnd::E, "SOABALI"},
        {3, "LOGIN_RESULT_NOTREGISTERED", EEnd::E, "SOABUNR"},
        {4, "LOGIN_RESULT_ACCESSDENIED", EEnd::W, "SOABYPI"},
        {5, "LOGIN_RESULT_BANNED", EEnd::W, "SOABYAB"},
        {6, "LOGIN_RESULT_INVALIDUSERNAME", EEnd::E, "SOABUIC"},
        {7, "LOGIN_RESULT_INVALIDPASSWORD", EEnd::E, "SOABPIC"},
        {9, "LOGIN_RESULT_SERVER_MAINTENANCE_SCHEDULED", EEnd::E, "SOABSMS"},
        {10, "LOGIN_RESULT_UNKNOWN", EEnd::E, "SOABUNE"},
        {11, "LOGIN_RESULT_AWAITING_EMAIL_VALIDATION", EEnd::I, "SOABNYCE"},
        {12, "LOGIN_RESULT_TIMEOUT", EEnd::E, "SOABTO"},
        {14, "LOGIN_RESULT_MULTIPLE_LOGIN_ATTEMPT_DETECTED", EEnd::W, "SOABMLAD"},
        {15, "LOGIN_RESULT_SERVER_FULL", EEnd::W, "SOABSCF"},
        {17, "LOGIN_RESULT_INCORRECT_USERNAME_OR_PASSWORD", EEnd::E, "SOABYUPI"},
        {20, "LOGIN_RESULT_FAILED_AUTHENTICITY", EEnd::E, "SOABAF"},
    };
    // Code 11, the unconfirmed e-mail, is shown under the registration title; the null passed for
    // the others selects the log-in title.
    for (const auto& row : rows)
        if (row.iResult == r)
            return Fail(q, row.pszName, row.eEnd, row.pszKey, r == 11 ? q.DialogText("SOABREG") : nullptr);
    Unhandled(q, "LoggingIn: UNHANDLED RESULT");
}

// 3 is pending, 1 success and 0 not logged in. Success passes the chain on to the news.
void ProcessRegisteringNotifyPeer(CSO& q) {
    if (Apply(q, N.Result(q.CurrentType()), {3, 1, 0, {F{2, "TIMEOUT", "SOABTO", Err}}}) == CSO::EOutcome::Success)
        q.QueueRetrievingLatestNews();
}

void ProcessLoggingOut(CSO& q) {
    const int32_t r = N.Result(q.CurrentType());
    switch (r) {
    case 3: return;
    // Logged out on the server's side already, so this takes the full not-logged-in path, which
    // also empties the queue and ends the session.
    case 0: Log("Login", "logout FAILED not logged in"); return NotLoggedIn(q);
    case 1:
        q.ClearCurrentOperation();
        S.GoToLogInScreenAfterLogOut();
        if (q.CurrentParams().Integers.bFlag) S.RequestQuitNextFrame();
        N.ReportLoggedOut("logged out");
        return;
    case 2: return Fail(q, "logout TIMEOUT", EEnd::E, "SOABTO");
    default: return Unhandled(q, "LoggingOut: UNHANDLED RESULT");
    }
}

// 0 is the success code here and in the recovery below, whereas many other handlers read 0 as not
// logged in. Code 5 is pending.
void ProcessRetrievingPasswordQuestions(CSO& q) {
    const int32_t r = N.Result(q.CurrentType());
    switch (r) {
    case 5: return;
    case 0:
        q.ClearCurrentOperation();
        // The questions are filled in before the overlay that shows them is opened.
        S.SetPasswordQuestions(N.PasswordQuestion(0), N.PasswordQuestion(1));
        S.ShowForgottenPasswordOverlay();
        return;
    case 1: return End(q, EEnd::E, "SOABUNR");
    case 2: return End(q, EEnd::E, "SOABUIC");
    case 3: return End(q, EEnd::E, "SOABUNE");
    case 4: return Fail(q, "RetrievingPasswordQuestions: TIMEOUT", EEnd::E, "SOABTO");
    default: return Unhandled(q);
    }
}

void ProcessRecoveringPassword(CSO& q) {
    const int32_t r = N.Result(q.CurrentType());
    switch (r) {
    case 7: return;
    case 0:
        // The overlay closes, the log-in screen's box receives the password now held, and a log-in
        // is queued, so the player need not type it again.
        q.ClearCurrentOperation();
        S.CloseForgottenPasswordOverlay();
        S.SetLogInPasswordBox(N.Password());
        q.QueueLoggingIn();
        return;
    case 1: return End(q, EEnd::W, "SOABABQ");
    case 2: return End(q, EEnd::E, "SOABUNR");
    case 3: return End(q, EEnd::E, "SOABAIC");
    case 4: return End(q, EEnd::E, "SOABUIC");
    case 5: return End(q, EEnd::E, "SOABUNE");
    case 6: return Fail(q, "RecoveringPassword: TIMED OUT", EEnd::E, "SOABTO");
    default: return Unhandled(q);
    }
}

void ProcessRetrievingLatestNews(CSO& q) {
    int32_t r = N.Result(q.CurrentType());
    // Taken out before Apply, because a time-out here ends the whole session and not just this
    // step.
    if (r == 5) return EndSessionAfterTimeOut(q, "RetrievingNews: TIMEOUT");
    // 2 counts as success as well. Folding it into 1 lets the shared rule, which knows one success
    // code, accept both.
    if (r == 2) r = 1;
    if (Apply(q, r,
              {7,
               1,
               0,
               {F{3, "INVALID HEADLINE", "SOABIH", Err}, F{4, "UNKNOWN", "SOABUNE", Err},
                F{6, "INVALID RESPONSE", "SOABIR", Err}}}) == CSO::EOutcome::Success)
        q.QueueVerifyingIgnoreList();
}

// Same pattern as the news: 5 ends the session, 2 is folded into 1, and success queues the buddy
// list.
void ProcessVerifyingIgnoreList(CSO& q) {
    int32_t r = N.Result(q.CurrentType());
    if (r == 5) return EndSessionAfterTimeOut(q, "VerifyingIgnoreList: TIMEOUT");
    if (r == 2) r = 1;
    if (Apply(q, r, {6, 1, 0, {F{3, "INVALID DATA", "SOABID", Err}, F{4, "UNKNOWN", "SOABUNE", Err}}}) ==
        CSO::EOutcome::Success)
        q.QueueRefreshingBuddyList();
}

void ProcessRefreshingBuddyList(CSO& q) {
    int32_t r = N.Result(q.CurrentType());
    if (r == 5) return EndSessionAfterTimeOut(q, "RefreshBuddy: timeout");
    // Handled by hand so that a line under "BuddyChat" precedes the usual path. Apply is therefore
    // given c_iNone in place of 0.
    if (r == 0) {
        Log("BuddyChat", "RefreshBuddy: not logged in");
        return NotLoggedIn(q);
    }
    if (r == 2) r = 1;
    if (Apply(q, r, {6, 1, c_iNone, {F{3, "invalid data", "SOABID", Err}, F{4, "unknown", "SOABUNE", Err}}}) ==
        CSO::EOutcome::Success) {
        // The player's own inventory goes first: its result leaves the log-in screen. The team
        // inventory follows and closes the chain.
        q.QueueGettingInventory();
        q.QueueGettingTeamInventory();
    }
}

// Codes 1, 2, 3 and 5 stamp the refresh, failures included; not logged in and unknown codes do
// not.
void ProcessRefreshingUserStatistics(CSO& q) {
    const int32_t r = N.Result(q.CurrentType());
    switch (r) {
    case 4: return;
    case 0: return NotLoggedIn(q);
    case 1:
        S.StampStatisticsRefresh();
        q.ClearCurrentOperation();
        return;
    case 2:
        Log("Login", "RefreshingUserStatistics: UNKNOWN");
        S.StampStatisticsRefresh();
        return End(q, EEnd::E, "SOABUNE");
    // A time-out is only reported. The player sees no dialog, unlike code 2, which ends in an
    // error.
    case 3:
        Log("Login", "RefreshingUserStatistics: TIMEOUT");
        S.StampStatisticsRefresh();
        q.ClearCurrentOperation();
        return;
    // The statistics were refused: the player is told, the running match is quit, and only then is
    // the operation cleared.
    case 5:
        Log("Login", "RefreshingUserStatistics: GAME CLOCK MANIPULATED");
        S.StampStatisticsRefresh();
        GeneralDialog.QueueStatisticsRefusedNotice();
        N.QuitMatch();
        q.ClearCurrentOperation();
        return;
    default: return Unhandled(q);
    }
}

void ProcessSettingDisplayName(CSO& q) {
    if (Apply(q, N.Result(q.CurrentType()),
              {7,
               1,
               0,
               {F{2, "NAME IN USE", "SOABNAU", Err}, F{3, "BAD WORD", "SOABNBW", Err},
                F{4, "INVALID NAME", "SOABNIC", Err}, F{5, "UNKNOWN", "SOABUNE", Err},
                F{6, "TIMEOUT", "SOABTO", Err}}}) != CSO::EOutcome::Success)
        return;
    // The overlay stays open after a refusal, so another name can be tried. Chat is registered
    // once the name has been accepted.
    S.CloseChooseUserNameOverlay();
    N.RegisterChatIfConnected();
}

void ProcessSettingCountryCode(CSO& q) {
    if (Apply(q, N.Result(q.CurrentType()),
              {5, 1, 0, {F{3, "UNKNOWN", "SOABUNE", Err}, F{4, "TIMEOUT", "SOABTO", Err}}}) != CSO::EOutcome::Success)
        return;
    S.CloseCountrySelectionOverlay();
    N.SendCountryCodeChange(N.CountryCode());
    N.StartAdUpdater(N.PlayerId());
    // Continues the first log-in: ProcessGettingInventory asks for the country before the name, so
    // a player still without a name is asked for it here.
    const char16_t* name = N.PlayerName();
    if (!name || !name[0]) S.ShowChooseUserNameOverlay();
}

void ProcessSettingSponsoredTeamCode(CSO& q) {
    const int32_t r = N.Result(q.CurrentType());
    // Its text is a literal and not a language key, so it cannot be a row for Apply, which takes
    // keys.
    if (r == 4) {
        Log("GameOp", "SettingSponsoredTeamCode: INVALID CODE LENGTH");
        const char16_t* title = q.TitleText(q.CurrentType());
        q.ClearCurrentOperation();
        GeneralDialog.QueueError(title, u"Invalid team code length!");
        return;
    }
    if (Apply(q, r, {6, 1, 0, {F{3, "DB PROBLEM", "SOABDBPR", Err}, F{5, "TIMEOUT", "SOABTO", Err}}}) !=
        CSO::EOutcome::Success)
        return;
    // The team is looked up before the overlay closes and the new code is sent out.
    N.LookUpSponsoredTeam();
    S.CloseTeamSelectionOverlay();
    N.SendSponsoredTeamCodeChange(N.SponsoredTeamCode());
}

void ProcessGettingPlayerDetails(CSO& q) {
    const int32_t r = N.Result(q.CurrentType());
    if (r == 21) return;
    if (Apply(q, r,
              {20,
               28,
               27,
               {F{23, "TIMED OUT", "SOABTO", Err}, F{29, "DATABASE PROBLEM", "SOABDBPR", Err},
                F{31, "PLAYER NOT FOUND", "SOABNSP", Err}}}) != CSO::EOutcome::Success)
        return;
    // The marker means the details were fetched for something other than the overlay. It is set
    // back to 0 and nothing opens; without it the overlay is shown.
    if (S.PendingAction() == c_iPendingPlayerDetails)
        S.SetPendingAction(0);
    else
        S.ShowPlayerDetailsOverlay();
}

// A success needs no further step, so the outcome is ignored.
void ProcessSettingPlayerData(CSO& q) {
    Apply(q, N.Result(q.CurrentType()), {3, 1, 0, {F{2, "TIMEOUT", "SOABTO", Err}}});
}

// Shared by both inventories. Being at namespace scope, the list keeps its elements for the whole
// run, so copying it into an SRule is valid.
const std::initializer_list<CSO::SFailure> c_InventoryFailures = {
    F{3, "UNKNOWN", "SOABUNE", Err}, F{4, "DB QUERY FAILED", "SOABUNE", Err}, F{5, "TIMEOUT", "SOABTO", Err}};

// Serves the log-in chain and later refreshes alike. Only the first kind finds the log-in screen
// still up and moves on to the news screen.
void ProcessGettingInventory(CSO& q) {
    int32_t r = N.Result(q.CurrentType());
    if (r == 2) r = 1;
    if (Apply(q, r, {6, 1, 0, c_InventoryFailures}) != CSO::EOutcome::Success) return;
    if (S.IsLogInScreenMain()) {
        S.CommitAvatarItems();
        S.GoToNewsScreenAfterLogIn();
        // One question at a time: an unknown country is asked for first, and its handler then asks
        // for a missing name. With a known country the name is checked at once.
        if (!N.IsKnownCountry(N.CountryCode())) {
            S.ShowCountrySelectionOverlay();
        } else {
            const char16_t* name = N.PlayerName();
            if (!name || !name[0]) S.ShowChooseUserNameOverlay();
        }
    }
    // The reporter record is left as it was when the right-to-left language is selected.
    if (S.SelectedLanguageIndex() != CScreenManager::c_iRightToLeftLanguage)
        S.SetReporterRecord(N.PlayerName(), N.PlayerId(), N.CountryCode());
    N.SetPlayerLevelEarnings(N.LifetimeEarnings());
}

void ProcessGettingTeamInventory(CSO& q) {
    int32_t r = N.Result(q.CurrentType());
    if (r == 2) r = 1;
    if (Apply(q, r, {6, 1, 0, c_InventoryFailures}) != CSO::EOutcome::Success) return;
    // Offline messages wait for this last fetch of the chain.
    N.ProcessOfflineMessages();
    const int32_t team = N.TeamId();
    // A negative id means no team; 0 is a valid team and does get its member list.
    if (team >= 0) q.QueueGettingTeamMemberList(team);
}

// Type 2 never starts or answers: its row only lets it be queued, and it
// ends by the time-out.
void NoResult(CSO&) {}

// A row together with the type it belongs to, so the table below need not follow the order of the
// type numbers.
struct SRowFill {
    int32_t iType;
    void (*pfnStart)(CSO&);
    void (*pfnProcess)(CSO&);
    const char* pszLogName;
    const char* pszCategory;
};
const SRowFill c_aRows[] = {
    {CSO::eType_CheckingUserName, StartCheckingUserName, ProcessCheckingUserName, "CheckingUserName", "CheckUserName"},
    {CSO::eType_SettingUserName, nullptr, NoResult, "SettingUserName", "Login"},
    {CSO::eType_ValidatingIsSubscribingPlayer, StartWithoutFailure, ProcessValidatingIsSubscribingPlayer,
     "ValidatingIsSubscribingPlayer", "Login"},
    {CSO::eType_DecrementingPremiumPlayerConstraint, StartWithoutFailure, ProcessDecrementingPremiumPlayerConstraint,
     "DecrementingPremiumPlayerConstraint", "Login"},
    {CSO::eType_Registering, StartRegistering, ProcessRegistering, "Registering", "Login"},
    {CSO::eType_LoggingIn, StartLoggingIn, ProcessLoggingIn, "LoggingIn", "Login"},
    {CSO::eType_RegisteringNotifyPeer, StartRegisteringNotifyPeer, ProcessRegisteringNotifyPeer, "RegisterNotifyPeer",
     "Login"},
    {CSO::eType_LoggingOut, StartTabled, ProcessLoggingOut, "LoggingOut", "Login"},
    {CSO::eType_RetrievingPasswordQuestions, StartTabled, ProcessRetrievingPasswordQuestions,
     "RetrievingPasswordQuestions", "Login"},
    {CSO::eType_RecoveringPassword, StartTabled, ProcessRecoveringPassword, "RecoveringPassword", "Login"},
    {CSO::eType_RetrievingLatestNews, StartTabled, ProcessRetrievingLatestNews, "RetrievingNews", "Login"},
    {CSO::eType_VerifyingIgnoreList, StartTabled, ProcessVerifyingIgnoreList, "VerifyingIgnoreList", "BuddyChat"},
    {CSO::eType_RefreshingBuddyList, StartTabled, ProcessRefreshingBuddyList, "RefreshBuddy", "BuddyChat"},
    {CSO::eType_RefreshingUserStatistics, StartTabled, ProcessRefreshingUserStatistics, "RefreshingUserStatistics",
     "Login"},
    {CSO::eType_SettingDisplayName, StartTabled, ProcessSettingDisplayName, "SettingDisplayName", "GameOp"},
    {CSO::eType_SettingCountryCode, StartTabled, ProcessSettingCountryCode, "SettingCountryCode", "GameOp"},
    {CSO::eType_SettingSponsoredTeamCode, StartTabled, ProcessSettingSponsoredTeamCode, "SettingSponsoredTeamCode",
     "GameOp"},
    {CSO::eType_GettingPlayerDetails, StartTabled, ProcessGettingPlayerDetails, "GettingPlayerDetails", "GameOp"},
    {CSO::eType_SettingPlayerData, StartTabled, ProcessSettingPlayerData, "SettingPlayerData", "GameOp"},
    {CSO::eType_GettingInventory, StartTabled, ProcessGettingInventory, "GetInventory", "GameOp"},
    {CSO::eType_GettingTeamInventory, StartTabled, ProcessGettingTeamInventory, "GetTeamInventory", "GameOp"},
};

} // namespace

// Has to run before these types are queued: the handlers are found through the rows, and
// CategoryOf and Unhandled read the category and log name back from them.
void FillLogInOperationRows() {
    for (const SRowFill& r : c_aRows) CSO::Rows[r.iType] = {r.pfnStart, r.pfnProcess, r.pszLogName, r.pszCategory};
}

// ------------------------------------------------------------ queue operations

void CServerOperation::QueueSettingUserName(const char16_t* name) {
    // Queued whatever the link: nothing starts or answers it.
    SServerOperationParams p;
    CopyText(p.Name.szName, name);
    Enqueue(eType_SettingUserName, &p);
}

void CServerOperation::QueueValidatingIsSubscribingPlayer(int32_t feature) {
    OperationRows::QueueIfConnected(eType_ValidatingIsSubscribingPlayer, OperationRows::OneValue(feature));
}

void CServerOperation::QueueDecrementingPremiumPlayerConstraint(int32_t feature) {
    OperationRows::QueueIfConnected(eType_DecrementingPremiumPlayerConstraint, OperationRows::OneValue(feature));
}

// The link is tested first, so without one nothing is reported either. The report uses the name as
// cut to its field, which is the name the request carries.
void CServerOperation::QueueRegistering(const char16_t* userName, const char16_t* password, const char16_t* eMail) {
    if (!IsConnected()) return;
    SServerOperationParams p;
    CopyText(p.Registering.szUserName, userName);
    CopyText(p.Registering.szPassword, password);
    CopyText(p.Registering.szEMail, eMail);
    Log("Login", "QueueRegistering: " + Narrow(p.Registering.szUserName));
    Enqueue(eType_Registering, &p);
}

// Without a link nothing is queued and the player is not told. The other plain queue methods below
// do the same, so a chain step reached after the link is lost ends the chain there.
void CServerOperation::QueueLoggingIn() {
    if (IsConnected()) Enqueue(eType_LoggingIn);
}

void CServerOperation::QueueLoggingOut(bool exitAfterwards) {
    // A log-out request could not be sent without a link, so the screen changes at once and
    // nothing is queued.
    if (!IsConnected()) {
        S.GoToLogInScreenAfterLogOut();
        Log("Login", "lost connection, exiting client");
        return;
    }
    SServerOperationParams p;
    // Carries the wish to quit to ProcessLoggingOut.
    p.Integers.bFlag = exitAfterwards ? 1 : 0;
    Enqueue(eType_LoggingOut, &p);
}

// Both texts keep their order, each cut to its own field.
void CServerOperation::QueueRecoveringPassword(const char16_t* first, const char16_t* second) {
    SServerOperationParams p;
    CopyText(p.RecoveringPassword.aszTexts[0], first);
    CopyText(p.RecoveringPassword.aszTexts[1], second);
    OperationRows::QueueIfConnected(eType_RecoveringPassword, p);
}

void CServerOperation::QueueRetrievingLatestNews() {
    if (IsConnected()) Enqueue(eType_RetrievingLatestNews);
}

void CServerOperation::QueueVerifyingIgnoreList() {
    if (IsConnected()) Enqueue(eType_VerifyingIgnoreList);
}

void CServerOperation::QueueRefreshingBuddyList() {
    if (IsConnected()) Enqueue(eType_RefreshingBuddyList);
}

void CServerOperation::QueueRefreshingUserStatistics() {
    if (IsConnected()) Enqueue(eType_RefreshingUserStatistics);
}

void CServerOperation::QueueSettingDisplayName(const char16_t* name) {
    if (!IsConnected()) return;
    SServerOperationParams p;
    CopyText(p.Name.szName, name);
    Enqueue(eType_SettingDisplayName, &p);
    // Reports the copied field, not the argument, so a name that was cut appears as cut.
    Log("UI", "ServerOp:: changing name to " + Platform::Utf16ToUtf8(p.Name.szName));
}

// A null code leaves the field all zeros, as CopyText does for any null text.
void CServerOperation::QueueSettingCountryCode(const char* code) {
    SServerOperationParams p;
    CopyText(p.Code.acCode, code);
    OperationRows::QueueIfConnected(eType_SettingCountryCode, p);
}

void CServerOperation::QueueSettingSponsoredTeamCode(const char* code) {
    SServerOperationParams p;
    CopyText(p.Code.acCode, code);
    OperationRows::QueueIfConnected(eType_SettingSponsoredTeamCode, p);
}

void CServerOperation::QueueGettingPlayerDetails(int32_t playerId) {
    OperationRows::QueueIfConnected(eType_GettingPlayerDetails, OperationRows::OneValue(playerId));
}

// Needs a session besides the link, as does the team inventory: with a session id of -1 the call
// does nothing.
void CServerOperation::QueueGettingInventory() {
    if (IsConnected() && HasSession()) Enqueue(eType_GettingInventory);
}

void CServerOperation::QueueGettingTeamInventory() {
    if (IsConnected() && HasSession()) Enqueue(eType_GettingTeamInventory);
}
