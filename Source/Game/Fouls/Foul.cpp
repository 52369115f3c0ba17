/*
 * Keeps, for each player, the frames since his last counted foul and the number of his fouls, and
 * derives from these two whether he is barred and for how long. RegisterFoul starts a bar, Update
 * lets it run down while the ball is in play, and the queries compute their answers from the same
 * pair. A second table holds what the display shows; RegisterFoul sets its colour and Update its
 * frames. Only the first table goes through the snapshot, so the simulation must not depend on the
 * second.
 */
#include "Game/Fouls/Foul.h"

#include <cstdio>
#include <limits>

#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "PlayerRecords/PlayerStats.h"

CFoul Foul;

namespace {
constexpr const char* c_szFile = "Source\\Game\\Fouls\\Foul";
}

// The two tables have no initialisers of their own, so Reset gives them their first values.
CFoul::CFoul() { Reset(); }

// Reports a bad index under the caller's name and returns false, on which the callers change
// nothing or give a neutral answer.
bool CFoul::CheckPlayer(int32_t iTeam, int32_t iPlayer, const char* szOperation) {
    GAME_ASSERT(iTeam >= 0 && iTeam < c_iNumTeams, c_szFile, "[CFoul::%s] iTeam = %d out of range!", szOperation,
                iTeam);
    GAME_ASSERT(iPlayer >= 0 && iPlayer < c_iNumPlayers, c_szFile, "[CFoul::%s] iPlayer = %d out of range!",
                szOperation, iPlayer);
    return iTeam >= 0 && iTeam < c_iNumTeams && iPlayer >= 0 && iPlayer < c_iNumPlayers;
}

// The count already includes the foul being served, so the third foul itself brings 500 frames.
int32_t CFoul::PenaltyLengthFor(const SPlayerFouls& fouls) {
    return fouls.m_iNumFoulsMade < c_iRepeatFouls ? c_iPenaltyFrames : c_iRepeatPenaltyFrames;
}

