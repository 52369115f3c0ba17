/*
 * Logs the player in and out, changes account details and takes the server's answers into the
 * player record, the session and the neighbouring systems. Most requests follow one pattern: a
 * Begin method sends, clears a received flag and presets a result, the reply callback sets the
 * flag and overwrites the result, and the caller polls. A reply too short to use therefore leaves
 * the preset standing. A normal log-in reply fills the whole record, while a silent one only
 * restores the session and refreshes what depends on it. The user-name check, registration and
 * statistics queries share the log-in object's master client.
 */
#include "Network/LogIn/LogIn.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Application/MachineId/MachineId.h"
#include "Application/Network/NetworkAdapterList.h"
#include "Application/Settings/Files/ServiceSettings.h"
#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/System/FsSystem.h"
#include "Application/Utilities/Md5.h"
#include "Application/Utilities/TextChecks.h"
#include "Application/Utilities/Utf8.h"
#include "Network/MasterClient/MasterClient.h"
#include "Network/Session/PlayerDataCache.h"
#include "Network/Session/Session.h"
#include "Shared/Utilities/LittleEndian.h"

SLogInNeighbours LogInNeighbours;
CLogIn LogIn;
CUserNameCheck UserNameCheck;
CRegistration Registration;
CUserStatisticsQuery UserStatisticsQuery;

namespace {

// The stored form of the user name: each unit becomes this constant minus it.
constexpr char16_t c_uStoredNameConstant = 0xB7E5;

// Indices into m_abReceived. The log-in has two entries here and one among the results, so the two
// enums do not line up: log-out is flag 2 but result 1.
enum {
    eFlag_LogInPending,
    eFlag_LogInReceived,
    eFlag_LogOut,
    eFlag_Recovery,
    eFlag_Questions,
    eFlag_DisplayName,
    eFlag_CountryCode,
    eFlag_SponsoredCode
};
enum {
    eResult_LogIn,
    eResult_LogOut,
    eResult_Recovery,
    eResult_Questions,
    eResult_DisplayName,
    eResult_CountryCode,
    eResult_SponsoredCode
};

// Reply offsets of the log-in reply.
constexpr uint32_t c_uSessionAt = 3, c_uPlayerIdAt = 7, c_uTrainingAt = 12, c_uNameAt = 19, c_uRedirectAt = 51,
                   c_uModeratorAt = 307, c_uAddressAt = 308, c_uGameHostAt = 424, c_uGamePortAt = 488,
                   c_uAdHostAt = 490, c_uAdPortAt = 554, c_uAdSwitchAt = 556, c_uPremiumDaysAt = 557,
                   c_uPermanentAt = 561, c_uRecordAt = 562, c_uReporterAt = 908, c_uRegionAt = 1420, c_uLogInsAt = 1424,
                   c_uUploadAt = 1428, c_uPlayerDataAt = 1433;
// The shortest replies whose fields are read: 8 carries no player data.
constexpr uint32_t c_uFieldsBytes = c_uUploadAt + 1;

// A wide field of the reply, copied out (units little-endian).
void ReadWide(const uint8_t* at, char16_t* out, int units) {
    // Assembled from bytes at any address, so the field may start at an odd offset, as the name at
    // 19 does.
    for (int i = 0; i < units; ++i) out[i] = char16_t(GetLe16(at + 2 * i));
}

// A narrow field of n bytes taken only when it is a text within n.
bool ReadNarrow(const uint8_t* at, char* out, int n) {
    // The text is checked in a local copy first, so a refused field leaves out untouched and the
    // caller decides what that means. n must not exceed the 256 bytes of the copy.
    char copy[256] = {};
    std::memcpy(copy, at, size_t(n));
    if (!IsValidNarrowText(copy, n)) return false;
    std::memcpy(out, copy, size_t(n));
    out[n - 1] = 0;
    return true;
}

// A 3-character code field: kept when it is a text within its 3 bytes.
void ReadCode(const uint8_t* at, char (&out)[3]) {
    // Three bytes are the whole field and no terminator is added beyond them. A refused code
    // becomes three zeros, unlike ReadNarrow, which keeps the old text.
    char copy[3];
    std::memcpy(copy, at, 3);
    if (IsValidNarrowText(copy, 3))
        std::memcpy(out, copy, 3);
    else
        std::memset(out, 0, 3);
}

// The master client takes a plain function and a context pointer; the context is the CLogIn that
// sent the request.
void OnLogIn(const uint8_t* reply, uint32_t length, void* context) {
    static_cast<CLogIn*>(context)->OnLogInReply(reply, length);
}

void OnSilent(const uint8_t* reply, uint32_t length, void* context) {
    static_cast<CLogIn*>(context)->OnSilentLogInReply(reply, length);
}

void ProcessBuddyEvents(const uint8_t* data, uint32_t length) { LogInNeighbours.ProcessBuddyEvents(data, length); }
void StoreOfflineMessages(const uint8_t* data, uint32_t length) { LogInNeighbours.StoreOfflineMessages(data, length); }

// The value after `key` in the command line, up to a blank or '&'.
void CommandLineValue(const char* line, const char* key, char* out, size_t size) {
    // Zeroing the whole buffer first supplies the terminator and gives an empty value for a null
    // line or a missing key. From "user=12&session_key=ab" the key "user=" yields "12", stopped by
    // the '&'; a longer value is cut to size - 1 characters.
    std::memset(out, 0, size);
    const char* at = line != nullptr ? std::strstr(line, key) : nullptr;
    if (at == nullptr) return;
    at += std::strlen(key);
    for (size_t i = 0; i + 1 < size && at[i] != 0 && at[i] != '&' && at[i] != ' '; ++i) out[i] = at[i];
}

} // namespace

