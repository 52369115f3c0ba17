/*
 * Runs server requests one at a time from a first-in, first-out queue and shows the running one as
 * an icon with a status text. Enqueue stores a type and its record; Process, called repeatedly,
 * takes the head once the gate lets it, calls the start function of its row, and in later calls
 * the process function, which usually hands the client's result to ApplyResult. The current type
 * is the shared state: 0 means idle, and setting it to 0 is how an operation ends. Rows must be
 * installed before queueing, and Localise must fill the texts before they are shown.
 */
#include "FrontEnd/ServerOperation/ServerOperation.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Application/Strings/MainStringTable.h"
#include "Application/System/FsSystem.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"

CServerOperation ServerOperation;
// Frame of the last full-queue report. 0 stands for none yet, so the first one goes out at once.
int32_t ServerOperation_iLastFullReportFrame = 0;
SServerOperationScreens ServerOperationScreens;
SServerOperationNeighbours ServerOperationNeighbours;
// Indexed by type. Row gives null for an entry with neither function, and Enqueue then refuses the
// type.
SServerOperationRow CServerOperation::Rows[CServerOperation::eType_Count];

namespace {

// The status and title are string-table keys, which Localise resolves. The name must begin with
// the six characters eType_, because ReportCurrent skips them. The title may be null; Localise
// tests for that, but not for a null status.
struct STypeText {
    const char* pszName;
    const char16_t* pszStatus;
    const char16_t* pszTitle;
};

// Index = type - 1.
const STypeText c_aTypes[CServerOperation::eType_Count - 1] = {
    {"eType_CheckingUserName", u"~SOMCU", u"~SOABCU"},
    {"eType_SettingUserName", u"~SOMSU", u"~SOABSU"},
    {"eType_ValidatingIsSubscribingPlayer", u"SOMVP", u"SOABVP"},
    {"eType_DecrementingPremiumPlayerConstraint", u"SOMUP", u"SOABUP"},
    {"eType_Registering", u"SOMREG", u"SOABREG"},
    {"eType_LoggingIn", u"SOMLI", u"SOABLI"},
    {"eType_RegisteringNotifyPeer", u"SOMRNP", u"SOABLI"},
    {"eType_LoggingOut", u"SOMLO", u"SOABLO"},
    {"eType_RetrievingPasswordQuestions", u"SOMRPQ", u"SOABRPQ"},
    {"eType_RecoveringPassword", u"SOMRP", u"SOABRP"},
    {"eType_RetrievingLatestNews", u"SOMRLN", u"SOABRN"},
    {"eType_VerifyingIgnoreList", u"SOMVIL", u"SOABVIL"},
    {"eType_RefreshingBuddyList", u"SOMRBL", u"SOABRBL"},
    {"eType_RefreshingUserStatistics", u"SOMRUS", u"SOABUS"},
    {"eType_RefreshingCurrentGameList", u"SOMRCGL", u"SOABRGL"},
    {"eType_RefreshingOpponentTeamList", u"SOMROTL", u"SOABRTL"},
    {"eType_AddingPlayerToRandomMatch", u"SOMAPRM", u"SOABRM"},
    {"eType_RemovingPlayerFromQuickGame", u"SOMRPQG", u"SOABQG"},
    {"eType_Creating", u"SOMCNG", u"SOABCG"},
    {"eType_JoiningGame", u"SOMJG", u"SOABJG"},
    {"eType_DeletingGame", u"SOMDG", u"SOABDG"},
    {"eType_RequestingAddBuddy", u"SOMRAB", u"SOABABR"},
    {"eType_AnsweringBuddyRequest", u"SOMABR", u"SOABNBR"},
    {"eType_AddingBuddy", u"SOMAB", u"SOABAB"},
    {"eType_RemovingBuddy", u"SOMRB", u"SOABRB"},
    {"eType_AddingIgnore", u"SOMAI", u"SOABAI"},
    {"eType_RemovingIgnore", u"SOMRI", u"SOABRI"},
    {"eType_AcknowledgingRejection", u"SOMAR", u"SOABAR"},
    {"eType_SendingChatNotification", u"SOMSCN", u"SOABCN"},
    {"eType_MarkingMessageAsRead", u"SOMMMR", u"SOABMMR"},
    {"eType_FindingBuddy", u"SOMFBN", u"SOABFB"},
    {"eType_GettingTeamInfo", u"SOMGTI", u"SOABTI"},
    {"eType_FindingTeam", u"SOMFTN", u"SOABFT"},
    {"eType_SettingDisplayName", u"SOMSDN", u"SOABSDN"},
    {"eType_SettingCountryCode", u"SOMSCC", u"SOABSCC"},
    {"eType_SettingSponsoredTeamCode", u"SOMSSTC", u"SOABSSTC"},
    {"eType_GettingPlayerDetails", u"SOMGPD", u"SOABGPD"},
    {"eType_GettingTeamDetails", u"SOMGTD", u"SOABGTD"},
    {"eType_SettingPlayerData", u"SOMSPD", u"SOABSPD"},
    {"eType_SettingTeamKit", u"SOMSTK", u"SOABSTK"},
    {"eType_GettingTeamKit", u"SOMGTK", u"SOABGTK"},
    {"eType_BanningPlayer", u"SOMBP", u"SOABBP"},
    {"eType_GettingInventory", u"SOMGI", u"SOABGI"},
    {"eType_GettingTeamInventory", u"SOMGTIN", u"SOABGTI"},
    {"eType_GettingAvailableItems", u"SOMGAI", u"SOABGAI"},
    {"eType_GettingAvailableTeamItems", u"SOMGATI", u"SOABGATI"},
    {"eType_PurchasingItem", u"SOMPI", u"SOABPI"},
    {"eType_PurchasingTeamItem", u"SOMPTI", u"SOABPTI"},
    {"eType_CreatingTeam", u"SOMCRET", u"SOABCRET"},
    {"eType_LeavingTeam", u"SOMLEAT", u"SOABLEAT"},
    {"eType_ClosingTeam", u"SOMCLOT", u"SOABCLOT"},
    {"eType_DonatingToTeam", u"SOMDTT", u"SOABDTT"},
    {"eType_InvitingPlayerToJoinTeam", u"SOMIPJT", u"SOABIPJT"},
    {"eType_RespondingToInvite", u"SOMRTI", u"SOABRTI"},
    {"eType_EvictingPlayerFromTeam", u"SOMEPFT", u"SOABEPFT"},
    {"eType_GettingTeamMemberList", u"SOMGTML", u"SOABGTML"},
    {"eType_GettingTeamPermissions", u"SOMGTP", u"SOABGTP"},
    {"eType_SettingTeamPermissions", u"SOMSTP", u"SOABSTP"},
    {"eType_GettingTeamChallenges", u"SOMGTC", u"SOABGTC"},
    {"eType_GettingCurrentTournaments", u"SOMGCURT", u"SOABGCUT"},
    {"eType_GettingCompletedTournaments", u"SOMGCOMT", u"SOABGCOT"},
    {"eType_JoiningTournament", u"SOMJOINT", u"SOABJOINT"},
    {"eType_LeavingTournament", u"SOMLEAVT", u"SOABLEAVT"},
    {"eType_GettingTournamentParticipants", u"SOMGTPAR", u"SOABTPAR"},
    {"eType_GettingTournamentDetails", u"SOMGTDET", u"SOABTDET"},
    {"eType_GettingPlayerLeaderboardElements", u"SOMGLBE", u"SOABGLBE"},
    {"eType_GettingPlayerRanks", u"SOMGPR", u"SOABGPR"},
    {"eType_GettingPlayerRanksNearPlayerID", u"SOMGPRNP", u"SOABGPR"},
    {"eType_GettingTeamLeaderboardElements", u"SOMGTLBE", u"SOABGTLBE"},
    {"eType_GettingTeamRanks", u"SOMGTR", u"SOABGTR"},
    {"eType_GettingTeamRanksNearTeamID", u"SOMGTRNT", u"SOABGTR"},
    {"eType_RegisteringEarnings", u"SOMRE", u"SOABRE"},
    {"eType_AskingUploadReplayFile", u"SOMAURF", u"SOABAURF"},
    {"eType_UploadingReplayFile", u"SOMURF", nullptr},
    {"eType_ExitingGameRequest", u"SOMEGS", u"SOABEGS"},
};

// Sorted, so a row's look-up is a binary search.
const char16_t* const c_apDialogKeys[CServerOperation::c_iNumDialogKeys] = {
    u"SOABAB",    u"SOABABQ",   u"SOABABR",   u"SOABAD",    u"SOABAF",    u"SOABAI",    u"SOABAIC",   u"SOABAJG",
    u"SOABALI",   u"SOABAR",    u"SOABAURF",  u"SOABBAI",   u"SOABBAR",   u"SOABBATI",  u"SOABBBP",   u"SOABBCC",
    u"SOABBCG",   u"SOABBCN",   u"SOABBFB",   u"SOABBFT",   u"SOABBGI",   u"SOABBGP",   u"SOABBGT",   u"SOABBGTI",
    u"SOABBJG",   u"SOABBLO",   u"SOABBMM",   u"SOABBP",    u"SOABBPI",   u"SOABBPTI",  u"SOABBRB",   u"SOABBRG",
    u"SOABBRI",   u"SOABBRN",   u"SOABBRP",   u"SOABBRQ",   u"SOABBRS",   u"SOABBRT",   u"SOABBRU",   u"SOABBSN",
    u"SOABBSP",   u"SOABBSTC",  u"SOABBVI",   u"SOABCBA",   u"SOABCBY",   u"SOABCCOTC", u"SOABCEC",   u"SOABCFGS",
    u"SOABCG",    u"SOABCIETM", u"SOABCIPIL", u"SOABCIPOT", u"SOABCITMA", u"SOABCLOT",  u"SOABCN",    u"SOABCNYD",
    u"SOABCRET",  u"SOABDBPR",  u"SOABDDS",   u"SOABDG",    u"SOABDJG",   u"SOABDNPJT", u"SOABDNPLT", u"SOABDNPMK",
    u"SOABDNPRM", u"SOABDNPSM", u"SOABDNPSP", u"SOABDTT",   u"SOABECT",   u"SOABEGS",   u"SOABEPFT",  u"SOABESYA",
    u"SOABFB",    u"SOABFIC",   u"SOABFT",    u"SOABGAE",   u"SOABGAF",   u"SOABGAI",   u"SOABGATI",  u"SOABGBW",
    u"SOABGCOT",  u"SOABGCUT",  u"SOABGI",    u"SOABGIC",   u"SOABGLBE",  u"SOABGNE",   u"SOABGPD",   u"SOABGPR",
    u"SOABGSAE",  u"SOABGSF",   u"SOABGTC",   u"SOABGTD",   u"SOABGTI",   u"SOABGTK",   u"SOABGTLBE", u"SOABGTML",
    u"SOABGTP",   u"SOABGTR",   u"SOABID",    u"SOABIDCT",  u"SOABIDDT",  u"SOABIF",    u"SOABIFK",   u"SOABIH",
    u"SOABII",    u"SOABIIT",   u"SOABIPJT",  u"SOABIPNLI", u"SOABIR",    u"SOABIR2",   u"SOABITN",   u"SOABJG",
    u"SOABJOINT", u"SOABLCMS",  u"SOABLEAT",  u"SOABLEAVT", u"SOABLI",    u"SOABLO",    u"SOABMGE",   u"SOABMLAD",
    u"SOABMMR",   u"SOABNAU",   u"SOABNBC",   u"SOABNBR",   u"SOABNBW",   u"SOABNE",    u"SOABNGSA",  u"SOABNIC",
    u"SOABNIF",   u"SOABNLI",   u"SOABNMF",   u"SOABNPI",   u"SOABNSP",   u"SOABNTM",   u"SOABNVI",   u"SOABNYCE",
    u"SOABPAIJT", u"SOABPAMT",  u"SOABPD",    u"SOABPHB",   u"SOABPI",    u"SOABPIC",   u"SOABPIN",   u"SOABPNMAT",
    u"SOABPNMET", u"SOABPNMTT", u"SOABPNMYT", u"SOABPTI",   u"SOABQG",    u"SOABRB",    u"SOABRBL",   u"SOABRE",
    u"SOABREG",   u"SOABRGL",   u"SOABRI",    u"SOABRM",    u"SOABRN",    u"SOABRNE",   u"SOABRP",    u"SOABRPQ",
    u"SOABRTI",   u"SOABRTL",   u"SOABRUI",   u"SOABRYAB",  u"SOABSCC",   u"SOABSCF",   u"SOABSDFM",  u"SOABSDN",
    u"SOABSMS",   u"SOABSPD",   u"SOABSSD",   u"SOABSSTC",  u"SOABSTK",   u"SOABSTP",   u"SOABTAHMP", u"SOABTCJTB",
    u"SOABTCJTF", u"SOABTCJTP", u"SOABTCJTR", u"SOABTCLTB", u"SOABTCLTP", u"SOABTDET",  u"SOABTF",    u"SOABTI",
    u"SOABTIDJT", u"SOABTIPJT", u"SOABTMM",   u"SOABTNAE",  u"SOABTNF",   u"SOABTO",    u"SOABTOUNA", u"SOABTPAR",
    u"SOABTPUFP", u"SOABTS",    u"SOABUAI",   u"SOABUAQ",   u"SOABUAR",   u"SOABUBW",   u"SOABUIC",   u"SOABUNA",
    u"SOABUNE",   u"SOABUNHC",  u"SOABUNR",   u"SOABUNX",   u"SOABUP",    u"SOABUS",    u"SOABUT",    u"SOABUYI",
    u"SOABVIL",   u"SOABVP",    u"SOABYAB",   u"SOABYPI",   u"SOABYUPI",  u"~SOABBLF",  u"~SOABCU",   u"~SOABILF",
    u"~SOABSU",
};

// Compares a UTF-16 key with a narrow one by code unit; negative means a comes first. A key sorts
// before a longer one that continues it: SOABAB against SOABABQ gives 0 - 81. c_apDialogKeys must
// keep this order, in which a leading ~ comes after S.
int32_t CompareKey(const char16_t* a, const char* b) {
    for (;; ++a, ++b) {
        const int32_t ca = *a, cb = (unsigned char)*b;
        if (ca != cb || !ca) return ca - cb;
    }
}

constexpr const char* c_szIconSprite = "ServerOperation Icon";
constexpr const char* c_aszTransmitters[2] = {"UI/Transmitter1", "UI/Transmitter2"};

} // namespace

