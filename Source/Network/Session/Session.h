#pragma once
// The master-server session: its id (-1 when none), the last id started,
// the player's name (kept scrambled in memory) and up to eight observers,
// with the two cache files that carry a session across runs:
// "Cache/<user>_session.dat" (the running session's id) and
// "Cache/<user>_data.dat" (the player-data record and its CRC-32).
#include <cstdint>
#include <string>

#include "Shared/Seams/Seam.h"

// The reply handler shape of the master client's numbered requests.
using SessionAnswerHandler = void (*)(const uint8_t* answer, uint32_t length, void* context);

// What the session and its caches ask of the modules above them.
struct SSessionNeighbours {
    ZENTRO_SEAM_TABLE(SessionNeighbours);
    ZENTRO_SEAM(void(const char* category, const char* text, int32_t value), ReportEvent);
    // The log-in object's user name, whose cache files these are.
    ZENTRO_SEAM(const char16_t*(), CacheUserName);
    // The master client's requests 145 and 225.
    ZENTRO_SEAM(void(const uint8_t* record, uint8_t length, SessionAnswerHandler handler, void* context),
                SendPlayerData);
    ZENTRO_SEAM(void(int32_t playerId, SessionAnswerHandler handler, void* context), SendGetPlayerDetails);
};
extern SSessionNeighbours SessionNeighbours;

// The session observers' events.
enum : int32_t { Session_c_iStarted = 0, Session_c_iEnded = 1, Session_c_iNameSet = 2 };

class ISessionObserver {
public:
    virtual ~ISessionObserver() = default;
    virtual void OnSessionEvent(int32_t event) = 0;
};

class ISessionInterface {
public:
    virtual ~ISessionInterface() = default;
    virtual void Reset() = 0;
    virtual bool AddObserver(ISessionObserver* observer) = 0;
    virtual void NotifyObservers(int32_t event) = 0;
    virtual bool Start(int32_t sessionId, const char16_t* playerName, const uint8_t* playerData) = 0;
    virtual bool End(bool saveData) = 0;
    virtual int32_t SessionID() const = 0;
    virtual const char16_t* GetPlayerName() const = 0;
    virtual int32_t GetLastSessionID() const = 0;
};

constexpr int32_t Session_c_iMaxObservers = 8;
constexpr int32_t Session_c_iNameUnits = 16;
// The bytes of the player-data record in the log-in reply and in the file.
constexpr uint32_t Session_c_uPlayerDataBytes = 16;

// "Cache/<user><suffix>": the user name reduced to a safe file-name part.
std::string SessionCacheFileName(const char16_t* userName, const char* suffix);

class CSession final : public ISessionInterface {
public:
    CSession() { Reset(); }
    void Reset() override;
    bool AddObserver(ISessionObserver* observer) override;
    // An observer being destroyed leaves the table.
    void RemoveObserver(ISessionObserver* observer);
    void NotifyObservers(int32_t event) override;
    // playerData: the reply's 16-byte record, used when no cache file wins.
    bool Start(int32_t sessionId, const char16_t* playerName, const uint8_t* playerData) override;
    bool End(bool saveData = true) override;
    int32_t SessionID() const override { return m_iSessionID; }
    // The plain name in a shared buffer that the next call overwrites.
    const char16_t* GetPlayerName() const override;
    int32_t GetLastSessionID() const override { return m_iLastSessionID; }
    void SetPlayerName(const char16_t* name);
    // The field as it is held (tests).
    const char16_t* ScrambledName() const { return m_szPlayerName; }

private:
    int32_t m_iSessionID = -1;
    int32_t m_iLastSessionID = -1;
    char16_t m_szPlayerName[Session_c_iNameUnits] = {};
    ISessionObserver* m_apObservers[Session_c_iMaxObservers] = {};
    int32_t m_iNumObservers = 0;
};
extern CSession& Session;
