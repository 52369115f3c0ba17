#pragma once
// What the lobby decides about listed games without drawing anything: which
// games each list shows, what a join press leads to, the flags a created
// game carries, and the texts cut to their fields. Main thread only.
#include <cstdint>

struct CGameRules;

namespace GameListLogic {

// Bits of a listed game's flags.
constexpr uint32_t c_uBots = 1, c_uPowerUps = 2, c_uDedicatedServer = 16, c_uQuickMatch = 32, c_uPractice = 64;
// The filtered view never holds more indexes than the game list itself can.
constexpr int32_t c_iMaxListed = 8192;
constexpr int32_t c_iPoorRanking = 2;

struct SListedGame {
    int32_t iRegion = 0;
    uint32_t uFlags = 0;
    int32_t iRanking = -1;
    bool bDedicated = false;
};

// How well two countries' zones (0 to 15, on a circle) connect: 0 at most one
// apart, 1 two apart, 2 farther; -1 when either zone is unknown.
int32_t ZoneRanking(int32_t zoneA, int32_t zoneB);
// The same for two countries' two-letter codes (any case).
int32_t CountryRanking(const char* codeA, const char* codeB);

bool IsJoinListed(const SListedGame& game, int32_t userRegion, bool showDistant);
bool IsSpectateListed(const SListedGame& game);

enum class EJoin { NoGames, NoSelection, Full, Beginners, Practice, Private, Join, Subscribe };

struct SJoinFacts {
    int32_t iListed = 0;
    int32_t iSelected = -1; // index into the game list, -1 none
    int32_t iPlayers = 0, iMaxPlayers = 0;
    bool bBeginnerGame = false, bUserExperienced = false, bTeamGame = false, bUserInTeam = false;
    uint32_t uFlags = 0;
    bool bPrivate = false;
};

// The join list's checks in their order, then the spectate list's (no full
// or beginners' check for a watcher).
EJoin DecideJoin(const SJoinFacts& facts);
EJoin DecideSpectate(const SJoinFacts& facts);

// The option flags of a created game: bit 0 bots, 1 power-ups, 2 and 3 the
// two unshown rules, 4 dedicated server, 5 quick match, 6 practice game.
uint32_t MakeGameOptionFlags(const CGameRules& rules, bool dedicated, bool quickMatch, bool practice);

// The name shown in a row: "DS: " before a dedicated server's game, the
// whole cut to the buffer and terminated; the name is read only within its
// field of nameUnits.
void FormatGameName(char16_t* out, int32_t outUnits, const char16_t* name, int32_t nameUnits, bool dedicated);

// The first 14 characters of a team name in a shared buffer (the next call
// overwrites it).
constexpr int32_t c_iTeamNameInGameName = 14;
const char16_t* TruncateTeamName(const char16_t* name);

// "%s %c %s" and "%s %c ???" of the team-game name, within 32 units
// (terminator included).
constexpr int32_t c_iGameNameUnits = 32;
void FormatTeamGameName(char16_t (&out)[c_iGameNameUnits], const char16_t* own, char16_t versus, const char16_t* other);

} // namespace GameListLogic

// The one helper the my-team screen shares.
inline const char16_t* TruncateTeamName(const char16_t* name) { return GameListLogic::TruncateTeamName(name); }
