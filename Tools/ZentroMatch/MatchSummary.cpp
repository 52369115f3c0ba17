/*
 * Reads the game's global objects once a match is over and writes them to the stream in a fixed
 * order, keeping and returning nothing. Slots, goals, tracking entries and earnings rows come out
 * in index order without sorting, so equal results give equal text line by line. The globals must
 * still hold the played match, so call it before anything resets them. The stream is used without
 * a null test.
 */
#include "MatchSummary.h"

#include "Game/Earnings/GameEarnings.h"
#include "Game/Game/Game.h"
#include "Game/Game/Participants/GameTracking.h"
#include "Game/Earnings/TrackingRecord.h"
#include "MatchCore/MatchState/GameState.h"
#include "PlayerRecords/PlayerStats.h"

void PrintMatchSummary(std::FILE* out) {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            const SPlayerStats& s = PlayerStats.Player(t, p);
            std::fprintf(out,
                         "player %d %d: goals %d, fouls %d, yellow cards %d, shots saved %d, stamina %.4f, power %.4f, "
                         "intercept %.4f\n",
                         t, p, s.GoalsScored, s.FoulsCommitted, s.YellowCardsShown, s.ShotsSaved, s.StaminaLevel,
                         s.PowerLevel, s.InterceptLevel);
        }
    for (int32_t i = 0; i < GoalLog.NumGoals(); ++i) {
        const CGoalLog::SGoal& g = GoalLog.Goal(i);
        // Goals count from 1 in the text but from 0 in the log; team and player are printed as
        // stored.
        std::fprintf(out, "goal %d: frame %d, scorer team %d player %d%s\n", i + 1, g.m_iFrame, g.m_iTeam, g.m_iPlayer,
                     g.m_bOwnGoal ? " (own goal)" : "");
    }
    for (int32_t t = 0; t < 2; ++t) {
        std::fprintf(out, "team %d: goals %d, corners %d, throw-ins %d, possession frames %d\n", t,
                     MatchScore.m_Teams[t].m_iGoals, MatchScore.m_Teams[t].m_iCorners, MatchScore.m_Teams[t].m_iThrowIns,
                     MatchScore.m_Teams[t].m_iPossessionFrames);
        // The tracker sets the number of entries per team, and each is known by player id, not by
        // one of the five slots.
        for (int32_t e = 0; e < GameTracking.EntryCount(t); ++e) {
            const CGameTracking::SEntry& entry = GameTracking.Entry(t, e);
            std::fprintf(out, "tracking team %d: player id %d, %d frames, %d%%\n", t, entry.m_iPlayerId,
                         entry.m_iFramesPresent, entry.m_iPercentage);
        }
    }
    // The record is laid out by winner and loser instead of by team 0 and 1, so these roles are
    // settled before it is built.
    int32_t winning = 0, losing = 1;
    CGameTracking::GetWinningAndLosingTeams(winning, losing);
    STrackingRecord record(0, 0, 0);
    GameTracking.BuildMatchRecord(winning, losing, record);
    std::fprintf(out, "tracking record: %d game frames, winning team %d, result %u, goals %d-%d, %u qualifying,",
                 GameTracking.TotalGameFrames(), winning, (unsigned)record.m_uResult, record.m_iWinningGoals,
                 record.m_iLosingGoals, (unsigned)record.m_uNumQualifyingPlayers);
    // Every place is printed, filled or not, so the line always holds the same number of
    // id:percentage pairs, with the slash between winners and losers.
    for (int32_t i = 0; i < TrackingRecord_c_iPlacesPerTeam; ++i)
        std::fprintf(out, " %d:%u", record.m_aiWinningPlayerIds[i], (unsigned)record.m_auWinningPercentages[i]);
    std::fputs(" /", out);
    for (int32_t i = 0; i < TrackingRecord_c_iPlacesPerTeam; ++i)
        std::fprintf(out, " %d:%u", record.m_aiLosingPlayerIds[i], (unsigned)record.m_auLosingPercentages[i]);
    std::fputc('\n', out);
    for (int32_t row = 0; row < CGameEarnings::eRow_NumberOf; ++row)
        std::fprintf(out, "earnings row %d '%s': %d\n", row, GameEarnings.GetLabel(row), GameEarnings.GetValue(row));
}
