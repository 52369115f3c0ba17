#pragma once
// The master server's list of open games. A list answer's length travels in
// 16 bits (bytes 9-10), so one answer carries some six hundred games at most;
// a longer list arrives over several refreshes.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Wire.h"

namespace TestServices {

// One game as the server lists it (the fields of a full list entry).
struct STestGame {
    uint32_t uGameID = 0;
    uint32_t uChallengeID = 0;
    uint32_t uRegion = 0;
    uint8_t uReady = 0;
    uint8_t uNumPlayers = 1;
    int16_t iPing = 0;
    uint32_t uFlags = 0;
    uint8_t uTimeLeft = 0;
    uint32_t uOwnerID = 0;
    uint32_t uOwnerEarnings = 0;
    std::u16string ownerName = u"Owner";
    std::u16string gameName = u"Game";
    uint32_t uServerIP = 0;
    uint16_t uServerPort = 0;
    int32_t iOwnTeamID = -1;
    int32_t iOpponentTeamID = -1;
    uint8_t uMaxPlayers = 10;
    bool bPrivate = false;
    uint32_t uLanIP = 0;
    uint16_t uLanPort = 0;
    std::string country = "GB";
    std::string sponsoredTeam = "AB";
    uint8_t uNATType = 255;
    uint32_t uCarried1 = 0;
    uint8_t uCarried2 = 0;
    uint8_t uSelector = 0;
};

// Builds game-list answers (id 181) entry by entry; Finish writes the length.
class CGameListAnswer {
public:
    CGameListAnswer(uint8_t result, uint32_t version, uint16_t total);
    CGameListAnswer& Full(const STestGame& game);
    CGameListAnswer& New(const STestGame& game);
    // bits: the tag's field bits (0x80 players, 0x40 ping, 0x20 owner, 0x10 time left).
    CGameListAnswer& Update(const STestGame& game, uint8_t bits);
    CGameListAnswer& Removal(uint32_t gameId);
    CGameListAnswer& End();
    CGameListAnswer& Raw(const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> Finish() const;

    static std::vector<uint8_t> FullEntry(const STestGame& game);

private:
    CWriter m_Bytes;
};

// The list with a version per change: a request naming a version it keeps
// gets the changes since, any other a complete list.
class CGameList {
public:
    explicit CGameList(std::vector<STestGame> games = {});
    void Add(const std::vector<STestGame>& games); // one version for all
    void Update(const STestGame& game);
    void Remove(uint32_t gameId);
    uint32_t Version() const { return m_uVersion; }
    const std::vector<STestGame>& Games() const { return m_Versions.at(m_uVersion); }
    std::vector<uint8_t> Answer(int32_t version) const;

private:
    std::map<uint32_t, std::vector<STestGame>> m_Versions; // version -> games then
    uint32_t m_uVersion = 1;
};

} // namespace TestServices
