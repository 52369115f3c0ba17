/*
 * Decides which games the lobby lists, what a join or spectate request leads to, and how option
 * flags and game names are put together. The functions work from their arguments and the built-in
 * country rows, and the static buffer in TruncateTeamName is the only state kept between calls.
 * The two Decide functions return at the first test that applies, so the order of their tests is
 * part of the result.
 */
#include "FrontEnd/Lobby/GameListLogic.h"

#include <algorithm>

#include "Application/Countries/CountryTable.h"
#include "MatchCore/MatchState/GameState.h"

namespace GameListLogic {

int32_t ZoneRanking(int32_t zoneA, int32_t zoneB) { return CCountryTable::GetRegionProximity(zoneA, zoneB); }

int32_t CountryRanking(const char* codeA, const char* codeB) {
    // The built-in rows: the ranking needs no language table.
    const auto zone = [](const char* code) {
        // A code needs two characters; testing them in order never reads past the end of a shorter
        // one. Empty, short and unknown codes all give region -1, which goes on to ZoneRanking.
        if (!code || !code[0] || !code[1]) return -1;
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        const char key[3] = {lower(code[0]), lower(code[1]), 0};
        const SCountryRow* row = CCountryTable::GetBuiltInRow(CCountryTable::GetBuiltInIndex(key));
        return row ? row->m_iRegion : -1;
    };
    return ZoneRanking(zone(codeA), zone(codeB));
}

bool IsJoinListed(const SListedGame& game, int32_t userRegion, bool showDistant) {
    // These two tests bind every game: neither a dedicated server nor showDistant brings back one
    // from another region or a quick match.
    if (game.iRegion != userRegion || (game.uFlags & c_uQuickMatch) != 0) return false;
    // Only a player-hosted game with the poor ranking is hidden, and showDistant lists that as
    // well.
    return game.bDedicated || showDistant || game.iRanking != c_iPoorRanking;
}

// Practice games are left out here, while the join list keeps them and DecideJoin answers
// Practice.
bool IsSpectateListed(const SListedGame& game) { return (game.uFlags & (c_uQuickMatch | c_uPractice)) == 0; }

EJoin DecideJoin(const SJoinFacts& f) {
    if (f.iListed <= 0) return EJoin::NoGames;
    if (f.iSelected < 0) return EJoin::NoSelection;
    // Tested before the beginner, practice and private cases, so a full private game answers Full
    // and never gets as far as Private.
    if (f.iPlayers >= f.iMaxPlayers) return EJoin::Full;
    if (f.bBeginnerGame && f.bUserExperienced && !f.bTeamGame && !f.bUserInTeam) return EJoin::Beginners;
    if (f.uFlags & c_uPractice) return EJoin::Practice;
    if (f.bPrivate) return EJoin::Private;
    return EJoin::Join;
}

// A full game can still be watched, so the player count is not tested.
EJoin DecideSpectate(const SJoinFacts& f) {
    if (f.iListed <= 0) return EJoin::NoGames;
    if (f.iSelected < 0) return EJoin::NoSelection;
    if (f.bPrivate) return EJoin::Private;
    return EJoin::Subscribe;
}

uint32_t MakeGameOptionFlags(const CGameRules& rules, bool dedicated, bool quickMatch, bool practice) {
    uint32_t flags = 0;
    if (rules.IB) flags |= c_uBots;
    if (rules.IPU) flags |= c_uPowerUps;
    if (rules.APS) flags |= 4;
    if (rules.AKS) flags |= 8;
    if (dedicated) flags |= c_uDedicatedServer;
    if (quickMatch) flags |= c_uQuickMatch;
    if (practice) flags |= c_uPractice;
    return flags;
}

// outUnits includes the terminator: 10 units, a dedicated game and the name "Arena12" give "DS:
// Arena". The name may lack a terminator, since nameUnits also bounds the reading.
void FormatGameName(char16_t* out, int32_t outUnits, const char16_t* name, int32_t nameUnits, bool dedicated) {
    if (!out || outUnits <= 0) return;
    int32_t n = 0;
    if (dedicated)
        for (const char16_t* p = u"DS: "; *p && n < outUnits - 1; ++p) out[n++] = *p;
    for (int32_t i = 0; name && i < nameUnits && name[i] && n < outUnits - 1; ++i) out[n++] = name[i];
    out[n] = 0;
}

// The result lives in one static buffer that the next call overwrites, so copy it before
// truncating a second name. A null name gives an empty string.
const char16_t* TruncateTeamName(const char16_t* name) {
    static char16_t s_szBuffer[c_iTeamNameInGameName + 1];
    int32_t n = 0;
    for (; name && n < c_iTeamNameInGameName && name[n]; ++n) s_szBuffer[n] = name[n];
    s_szBuffer[n] = 0;
    return s_szBuffer;
}

void FormatTeamGameName(char16_t (&out)[c_iGameNameUnits], const char16_t* own, char16_t versus,
                        const char16_t* other) {
    int32_t n = 0;
    const auto put = [&](const char16_t* s, int32_t limit) {
        for (int32_t i = 0; s && i < limit && s[i] && n < c_iGameNameUnits - 1; ++i) out[n++] = s[i];
    };
    put(own, c_iTeamNameInGameName);
    const char16_t middle[] = {u' ', versus, u' ', 0};
    put(middle, 3);
    put(other ? other : u"???", other ? c_iTeamNameInGameName : 3);
    out[n] = 0;
}

} // namespace GameListLogic