CLogIn::CLogIn() { Clear(); }

CLogIn::~CLogIn() {
    // The guards are only compared and reported here; a changed one stops nothing.
    if (m_uGuard1 != c_uGuard || m_uGuard2 != c_uGuard) {
        char text[96];
        std::snprintf(text, sizeof text, "CLogIn m_uiGuard1=%x m_uiGuard2=%x", m_uGuard1, m_uGuard2);
        Report("Assert", text);
    }
}

// Resets the account state but not the master client pointer or the session, which have their own
// owners. Premium days and region go to -1, not 0, to mark them as not received.
void CLogIn::Clear() {
    std::memset(m_szPassword, 0, sizeof m_szPassword);
    std::memset(m_szPlatformUser, 0, sizeof m_szPlatformUser);
    std::memset(m_szPlatformKey, 0, sizeof m_szPlatformKey);
    m_uExternalAddress = 0;
    m_PlayerRecord = SPlayerInfo();
    m_iTrainingValue = 0;
    m_bCertificate = false;
    std::memset(m_szRedirection, 0, sizeof m_szRedirection);
    std::memset(m_aszPasswordQuestions, 0, sizeof m_aszPasswordQuestions);
    m_uModeratorLevel = 0;
    m_iNumberOfLogIns = 0;
    m_iPremiumDays = -1;
    m_bPermanentPremium = false;
    std::memset(m_abReceived, 0, sizeof m_abReceived);
    m_uReplayUpload = 0;
    std::memset(m_szPendingDisplayName, 0, sizeof m_szPendingDisplayName);
    std::memset(m_acPendingCountryCode, 0, 3);
    std::memset(m_acPendingSponsoredCode, 0, 3);
    // Zero is also the log-in's success value, so it is the cleared received flag that keeps
    // GetLogInResult at waiting after this.
    std::memset(m_aiResults, 0, sizeof m_aiResults);
    m_pSubscriptionCheck.reset();
    m_pPremiumAdjustment.reset();
    std::memset(m_aiPremiumConstraints, 0, sizeof m_aiPremiumConstraints);
    m_iRegion = -1;
}

void CLogIn::Report(const char* category, const char* text, int32_t value) const {
    LogInNeighbours.ReportEvent(category, text, value);
}

void CLogIn::ReadCommandLine(const char* commandLine) {
    CommandLineValue(commandLine, "user=", m_szPlatformUser, sizeof m_szPlatformUser);
    CommandLineValue(commandLine, "&session_key=", m_szPlatformKey, sizeof m_szPlatformKey);
}

void CLogIn::SetPlatformFields(const char* userId, const char* sessionKey) {
    SafeCopy(m_szPlatformUser, userId);
    SafeCopy(m_szPlatformKey, sessionKey);
}

void CLogIn::SetPassword(const char16_t* password) {
    // Cleared in full first, so a shorter password leaves no units of the previous one and the
    // last unit stays zero. Null gives an empty password.
    std::memset(m_szPassword, 0, sizeof m_szPassword);
    for (int i = 0; password != nullptr && i + 1 < c_iNameUnits && password[i] != 0; ++i) m_szPassword[i] = password[i];
}

bool CLogIn::GetMac(uint8_t out[6]) const {
    // A function set in m_pfnMac takes precedence over the adapter list. On failure of the list's
    // selection out is not written, so callers must test the return value.
    if (m_pfnMac != nullptr) return m_pfnMac(out);
    const CNetworkAdapterList& adapters = CNetworkAdapterList::GetInstance();
    if (adapters.GetSelectedIndex() < 0) return false;
    adapters.GetSelectedMac(out);
    return true;
}

