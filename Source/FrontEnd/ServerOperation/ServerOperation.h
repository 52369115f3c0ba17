#pragma once
// The front end's one queue of master-server work: screens and overlays
// queue an operation type with its parameters, Process starts the head when
// nothing runs, polls the running one through its row's result handler, and
// times it out. Exactly one runs at a time; while one runs, and for ten
// frames after, the screens take no input and a status line with a
// transmitter icon is drawn at the bottom of the screen. Fixed storage: no
// allocation per operation. Main thread only.
#include <cstdint>

#include "Shared/Seams/Seam.h"

struct QvSpriteType;
struct QvTextureType;

// One parameter record, the largest per-type record wide. The tag names the
// type the record was written for; the readers of a row use its own member.
struct SServerOperationParams {
    static constexpr int32_t c_iLongText = 256;
    int32_t iTag = 0;
    union {
        // Up to four integers and a flag: ids, indices, board numbers.
        struct {
            int32_t aiValues[4];
            uint8_t bFlag;
        } Integers;
        // Creating a game; joining one fills the password, the index and
        // the spectator flag only.
        struct {
            char16_t szName[32];
            char16_t szPassword[16];
            int32_t iOpponent; // -1: not a team game
            int32_t iPlayers;
            float fLength;
            uint32_t uFlags; // bit 4: on a dedicated server
            int32_t iExtra;
            uint8_t uSelector;
            int32_t iIndex;
            uint8_t bSpectate;
        } Game;
        // A finished match's replay: the offer uses the ids and flags, the
        // upload all of it (the bytes stay the replay's).
        struct {
            int32_t iPlayerID;
            int32_t iMatchID;
            uint16_t uValue;
            uint8_t abFlags[2];
            char szName[256];
            const uint8_t* pData;
            uint32_t uSize;
        } Replay;
        // The widest: two integers, a long text and a flag.
        struct {
            int32_t aiValues[2];
            char16_t szText[c_iLongText];
            uint8_t bFlag;
        } RespondingToInvite;
        // A player by name (buddies, ignores, evictions, bans): up to two
        // integers, the name, a reason and a flag.
        struct {
            int32_t aiValues[2];
            char16_t szName[16];
            char16_t szReason[32];
            uint8_t bFlag;
        } Player;
        // A team name or a team search text and its flag.
        struct {
            char16_t szText[24];
            uint8_t bFlag;
        } TeamText;
        // A team's two kits, five item ids each.
        struct {
            int32_t iTeamID;
            uint16_t auItems[10];
        } TeamKit;
        struct {
            int32_t iPlayerID;
            uint8_t abFlags[7];
        } Permissions;
        // The log-in and account records.
        struct {
            char16_t szUserName[16];
            char16_t szPassword[16];
            char16_t szEMail[96];
        } Registering;
        struct {
            char16_t aszTexts[2][32];
        } RecoveringPassword;
        struct {
            char16_t szName[16];
        } Name; // the user name, the display name
        struct {
            char acCode[3];
        } Code; // the country code, the sponsored-team code
        uint8_t abRaw[2 * sizeof(int32_t) + c_iLongText * sizeof(char16_t) + 4];
    };
    SServerOperationParams() : abRaw{} {}
};

