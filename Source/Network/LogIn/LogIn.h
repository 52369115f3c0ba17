#pragma once
// The log-in object: what the player types or the launch platform passes,
// the log-in request (134) and its reply taken apart into the player's
// record, rights, training state and server addresses, the session it
// starts, the silent log-in after a lost link, and the small account
// requests of the log-in area. Every request follows one pattern: Begin sends
// it and sets the request's time-out code; the reply stores byte 2; the
// result getter answers the waiting code until the reply (or time-out) came.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "Network/NetworkOperations/NetOps.h"
#include "Network/Session/PlayerRecords.h"
#include "Shared/Seams/Seam.h"

class CMasterClient;

// What the log-in asks of modules above it and of modules not built yet.
struct SLogInNeighbours {
    ZENTRO_SEAM_TABLE(LogInNeighbours);
    ZENTRO_SEAM(void(const char* category, const char* text, int32_t value), ReportEvent);
    // The event reporter's two settings texts of the reply.
    ZENTRO_SEAM(void(const char* first, const char* second), SetReporterTexts);
    // The connectivity test's result byte, sent with the log-out.
    ZENTRO_SEAM(uint8_t(), ConnectivityResult);
    // The raw handlers of 158 and 159: the buddy list's events, the offline messages.
    ZENTRO_SEAM(void(const uint8_t* data, uint32_t length), ProcessBuddyEvents);
    ZENTRO_SEAM(void(const uint8_t* data, uint32_t length), StoreOfflineMessages);
    // The silent log-in's follow-ups: the instant messages (162), the buddy
    // list (149), the ignore list (155); then the lobby room when one is open.
    ZENTRO_SEAM(void(), RequestInstantMessages);
    ZENTRO_SEAM(void(), RefreshBuddyList);
    ZENTRO_SEAM(void(), VerifyIgnoreList);
    ZENTRO_SEAM(bool(), IsChatRoomOpen);
    ZENTRO_SEAM(void(), LeaveLobbyRoom);
    ZENTRO_SEAM(void(), CloseChatRoom);
    ZENTRO_SEAM(void(), MarkNoChatRoomOpen);
    ZENTRO_SEAM(void(const char16_t* title, const char16_t* text), QueueError);
    // The server-operation title and a log-in result's text for the error dialog.
    ZENTRO_SEAM(const char16_t*(const char* key), FindString);
    // The team manager: the reply's team records (from byte 633) and the
    // player id, the current team's reset after a log-out, the sponsored team
    // of a 191 reply (record and extras).
    ZENTRO_SEAM(void(const uint8_t* reply, uint32_t length, int32_t playerId), TakeLogInTeams);
    ZENTRO_SEAM(void(), ResetCurrentTeam);
    ZENTRO_SEAM(void(const uint8_t* record, const uint8_t* extras), SetSponsoredTeam);
    // The challenges client's records are emptied by every log-in.
    ZENTRO_SEAM(void(), ClearChallenges);
    // The game list's re-registration after a silent log-in (none is defined).
    ZENTRO_SEAM(void(), ReRegisterGameList);
};
extern SLogInNeighbours LogInNeighbours;

// Log-in results the client tells apart.
enum : int32_t {
    LOGIN_RESULT_SUCCESS = 0,
    LOGIN_RESULT_INCORRECTVERSION = 1,
    LOGIN_RESULT_ALREADY_LOGGED_IN = 2,
    LOGIN_RESULT_SUCCESS_NO_SESSION = 8,
    LOGIN_RESULT_SERVER_MAINTENANCE_SCHEDULED = 9,
    LOGIN_RESULT_TIMED_OUT = 12,
    LOGIN_RESULT_WAITING = 13,
    LOGIN_RESULT_SUCCESS_PREVIOUS_SESSION = 18,
    LOGIN_RESULT_FAILED_AUTHENTICITY = 20,
};

class CLogIn {
public:
    static constexpr uint32_t c_uGuard = 0xFDFDFDFD;
    static constexpr int32_t c_iNameUnits = 16;
    static constexpr uint32_t c_uReplyBytes = 1449;

    CLogIn();
    ~CLogIn();
    CLogIn(const CLogIn&) = delete;
    CLogIn& operator=(const CLogIn&) = delete;