// Shared by both kinds of log-in, which differ in where the previous session id comes from and
// which callback gets the reply. -1 is sent when no previous session is known.
bool CLogIn::SendLogIn(bool silent) {
    uint8_t mac[6] = {};
    if (!GetMac(mac) || m_pMasterClient == nullptr) return false;
    int32_t previous = -1;
    // A silent log-in resumes the session this process had; a normal one can only know an earlier
    // run's session from the file kept under the user name.
    if (silent) {
        previous = Session.GetLastSessionID();
    } else {
        const std::string name = SessionCacheFileName(GetUserName(), "_session.dat");
        if (FILE* file = std::fopen(name.c_str(), "rb")) {
            // One byte more than the id, so that a longer file reads as 5 bytes and is refused.
            uint8_t bytes[5];
            // Only a file of exactly the id's 4 bytes names a session.
            if (std::fread(bytes, 1, sizeof bytes, file) == 4) previous = int32_t(GetLe32(bytes));
            std::fclose(file);
        }
    }
    // With platform fields present the name and password go out empty, so the platform user and
    // key alone identify the player.
    const bool platform = HasPlatformFields();
    m_pMasterClient->SendLogIn(platform ? u"" : GetUserName(), platform ? u"" : m_szPassword, mac, previous,
                               m_szPlatformUser, m_szPlatformKey, silent ? &OnSilent : &OnLogIn, this);
    return true;
}

bool CLogIn::BeginLogIn() {
    // Nothing is changed when the send fails, so the state of an earlier attempt survives a start
    // that did not happen.
    if (!SendLogIn(false)) return false;
    m_abReceived[eFlag_LogInPending] = true;
    m_abReceived[eFlag_LogInReceived] = false;
    // The preset is what the caller sees if the reply turns out to be null, too short or refused
    // by the session.
    m_aiResults[eResult_LogIn] = LOGIN_RESULT_TIMED_OUT;
    Report("Login", "<CLogIn::BeginLogIn>");
    return true;
}

int32_t CLogIn::GetLogInResult() {
    if (!m_abReceived[eFlag_LogInReceived]) return LOGIN_RESULT_WAITING;
    const int32_t result = m_aiResults[eResult_LogIn];
    // The push handlers are installed by this poll and not by the reply callback, so buddy events
    // and offline messages reach their neighbours only once somebody has asked for the result. A
    // success without a session installs none.
    if ((result == LOGIN_RESULT_SUCCESS || result == LOGIN_RESULT_SUCCESS_PREVIOUS_SESSION) && m_pMasterClient)
        m_pMasterClient->SetPushHandlers(&ProcessBuddyEvents, &StoreOfflineMessages);
    return result;
}

void CLogIn::TakeReplyFields(const uint8_t* reply, uint32_t length) {
    // Everything up to the upload byte at 1428 must be present, hence at least 1429 bytes; the
    // player data behind it is not read here.
    if (reply == nullptr || length < c_uFieldsBytes) return;
    SPlayerInfo record;
    std::memcpy(&record, reply + c_uRecordAt, sizeof record);
    // The ID comes from the reply's own field and not from the embedded record. Of that record
    // only the codes, statistics, uValue and name are carried over, each text after a check.
    m_PlayerRecord.iPlayerID = int32_t(GetLe32(reply + c_uPlayerIdAt));
    ReadCode(reply + c_uRecordAt + 36, m_PlayerRecord.acCountryCode);
    ReadCode(reply + c_uRecordAt + 39, m_PlayerRecord.acSponsoredTeamCode);
    std::memcpy(m_PlayerRecord.aiStatistics, record.aiStatistics, sizeof record.aiStatistics);
    m_PlayerRecord.uValue = record.uValue;
    char16_t name[c_iNameUnits];
    ReadWide(reply + c_uRecordAt + 4, name, c_iNameUnits);
    if (IsValidWideText(name, c_iNameUnits))
        SetUserName(name);
    else
        Report("Login", "log-in reply's user name is not a text: kept the old one");

    m_uExternalAddress = GetLe32(reply + c_uAddressAt);
    // Needs the player ID stored above, so it must stay behind that assignment.
    LogInNeighbours.TakeLogInTeams(reply, length, m_PlayerRecord.iPlayerID);
    // One byte carries two values: the low seven bits are the training value and the top bit the
    // certificate. 0x85 gives value 5 with the certificate set.
    m_iTrainingValue = reply[c_uTrainingAt] & 0x7F;
    m_bCertificate = (reply[c_uTrainingAt] & 0x80) != 0;
    if (!ReadNarrow(reply + c_uRedirectAt, m_szRedirection, 256)) m_szRedirection[0] = 0;
    const uint16_t gamePort = GetLe16(reply + c_uGamePortAt);
    char host[64];
    // Host and port are replaced as a pair: a zero port or a host that is not a text leaves both
    // as they were. The ad server below differs, as its port and switch are taken even when its
    // host is refused.
    if (gamePort != 0 && ReadNarrow(reply + c_uGameHostAt, host, 64)) {
        FsSystem.SetGameServerHostName(host);
        FsSystem.SetGameServerPort(gamePort);
    }
    if (ReadNarrow(reply + c_uAdHostAt, host, 64)) FsSystem.SetAdServerHostName(host);
    FsSystem.SetAdServerPort(GetLe16(reply + c_uAdPortAt));
    FsSystem.SetAdServerEnabled(reply[c_uAdSwitchAt] != 0);
    m_uModeratorLevel = reply[c_uModeratorAt];
    m_iPremiumDays = int32_t(GetLe32(reply + c_uPremiumDaysAt));
    m_bPermanentPremium = reply[c_uPermanentAt] != 0;
    m_iRegion = int32_t(GetLe32(reply + c_uRegionAt));
    m_iNumberOfLogIns = int32_t(GetLe32(reply + c_uLogInsAt));
    m_uReplayUpload = reply[c_uUploadAt];
    LogInNeighbours.ClearChallenges();
}