// What the rows of the operations ask of the screens; the screens fill it.
struct SServerOperationScreens {
    ZENTRO_SEAM_TABLE(ServerOperationScreens);
    // ScreenManager::GoToLogInScreen.
    ZENTRO_SEAM(void(), GoToLogInScreen);
    // The game operations: the lobby's current-game and spectate-game lists
    // rebuilt; the my-team screen shown on its challenges tab, which then
    // joins the challenge game it waits for (or starts the challenge
    // again); the pre-game left; the earnings and win/lose overlays shown;
    // UserInterface::EnterGame, which returns after the match.
    ZENTRO_SEAM(void(), RebuildGameLists);
    ZENTRO_SEAM(bool(), IsChallengesTabShown);
    ZENTRO_SEAM(void(), JoinCreatedChallengeGame);
    ZENTRO_SEAM(void(), ExitPreGame);
    ZENTRO_SEAM(void(), SetEarningsRegistered);
    ZENTRO_SEAM(void(), EnterGame);
    // The buddy, team, item-mall and ranking rows' screens: the buddy system
    // dialog's request-sent notice; the buddy list's selected buddy (-1 none).
    ZENTRO_SEAM(void(const char16_t* name), QueueBuddyRequestSentNotice);
    ZENTRO_SEAM(int32_t(), SelectedBuddy);
    // The my-team screen's tab and its lists rebuilt from the team records.
    ZENTRO_SEAM(int32_t(), MyTeamTab);
    ZENTRO_SEAM(void(int32_t tab), SetMyTeamTab);
    ZENTRO_SEAM(void(), RebuildTeamMembers);
    ZENTRO_SEAM(void(), RebuildTeamPermissions);
    // The my-player lists from the items for sale; the kit lists from the team items.
    ZENTRO_SEAM(void(), RebuildAvailableItems);
    // The abilities tab takes its offers from the items for sale, before the
    // avatar's item-mall prices are taken from them.
    ZENTRO_SEAM(void(), SetAbilityItems);
    ZENTRO_SEAM(void(), RebuildTeamKitItems);
    // The open tournament details overlay takes the new details.
    ZENTRO_SEAM(void(), RefreshTournamentDetails);
    // The rankings screen (team: its team board): whether the team board is
    // shown, its element count, first shown and selected rank, page, rows.
    ZENTRO_SEAM(bool(), IsTeamBoardShown);
    ZENTRO_SEAM(void(bool team, int32_t count), SetRankingsElementCount);
    ZENTRO_SEAM(void(bool team, int32_t firstRank, int32_t selectedRank), SetRankingsSelection);
    ZENTRO_SEAM(void(bool team, int32_t page), SetRankingsPage);
    ZENTRO_SEAM(void(bool team), RebuildRankings);
    // The ticker's segment (the requester): the count arrived; the ranks.
    ZENTRO_SEAM(void(int32_t requester, bool team), TickerCountArrived);
    ZENTRO_SEAM(void(int32_t requester, bool team), TickerTakeRanks);
    // The log-in and account rows.
    ZENTRO_SEAM(void(), GoToLogInScreenAfterLogOut);
    ZENTRO_SEAM(void(), GoToNewsScreenAfterLogIn);
    ZENTRO_SEAM(bool(), IsLogInScreenMain);
    ZENTRO_SEAM(void(), ShowChooseUserNameOverlay);
    ZENTRO_SEAM(void(), CloseChooseUserNameOverlay);
    ZENTRO_SEAM(void(), CloseRegistrationOverlay);
    ZENTRO_SEAM(void(), ShowForgottenPasswordOverlay);
    ZENTRO_SEAM(void(), CloseForgottenPasswordOverlay);
    ZENTRO_SEAM(void(), ShowCountrySelectionOverlay);
    ZENTRO_SEAM(void(), CloseCountrySelectionOverlay);
    ZENTRO_SEAM(void(), CloseTeamSelectionOverlay);
    ZENTRO_SEAM(void(), ShowPlayerDetailsOverlay);
    // The front end's pending-action value (the selected row's code).
    ZENTRO_SEAM(int32_t(), PendingAction);
    ZENTRO_SEAM(void(int32_t value), SetPendingAction);
    ZENTRO_SEAM(void(), RequestQuitNextFrame);
    ZENTRO_SEAM(void(int32_t frames), SetQuitCountdown);
    // The screens' statistics time stamp := now.
    ZENTRO_SEAM(void(), StampStatisticsRefresh);
    // The abilities recounted from the inventory, the avatar's available
    // items committed and the shown ones reverted to them.
    ZENTRO_SEAM(void(), CommitAvatarItems);
    // Of screens not built yet: the game list's spectate, the local
    // replays' start, the forgotten-password overlay's questions, the log-in
    // screen's password box, the feedback overlays' sender record, the
    // language bar's selection, the remembered tabs (and the general tab's
    // badge countdown), the ticker.
    ZENTRO_SEAM(void(), JoinSelectedGameAsSpectator);
    ZENTRO_SEAM(void(bool first, bool second), StartLocalReplay);
    ZENTRO_SEAM(void(const char16_t* first, const char16_t* second), SetPasswordQuestions);
    ZENTRO_SEAM(void(const char16_t* password), SetLogInPasswordBox);
    ZENTRO_SEAM(void(const char16_t* name, int32_t playerId, const char* countryCode), SetReporterRecord);
    ZENTRO_SEAM(int32_t(), SelectedLanguageIndex);
    ZENTRO_SEAM(void(int32_t badgeFrames), ResetRememberedTabs);
    ZENTRO_SEAM(void(), RestartTicker);
};
extern SServerOperationScreens ServerOperationScreens;

