#pragma once
// The game play log: during a match this client plays (not boot camp, not a
// replay, not as a spectator), who was present, who scored and the time
// actually played; at the end the record goes to the master server as
// request 186. Main thread only.
#include <cstdint>

#include "Shared/Seams/Seam.h"

// What the log needs of the online services and the game peer.
struct SGamePlayLogNeighbours {
    ZENTRO_SEAM_TABLE(GamePlayLogNeighbours);
    // CSession: the current game's session id (-1 when none).
    ZENTRO_SEAM(int32_t(), SessionId);
    // CTeamManager::GetTeamID: the first (false) or second (true) team's id, -1 when none.
    ZENTRO_SEAM(int32_t(bool away), TeamId);
    // CMasterClient::SendGamePlayLog: queues request 186 (play time, body, length).
    ZENTRO_SEAM(void(uint32_t playTimeMs, const uint8_t* body, uint32_t length), SendGamePlayLog);
    // CLogIn::AddGoal / AddOwnGoal: the log-in record's goal tally.
    ZENTRO_SEAM(void(int32_t amount), AddGoal);
    ZENTRO_SEAM(void(int32_t amount), AddOwnGoal);
};

extern SGamePlayLogNeighbours GamePlayLogNeighbours;

class CGamePlayLog {
public:
    static constexpr uint32_t c_uGuard = 0xFDFDFDFD;
    static constexpr int32_t c_iBodySize = 2048;
    static constexpr int32_t c_iHeaderSize = 18;
    static constexpr int32_t c_iEventSize = 9;
    static constexpr int32_t c_iMaxEvents = 225;
    enum EFlag : uint8_t { eFlag_IsHost = 1, eFlag_GameReachedFulltime = 2 };

    CGamePlayLog();
    ~CGamePlayLog();

    // A fresh record, the clock running, every present player logged.
    void Start();
    // One event of (team, player) at the current frame plus the offset. A
    // full record takes no more.
    void AddEvent(int32_t type, int32_t team, int32_t player, int32_t frameOffset);
    void PauseClock();
    void ResumeClock();
    // The leavers logged, the header filled and the record sent.
    void Stop();
    void Cancel() { m_bActive = false; }
    void TruncateAtFrame(int32_t frame);
    void Guard() const;

    bool IsActive() const { return m_bActive; }
    bool IsPaused() const { return m_bPaused; }
    uint32_t PlayTime() const { return m_uPlayTime; }
    int32_t NumEvents() const { return m_iNumEvents; }
    // The body as it is sent: 18 bytes and 9 per event.
    const uint8_t* Body() const { return m_aBody; }
    uint32_t BodyLength() const { return (uint32_t)(c_iHeaderSize + m_iNumEvents * c_iEventSize); }
    // An event's fields as they stand in the body.
    uint8_t EventType(int32_t i) const;
    uint32_t EventFrame(int32_t i) const;
    uint32_t EventUserId(int32_t i) const;

private:
    // Nothing is logged while spectating, in boot camp or in a replay.
    static bool IsLogging();
    void AddSlotEvents(int32_t team0Type, int32_t team1Type);

    uint32_t m_uiGuard1 = c_uGuard;
    bool m_bActive = false;
    bool m_bPaused = false;
    uint32_t m_uResumeTime = 0;
    uint32_t m_uPlayTime = 0;
    uint8_t m_aBody[c_iBodySize] = {};
    int32_t m_iNumEvents = 0; // the write position is the header plus 9 per event
    uint32_t m_uMatchID = 0;
    uint32_t m_uiGuard2 = c_uGuard;
};

extern CGamePlayLog GamePlayLog;

// The match's seam table filled with the log: the program's start-up calls it.
void InstallGamePlayLog();