void CLogIn::OnLogInReply(const uint8_t* reply, uint32_t length) {
    m_abReceived[eFlag_LogInPending] = false;
    // Set before any check, so the waiting ends even for an unusable reply and GetLogInResult then
    // gives the preset time-out.
    m_abReceived[eFlag_LogInReceived] = true;
    if (reply == nullptr || length < 3) return;
    const uint8_t r = reply[2];
    const bool withSession = r == LOGIN_RESULT_SUCCESS || r == LOGIN_RESULT_SUCCESS_PREVIOUS_SESSION;
    const bool taken = withSession || r == LOGIN_RESULT_SUCCESS_NO_SESSION;
    if (taken) {
        // Shorter than its fields: dropped, the result stays the time-out's.
        if (length < (withSession ? CLogIn::c_uReplyBytes : c_uFieldsBytes)) {
            Report("Login", "log-in reply too short: dropped", int32_t(length));
            return;
        }
        // Runs before the session starts, so the name fallback below already uses the name this
        // reply's record brought.
        TakeReplyFields(reply, length);
    }
    if (withSession) {
        char16_t name[c_iNameUnits];
        ReadWide(reply + c_uNameAt, name, c_iNameUnits);
        if (!IsValidWideText(name, c_iNameUnits)) std::memcpy(name, GetUserName(), sizeof name);
        // If the session cannot start, the function leaves with the time-out result, although the
        // reply's fields have already been taken.
        if (!Session.Start(int32_t(GetLe32(reply + c_uSessionAt)), name, reply + c_uPlayerDataAt)) return;
    }
    if (taken) {
        // Zeroed because ReadNarrow writes nothing when it refuses a field; a bad text is then
        // passed on as empty.
        char first[256] = {}, second[256] = {};
        ReadNarrow(reply + c_uReporterAt, first, 256);
        ReadNarrow(reply + c_uReporterAt + 256, second, 256);
        LogInNeighbours.SetReporterTexts(first, second);
        Report("Login", "logged in");
    }
    // Stored last, so a success value is visible only after the fields and, where there is one,
    // the session are in place. Failure codes skip the blocks above and arrive here directly.
    m_aiResults[eResult_LogIn] = r;
}

// Leaves the received flag and result of the normal log-in alone, so GetLogInResult is not
// affected by a silent attempt. It does nothing while a session is held.
void CLogIn::BeginSilentLogIn() {
    uint8_t mac[6];
    if (!GetMac(mac)) {
        Report("Login", "BeginSilentLogIn failed to start. No MAC");
        return;
    }
    if (Session.SessionID() != -1) return;
    Report("Login", HasPlatformFields() ? "BeginSilentLogIn - no name/pw" : "BeginSilentLogIn - name/pw");
    SendLogIn(true);
}