// The master client and session as the queue reads them; filled at
// start-up with the real ones.
struct SServerOperationNeighbours {
    ZENTRO_SEAM_TABLE(ServerOperationNeighbours);
    ZENTRO_SEAM(bool(), IsMasterConnected);
    // CSession id, -1 without a session; unfilled answers 0.
    ZENTRO_SEAM(int32_t(), SessionId);
    ZENTRO_SEAM(void(bool saveData), EndSession);
    // The master client's request time-out in milliseconds.
    ZENTRO_SEAM(uint32_t(), RequestTimeoutMs);
    // CErrorReporter::ReportEvent (category, text, value).
    ZENTRO_SEAM(void(const char* category, const char* text, int32_t value), ReportEvent);
};
extern SServerOperationNeighbours ServerOperationNeighbours;

class CServerOperation;

// A type's row: its start, its result handler (called every frame while it
// is current), its log name and its report category. The area modules fill
// the rows of their types; an empty row cannot be queued.
struct SServerOperationRow {
    void (*pfnStart)(CServerOperation& queue) = nullptr;
    void (*pfnProcess)(CServerOperation& queue) = nullptr;
    const char* pszLogName = nullptr;
    const char* pszCategory = nullptr;
};

class CServerOperation {
public:
    enum eType : int32_t {
        eType_None = 0,
        eType_CheckingUserName = 1,
        eType_SettingUserName = 2,
        eType_ValidatingIsSubscribingPlayer = 3,
        eType_DecrementingPremiumPlayerConstraint = 4,
        eType_Registering = 5,
        eType_LoggingIn = 6,
        eType_RegisteringNotifyPeer = 7,
        eType_LoggingOut = 8,
        eType_RetrievingPasswordQuestions = 9,
        eType_RecoveringPassword = 10,
        eType_RetrievingLatestNews = 11,
        eType_VerifyingIgnoreList = 12,
        eType_RefreshingBuddyList = 13,
        eType_RefreshingUserStatistics = 14,
        eType_RefreshingCurrentGameList = 15,
        eType_RefreshingOpponentTeamList = 16,
        eType_AddingPlayerToRandomMatch = 17,
        eType_RemovingPlayerFromQuickGame = 18,
        eType_Creating = 19,
        eType_JoiningGame = 20,
        eType_DeletingGame = 21,
        eType_RequestingAddBuddy = 22,
        eType_AnsweringBuddyRequest = 23,
        eType_AddingBuddy = 24,
        eType_RemovingBuddy = 25,
        eType_AddingIgnore = 26,
        eType_RemovingIgnore = 27,
        eType_AcknowledgingRejection = 28,
        eType_SendingChatNotification = 29,
        eType_MarkingMessageAsRead = 30,
        eType_FindingBuddy = 31,
        eType_GettingTeamInfo = 32,
        eType_FindingTeam = 33,
        eType_SettingDisplayName = 34,
        eType_SettingCountryCode = 35,
        eType_SettingSponsoredTeamCode = 36,
        eType_GettingPlayerDetails = 37,
        eType_GettingTeamDetails = 38,
        eType_SettingPlayerData = 39,
        eType_SettingTeamKit = 40,
        eType_GettingTeamKit = 41,
        eType_BanningPlayer = 42,
        eType_GettingInventory = 43,
        eType_GettingTeamInventory = 44,
        eType_GettingAvailableItems = 45,
        eType_GettingAvailableTeamItems = 46,
        eType_PurchasingItem = 47,
        eType_PurchasingTeamItem = 48,
        eType_CreatingTeam = 49,
        eType_LeavingTeam = 50,
        eType_ClosingTeam = 51,
        eType_DonatingToTeam = 52,
        eType_InvitingPlayerToJoinTeam = 53,
        eType_RespondingToInvite = 54,
        eType_EvictingPlayerFromTeam = 55,
        eType_GettingTeamMemberList = 56,
        eType_GettingTeamPermissions = 57,
        eType_SettingTeamPermissions = 58,
        eType_GettingTeamChallenges = 59,
        eType_GettingCurrentTournaments = 60,
        eType_GettingCompletedTournaments = 61,
        eType_JoiningTournament = 62,
        eType_LeavingTournament = 63,
        eType_GettingTournamentParticipants = 64,
        eType_GettingTournamentDetails = 65,
        eType_GettingPlayerLeaderboardElements = 66,
        eType_GettingPlayerRanks = 67,
        eType_GettingPlayerRanksNearPlayerID = 68,
        eType_GettingTeamLeaderboardElements = 69,
        eType_GettingTeamRanks = 70,
        eType_GettingTeamRanksNearTeamID = 71,
        eType_RegisteringEarnings = 72,
        eType_AskingUploadReplayFile = 73,
        eType_UploadingReplayFile = 74,
        eType_ExitingGameRequest = 75,
        eType_Count = 76,
    };

