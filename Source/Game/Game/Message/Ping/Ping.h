#pragma once
// Every slot's ping to the host as its own peer reports it (every 100 calls,
// once the local user holds his shirt), and the text and colour the player
// list shows it in.
#include <cstdint>
#include <string>

class CPing {
public:
    static constexpr int32_t c_iNumTeams = 2;
    static constexpr int32_t c_iNumPlayers = 5;
    static constexpr int16_t c_iHostPing = 32767; // the slot's peer is the host
    static constexpr int32_t c_iCallsPerReport = 100;
    static constexpr int32_t c_iMaxTextChars = 31;
    static constexpr uint32_t c_uHostColour = 0xFF60FF60u;
    static constexpr uint32_t c_uUnknownColour = 0xFFB0B0B0u;
    static constexpr uint32_t c_uSlowColour = 0xFFFF6060u; // 125 ms and more
    static constexpr uint32_t c_uMediumColour = 0xFFFFE060u; // 75 to 124 ms
    static constexpr uint32_t c_uFastColour = 0xFF60FF60u; // below 75 ms

    // The host text and the ping format from the language table.
    void LoadTextIDs();
    void Update();
    // The stored ping of the slot as text and colour. The format's first "%d"
    // becomes the number (without the format: the bare number).
    void GetInfoStringAndColForPlayer(std::u16string& text, uint32_t& colour, int32_t team, int32_t player,
                                      bool withFormat) const;
    // The SetPing handler; a slot outside the table is ignored.
    void SetPing(int32_t team, int32_t player, int16_t ping);
    int16_t GetPing(int32_t team, int32_t player) const { return m_aiPings[team][player]; }

    int16_t m_aiPings[c_iNumTeams][c_iNumPlayers] = {};

private:
    std::u16string m_strHostText;
    std::u16string m_strPingFormat;
    int32_t m_iCountdown = 0;
};

extern CPing Ping;
