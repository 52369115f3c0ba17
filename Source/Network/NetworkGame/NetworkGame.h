#pragma once
// The client's copy of the master server's list of open games, in ranking
// order, with the game being created, joined or played (the current game).
// The lobby reads the list by index; the front end starts refreshes,
// creations, deletions and joins here and polls their results once a frame.
#include <cstdint>
#include <memory>
#include <string>

#include "Network/MasterClient/MasterClient.h"
#include "Shared/Seams/Seam.h"

class CDebugLog;

struct SNetworkGameRecord {
    char16_t szGameName[32] = {};
    uint8_t bIsPrivate = 0;
    uint8_t uPlayersFlag = 0;
    int32_t iGameID = 0;
    int32_t iChallengeID = 0;
    int32_t iOwnTeamID = -1;
    int32_t iOpponentTeamID = -1;
    int32_t iNumPlayers = 0;
    int32_t iMaxPlayers = 0;
    uint32_t uServerIP = 0;
    uint16_t uServerPort = 0;
    uint32_t uLanIP = 0;
    uint16_t uLanPort = 0;
    int32_t iPing = 0;
    int32_t iTimeLeft = 0;
    char szCountry[3] = {};
    int32_t iRegion = 0;
    char szSponsoredTeamCode[3] = {};
    uint8_t uNATType = 0;
    int32_t iOwnerPlayerID = 0;
    uint32_t uFlags = 0;
    uint32_t uCarried1 = 0;
    char16_t szOwnerName[16] = {};
    uint8_t uCarried2 = 0;
    uint8_t aGuid[16] = {};
    uint32_t uOwnerLifetimeEarnings = 0;
    uint8_t uTeamDetailsSelector = 0;
    uint8_t bReadyOnDedicatedServer = 0;
};

inline constexpr uint32_t NetworkGame_c_uDedicatedServerFlag = 0x10;
inline constexpr uint32_t NetworkGame_c_uNoJoinCheckFlag = 0x20;

// What the game list asks of modules above it or not built yet.
struct SNetworkGameNeighbours {
    ZENTRO_SEAM_TABLE(NetworkGameNeighbours);
    // CErrorReporter::ReportEvent (category, text, value).
    ZENTRO_SEAM(void(const char* category, const char* text, int32_t value), ReportEvent);
    // CLogIn: the local player's id, name, two-letter country code;
    // CPlayerInventory: lifetime earnings; the NAT-type test's byte.
    ZENTRO_SEAM(uint32_t(), LocalPlayerID);
    ZENTRO_SEAM(const char16_t*(), LocalPlayerName);
    ZENTRO_SEAM(const char*(), LocalCountryCode);
    ZENTRO_SEAM(int32_t(), LocalLifetimeEarnings);
    ZENTRO_SEAM(uint8_t(), LocalNATType);
    // CCountryTable::GetRanking (local code, game's code).
    ZENTRO_SEAM(uint32_t(const char* localCountry, const char* gameCountry), ConnectionRanking);
    // CTeamManager::GetTeamID (selector).
    ZENTRO_SEAM(int32_t(bool selector), TeamID);
    // CGamePeer: PreInit (false when it failed), the host flag, its GUID.
    ZENTRO_SEAM(bool(int32_t maxIncoming, bool host, bool dedicated), GamePeerPreInit);
    ZENTRO_SEAM(bool(), IsHost);
    ZENTRO_SEAM(void(uint8_t guid[16]), GamePeerGuid);
    // The settings GameServerHostName (as an IPv4 address), GameServerPort
    // and NetworkGamePort.
    ZENTRO_SEAM(uint32_t(), GameServerAddress);
    ZENTRO_SEAM(uint16_t(), GameServerPort);
    ZENTRO_SEAM(uint16_t(), NetworkGamePort);
    // CServerOperation::QueueJoiningGame (index, password).
    ZENTRO_SEAM(void(int32_t index, const char16_t* password), QueueJoiningGame);
    // CPeerConnector: BeginJoin (current game, password, spectate) and the
    // join state machine's result (unfilled: 8, no join running).
    ZENTRO_SEAM(void(const SNetworkGameRecord& game, const char16_t* password, bool spectate), BeginJoin);
    ZENTRO_SEAM(int32_t(), JoinResult);
};
extern SNetworkGameNeighbours NetworkGameNeighbours;

class CNetworkGame final : public ISessionObserver {
public:
    static constexpr int32_t c_iMaxGames = 8192;

    CNetworkGame();
    ~CNetworkGame() override;
    CNetworkGame(const CNetworkGame&) = delete;
    CNetworkGame& operator=(const CNetworkGame&) = delete;

    bool PreInit();
    void Shutdown();

    bool BeginRefreshGameList();
    int32_t GetRefreshResult() const;
    bool BeginCreateGame(const char16_t* name, const char16_t* password, int32_t opponentTeamId, int32_t maxPlayers,
                         float byteValue, uint32_t flags, int32_t challengeId, uint8_t selector);
    int32_t GetCreateResult();
    // False without a session or a master client.
    bool BeginDeleteGame();
    int32_t GetDeleteResult() const;
    // False (reported) for a bad index or a failed pre-initialisation.
    bool BeginJoinGame(int32_t index, const char16_t* password, bool spectate);
    int32_t GetJoinResult() const;
    // The opponent-team list is asked of no server: a session is all it
    // needs, and its result is always 3 (unknown).
    bool BeginRefreshOpponentTeamList() const { return IsSessionValid(); }
    int32_t GetOpponentTeamListResult() const { return 3; }