    void SetMasterClient(CMasterClient* client) { m_pMasterClient = client; }
    // The MAC address source (null: the chosen network adapter's); false
    // when the machine has none.
    using MacSource = bool (*)(uint8_t out[6]);
    void SetMacSource(MacSource source) { m_pfnMac = source; }
    // The launch platform's "user=" and "&session_key=" values of the command line.
    void ReadCommandLine(const char* commandLine);
    void SetPlatformFields(const char* userId, const char* sessionKey);
    void SetPassword(const char16_t* password);
    const char16_t* GetPassword() const { return m_szPassword; }
    // Every field to its start value (a fresh user, tests).
    void Clear();

    bool BeginLogIn();
    int32_t GetLogInResult();
    void BeginSilentLogIn();
    bool BeginLogOut();
    int32_t GetLogOutResult();
    bool BeginRecoverPassword();
    bool BeginRetrievePasswordQuestions();
    int32_t GetRecoverPasswordResult() const { return m_abReceived[3] ? m_aiResults[2] : 7; }
    const char16_t* GetPasswordQuestion(int32_t i) const { return i == 0 || i == 1 ? m_aszPasswordQuestions[i] : u""; }
    int32_t GetPasswordQuestionsResult() const { return m_abReceived[4] ? m_aiResults[3] : 5; }
    // The two requests above send nothing, so no server answers them; these
    // take such an answer apart as their callbacks would: byte 2 the result,
    // then with 0 the password (16 units from byte 3) or the two questions
    // (64 units each from bytes 3 and 131). A null or short answer leaves the
    // time-out code.
    void TakeRecoverPasswordReply(const uint8_t* reply, uint32_t length);
    void TakePasswordQuestionsReply(const uint8_t* reply, uint32_t length);
    bool BeginSetDisplayName(const char16_t* name);
    bool BeginSetCountryCode(const char* code);
    bool BeginSetSponsoredTeamCode(const char* code);
    int32_t GetDisplayNameResult() const { return m_abReceived[5] ? m_aiResults[4] : 7; }
    int32_t GetCountryCodeResult() const { return m_abReceived[6] ? m_aiResults[5] : 5; }
    int32_t GetSponsoredTeamCodeResult() const { return m_abReceived[7] ? m_aiResults[6] : 6; }
    bool BeginSubscriptionCheck(int32_t value);
    bool BeginPremiumAdjustment(uint8_t flag, int32_t value);
    const std::shared_ptr<CNetworkOperation>& SubscriptionCheck() const { return m_pSubscriptionCheck; }
    const std::shared_ptr<CNetworkOperation>& PremiumAdjustment() const { return m_pPremiumAdjustment; }
    int32_t GetPremiumConstraint(int32_t index) const {
        return index >= 0 && index < 3 ? m_aiPremiumConstraints[index] : 0;
    }

    void SetTrainingCertificate(bool flag);
    void SetTrainingValue(int32_t value);
    void SetUserName(const char16_t* name);
    // The user name as "Login.set" keeps it (at most 15 units), and back.
    std::u16string GetStoredUserName() const;
    void SetStoredUserName(const char16_t* stored);
    // MD5 of the name's UTF-8 form and the account pages' salt ("Services.set").
    std::string GetNameDigest() const;
    bool IsPremiumPlayer() const { return m_bPermanentPremium || m_iPremiumDays >= 1; }
    void CountMatch(bool decided);
    void AddToStatistic5(int32_t amount);

    int32_t GetPlayerID() const { return m_PlayerRecord.iPlayerID; }
    const char16_t* GetUserName() const { return m_PlayerRecord.szName; }
    const SPlayerInfo& GetPlayerRecord() const { return m_PlayerRecord; }
    uint8_t GetModeratorLevel() const { return m_uModeratorLevel; }
    int32_t GetPremiumDays() const { return m_iPremiumDays; }
    bool HasPermanentPremium() const { return m_bPermanentPremium; }
    // A premium change the master server announced: days, no longer permanent.
    void TakePremiumNotice(int32_t days) {
        m_bPermanentPremium = false;
        m_iPremiumDays = days;
    }
    // The notice the pre-game screen shows once.
    bool HasPreGameNotice() const { return m_bPreGameNotice; }
    void SetPreGameNotice(bool notice) { m_bPreGameNotice = notice; }
    int32_t GetRegion() const { return m_iRegion; }
    uint32_t GetExternalAddress() const { return m_uExternalAddress; }
    int32_t GetNumberOfLogIns() const { return m_iNumberOfLogIns; }
    uint8_t GetReplayUploadFlag() const { return m_uReplayUpload; }
    int32_t GetTrainingValue() const { return m_iTrainingValue; }
    bool HasTrainingCertificate() const { return m_bCertificate; }
    const char* GetRedirectionAddress() const { return m_szRedirection; }
    const char* GetPlatformUserId() const { return m_szPlatformUser; }
    const char* GetPlatformKey() const { return m_szPlatformKey; }
    CMasterClient* MasterClientOf() const { return m_pMasterClient; }
    bool HasMac(uint8_t out[6]) const { return GetMac(out); }
    bool IsLogInPending() const { return m_abReceived[0]; }