const char* CServerOperation::GetTypeName(int32_t type) {
    return type >= 1 && type < eType_Count ? c_aTypes[type - 1].pszName : "UNKNOWN!";
}

// Type 0, no operation, has a status key but no table entry, hence its own case; type 1 is entry
// 0.
const char16_t* CServerOperation::StatusKey(int32_t type) {
    if (type == 0) return u"SOMNON";
    return type >= 1 && type < eType_Count ? c_aTypes[type - 1].pszStatus : nullptr;
}

const char16_t* CServerOperation::TitleKey(int32_t type) {
    return type >= 1 && type < eType_Count ? c_aTypes[type - 1].pszTitle : nullptr;
}

const char16_t* CServerOperation::StatusText(int32_t type) const {
    return type >= 0 && type < eType_Count ? m_apStatusTexts[type] : nullptr;
}

const char16_t* CServerOperation::TitleText(int32_t type) const {
    return type >= 0 && type < eType_Count ? m_apTitleTexts[type] : nullptr;
}

// Binary search over the half-open range from lo to hi. The index found is used in
// m_apDialogTexts, so both arrays must keep the same order. A key that isn't in the table gives
// null; the key itself must not be null.
const char16_t* CServerOperation::DialogText(const char* key) const {
    int32_t lo = 0, hi = c_iNumDialogKeys;
    while (lo < hi) {
        const int32_t mid = (lo + hi) / 2;
        const int32_t c = CompareKey(c_apDialogKeys[mid], key);
        if (c == 0) return m_apDialogTexts[mid];
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return nullptr;
}

// Either function is enough for a row to count as installed, so callers must still test the one
// they want to call.
const SServerOperationRow* CServerOperation::Row(int32_t type) const {
    if (type < 1 || type >= eType_Count) return nullptr;
    const SServerOperationRow& row = Rows[type];
    return row.pfnStart || row.pfnProcess ? &row : nullptr;
}

void CServerOperation::Report(const char* category, const char* text) const {
    ServerOperationNeighbours.ReportEvent(category, text, 0);
}

// Reads the current type, so it must be called before that is cleared. Without a log name in the
// row, eType_LoggingIn and the suffix ": TIMED OUT" give "LoggingIn: TIMED OUT".
void CServerOperation::ReportCurrent(const char* suffix) {
    const SServerOperationRow* row = Row(m_iCurrentType);
    const char* name = row && row->pszLogName ? row->pszLogName : GetTypeName(m_iCurrentType) + 6;
    const char* category = row && row->pszCategory ? row->pszCategory : "GameOp";
    Report(category, (std::string(name) + suffix).c_str());
}

// ---------------------------------------------------------------- the queue

void CServerOperation::Enqueue(int32_t type, const SServerOperationParams* params) {
    if (!Row(type)) {
        // Only a test can get here: every queue operation has its row.
        Report("GameOp",
               (std::string("ServerOperation has no row for ") + GetTypeName(type) + " (" + std::to_string(type) + ")")
                   .c_str());
        return;
    }
    // A full queue refuses the new entry and also gives up the running operation, so the next
    // Process call can take the head if the gate lets it.
    if (m_iQueued >= c_iQueueSize) {
        m_iCurrentType = 0;
        GeneralDialog.QueueError(u"Server Operation", u"The server operation|type queue is full!");
        const int32_t now = FsSystem.m_iFrameCounter;
        // Each refusal queues the dialog, but the report waits until more than c_iFullReportFrames
        // have passed since the last, so repeated requests don't flood the log.
        if (ServerOperation_iLastFullReportFrame == 0 ||
            now - ServerOperation_iLastFullReportFrame > c_iFullReportFrames) {
            Report("GameOp", (std::string("ServerOperation Q is full. curOp = ") + std::to_string(type)).c_str());
            ServerOperation_iLastFullReportFrame = now;
        }
        return;
    }
    m_aiQueueTypes[m_iQueued] = type;
    // The record is copied into the queue, so the caller can pass a local one. The tag is set on
    // the copy to agree with the type.
    if (params) {
        m_aQueueParams[m_iQueued] = *params;
        m_aQueueParams[m_iQueued].iTag = type;
    }
    ++m_iQueued;
}

// Makes the head the current operation and moves the others up, which keeps their order: with
// types 5, 9, 7 queued, 5 becomes current and 9, 7 wait. The freed last slot's type goes back to
// 0.
void CServerOperation::Dequeue() {
    if (m_iQueued < 1) return;
    m_iCurrentType = m_aiQueueTypes[0];
    m_CurrentParams = m_aQueueParams[0];
    for (int32_t i = 1; i < m_iQueued; ++i) {
        m_aiQueueTypes[i - 1] = m_aiQueueTypes[i];
        m_aQueueParams[i - 1] = m_aQueueParams[i];
    }
    --m_iQueued;
    m_aiQueueTypes[m_iQueued] = 0;
}

// Looks at the head alone, so a head that may not start yet holds back those behind it. With a
// session any type passes. Without one (-1) the two user-name types pass at once, and the log-in,
// registration and password types once the master client is connected.
bool CServerOperation::GatePasses() const {
    if (m_iQueued < 1) return false;
    const int32_t head = m_aiQueueTypes[0];
    if (ServerOperationNeighbours.SessionId() != -1 || head == eType_CheckingUserName || head == eType_SettingUserName)
        return true;
    if (!ServerOperationNeighbours.IsMasterConnected()) return false;
    return head == eType_LoggingIn || head == eType_Registering || head == eType_RetrievingPasswordQuestions ||
           head == eType_RecoveringPassword;
}

// Either polls the running operation or starts the next one, not both: a newly started operation
// is first polled in the following call.
void CServerOperation::Process() {
    // Refilled while an operation runs, then lowered by one in each idle call, so it reaches 0
    // only c_iBusyFrames calls after the last operation ended.
    if (m_iBusyCountdown > 0) --m_iBusyCountdown;
    if (m_iCurrentType != 0) {
        m_iBusyCountdown = c_iBusyFrames;
        ++m_iTimeOutCount;
        // The limit counts Process calls, 50 for each second of the request time-out plus two
        // seconds: 10000 ms gives (10 + 2) * 50 = 600, and the operation is dropped when the count
        // reaches 601.
        const int32_t limit = int32_t(ServerOperationNeighbours.RequestTimeoutMs() / 1000 + 2) * 50;
        if (m_iTimeOutCount > limit) {
            // A time-out is reported but queues no dialog. The name is read before the type is
            // cleared, and with the type at 0 the next operation may start in this same call.
            Report("MasterClient", (std::string("ServerOperation timed out: ") + GetTypeName(m_iCurrentType)).c_str());
            m_iCurrentType = 0;
            m_iTimeOutCount = 0;
        }
    } else {
        // An operation that ended in its own functions leaves type 0 for the next call, which
        // comes through here, so the following one counts from 0.
        m_iTimeOutCount = 0;
    }
    if (m_iCurrentType == 0) {
        if (!GatePasses()) return;
        Dequeue();
        StartOperation();
        return;
    }
    if (m_iCurrentType == eType_SettingUserName) return; // ends only by the time-out
    const SServerOperationRow* row = Row(m_iCurrentType);
    if (row && row->pfnProcess) row->pfnProcess(*this);
}

// A start function may refuse and clear the type itself, as FailBegin does; the next Process call
// then goes on with the queue.
void CServerOperation::StartOperation() {
    const SServerOperationRow* row = Row(m_iCurrentType);
    if (row && row->pfnStart) row->pfnStart(*this);
}

// Drops the running operation and the waiting ones without a dialog or report. The time-out count
// isn't touched: the next Process call finds type 0 and zeroes it.
void CServerOperation::Reset() {
    m_iCurrentType = 0;
    m_iQueued = 0;
    for (int32_t& type : m_aiQueueTypes) type = 0;
    m_iIconStep = 0;
    m_iBusyCountdown = 0;
}

void CServerOperation::ClearCurrentOperation() { m_iCurrentType = 0; }

// Like its two siblings below, ends the current operation and leaves the waiting ones queued.
// Reports that need the current type must be made before the call.
void CServerOperation::EndWithError(const char16_t* title, const char16_t* text) {
    m_iCurrentType = 0;
    GeneralDialog.QueueError(title, text);
}

void CServerOperation::EndWithWarning(const char16_t* title, const char16_t* text) {
    m_iCurrentType = 0;
    GeneralDialog.QueueWarning(title, text);
}

void CServerOperation::EndWithInformation(const char16_t* title, const char16_t* text) {
    m_iCurrentType = 0;
    GeneralDialog.QueueInformation(title, text);
}

// Checks a polled result in a fixed order: pending, success, not logged in, the failure rows, then
// anything else. Each outcome but Pending clears the current type, which lets Process move on.
// Success queues no dialog and leaves the follow-up to the caller.
CServerOperation::EOutcome CServerOperation::ApplyResult(int32_t result, const SResultRule& rule) {
    if (result == rule.aiPending[0] || result == rule.aiPending[1]) return EOutcome::Pending;
    const int32_t type = m_iCurrentType;
    // Fetched now because each end below sets the type to 0, which has no title.
    const char16_t* title = TitleText(type);
    if (result == rule.iSuccess) {
        m_iCurrentType = 0;
        return EOutcome::Success;
    }
    if (result == rule.iNotLoggedIn) {
        ReportCurrent(": NOT LOGGED IN");
        EndWithError(title, DialogText("SOABNLI"));
        // Losing the session ends more than this operation: the waiting ones are dropped as well,
        // before the session is closed and the log-in screen is shown.
        Reset();
        ServerOperationNeighbours.EndSession(true);
        ServerOperationScreens.GoToLogInScreen();
        return EOutcome::Ended;
    }
    // The first row with the value wins, so a second row for the same value further down has no
    // effect.
    for (int32_t i = 0; i < rule.iFailures; ++i) {
        const SFailure& f = rule.pFailures[i];
        if (f.iResult != result) continue;
        if (f.pszName) ReportCurrent((std::string(": ") + f.pszName).c_str()); // a row without a name reports nothing
        const char16_t* text = DialogText(f.pszKey);
        switch (f.eEnd) {
        case EEnd::Error: EndWithError(title, text); break;
        case EEnd::Warning: EndWithWarning(title, text); break;
        case EEnd::Information: EndWithInformation(title, text); break;
        }
        return EOutcome::Ended;
    }
    // A value outside the rule still ends the operation; left current, it would be polled again
    // until the time-out.
    ReportCurrent(": UNHANDLED RESULT");
    m_iCurrentType = 0;
    GeneralDialog.QueueError(title, u"Unhandled result!");
    return EOutcome::Ended;
}

// ---------------------------------------------------------------- display

bool CServerOperation::Create() {
    // Lets Create be called again without leaking the earlier sprite and textures. After a false
    // return some of them may exist; Destroy copes with that, as it tests each pointer.
    Destroy();
    if (!QvSprite.CreateType(m_pIcon, c_szIconSprite, 1)) return false;
    // The quad has no size yet; Render gives it its corners while an operation is shown.
    QvGUISetQuad(m_pIcon->m_pQuads[0], 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0xFFFFFFFFu);
    if (!m_pIcon->LoadEffectType("SM2_2D_VertCol_BaseTex")) return false;
    for (int32_t i = 0; i < 2; ++i)
        if (!QvTexture.LoadType(m_apTransmitters[i], c_aszTransmitters[i], true)) return false;
    m_pIcon->SetTextureType(m_apTransmitters[0]);
    return true;
}

void CServerOperation::Destroy() {
    // The sprite first: it holds a reference on the texture it drew last.
    if (m_pIcon) m_pIcon->Release();
    m_pIcon = nullptr;
    for (QvTextureType*& texture : m_apTransmitters) {
        if (texture) texture->Release();
        texture = nullptr;
    }
}

// Looks up each key once and keeps the pointers, so display and dialogs later need no string-table
// search. A type without a title key gets a null title text.
void CServerOperation::Localise() {
    for (int32_t type = 0; type < eType_Count; ++type) {
        m_apStatusTexts[type] = MainFastFindString(StatusKey(type));
        const char16_t* title = TitleKey(type);
        m_apTitleTexts[type] = title ? MainFastFindString(title) : nullptr;
    }
    for (int32_t i = 0; i < c_iNumDialogKeys; ++i) m_apDialogTexts[i] = MainFastFindString(c_apDialogKeys[i]);
}

// Swaps the icon between two textures: the first is set at step 0, the second at step 5, and the
// step wraps at c_iIconSteps. While no operation runs the step stands still, and the next one goes
// on from there unless Reset has set it to 0.
void CServerOperation::UpdateWidgets() {
    if (m_iCurrentType == 0) return;
    if (m_pIcon) {
        if (m_iIconStep == 0)
            m_pIcon->SetTextureType(m_apTransmitters[0]);
        else if (m_iIconStep == 5)
            m_pIcon->SetTextureType(m_apTransmitters[1]);
    }
    m_iIconStep = (m_iIconStep + 1) % c_iIconSteps;
}

void CServerOperation::Render() {
    if (!m_pIcon) return;
    // The count stays 0 while idle, so the last operation's icon isn't drawn again.
    m_pIcon->m_iCount = 0;
    if (m_iCurrentType != 0) {
        QvGlyphFontInst* font = QvGUI.m_pFontInst;
        const char16_t* text = StatusText(m_iCurrentType);
        float w = 0.0f;
        if (font && text) {
            SetUIGlyphFontStyle(20.0f, 20.0f, 0xFFFFFFFFu);
            font->RenderText_PointCentred_Shadowed(512.0f, 744.0f, text);
            w = font->GetTextWidth(text);
        }
        // Puts the 32 by 32 icon to the left of the centred text. A text width of 100 places it
        // from 422 to 454, 8 units before the text's left edge at 462; without a font or text it
        // stands from 472 to 504.
        QvGUISetQuad(m_pIcon->m_pQuads[0], 472.0f - w * 0.5f, 732.0f, 504.0f - w * 0.5f, 764.0f, 0.0f, 0.0f, 1.0f, 1.0f,
                     0xFFFFFFFFu);
        m_pIcon->m_iCount = 1;
        m_pIcon->UpdateVertBuf();
    }
    m_pIcon->Render(c_QvBatch2DIdentity);
}