    bool IsSessionValid() const;
    void OnSessionEvent(int32_t event) override;
    void ClearGameList();
    void ForgetCurrentGame();
    bool AddGame(const SNetworkGameRecord& game);

    // Listed game i; a bad index is reported once per accessor.
    SNetworkGameRecord GetGame(int32_t i);
    std::u16string GetGameName(int32_t i) const;
    int32_t GetGameID(int32_t i);
    int32_t GetChallengeID(int32_t i);
    uint32_t GetFlags(int32_t i);
    bool IsDedicatedServerGame(int32_t i);
    uint8_t GetIsPrivate(int32_t i);
    int32_t GetMaxPlayers(int32_t i);
    int32_t GetNumPlayers(int32_t i);
    uint8_t GetNATType(int32_t i);
    int32_t GetOpponentTeamID(int32_t i);
    uint32_t GetOwnersLifetimeEarnings(int32_t i);
    int32_t GetRegion(int32_t i);
    std::string GetCountry(int32_t i);
    std::string GetSponsoredTeamCode(int32_t i);
    int32_t GetTimeLeft(int32_t i);
    int32_t GetConnectionRanking(int32_t i);
    bool IsBeginnerGame(int32_t i);
    bool HasBothTeams(int32_t i);
    int32_t GetNumGames() const { return m_iNumGames; }
    int32_t FindGameByChallengeID(int32_t challengeId) const;
    int32_t GetListVersion() const { return m_iListVersion; }

    const SNetworkGameRecord& GetCurrentGame() const { return m_CurrentGame; }
    int32_t GetCurrentGameID() const { return m_iCurrentGameID; }
    bool IsCurrentGameOnDedicatedServer() const;
    bool IsCurrentGameNoJoinCheck() const;
    bool IsCurrentGameTeamGame() const;
    bool IsCurrentGameBeginnerGame() const;
    int32_t GetCurrentMaxPlayers() const { return m_CurrentGame.iMaxPlayers; }
    bool IsSpectating() const { return m_bSpectating; }
    void SetIsSpectating(bool spectating) { m_bSpectating = spectating; }
    CDebugLog* GetDebugLog() const { return m_pDebugLog.get(); }

    // The answers of requests 181, 175 and 176 (null: failed or timed out).
    void OnListAnswer(const uint8_t* answer, uint32_t length);
    void OnCreateAnswer(const uint8_t* answer, uint32_t length);
    void OnDeleteAnswer(const uint8_t* answer, uint32_t length);

private:
    enum EAccessor : int {
        eGetGame, eGetGameID, eGetChallengeID, eGetFlags, eIsDedicatedServerGame, eGetIsPrivate, eGetMaxPlayers,
        eGetNumPlayers, eGetNATType, eGetOpponentTeamID, eGetOwnersLifetimeEarnings, eGetRegion, eGetCountry,
        eGetSponsoredTeamCode, eGetTimeLeft, eGetConnectionRanking, eIsBeginnerGame, eHasBothTeams, eNumAccessors
    };
    // False (after the report) when i names no listed game.
    bool CheckIndex(int32_t i, EAccessor accessor, const char* text, bool withCount);
    bool ParseListAnswer(const uint8_t* answer, uint32_t length, int32_t& removed);
    void RemoveAt(int32_t i);
    int32_t FindGame(int32_t gameId) const;
    uint32_t RankingOf(const SNetworkGameRecord& game) const;
    void SetCurrentGame(const SNetworkGameRecord& game);

    uint32_t m_uGuard1 = 0xFDFDFDFD;
    std::unique_ptr<CDebugLog> m_pDebugLog;
    // One record more than the list holds: a game just created sits past the
    // listed ones, even in a full list.
    std::unique_ptr<SNetworkGameRecord[]> m_pGames;
    int32_t m_iNumGames = 0;
    int32_t m_iListVersion = -1;
    uint8_t m_bListAnswerReceived = 1;
    int32_t m_iListResult = 8;
    uint8_t m_bCreateAnswerReceived = 1;
    int32_t m_iCreateResult = 14;
    uint8_t m_bDeleteAnswerReceived = 1;
    int32_t m_iDeleteResult = 6;
    struct SCreateRequest {
        char16_t szName[32] = {};
        char16_t szPassword[16] = {};
        int32_t iOwnTeamID = -1;
        int32_t iOpponentTeamID = -1;
        int32_t iMaxPlayers = 0;
        uint32_t uFlags = 0;
        uint8_t uSelector = 0;
        int32_t iChallengeID = 0;
    } m_CreateRequest;
    // The join context's password and spectate flag.
    char16_t m_szJoinPassword[16] = {};
    bool m_bSpectating = false;
    SNetworkGameRecord m_CurrentGame;
    int32_t m_iCurrentGameID = 0;
    int32_t m_iCurrentOwnerID = 0;
    int32_t m_iCurrentValue = 0;
    int32_t m_iOwnTeamID = -1;
    int32_t m_iOpponentTeamID = -1;
    uint32_t m_auCreationValues[2] = {};
    int32_t m_iSortMode = 1;
    int32_t m_iSortDirection = 0;
    bool m_abReported[eNumAccessors] = {};
    uint32_t m_uGuard2 = 0xFDFDFDFD;
};
extern CNetworkGame NetworkGame;