    // The reply handlers (null: timed out); the fuzz targets feed them.
    void OnLogInReply(const uint8_t* reply, uint32_t length);
    void OnSilentLogInReply(const uint8_t* reply, uint32_t length);
    // The fields of a log-in reply of 0, 8 or 18 (a reply of its full length).
    void TakeReplyFields(const uint8_t* reply, uint32_t length);

private:
    bool GetMac(uint8_t out[6]) const;
    bool SendLogIn(bool silent);
    bool HasPlatformFields() const { return m_szPlatformUser[0] != 0 && m_szPlatformKey[0] != 0; }
    void SilentFollowUps();
    void Report(const char* category, const char* text, int32_t value = 0) const;

    template <size_t N>
    static void SafeCopy(char (&out)[N], const char* text) {
        std::memset(out, 0, N);
        for (size_t i = 0; text != nullptr && i + 1 < N && text[i] != 0; ++i) out[i] = text[i];
    }

    uint32_t m_uGuard1 = c_uGuard;
    char16_t m_szPassword[c_iNameUnits] = {};
    char m_szPlatformUser[12] = {};
    char m_szPlatformKey[24] = {};
    uint32_t m_uExternalAddress = 0;
    SPlayerInfo m_PlayerRecord;
    int32_t m_iTrainingValue = 0;
    bool m_bCertificate = false;
    char m_szRedirection[256] = {};
    char16_t m_aszPasswordQuestions[2][64] = {};
    uint8_t m_uModeratorLevel = 0;
    int32_t m_iNumberOfLogIns = 0;
    int32_t m_iPremiumDays = -1;
    bool m_bPermanentPremium = false;
    bool m_bPreGameNotice = false;
    // Log-in pending, log-in received, log-out, recovery, questions, display
    // name, country code, sponsored-team code.
    bool m_abReceived[8] = {};
    uint8_t m_uReplayUpload = 0;
    char16_t m_szPendingDisplayName[c_iNameUnits] = {};
    char m_acPendingCountryCode[3] = {};
    char m_acPendingSponsoredCode[3] = {};
    // Log-in, log-out, recovery, questions, display name, country code, sponsored-team code.
    int32_t m_aiResults[7] = {};
    std::shared_ptr<CNetworkOperation> m_pSubscriptionCheck;
    std::shared_ptr<CNetworkOperation> m_pPremiumAdjustment;
    int32_t m_aiPremiumConstraints[3] = {};
    int32_t m_iRegion = -1;
    uint32_t m_uGuard2 = c_uGuard;

    CMasterClient* m_pMasterClient = nullptr;
    MacSource m_pfnMac = nullptr;
};
extern CLogIn LogIn;

// 138: whether the launch platform's account has a name yet.
class CUserNameCheck {
public:
    bool Begin();
    int32_t GetResult() const { return m_bReceived ? m_iResult : 4; }
    uint8_t GetAnswer() const { return m_uAnswer; }
    void OnReply(const uint8_t* reply, uint32_t length);

private:
    bool m_bReceived = false;
    int32_t m_iResult = 3;
    uint8_t m_uAnswer = 0;
};
extern CUserNameCheck UserNameCheck;

// 137: a new account.
class CRegistration {
public:
    bool Begin(const char16_t* name, const char16_t* password, const char* eMail);
    int32_t GetResult() const { return m_bReceived ? m_iResult : 9; }
    void OnReply(const uint8_t* reply, uint32_t length);

private:
    bool m_bReceived = false;
    int32_t m_iResult = 8;
};
extern CRegistration Registration;

// 144: the player's two statistics.
class CUserStatisticsQuery {
public:
    bool Begin();
    int32_t GetResult() const { return m_bReceived ? m_iResult : 4; }
    int32_t GetStatistic(int32_t n) const { return n == 0 ? m_iStatistic0 : m_iStatistic1; }
    void OnReply(const uint8_t* reply, uint32_t length);

private:
    bool m_bReceived = false;
    int32_t m_iResult = 3;
    int32_t m_iStatistic0 = 0;
    int32_t m_iStatistic1 = 0;
};
extern CUserStatisticsQuery UserStatisticsQuery;