    static constexpr int32_t c_iQueueSize = 128;
    static constexpr int32_t c_iBusyFrames = 10;
    static constexpr int32_t c_iIconSteps = 10;
    static constexpr int32_t c_iFullReportFrames = 150;

    // How a listed failure ends.
    enum class EEnd { Error, Warning, Information };
    struct SFailure {
        int32_t iResult;
        const char* pszName; // "TOO MANY BUDDIES"; null: no report
        const char* pszKey; // the dialog text key, "SOABTO"
        EEnd eEnd;
    };
    // A result handler's reading of its module's result: the pending values,
    // success, not logged in, then the listed failures.
    struct SResultRule {
        int32_t aiPending[2];
        int32_t iSuccess;
        int32_t iNotLoggedIn;
        const SFailure* pFailures;
        int32_t iFailures;
    };
    enum class EOutcome { Pending, Success, Ended };

    // The queue operations of the game, earnings and replay types and of
    // joining (GameOperations.cpp, JoinOperation.cpp): each does nothing
    // while the master client is not connected.
    void QueueRefreshingCurrentGameList();
    void QueueAddingPlayerToRandomMatch(int32_t value);
    void QueueCreating(const char16_t* name, const char16_t* password, int32_t opponent, int32_t players, float length,
                       uint32_t flags, int32_t extra, uint8_t selector);
    void QueueJoiningGame(int32_t index, const char16_t* password, bool spectate);
    void QueueDeletingGame();
    void QueueRegisteringEarnings(int32_t first, int32_t second);
    void QueueAskingUploadReplayFile(int32_t matchId, uint16_t value, uint8_t first, uint8_t second);
    // False when not queued: the caller keeps (and frees) the bytes.
    bool QueueUploadingReplayFile(int32_t playerId, int32_t matchId, uint16_t value, uint8_t first, uint8_t second,
                                  const char* name, const uint8_t* data, uint32_t size);
    void QueueExitingGameRequest();