void CLogIn::OnSilentLogInReply(const uint8_t* reply, uint32_t length) {
    // Only the session, its name and the player data are taken from a silent reply. Region,
    // premium and server settings keep what the last full log-in gave. Results not handled below
    // are dropped without a report.
    if (reply == nullptr || length < 3) return;
    const uint8_t r = reply[2];
    // 18 gives the session back as 0 does: the master client stops its
    // re-log-ins on either.
    if (r == LOGIN_RESULT_SUCCESS || r == LOGIN_RESULT_SUCCESS_PREVIOUS_SESSION) {
        if (length < c_uReplyBytes) return;
        char16_t name[c_iNameUnits];
        ReadWide(reply + c_uNameAt, name, c_iNameUnits);
        if (!IsValidWideText(name, c_iNameUnits)) std::memcpy(name, GetUserName(), sizeof name);
        const int32_t id = int32_t(GetLe32(reply + c_uSessionAt));
        if (!Session.Start(id, name, reply + c_uPlayerDataAt)) return;
        SilentFollowUps();
        Report("Login", "logged in silently. Using new sessionID", id);
    } else if (r == LOGIN_RESULT_ALREADY_LOGGED_IN) {
        // The server still holds the old session, so its id is reused. This branch reads no name
        // or player data from the reply, so the current name and a null pointer are passed.
        const int32_t id = Session.GetLastSessionID();
        if (!Session.Start(id, GetUserName(), nullptr)) return;
        SilentFollowUps();
        Report("Login", "logged in silently using prev sessionID", id);
    } else if (r == LOGIN_RESULT_FAILED_AUTHENTICITY || r == LOGIN_RESULT_SERVER_MAINTENANCE_SCHEDULED ||
               r == LOGIN_RESULT_INCORRECTVERSION) {
        const char* name = r == LOGIN_RESULT_FAILED_AUTHENTICITY ? "LOGIN_RESULT_FAILED_AUTHENTICITY"
                           : r == LOGIN_RESULT_SERVER_MAINTENANCE_SCHEDULED
                               ? "SILENT-LOGIN_RESULT_SERVER_MAINTENANCE_SCHEDULED"
                               : "SILENT-LOGIN_RESULT_INCORRECTVERSION";
        // The key picks the message shown under the common "SOABLI" text; it must be chosen from
        // the same three results as the branch condition, because the last case is a plain
        // fallback.
        const char* key = r == LOGIN_RESULT_FAILED_AUTHENTICITY            ? "SOABAF"
                          : r == LOGIN_RESULT_SERVER_MAINTENANCE_SCHEDULED ? "SOABSMS"
                                                                           : "SOABNVI";
        Report("Login", name);
        LogInNeighbours.QueueError(LogInNeighbours.FindString("SOABLI"), LogInNeighbours.FindString(key));
    }
}

// Brings the systems that depend on a session up to date; both callers run it only after
// Session.Start succeeded. An open chat room is left first, then closed, then marked as not open.
void CLogIn::SilentFollowUps() {
    LogInNeighbours.RequestInstantMessages();
    LogInNeighbours.RefreshBuddyList();
    LogInNeighbours.VerifyIgnoreList();
    LogInNeighbours.ReRegisterGameList();
    if (LogInNeighbours.IsChatRoomOpen()) {
        LogInNeighbours.LeaveLobbyRoom();
        LogInNeighbours.CloseChatRoom();
        LogInNeighbours.MarkNoChatRoomOpen();
    }
}

bool CLogIn::BeginLogOut() {
    if (m_pMasterClient == nullptr) return false;
    m_pMasterClient->SendLogOut(
        LogInNeighbours.ConnectivityResult(),
        [](const uint8_t* reply, uint32_t length, void* context) {
            auto* self = static_cast<CLogIn*>(context);
            // Flag and team reset happen for any reply, even an empty one; the region and result
            // change only when a result byte exists. The lambda captures nothing, so it converts
            // to a plain function, and the object comes in through context.
            self->m_abReceived[eFlag_LogOut] = true;
            LogInNeighbours.ResetCurrentTeam();
            if (reply == nullptr || length < 3) return;
            self->m_iRegion = -1;
            self->m_aiResults[eResult_LogOut] = reply[2];
        },
        this);
    m_abReceived[eFlag_LogOut] = false;
    m_aiResults[eResult_LogOut] = 2;
    return true;
}

int32_t CLogIn::GetLogOutResult() {
    // 3 means still waiting. The session is ended by this poll and not by the reply, whatever the
    // result was, so a caller that never polls keeps its session.
    if (!m_abReceived[eFlag_LogOut]) return 3;
    Session.End(false);
    return m_aiResults[eResult_LogOut];
}

bool CLogIn::BeginRecoverPassword() {
    // No request exists for it: the server-operation queue's time-out ends it.
    m_abReceived[eFlag_Recovery] = false;
    m_aiResults[eResult_Recovery] = 6;
    return true;
}

bool CLogIn::BeginRetrievePasswordQuestions() {
    // Only arms the state, as password recovery does: no request is sent from here, and 4 stands
    // until TakePasswordQuestionsReply stores a result.
    m_abReceived[eFlag_Questions] = false;
    m_aiResults[eResult_Questions] = 4;
    return true;
}

