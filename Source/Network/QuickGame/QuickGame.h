#pragma once
// The quick-game side of the master server: a place in a random match,
// leaving a game, the dedicated-server connection notices, the ready-to-join
// push; the quick-game queue's listeners; the timed notifications that move
// the pre-game countdown; and up to five in-match messages held for the next
// simulation step. Main thread only.
#include <cstdint>
#include <memory>

#include "Network/NetworkGame/NetworkGame.h"
#include "Shared/Seams/Seam.h"

class CMasterClient;
class CNetworkOperation;

// What the random match asks of the front end's screens.
struct SQuickGameNeighbours {
    ZENTRO_SEAM_TABLE(QuickGameNeighbours);
    // The front end's team-name table at its current index for the side
    // (0, 1); unfilled: empty names.
    ZENTRO_SEAM(const char16_t*(int32_t side), TeamName);
    ZENTRO_SEAM(void(const char* category, const char* text, int32_t value), ReportEvent);
};
extern SQuickGameNeighbours QuickGameNeighbours;

// The game list's record of a random match: emptied, ids -1.
SNetworkGameRecord MakeNetworkGameDescription();

class CQuickGameClient {
public:
    static constexpr uint32_t c_uReadyBytes = 13;
    // The random-match reply reads up to byte 22.
    static constexpr uint32_t c_uRandomMatchBytes = 23;

    CQuickGameClient();
    void SetMasterClient(CMasterClient* client) { m_pMaster = client; }

    void AddPlayerToRandomMatch(int32_t sessionId);
    void RequestExitGame(int32_t sessionId);
    // Only for a current game on a dedicated server; nothing waits for it.
    bool NotifyDSConnectionStatus(int32_t sessionId, int32_t gameId, uint8_t flag);
    uint8_t GetRandomMatchResult() const;
    uint8_t GetExitGameResult() const;

    const uint8_t* GetReadyToJoin() const { return m_abReady; }
    bool IsReadyToJoin(int32_t gameId) const;
    // Game id 0, not ready; the header as at construction.
    void ClearReadyToJoin();

    // The completions.
    void OnRandomMatchReply(const uint8_t* data, uint32_t length);
    void OnReadyToJoinPush(const uint8_t* data, uint32_t length);
    void OnNotification(const uint8_t* data, uint32_t length);

    // The pre-game countdown's deadline, a front-end frame number.
    int32_t CountdownDeadline() const { return m_iCountdownDeadline; }

private:
    CMasterClient* m_pMaster = nullptr;
    std::shared_ptr<CNetworkOperation> m_pExitGame;
    std::shared_ptr<CNetworkOperation> m_pRandomMatch;
    uint8_t m_abReady[c_uReadyBytes] = {};
    int32_t m_iCountdownDeadline = 0;
};
extern CQuickGameClient QuickGameClient;

class CQuickGameQueue {
public:
    void RegisterListeners(CMasterClient* client);
    void LeaveQueue(int32_t sessionId);
    uint8_t GetLeaveResult() const;

private:
    std::shared_ptr<CNetworkOperation> m_pJoin; // never filled
    std::shared_ptr<CNetworkOperation> m_pLeave;
    CMasterClient* m_pMaster = nullptr;
};
extern CQuickGameQueue QuickGameQueue;

class CNotificationListener {
public:
    void Register(CMasterClient* client);

private:
    CMasterClient* m_pMaster = nullptr;
    std::shared_ptr<CNetworkOperation> m_pListener;
};
extern CNotificationListener NotificationListener;

class CHeldMessages {
public:
    static constexpr int32_t c_iMaxEntries = 5;
    static constexpr int32_t c_iDataBytes = 80;
    struct SEntry {
        int32_t a = 0;
        int32_t b = -1;
        int32_t iType = 0;
        int32_t iSize = 0;
        uint8_t abData[c_iDataBytes] = {};
        int32_t iExtra = -1;
    };

    // False when not held: a or b not positive, five held, a type outside
    // 36 to 51, or a size outside 0 to 80.
    bool Hold(int32_t a, int32_t b, int32_t type, int32_t size, const void* data, int32_t extra);
    void Release();
    void Clear();
    int32_t Count() const { return m_iCount; }
    const SEntry& Entry(int32_t i) const { return m_aEntries[i]; }

private:
    SEntry m_aEntries[c_iMaxEntries];
    int32_t m_iCount = 0;
};
extern CHeldMessages HeldMessages;

// The listeners and the clients' master client, the peer connector's
// entries and the held messages' release; at network start-up.
void InstallQuickGame(CMasterClient* client);