    // Roles.
    bool Create();
    void Destroy();
    void Localise();
    void Render();
    void UpdateWidgets();

    // Appends the type and (when given) a copy of its record; refuses a
    // type without a filled row.
    void Enqueue(int32_t type, const SServerOperationParams* params = nullptr);
    void Dequeue();
    void Process();
    void StartOperation();
    void Reset();
    void ClearCurrentOperation();
    void EndWithError(const char16_t* title, const char16_t* text);
    void EndWithWarning(const char16_t* title, const char16_t* text);
    void EndWithInformation(const char16_t* title, const char16_t* text);

    // The shared result pattern for the current type: on success the
    // current type is 0 and the caller runs the follow-up.
    EOutcome ApplyResult(int32_t result, const SResultRule& rule);
    // Reports "<log name><suffix>" under the current type's category.
    void ReportCurrent(const char* suffix);

    // The buddy, ignore-list, message and ban operations.
    void QueueRequestingAddBuddy(const char16_t* name);
    void QueueAnsweringBuddyRequest(const char16_t* name, int32_t playerId, bool accept);
    void QueueAddingBuddy(const char16_t* name, int32_t playerId);
    void QueueRemovingBuddy(const char16_t* name);
    void QueueAddingIgnore(const char16_t* name);
    void QueueRemovingIgnore(const char16_t* name);
    void QueueAcknowledgingRejection(const char16_t* name, int32_t playerId);
    void QueueSendingChatNotification(int32_t playerId);
    void QueueMarkingMessageAsRead(int32_t messageId);
    void QueueFindingBuddy(const char16_t* text);
    void QueueBanningPlayer(const char16_t* name, int32_t minutes, const char16_t* reason);
    // The team operations.
    void QueueGettingTeamInfo(int32_t teamId);
    void QueueFindingTeam(const char16_t* text, bool flag);
    void QueueGettingTeamDetails(int32_t teamId);
    void QueueSettingTeamKit(int32_t teamId, const int32_t (&itemIds)[10]);
    void QueueGettingTeamKit(int32_t teamId);
    void QueueCreatingTeam(const char16_t* name);
    void QueueLeavingTeam();
    void QueueClosingTeam();
    void QueueDonatingToTeam(int32_t amount);
    void QueueInvitingPlayerToJoinTeam(int32_t playerId, const char16_t* text);
    void QueueRespondingToInvite(int32_t firstId, int32_t secondId, const char16_t* text, bool answer);
    void QueueEvictingPlayerFromTeam(int32_t playerId, const char16_t* name);
    void QueueGettingTeamMemberList(int32_t teamId);
    void QueueGettingTeamPermissions();
    void QueueSettingTeamPermissions(int32_t playerId, const uint8_t (&flags)[7]);
    void QueueGettingTeamChallenges(int32_t teamId);
    // The item mall.
    void QueueGettingAvailableItems(int32_t category, int32_t selector);
    void QueueGettingAvailableTeamItems(int32_t category, int32_t selector);
    void QueuePurchasingItem(int32_t itemId);
    void QueuePurchasingTeamItem(int32_t itemId);
    // Tournaments and leaderboards (requester 0: the rankings screen, else the ticker's segment).
    void QueueGettingCurrentTournaments(int32_t selector);
    void QueueGettingCompletedTournaments(bool flag, int32_t selector);
    void QueueJoiningTournament(int32_t tournamentId);
    void QueueLeavingTournament(int32_t tournamentId);
    void QueueGettingTournamentParticipants(int32_t tournamentId);
    void QueueGettingTournamentDetails(int32_t tournamentId);
    void QueueGettingPlayerLeaderboardElements(int32_t requester, int32_t board);
    void QueueGettingPlayerRanks(int32_t requester, int32_t firstRank, int32_t count, int32_t board);
    void QueueGettingPlayerRanksNearPlayerID(int32_t playerId, int32_t count, int32_t board);
    void QueueGettingTeamLeaderboardElements(int32_t requester, int32_t board);
    void QueueGettingTeamRanks(int32_t requester, int32_t firstRank, int32_t count, int32_t board);
    void QueueGettingTeamRanksNearTeamID(int32_t teamId, int32_t count, int32_t board);
    // The log-in and account operations (LogInOperations.cpp).
    void QueueSettingUserName(const char16_t* name);
    void QueueValidatingIsSubscribingPlayer(int32_t feature);
    void QueueDecrementingPremiumPlayerConstraint(int32_t feature);
    void QueueRegistering(const char16_t* userName, const char16_t* password, const char16_t* eMail);
    void QueueLoggingIn();
    void QueueLoggingOut(bool exitAfterwards);
    void QueueRecoveringPassword(const char16_t* first, const char16_t* second);
    void QueueRetrievingLatestNews();
    void QueueVerifyingIgnoreList();
    void QueueRefreshingBuddyList();
    void QueueRefreshingUserStatistics();
    void QueueSettingDisplayName(const char16_t* name);
    void QueueSettingCountryCode(const char* code);
    void QueueSettingSponsoredTeamCode(const char* code);
    void QueueGettingPlayerDetails(int32_t playerId);
    void QueueGettingInventory();
    void QueueGettingTeamInventory();