void CLogIn::TakeRecoverPasswordReply(const uint8_t* reply, uint32_t length) {
    m_abReceived[eFlag_Recovery] = true;
    if (reply == nullptr || length < 3) return;
    constexpr uint32_t c_uPasswordAt = 3;
    if (reply[2] == 0) {
        // A success reply must hold the full password field behind its 3-byte head. If it does
        // not, the flag is set but the result and password stay as they were.
        if (length < c_uPasswordAt + 2 * c_iNameUnits) return;
        char16_t password[c_iNameUnits];
        ReadWide(reply + c_uPasswordAt, password, c_iNameUnits);
        // The field may be filled to its last unit, so the end is forced before SetPassword scans
        // for it.
        password[c_iNameUnits - 1] = 0;
        SetPassword(password);
    }
    m_aiResults[eResult_Recovery] = reply[2];
}

void CLogIn::TakePasswordQuestionsReply(const uint8_t* reply, uint32_t length) {
    m_abReceived[eFlag_Questions] = true;
    if (reply == nullptr || length < 3) return;
    constexpr uint32_t c_uFirstAt = 3, c_uSecondAt = 131;
    constexpr int c_iUnits = int(sizeof m_aszPasswordQuestions[0] / sizeof(char16_t));
    if (reply[2] == 0) {
        // The questions start at 3 and 131, which leaves 128 bytes for the first. Testing the end
        // of the second covers both, so neither is replaced unless both fit.
        if (length < c_uSecondAt + 2 * c_iUnits) return;
        ReadWide(reply + c_uFirstAt, m_aszPasswordQuestions[0], c_iUnits);
        ReadWide(reply + c_uSecondAt, m_aszPasswordQuestions[1], c_iUnits);
        m_aszPasswordQuestions[0][c_iUnits - 1] = m_aszPasswordQuestions[1][c_iUnits - 1] = 0;
    }
    m_aiResults[eResult_Questions] = reply[2];
}

bool CLogIn::BeginSetDisplayName(const char16_t* name) {
    if (Session.SessionID() == -1 || m_pMasterClient == nullptr) return false;
    // The name is kept as a member because the reply brings only a result: the callback applies
    // this pending copy when the server answers 1. Here 1 is the success value, where the log-in
    // uses 0.
    std::memset(m_szPendingDisplayName, 0, sizeof m_szPendingDisplayName);
    for (int i = 0; name != nullptr && i + 1 < c_iNameUnits && name[i] != 0; ++i) m_szPendingDisplayName[i] = name[i];
    m_pMasterClient->SendSetDisplayName(
        m_szPendingDisplayName,
        [](const uint8_t* reply, uint32_t length, void* context) {
            auto* self = static_cast<CLogIn*>(context);
            self->m_abReceived[eFlag_DisplayName] = true;
            if (reply == nullptr || length < 3) return;
            self->m_aiResults[eResult_DisplayName] = reply[2];
            if (reply[2] == 1) self->SetUserName(self->m_szPendingDisplayName);
        },
        this);
    m_abReceived[eFlag_DisplayName] = false;
    m_aiResults[eResult_DisplayName] = 6;
    std::string narrow;
    // Only the low byte of each unit goes into the report, so U+0141 shows up as 'A' (0x41). The
    // name sent to the server is not affected.
    for (const char16_t* p = m_szPendingDisplayName; *p != 0; ++p) narrow += char(uint8_t(*p));
    Report("UI", ("LogIn:: changing name to " + narrow).c_str());
    return true;
}

bool CLogIn::BeginSetCountryCode(const char* code) {
    if (Session.SessionID() == -1 || m_pMasterClient == nullptr) return false;
    std::memset(m_acPendingCountryCode, 0, 3);
    // All three bytes may be used, so the pending code need not be terminated; the 4-byte text
    // below adds the zero for sending.
    for (int i = 0; code != nullptr && i < 3 && code[i] != 0; ++i) m_acPendingCountryCode[i] = code[i];
    char text[4] = {};
    std::memcpy(text, m_acPendingCountryCode, 3);
    m_pMasterClient->SendSetCountryCode(
        text,
        [](const uint8_t* reply, uint32_t length, void* context) {
            auto* self = static_cast<CLogIn*>(context);
            self->m_abReceived[eFlag_CountryCode] = true;
            if (reply == nullptr || length < 3) return;
            self->m_aiResults[eResult_CountryCode] = reply[2];
            // The new region sits in bytes 3 to 6, hence the 7. Code and region are changed
            // together, and only on success.
            if (reply[2] != 1 || length < 7) return;
            std::memcpy(self->m_PlayerRecord.acCountryCode, self->m_acPendingCountryCode, 3);
            self->m_iRegion = int32_t(GetLe32(reply + 3));
        },
        this);
    m_abReceived[eFlag_CountryCode] = false;
    m_aiResults[eResult_CountryCode] = 4;
    return true;
}

