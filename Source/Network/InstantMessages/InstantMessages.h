#pragma once
// What the master server tells the player outside a reply: instant and
// offline messages, buddy status and events, buddy-chat invitations, renames,
// detail changes and system notifications. They become buddy-list and
// chat-room entries and general-dialog messages. Texts from the servers go
// into the language tables' formats only as arguments.
#include <cstdint>
#include <string>

#include "Network/Session/Session.h"
#include "Shared/Seams/Seam.h"

class CMasterClient;

// What the instant messages ask of the modules above them.
struct SIMNeighbours {
    ZENTRO_SEAM_TABLE(IMNeighbours);
    ZENTRO_SEAM(void(const char* category, const char* text, int32_t value), ReportEvent);
    ZENTRO_SEAM(const char16_t*(const char* key), FindString);
    // The general dialog.
    ZENTRO_SEAM(void(const char16_t* title, const char16_t* text), QueueWarning);
    ZENTRO_SEAM(void(const char16_t* sender, const char16_t* title, const char16_t* text, uint32_t messageId),
                QueueIncomingMessage);
    ZENTRO_SEAM(void(uint32_t gameId), QueueChallengeStartingNotice);
    ZENTRO_SEAM(void(const char16_t* name, uint32_t gameId), QueueChallengeReadyNotice);
    ZENTRO_SEAM(void(const char16_t* name), QueueChallengeWaitingQuestion);
    ZENTRO_SEAM(void(const char16_t* name), QueueChallengeSoonNotice);
    // The server-operation queue emptied; the log-in screen; the log-out.
    ZENTRO_SEAM(void(), ResetServerOperations);
    ZENTRO_SEAM(void(), GoToLogInScreen);
    ZENTRO_SEAM(void(), PerformLogOutProcess);
    ZENTRO_SEAM(void(), QueueGettingInventory);
    ZENTRO_SEAM(void(uint32_t messageId), QueueMarkingMessageAsRead);
    // The player is in a match; the game peer is connected to a session.
    ZENTRO_SEAM(bool(), IsInGame);
    ZENTRO_SEAM(bool(), IsGamePeerConnected);
    // The team manager.
    ZENTRO_SEAM(void(), ClearTeam);
    ZENTRO_SEAM(void(bool busy), SetTeamBusy);
    ZENTRO_SEAM(const char16_t*(), LocalTeamName);
    // The screens' refreshes and flags.
    ZENTRO_SEAM(void(), RefreshTeamScreen);
    // The my team screen's permissions and (the team's balance) kit tabs.
    ZENTRO_SEAM(void(), RefreshTeamPermissions);
    ZENTRO_SEAM(void(), RefreshTeamInventory);
    ZENTRO_SEAM(void(), RefreshTournamentScreen);
    ZENTRO_SEAM(void(), RefreshTournamentList);
    ZENTRO_SEAM(void(), RefreshChallengePage);
    ZENTRO_SEAM(void(), SetChallengeChanged);
    // The pre-game screen, each with the notification's challenge id.
    ZENTRO_SEAM(void(int32_t challengeId), StartChallengeGame);
    ZENTRO_SEAM(bool(int32_t challengeId), IsCurrentChallengeGame);
    ZENTRO_SEAM(void(), ExitPreGame);
    ZENTRO_SEAM(void(int32_t challengeId), ExitPreGameIfChallengeGame);
    // Texts: a tournament kind's name (null: its number), the money unit,
    // a time as the front end shows it.
    ZENTRO_SEAM(const char16_t*(int32_t kind), TournamentKindName);
    ZENTRO_SEAM(const char16_t*(), MoneyUnitText);
    ZENTRO_SEAM(std::u16string(uint32_t time), FormatDateTime);
};
extern SIMNeighbours IMNeighbours;

inline constexpr int32_t IM_c_iMaxUnread = 32;
inline constexpr uint32_t IM_c_uOfflineBytes = 32768;
inline constexpr int32_t IM_c_iNumTexts = 33;

class CIM final : public ISessionObserver {
public:
    static constexpr uint32_t c_uGuard = 0xFDFDFDFDu;

    CIM();
    ~CIM() override;
    CIM(const CIM&) = delete;
    CIM& operator=(const CIM&) = delete;

    void SetMasterClient(CMasterClient* client) { m_pMaster = client; }
    void OnSessionEvent(int32_t) override {}
    void Reset();
    void Localise();

    // Every packet of the master server; acts on 147, 163 to 165, 168, 169, 171.
    void ProcessIncomingPacket(const uint8_t* data, uint32_t length);
    void StoreOfflineMessages(const uint8_t* data, uint32_t length);
    void ProcessOfflineMessages();
    void ShowInGameNotifications();

    bool AddUnreadNotification(uint32_t messageId, uint8_t flags);
    bool RemoveUnreadSystemNotification(uint32_t messageId);
    int32_t GetUnreadCount() const { return m_iUnread; }
    int32_t GetInGameCount() const { return m_iInGameCount; }
    bool IsLogOutRequested() const { return m_bLogOut != 0; }

    bool SendInstantMessage(int32_t playerId, const char16_t* text);
    bool MarkMessageAsRead(uint32_t messageId);
    bool RegisterNotifyPeer();
    int32_t GetSendResult() const { return m_bSendFinished ? m_iSendResult : 6; }
    int32_t GetMarkResult() const { return m_bMarkFinished ? m_iMarkResult : 4; }
    int32_t GetRegisterResult() const { return m_bRegisterFinished ? m_iRegisterResult : 3; }

    bool BeginSendIMChatNotification(int32_t buddy);
    int32_t GetChatNotificationResult();

    // "%d (%s %s)": number, kind name, start time of the earnings record.
    static std::u16string FormatTournamentText(const char16_t* recordText);
    const char16_t* Text(int32_t i) const { return m_apszTexts[i]; }

private:
    void Report(const char* text) const;
    void Show(const std::u16string& text, const char16_t* title, uint32_t messageId, const char16_t* sender = u"");
    void ProcessMessage(const uint8_t* data, uint32_t length);
    void ProcessSystemNotification(uint8_t type, int32_t value, const char16_t* text, uint32_t messageId);
    void OnChatNotificationReply(const uint8_t* data, uint32_t length);
    void OnMarkReply(const uint8_t* data, uint32_t length);

    uint8_t m_abOffline[IM_c_uOfflineBytes] = {};
    uint32_t m_uOfflineLength = 0;
    uint32_t m_uiGuard1 = c_uGuard;
    uint8_t m_bLogOut = 0;
    int32_t m_iInGameCount = 0;
    struct SUnread {
        uint32_t uMessageID = 0;
        uint8_t uFlags = 0;
    } m_aUnread[IM_c_iMaxUnread];
    int32_t m_iUnread = 0;
    uint32_t m_uDeadline = 0;
    uint8_t m_bRoomKnown = 0;
    int32_t m_iChatSession = -1;
    int32_t m_iChatPlayerID = 0;
    uint8_t m_bChatFinished = 1;
    int32_t m_iChatResult = 7;
    uint8_t m_bRegisterFinished = 1, m_bSendFinished = 1, m_bMarkFinished = 1;
    int32_t m_iRegisterResult = 2, m_iSendResult = 6, m_iMarkResult = 3;
    uint32_t m_uMarking = 0;
    const char16_t* m_apszTexts[IM_c_iNumTexts] = {};
    uint32_t m_uiGuard2 = c_uGuard;
    CMasterClient* m_pMaster = nullptr;
};

extern CIM IM;

// The text keys in their lookup order.
extern const char* const IM_c_apszTextKeys[IM_c_iNumTexts];