    static const char* GetTypeName(int32_t type);
    // The status and title keys of a type (null outside 1 to 75, and for
    // the title of a type that raises no dialog; "SOMNON" for 0).
    static const char16_t* StatusKey(int32_t type);
    static const char16_t* TitleKey(int32_t type);
    // The resolved texts (null before Localise): the status line, the
    // dialog title, any SOAB key the rows name.
    const char16_t* StatusText(int32_t type) const;
    const char16_t* TitleText(int32_t type) const;
    const char16_t* DialogText(const char* key) const;

    // Indexed by type; 0 and every unbuilt type stay empty.
    static SServerOperationRow Rows[eType_Count];
    static constexpr int32_t c_iNumDialogKeys = 217;

    int32_t CurrentType() const { return m_iCurrentType; }
    const SServerOperationParams& CurrentParams() const { return m_CurrentParams; }
    int32_t QueuedCount() const { return m_iQueued; }
    int32_t QueuedType(int32_t i) const { return m_aiQueueTypes[i]; }
    int32_t BusyCountdown() const { return m_iBusyCountdown; }
    int32_t TimeOutCount() const { return m_iTimeOutCount; }
    int32_t IconStep() const { return m_iIconStep; }
    QvSpriteType* Icon() const { return m_pIcon; }

private:
    bool GatePasses() const;
    const SServerOperationRow* Row(int32_t type) const;
    void Report(const char* category, const char* text) const;

    QvSpriteType* m_pIcon = nullptr;
    QvTextureType* m_apTransmitters[2] = {};
    const char16_t* m_apStatusTexts[eType_Count] = {};
    const char16_t* m_apTitleTexts[eType_Count] = {};
    const char16_t* m_apDialogTexts[c_iNumDialogKeys] = {};
    int32_t m_iCurrentType = 0;
    SServerOperationParams m_CurrentParams;
    int32_t m_aiQueueTypes[c_iQueueSize] = {};
    SServerOperationParams m_aQueueParams[c_iQueueSize];
    int32_t m_iQueued = 0;
    int32_t m_iIconStep = 0;
    int32_t m_iBusyCountdown = 0;
    int32_t m_iTimeOutCount = 0;
};

extern CServerOperation ServerOperation;
// The frame at which "queue is full" was last reported (0: never).
extern int32_t ServerOperation_iLastFullReportFrame;

// Fills the front end's, the master client's and the match loop's entries
// of the queue, and the queue's own neighbours.
void InstallServerOperation();
