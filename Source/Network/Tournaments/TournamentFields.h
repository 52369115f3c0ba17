#pragma once
// The fields of a 240-byte tournament record the screens read, and of a
// match record as the details' games. Names are cut and terminated within
// their 24 units whatever the server sent.
#include <cstdint>
#include <cstring>

#include "Network/Tournaments/Tournaments.h"

struct STournamentFields {
    static constexpr int32_t c_iNameUnits = 24;
    uint32_t uPeriod = 0;
    uint32_t uID = 0;
    int32_t iStatus = 0;
    uint32_t uGameDuration = 0;
    uint32_t uStartTime = 0;
    uint32_t uRounds = 0;
    uint32_t uRoundInterval = 0;
    int32_t iTeams = 0;
    uint32_t uRequirement1 = 0, uRequirement2 = 0;
    uint32_t uEntryFee = 0;
    bool bEntered = false;
    char16_t szWinner[c_iNameUnits] = {};

    static STournamentFields Read(const STournamentRecord& r) {
        STournamentFields f;
        const auto at = [&](uint32_t offset, auto& out) { std::memcpy(&out, r.ab + offset, sizeof out); };
        at(4, f.uPeriod);
        at(8, f.uID);
        at(140, f.iStatus);
        at(144, f.uGameDuration);
        at(148, f.uStartTime);
        at(156, f.uRounds);
        at(160, f.uRoundInterval);
        at(164, f.iTeams);
        at(168, f.uRequirement1);
        at(172, f.uRequirement2);
        at(176, f.uEntryFee);
        f.bEntered = r.ab[180] != 0;
        std::memcpy(f.szWinner, r.ab + 188, sizeof f.szWinner);
        f.szWinner[c_iNameUnits - 1] = 0;
        return f;
    }
};

// A game of the details: the match record's first values are the
// tournament id, the round and the state; its last two the scores.
struct STournamentGame {
    uint32_t uRound = 0;
    uint32_t uState = 0;
    int32_t iHomeID = -1, iAwayID = -1;
    char16_t szHome[STournamentFields::c_iNameUnits] = {};
    char16_t szAway[STournamentFields::c_iNameUnits] = {};
    int32_t iWinnerID = -1;
    uint32_t uHomeScore = 0, uAwayScore = 0;

    static STournamentGame Read(const STournamentMatch& m) {
        STournamentGame g;
        g.uRound = uint32_t(m.aiValues[1]);
        g.uState = uint32_t(m.aiValues[2]);
        g.iHomeID = m.iTeamA;
        g.iAwayID = m.iTeamB;
        std::memcpy(g.szHome, m.szTeamA, sizeof g.szHome);
        std::memcpy(g.szAway, m.szTeamB, sizeof g.szAway);
        g.szHome[STournamentFields::c_iNameUnits - 1] = 0;
        g.szAway[STournamentFields::c_iNameUnits - 1] = 0;
        g.iWinnerID = m.iWinner;
        g.uHomeScore = uint32_t(m.aiMore[0]);
        g.uAwayScore = uint32_t(m.aiMore[1]);
        return g;
    }
};