bool CLogIn::BeginSetSponsoredTeamCode(const char* code) {
    if (Session.SessionID() == -1 || m_pMasterClient == nullptr) return false;
    std::memset(m_acPendingSponsoredCode, 0, 3);
    for (int i = 0; code != nullptr && i < 3 && code[i] != 0; ++i) m_acPendingSponsoredCode[i] = code[i];
    char text[4] = {};
    std::memcpy(text, m_acPendingSponsoredCode, 3);
    m_pMasterClient->SendSetSponsoredTeamCode(
        text,
        [](const uint8_t* reply, uint32_t length, void* context) {
            auto* self = static_cast<CLogIn*>(context);
            self->m_abReceived[eFlag_SponsoredCode] = true;
            if (reply == nullptr || length < 3) return;
            self->m_aiResults[eResult_SponsoredCode] = reply[2];
            // 126 bytes cover both blocks handed on below, at 3 and at 110. SetSponsoredTeam
            // receives pointers into the reply itself and not copies.
            if (reply[2] != 1 || length < 126) return;
            std::memcpy(self->m_PlayerRecord.acSponsoredTeamCode, self->m_acPendingSponsoredCode, 3);
            LogInNeighbours.SetSponsoredTeam(reply + 3, reply + 110);
        },
        this);
    m_abReceived[eFlag_SponsoredCode] = false;
    m_aiResults[eResult_SponsoredCode] = 5;
    return true;
}

bool CLogIn::BeginSubscriptionCheck(int32_t value) {
    if (m_pMasterClient == nullptr) return false;
    // A new check replaces the stored operation of the previous one. The three constraint slots
    // are filled by index as replies come in: index 2 with value 40 sets only the last slot.
    m_pSubscriptionCheck = std::make_shared<NetOp_ValidateIsSubscribingPlayerWithCallBack>(
        Session.SessionID(), IsPremiumPlayer() ? 1 : 0, value, [this](const uint8_t* reply, uint32_t length) {
            // Index and value at 3-10; a shorter reply or an index past the
            // three constraints changes nothing.
            if (length < 11) return;
            const int32_t index = int32_t(GetLe32(reply + 3));
            if (index < 0 || index > 2) {
                Report("Login", "subscription check index out of range: ignored", index);
                return;
            }
            m_aiPremiumConstraints[index] = int32_t(GetLe32(reply + 7));
        });
    m_pMasterClient->AddOperation(m_pSubscriptionCheck);
    return true;
}

bool CLogIn::BeginPremiumAdjustment(uint8_t flag, int32_t value) {
    if (m_pMasterClient == nullptr) return false;
    // No callback is passed, so this member is what remains here for following the operation after
    // it is queued.
    m_pPremiumAdjustment = std::make_shared<NetOp_AdjustPremiumPlayerConstraint>(Session.SessionID(), flag, value);
    m_pMasterClient->AddOperation(m_pPremiumAdjustment);
    return true;
}

void CLogIn::SetTrainingCertificate(bool flag) {
    m_bCertificate = flag;
    // The server takes both values in one byte, so the unchanged half has to go along: certificate
    // on with value 5 sends 0x85. The local change applies at once and does not wait for an
    // answer.
    if (m_pMasterClient != nullptr)
        m_pMasterClient->SendTrainingState(uint8_t((flag ? 0x80 : 0) | (m_iTrainingValue & 0x7F)), nullptr, nullptr);
}

void CLogIn::SetTrainingValue(int32_t value) {
    // Masked so that a large value cannot spill into the certificate bit: 130 becomes 2.
    m_iTrainingValue = value & 0x7F;
    if (m_pMasterClient != nullptr)
        m_pMasterClient->SendTrainingState(uint8_t((m_bCertificate ? 0x80 : 0) | m_iTrainingValue), nullptr, nullptr);
}

void CLogIn::SetUserName(const char16_t* name) {
    // Built in a local copy first, so a name that points into the record itself is read before it
    // is overwritten. Null gives an empty name. Record and session are updated together to keep
    // them equal.
    char16_t copy[c_iNameUnits] = {};
    for (int i = 0; name != nullptr && i + 1 < c_iNameUnits && name[i] != 0; ++i) copy[i] = name[i];
    std::memcpy(m_PlayerRecord.szName, copy, sizeof copy);
    Session.SetPlayerName(copy);
}

std::u16string CLogIn::GetStoredUserName() const {
    // Subtracting from the constant is its own inverse, so SetStoredUserName uses the same step:
    // 'A' (0x0041) is stored as 0xB7A4, and 0xB7E5 - 0xB7A4 is 0x0041 again. The cast wraps modulo
    // 65536.
    std::u16string stored;
    for (int i = 0; i + 1 < c_iNameUnits && m_PlayerRecord.szName[i] != 0; ++i)
        stored += char16_t(c_uStoredNameConstant - m_PlayerRecord.szName[i]);
    return stored;
}

