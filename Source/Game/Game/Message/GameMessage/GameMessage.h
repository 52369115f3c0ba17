#pragma once
// The session messages between peers: build date, ping, host and client
// status, match id, the restart of frame synchronisation, and the stadium,
// weather and time of day of the match. All immediate.
#include <cstdint>

#include "Game/Game/Message/Message.h"

class CGameMessage {
public:
    static constexpr int32_t c_iNumStadiums = 4;
    static constexpr int32_t c_iNumWeathers = 5; // sun, overcast, fog, rain, snow
    static constexpr int32_t c_iNumTimesOfDay = 4; // midday, afternoon, evening, night
    static constexpr uint16_t c_uHostPing = 32767; // the sender is the host

    // The program's build-date text.
    static void BuildDate();
    static void SetPing(int32_t team, int32_t player, uint16_t pingMs);
    // Also this peer's own host status, reported outside re-simulation.
    static void SetHostStatus(uint8_t status);
    static void RequestHostStatus();
    // Also the state in this peer's own client-status table.
    static void SetClientStatus(int32_t playerId, uint8_t state);
    static void RequestClientStatus();
    static void SetMatchID(uint16_t matchId);
    static void ResetFrameSync();
    static void SetEnvironment(uint8_t stadium, uint8_t weather, uint8_t timeOfDay);

    // The handlers of BuildDate, the ping, the host and client status, the
    // match id, ResetFrameSync and SetEnvironment; false for another type.
    static bool Process(const CMessage::SInst& inst);

    // Whether the last build date received equals this program's.
    static bool IsBuildDateEqual() { return s_bBuildDateEqual; }

private:
    static inline bool s_bBuildDateEqual = false;
};