// Straight after a first foul this is 250 - 0 - 1 = 249, on the last barred frame 0 and on the
// next -1; a player who never fouled gets -999750.
int32_t CFoul::RemainingFor(const SPlayerFouls& fouls) {
    // In 64 bits: a restored record may hold a very negative frame count.
    const int64_t remaining = int64_t(PenaltyLengthFor(fouls)) - fouls.m_iNumFramesSinceLastFouled - 1;
    // Only the top needs a limit: the largest frame count still gives a result that fits in 32
    // bits.
    if (remaining > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return int32_t(remaining);
}

// The bar covers the counts 0 to 249, or 0 to 499 for a repeat offender; c_iNotFouled lies beyond
// both.
bool CFoul::IsPenalised(const SPlayerFouls& fouls) {
    return fouls.m_iNumFramesSinceLastFouled < PenaltyLengthFor(fouls);
}

void CFoul::Reset() {
    for (int t = 0; t < c_iNumTeams; ++t) {
        for (int p = 0; p < c_iNumPlayers; ++p) {
            m_Players[t][p] = {c_iNotFouled, 0};
            m_Status[t][p] = {0, 0};
        }
    }
}

void CFoul::RegisterFoul(int32_t team, int32_t player) {
    if (!CheckPlayer(team, player, "RegisterFoul")) return;
    SPlayerFouls& fouls = m_Players[team][player];
    // Player 0 is the keeper. A foul during a running bar is dropped whole: it neither restarts
    // the bar nor adds to the count.
    if (player == 0 || IsPenalised(fouls)) return;
    fouls.m_iNumFramesSinceLastFouled = 0;
    if (fouls.m_iNumFoulsMade < std::numeric_limits<int32_t>::max()) ++fouls.m_iNumFoulsMade;
    // The match's count; the bar's count starts again with every half.
    ++PlayerStats.Player(team, player).FoulsCommitted;
    // Tested after the increment and against the same limit as the penalty length, so red always
    // goes with 500 frames: fouls one and two give yellow, the third red.
    m_Status[team][player].uColour = fouls.m_iNumFoulsMade >= c_iRepeatFouls ? c_uRedColour : c_uYellowColour;
}

// Clears the display only. A bar still running goes on, and the next Update publishes its frames
// again.
void CFoul::ClearPublished() {
    for (auto& team : m_Status)
        for (SPlayerStatus& s : team) s = {0, c_uYellowColour};
}

bool CFoul::IsPlayerPenalised(int32_t team, int32_t player) const {
    if (!CheckPlayer(team, player, "IsPlayerPenalised")) return false;
    return IsPenalised(m_Players[team][player]);
}

void CFoul::Update() {
    // Frames count only in play, so a stoppage does not use up a penalty.
    const bool inPlay = GamePlayState.State() == eGamePlay_InPlay;
    for (int t = 0; t < c_iNumTeams; ++t) {
        for (int p = 1; p < c_iNumPlayers; ++p) {
            SPlayerFouls& fouls = m_Players[t][p];
            // A restored record may hold any value; the count stops at the top.
            if (inPlay && fouls.m_iNumFramesSinceLastFouled < std::numeric_limits<int32_t>::max())
                ++fouls.m_iNumFramesSinceLastFouled;
            // The last value written in a bar that runs out here is 0, at count 249 or 499; after
            // that the display keeps 0 instead of going negative.
            if (IsPenalised(fouls)) m_Status[t][p].iPenaltyFrames = RemainingFor(fouls);
        }
    }
}

int32_t CFoul::PenaltyLength(int32_t team, int32_t player) const {
    if (!CheckPlayer(team, player, "PenaltyLength")) return c_iPenaltyFrames;
    return PenaltyLengthFor(m_Players[team][player]);
}

// Goes negative once the bar is over, unlike the published frames; ask IsPlayerPenalised whether a
// bar is running.
int32_t CFoul::RemainingPenaltyFrames(int32_t team, int32_t player) const {
    if (!CheckPlayer(team, player, "RemainingPenaltyFrames")) return 0;
    return RemainingFor(m_Players[team][player]);
}

int32_t CFoul::NumFramesSinceLastFouled(int32_t team, int32_t player) const {
    if (!CheckPlayer(team, player, "NumFramesSinceLastFouled")) return c_iNotFouled;
    return m_Players[team][player].m_iNumFramesSinceLastFouled;
}

int32_t CFoul::NumFoulsMade(int32_t team, int32_t player) const {
    if (!CheckPlayer(team, player, "NumFoulsMade")) return 0;
    return m_Players[team][player].m_iNumFoulsMade;
}

int32_t CFoul::PublishedPenaltyFrames(int32_t team, int32_t player) const {
    if (!CheckPlayer(team, player, "PublishedPenaltyFrames")) return 0;
    return m_Status[team][player].iPenaltyFrames;
}

uint32_t CFoul::StatusColour(int32_t team, int32_t player) const {
    if (!CheckPlayer(team, player, "StatusColour")) return 0;
    return m_Status[team][player].uColour;
}

// Read and Compare walk the values in this same order, frames before fouls and keepers included; a
// change here has to be made in all three.
void CFoul::Write(CRobustSnapshot& snapshot) {
    for (int t = 0; t < c_iNumTeams; ++t) {
        for (int p = 0; p < c_iNumPlayers; ++p) {
            snapshot.WriteInt(m_Players[t][p].m_iNumFramesSinceLastFouled);
            snapshot.WriteInt(m_Players[t][p].m_iNumFoulsMade);
        }
    }
}

void CFoul::Read(CRobustSnapshot& snapshot) {
    for (int t = 0; t < c_iNumTeams; ++t) {
        for (int p = 0; p < c_iNumPlayers; ++p) {
            snapshot.ReadInt(m_Players[t][p].m_iNumFramesSinceLastFouled);
            snapshot.ReadInt(m_Players[t][p].m_iNumFoulsMade);
        }
    }
}

bool CFoul::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    bool same = true;
    for (int t = 0; t < c_iNumTeams; ++t) {
        for (int p = 0; p < c_iNumPlayers; ++p) {
            char label[64];
            std::snprintf(label, sizeof(label), "[%d][%d]m_iNumFramesSinceLastFouled [", t, p);
            // The call stands before "&& same" so that it runs even after a mismatch; the other
            // way round, the first difference would skip all later comparisons.
            same = CompareSnapShotInt(snapshot, m_Players[t][p].m_iNumFramesSinceLastFouled, prefix, label, "]") && same;
            std::snprintf(label, sizeof(label), "[%d][%d]m_iNumFoulsMade [", t, p);
            same = CompareSnapShotInt(snapshot, m_Players[t][p].m_iNumFoulsMade, prefix, label, "]") && same;
        }
    }
    return same;
}