void CLogIn::SetStoredUserName(const char16_t* stored) {
    char16_t name[c_iNameUnits] = {};
    for (int i = 0; stored != nullptr && i + 1 < c_iNameUnits && stored[i] != 0; ++i)
        name[i] = char16_t(c_uStoredNameConstant - stored[i]);
    SetUserName(name);
}

std::string CLogIn::GetNameDigest() const {
    char salt[SServiceSettings::c_iSaltSize] = {};
    // The last byte is left zero, so the salt ends even if the setting fills its whole field. The
    // digest covers the UTF-8 name followed by the salt; changing the order or the encoding
    // changes every digest.
    std::memcpy(salt, ServiceSettings.m_szAccountPageSalt, sizeof salt - 1);
    const std::string text = WStringToUTF8(GetUserName()) + salt;
    char digest[33] = {};
    MD5HexDigest(text.data(), uint32_t(text.size()), digest);
    return std::string(digest, 32);
}

void CLogIn::CountMatch(bool decided) {
    // Statistic 3 counts all matches and 4 the decided ones. These are local counts, and the next
    // full log-in reply overwrites them with the server's.
    ++m_PlayerRecord.aiStatistics[3];
    if (decided) ++m_PlayerRecord.aiStatistics[4];
}

void CLogIn::AddToStatistic5(int32_t amount) { m_PlayerRecord.aiStatistics[5] += amount; }

bool CUserNameCheck::Begin() {
    CMasterClient* master = LogIn.MasterClientOf();
    if (master == nullptr) return false;
    master->SendUserNameCheck(
        LogIn.GetPlatformUserId(), LogIn.GetPlatformKey(),
        [](const uint8_t* r, uint32_t n, void* c) { static_cast<CUserNameCheck*>(c)->OnReply(r, n); }, this);
    m_bReceived = false;
    m_iResult = 3;
    return true;
}

void CUserNameCheck::OnReply(const uint8_t* reply, uint32_t length) {
    m_bReceived = true;
    // Result and answer are taken together, so 4 bytes are needed; a shorter reply ends the
    // waiting but leaves the preset 3.
    if (reply == nullptr || length < 4) return;
    m_iResult = reply[2];
    m_uAnswer = reply[3];
}

bool CRegistration::Begin(const char16_t* name, const char16_t* password, const char* eMail) {
    CMasterClient* master = LogIn.MasterClientOf();
    uint8_t mac[6];
    // A MAC must be obtainable for registration to start, although the address is not among the
    // values passed on below.
    if (master == nullptr || !LogIn.HasMac(mac)) return false;
    char distributor[SAdManagerSettings::c_iDistributorNameSize + 1] = {};
    // Keeps the low byte of each unit and stops at the field's size; the buffer is one longer, so
    // the name is always terminated.
    for (int i = 0; i < SAdManagerSettings::c_iDistributorNameSize && AdManagerSettings.m_szDistributorName[i] != 0;
         ++i)
        distributor[i] = char(uint8_t(AdManagerSettings.m_szDistributorName[i]));
    master->SendRegistration(
        name, password, eMail, distributor, MachineID.GetMachineId().c_str(),
        [](const uint8_t* r, uint32_t n, void* c) { static_cast<CRegistration*>(c)->OnReply(r, n); }, this);
    m_bReceived = false;
    m_iResult = 8;
    return true;
}

void CRegistration::OnReply(const uint8_t* reply, uint32_t length) {
    m_bReceived = true;
    if (reply != nullptr && length >= 3) m_iResult = reply[2];
}

bool CUserStatisticsQuery::Begin() {
    CMasterClient* master = LogIn.MasterClientOf();
    if (master == nullptr || Session.SessionID() == -1) return false;
    master->SendGetUserStatistics(
        [](const uint8_t* r, uint32_t n, void* c) { static_cast<CUserStatisticsQuery*>(c)->OnReply(r, n); }, this);
    m_bReceived = false;
    m_iResult = 3;
    return true;
}

void CUserStatisticsQuery::OnReply(const uint8_t* reply, uint32_t length) {
    m_bReceived = true;
    if (reply == nullptr || length < 3) return;
    m_iResult = reply[2];
    // Both statistics need bytes 3 to 10. Without them, or on another result, the values of an
    // earlier query remain.
    if (m_iResult != 1 || length < 11) return;
    m_iStatistic0 = int32_t(GetLe32(reply + 3));
    m_iStatistic1 = int32_t(GetLe32(reply + 7));
}
