// The master server's network operations: requests of their ids (and, for
// 249, their commands) taken at their lengths and recorded, answered by a
// scripted reply per id and command, else by the built answers of 139,
// 140, 187 and 243; the others wait for a script. Replies repeat the instance id at
// byte 1; the multiplexed family carries its command at byte 3.
#include "Core.h"

#include <algorithm>
#include <cstring>

namespace TestServices {

namespace {

constexpr uint8_t c_uMultiplexed = 249;
constexpr uint8_t c_uSuccess = 28, c_uNotLoggedIn = 27, c_uUnknown = 24;
constexpr int32_t c_iFinished = 5;

// The 240-byte tournament record: period at 4, id at 8, name at 12, state
// at 140, the figures from 144, the entered flag (the asking team's) at 180,
// the winner's id and name at 184.
void TournamentRecord(CWriter& w, const STournament& t, int32_t team) {
    const bool entered = team >= 0 && std::find(t.teams.begin(), t.teams.end(), team) != t.teams.end();
    const int32_t count = t.iCount >= 0 ? t.iCount : int32_t(t.teams.size());
    w.I32(t.iID).I32(t.iPeriod).I32(t.iID).WideField(t.name, 24).Zero(80).I32(t.iState);
    w.I32(t.iDuration).I32(t.iStart).Zero(4).I32(t.iRounds).I32(t.iInterval).I32(count);
    w.I32(t.iRequirement1).I32(t.iRequirement2).I32(t.iFee).U8(entered ? 1 : 0).Zero(3);
    w.I32(-1).WideField(t.winner, 24).I32(-1);
}

// The 124-byte player or 128-byte team entry: rank at 0, id at 8, name at 48.
// A player's 124 bytes (name, team, counts) or a team's 128 (manager, the
// name's 24 units, counts); the rank shown is the position.
void BoardEntry(CWriter& w, const SBoardEntry& e) {
    w.I32(e.iRank).I32(e.iRank).I32(e.iID);
    if (e.bTeam)
        w.I32(-1).WideField(e.other, 16).WideField(e.name, 24);
    else
        w.WideField(e.name, 16).I32(e.iTeamID).WideField(e.other, 16).Zero(16);
    w.NarrowField(e.country, 3).Zero(5).I32(e.iValue).I32(e.iPlayed).I32(e.iWon);
    if (e.bTeam) w.I32(e.iLost);
    w.I32(e.iGoals).I32(e.bTeam ? e.iAgainst : 0);
}

} // namespace

size_t OperationLength(uint8_t id, uint8_t command) {
    if (id == c_uMultiplexed) {
        switch (command) {
        case 0:
        case 1:
        case 10:
        case 12:
        case 13:
        case 16:
        case 19:
        case 21: return 7;
        case 3:
        case 11: return 12;
        case 7:
        case 8:
        case 9:
        case 15: return 11;
        case 14: return 51;
        case 20: return 27;
        default: return 0;
        }
    }
    switch (id) {
    case 139:
    case 140: return 11;
    case 187: return 81;
    case 192: return 54;
    case 193:
    case 194:
    case 200:
    case 203:
    case 204:
    case 232:
    case 240: return 6;
    case 196: return 522;
    case 198: return 527;
    case 201: return 554;
    case 205: return 30;
    case 226: return 7;
    case 228:
    case 230: return 15;
    case 229: return 39;
    case 231: return 519;
    case 233: return 19;
    case 236: return 8;
    case 238:
    case 239: return 16;
    case 241: return 38;
    case 243: return 17;
    default: return 0;
    }
}

std::vector<uint8_t> OperationReply(uint8_t id, uint8_t command, uint8_t instance, uint8_t result,
                                    const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> out = {id, instance, result};
    if (id == c_uMultiplexed) out.push_back(command);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

std::vector<uint8_t> CServicesCore::OperationAnswer(const SystemAddress& from, const CReader& r) {
    const uint8_t id = r.U8(0);
    const uint8_t command = id == c_uMultiplexed ? r.U8(2) : 0;
    const auto scripted = m_OperationReplies.find({id, command});
    if (scripted != m_OperationReplies.end())
        return OperationReply(id, command, r.U8(1), scripted->second.first, scripted->second.second);
    SSession* session = SessionOnLink(from);
    SAccount* me = session ? AccountByID(session->iPlayerID) : nullptr;
    const bool loggedIn = me != nullptr && r.I32(id == c_uMultiplexed ? 3 : 2) == session->iID;
    if (IsTeamOperation(id, command)) return TeamAnswer(id, command, r, me);
    if (id == c_uMultiplexed) return MultiplexedAnswer(command, r, loggedIn, me);
    switch (id) {
    case 226:
    case 236:
    case 228:
    case 230:
    case 238:
    case 239: return BoardAnswer(id, r);
    case 240: {
        CWriter w;
        w.U8(0);
        const int32_t team = r.I32(2);
        for (const SChallenge& c : m_Fixture.challenges) {
            if (c.iTeam != team) continue;
            // Id, state, opponent, the challenging team; the opponent's name and code;
            // minutes (float bits), kick-off, winner and the two scores.
            uint32_t minutes = 0;
            std::memcpy(&minutes, &c.fMinutes, sizeof minutes);
            w.I32(c.iID).I32(c.iStatus).I32(c.iOpponent).I32(c.iTeam).WideField(c.opponentName, 24);
            w.NarrowField(c.opponentCode, 3).U32(minutes).U32(c.uKickOff).I32(c.iWinner).U32(c.uFirstScore);
            w.U32(c.uSecondScore);
        }
        return OperationReply(id, 0, r.U8(1), c_uSuccess, w.Take());
    }
    case 241: {
        for (SChallenge& c : m_Fixture.challenges)
            if (c.iID == r.I32(2)) c.iStatus = r.I32(14);
        return OperationReply(id, 0, r.U8(1), c_uSuccess, {});
    }
    case 139: {
        // The subscription check: constraint 0 holds the premium days left.
        if (!loggedIn) return OperationReply(id, 0, r.U8(1), 27, {});
        CWriter w;
        w.I32(0).I32(me->bPermanent ? -1 : me->iPremiumDays);
        return OperationReply(id, 0, r.U8(1), 28, w.Take());
    }
    case 140: return OperationReply(id, 0, r.U8(1), loggedIn ? 28 : 27, {});
    case 187: {
        // The earnings record carries the session at its byte 10; the
        // answer's value is the amount credited.
        const bool ours = me != nullptr && r.I32(10) == session->iID;
        CWriter w;
        w.I32(ours ? 100 : 0);
        return OperationReply(id, 0, r.U8(1), ours ? c_uSuccess : c_uNotLoggedIn, w.Take());
    }
    case 243: {
        // The replay offer names no session: a link's session is enough. The
        // server wants every offered replay (RESULT_TRUE).
        constexpr uint8_t c_uTrue = 34;
        return OperationReply(id, 0, r.U8(1), me != nullptr ? c_uTrue : c_uNotLoggedIn, {});
    }
    default: return {};
    }
}

std::vector<uint8_t> CServicesCore::MultiplexedAnswer(uint8_t command, const CReader& r, bool loggedIn, SAccount* me) {
    const uint8_t instance = r.U8(1);
    auto plain = [&](uint8_t result) { return OperationReply(c_uMultiplexed, command, instance, result, {}); };
    auto tournament = [&](int32_t id) -> STournament* {
        for (STournament& t : m_Fixture.tournaments)
            if (t.iID == id) return &t;
        return nullptr;
    };
    switch (command) {
    case 0:
    case 1:
    case 19: return plain(loggedIn ? c_uSuccess : c_uNotLoggedIn);
    case 3: return {}; // nothing waits for it
    case 16: {
        if (!loggedIn) return plain(c_uNotLoggedIn);
        // The first listed game, joined as a guest, its countdown 10 seconds.
        const uint32_t game = m_Fixture.games.empty() ? 1 : m_Fixture.games.front().uGameID;
        CWriter w;
        w.U32(game).U32(0x0100007F).U16(0).U8(0).U8(10).Zero(3).U32(0);
        return OperationReply(c_uMultiplexed, command, instance, c_uSuccess, w.Take());
    }
    case 7:
    case 8: {
        // The session, then the tournament; the team is the asker's.
        STournament* t = tournament(r.I32(7));
        if (!t) return plain(c_uUnknown);
        const int32_t team = me ? me->iTeamID : -1;
        auto at = std::find(t->teams.begin(), t->teams.end(), team);
        if (command == 7 && at == t->teams.end()) t->teams.push_back(team);
        if (command == 8 && at != t->teams.end()) t->teams.erase(at);
        return plain(c_uSuccess);
    }
    case 9:
    case 11: {
        CWriter w;
        for (const STournament& t : m_Fixture.tournaments)
            if ((t.iState == c_iFinished) == (command == 11)) TournamentRecord(w, t, r.I32(7));
        return OperationReply(c_uMultiplexed, command, instance, c_uSuccess, w.Take());
    }
    case 10: {
        const STournament* t = tournament(r.I32(3));
        if (!t) return plain(c_uUnknown);
        CWriter w;
        TournamentRecord(w, *t, -1);
        // Tournament id, round and state first; the scores last.
        for (const STournamentMatch& m : t->matches) {
            STeam* a = TeamByID(m.iTeamA);
            STeam* b = TeamByID(m.iTeamB);
            w.I32(t->iID).I32(m.iRound).I32(m.iState).Zero(4).I32(m.iTeamA).I32(m.iTeamB);
            w.WideField(a ? a->name : u"", 24).WideField(b ? b->name : u"", 24);
            w.I32(0).I32(m.iWinner).I32(m.iScoreA).I32(m.iScoreB);
        }
        return OperationReply(c_uMultiplexed, command, instance, c_uSuccess, w.Take());
    }
    case 12: {
        const STournament* t = tournament(r.I32(3));
        if (!t) return plain(c_uUnknown);
        CWriter w;
        for (int32_t id : t->teams) {
            STeam* team = TeamByID(id);
            w.I32(id).WideField(team ? team->name : u"", 24);
        }
        return OperationReply(c_uMultiplexed, command, instance, c_uSuccess, w.Take());
    }
    default: return {};
    }
}

// Counts, ranges by position and ranges around an id, by board and kind; a
// near request for an id not on the board gives no entries.
std::vector<uint8_t> CServicesCore::BoardAnswer(uint8_t id, const CReader& r) {
    const bool team = id >= 236;
    const bool count = id == 226 || id == 236;
    const uint8_t board = count ? r.U8(2) : r.U8(10);
    std::vector<const SBoardEntry*> entries;
    for (const SBoardEntry& e : m_Fixture.board)
        if (e.bTeam == team && e.uBoard == board) entries.push_back(&e);
    std::sort(entries.begin(), entries.end(),
              [](const SBoardEntry* a, const SBoardEntry* b) { return a->iRank < b->iRank; });
    CWriter w;
    w.U8(0);
    if (count) {
        w.I32(int32_t(entries.size()));
        return OperationReply(id, 0, r.U8(1), c_uSuccess, w.Take());
    }
    const int32_t number = std::max(0, r.I32(6));
    size_t from = 0;
    if (id == 228 || id == 238) {
        const int32_t first = r.I32(2);
        while (from < entries.size() && entries[from]->iRank < first) ++from;
    } else {
        auto at =
            std::find_if(entries.begin(), entries.end(), [&](const SBoardEntry* e) { return e->iID == r.I32(2); });
        if (at == entries.end()) return OperationReply(id, 0, r.U8(1), c_uSuccess, w.Take());
        const size_t index = size_t(at - entries.begin());
        from = index > size_t(number / 2) ? index - size_t(number / 2) : 0;
    }
    for (size_t i = from; i < entries.size() && i < from + size_t(number); ++i) BoardEntry(w, *entries[i]);
    return OperationReply(id, 0, r.U8(1), c_uSuccess, w.Take());
}

} // namespace TestServices
