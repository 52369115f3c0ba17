/*
 * Counts, team by team, the simulated frames in which each player id held a slot, turns the counts
 * into shares of the match and packs them with the score into the record for the earnings
 * registration. Update feeds the entries and refreshes their percentages in the same step, so the
 * readers use stored values. A team's entries fill from index 0 without gaps, and its count bounds
 * the scans over them. Reset has to run before a new match, since totals and entries otherwise
 * carry on.
 */
#include "Game/Game/Participants/GameTracking.h"

#include <cstdio>
#include <cstring>

#include "Control/HumanControl/HumanControl.h"
#include "Game/Earnings/GameEarnings.h"
#include "Game/Game/Game.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameState.h"
#include "Player/PlayerAttribs.h"

CGameTracking GameTracking;

namespace {

constexpr const char* c_szFile = "Source\\Game\\GameTracking";

// frames x 100 / total, whole percent; never divided by a zero total and
// never outside 0..100 (frames can have dropped below 0 by away time, or run
// ahead of the total when one id filled two slots).
int32_t Percentage(int32_t frames, int32_t total) {
    if (total <= 0 || frames <= 0) return 0;
    // The product is formed in 64 bits, as frames times 100 leaves the int32_t range from
    // 21,474,837 frames on. The division drops the fraction: 1999 of 2500 frames gives 79 and
    // misses the 80 percent mark, 2000 gives 80.
    const int64_t p = (int64_t)frames * 100 / total;
    return p > 100 ? 100 : (int32_t)p;
}

// Clamps before narrowing, because a plain cast to a byte would turn 256 into 0.
uint8_t PercentageByte(int32_t percentage) {
    return (uint8_t)(percentage < 0 ? 0 : percentage > 100 ? 100 : percentage);
}

const SLocalUser* LocalUser() { return ParticipantServices.LocalUser ? ParticipantServices.LocalUser() : nullptr; }

} // namespace

// Reports a bad team under the caller's name and also returns false, so callers must leave on
// false and not rely on the assertion to stop them.
bool CGameTracking::CheckTeam(int32_t team, const char* op) {
    GAME_ASSERT(team >= 0 && team < 2, c_szFile, "[CGameTracking::%s] iTeam = %d out of range!", op, team);
    return team >= 0 && team < 2;
}

void CGameTracking::Reset() {
    m_iTotalGameFrames = 0;
    for (auto& team : m_Entries)
        for (SEntry& e : team) e = {-1, 0, 0};
    m_aiEntryCounts[0] = m_aiEntryCounts[1] = 0;
}

void CGameTracking::Update() {
    // Re-simulated frames count again: the tracking data is restored with the
    // state record.
    if (GameState.State == eGameState_PreGame || Game.IsWaitingForSnapshot()) return;
    // The total grows before the percentages are worked out, so after the first counted step a
    // present player stands at 1 of 1 frames, 100 percent.
    ++m_iTotalGameFrames;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            // The keeper's slot 0 counts like the others, and slots with a negative id are passed
            // over.
            const int32_t id = PlayerAttribs.PlayerId(t, p);
            if (id >= 0) IncGameFramesForPlayerID(t, id);
        }
    // Entries not seen in this step are refreshed too: a player who left keeps his frames while
    // the total grows, so 900 frames are 90 percent at frame 1000 and 45 percent at frame 2000.
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t e = 0; e < m_aiEntryCounts[t]; ++e) DeterminePercentageOfGameFramesPresentForPlayer(t, e);
}

void CGameTracking::IncGameFramesForPlayerID(int32_t team, int32_t playerId) {
    if (!CheckTeam(team, "IncGameFramesForPlayerID")) return;
    bool found = false;
    for (int32_t e = 0; e < m_aiEntryCounts[team]; ++e) {
        SEntry& entry = m_Entries[team][e];
        if (entry.m_iPlayerId != playerId) continue;
        ++entry.m_iFramesPresent;
        found = true;
    }
    // With all 32 entries of the team in use a new id is dropped without a report, while the ids
    // already listed go on counting.
    if (found || m_aiEntryCounts[team] >= GameTracking_c_iMaxPlayersPerTeam) return;
    m_Entries[team][m_aiEntryCounts[team]++] = {playerId, 1, 0};
}

// The entry is checked against the table size and not against the team's count, so an unused entry
// with 0 frames is accepted and gets 0 percent.
void CGameTracking::DeterminePercentageOfGameFramesPresentForPlayer(int32_t team, int32_t entry) {
    if (!CheckTeam(team, "DeterminePercentageOfGameFramesPresentForPlayer")) return;
    GAME_ASSERT(entry >= 0 && entry < GameTracking_c_iMaxPlayersPerTeam, c_szFile,
                "[CGameTracking::DeterminePercentageOfGameFramesPresentForPlayer] iEntry = %d out of range!", entry);
    if (entry < 0 || entry >= GameTracking_c_iMaxPlayersPerTeam) return;
    SEntry& e = m_Entries[team][entry];
    e.m_iPercentage = Percentage(e.m_iFramesPresent, m_iTotalGameFrames);
}

int32_t CGameTracking::GetPercentageOfTimeLocalPlayerInGame() const {
    const int32_t team = LocalHumanControl.LocalTeam();
    if (team < 0 || team > 1) return 0;
    const SLocalUser* user = LocalUser();
    if (!user) return 0;
    // Only the current team's entries are searched, so frames played for the other side are not
    // added. An id without an entry gives 0, which a caller cannot tell from a share below 1
    // percent.
    for (int32_t e = 0; e < m_aiEntryCounts[team]; ++e)
        if (m_Entries[team][e].m_iPlayerId == user->iUserId) return m_Entries[team][e].m_iPercentage;
    return 0;
}

void CGameTracking::RemoveAwayFrames(int32_t team, int32_t playerId) {
    if (!CheckTeam(team, "RemoveAwayFrames")) return;
    for (int32_t e = 0; e < m_aiEntryCounts[team]; ++e) {
        SEntry& entry = m_Entries[team][e];
        if (entry.m_iPlayerId != playerId) continue;
        // Update counts whoever holds a slot, active or not, so an absence is taken off
        // afterwards. With 5000 total frames, 3000 present become 750 and 60 percent becomes 15;
        // the total itself stays.
        entry.m_iFramesPresent -= GameTracking_c_iAwayFrames;
        if (entry.m_iFramesPresent < 0) entry.m_iFramesPresent = 0;
        // Refreshed at once, so a record built before the next Update already shows the loss.
        DeterminePercentageOfGameFramesPresentForPlayer(team, e);
    }
}

void CGameTracking::GetWinningAndLosingTeams(int32_t& winning, int32_t& losing) {
    winning = MatchScore.m_Teams[1].m_iGoals > MatchScore.m_Teams[0].m_iGoals ? 1 : 0;
    losing = 1 - winning;
}

void CGameTracking::BuildMatchRecord(int32_t winning, int32_t losing, STrackingRecord& record) const {
    const SLocalUser* user = LocalUser();
    const uint32_t gameId = ParticipantServices.GameId ? ParticipantServices.GameId() : 0;
    // The ids go in before the team check, so a bad team index still leaves a freshly constructed
    // record and no leftovers in the caller's variable.
    record = STrackingRecord(gameId, Game.MatchID(), user ? user->uSessionId : 0);
    if (!CheckTeam(winning, "BuildMatchRecord") || !CheckTeam(losing, "BuildMatchRecord")) return;
    const bool registered = ParticipantServices.IsRegisteredTeamMatch && ParticipantServices.IsRegisteredTeamMatch();
    record.m_uResult = (uint32_t)MatchScore.GetResultForTeam(winning);
    record.m_uIsRegisteredTeamMatch = registered ? 1 : 0;
    if (registered && ParticipantServices.RegisteredTeamIndex)
        record.m_iWinningTeamIndex = ParticipantServices.RegisteredTeamIndex(winning);
    record.m_iWinningGoals = MatchScore.m_Teams[winning].m_iGoals;
    record.m_iLosingGoals = MatchScore.m_Teams[losing].m_iGoals;

    // Counted over all entries, people who have left included, while the places below go only to
    // those still playing; the number can therefore exceed the ids listed.
    int32_t qualifying = 0;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t e = 0; e < m_aiEntryCounts[t]; ++e)
            if (m_Entries[t][e].m_iPercentage >= GameTracking_c_iQualifyingPercentage) ++qualifying;
    record.m_uNumQualifyingPlayers = (uint16_t)qualifying;

    for (int32_t side = 0; side < 2; ++side) {
        const int32_t team = side == 0 ? winning : losing;
        int32_t places = 0;
        // Places fill in order of first appearance and without gaps, since the index moves on only
        // for an accepted entry. Once they are full, later entries are left out whatever their
        // percentage.
        for (int32_t e = 0; e < m_aiEntryCounts[team] && places < TrackingRecord_c_iPlacesPerTeam; ++e) {
            const SEntry& entry = m_Entries[team][e];
            bool human = false;
            // An id is listed only while it sits in a slot under human control, so the record has
            // to be built before the slots are cleared or refilled.
            for (int32_t p = 0; p < 5 && !human; ++p)
                human = MultiHumanControl.IsControlled(team, p) && PlayerAttribs.PlayerId(team, p) == entry.m_iPlayerId;
            if (!human) continue;
            if (side == 0) {
                record.m_aiWinningPlayerIds[places] = entry.m_iPlayerId;
                record.m_auWinningPercentages[places] = PercentageByte(entry.m_iPercentage);
            } else {
                record.m_aiLosingPlayerIds[places] = entry.m_iPlayerId;
                record.m_auLosingPercentages[places] = PercentageByte(entry.m_iPercentage);
            }
            ++places;
        }
    }
}

// Nothing here remembers an earlier call, so a second one for the same match would count the game
// and register the record again.
bool CGameTracking::SendMatchRecord(int32_t winning, int32_t losing) {
    if (ParticipantServices.IsSpectating && ParticipantServices.IsSpectating()) return false;
    if (!CheckTeam(winning, "SendMatchRecord") || !CheckTeam(losing, "SendMatchRecord")) return false;
    STrackingRecord record;
    BuildMatchRecord(winning, losing, record);

    // The local user's game counts when he played at least 80 percent of it;
    // it is won when his entry is on the winning side of a decided match.
    const SLocalUser* user = LocalUser();
    if (user && ParticipantServices.CountGamePlayed) {
        // A level score counts as played but not won, even for team 0, which
        // GetWinningAndLosingTeams names as the winner of a draw.
        const bool level = MatchScore.AreGoalsLevel();
        for (int32_t side = 0; side < 2; ++side) {
            const int32_t team = side == 0 ? winning : losing;
            for (int32_t e = 0; e < m_aiEntryCounts[team]; ++e) {
                const SEntry& entry = m_Entries[team][e];
                if (entry.m_iPlayerId != user->iUserId) continue;
                if (entry.m_iPercentage >= GameTracking_c_iQualifyingPercentage)
                    ParticipantServices.CountGamePlayed(side == 0 && !level);
                // Ends this side's scan only. A user who changed teams is judged by each share on
                // its own, so 50 and 50 percent count as no game played.
                break;
            }
        }
    }

    const int32_t localTeam = LocalHumanControl.LocalTeam();
    // Without a local team the result and the percentage both go out as 0, but the record is still
    // registered.
    const int32_t result = localTeam == 0 || localTeam == 1 ? MatchScore.GetResultForTeam(localTeam) : 0;
    EarningsRegistration.Register(record, GetPercentageOfTimeLocalPlayerInGame(), result);
    return true;
}

void CGameTracking::RenderDebug(DrawText draw, void* context) const {
    if (!draw) return;
    char text[64];
    std::snprintf(text, sizeof(text), "TotalGameFrames = %d", m_iTotalGameFrames);
    draw(160.0f, 200.0f, text, context);
    for (int32_t t = 0; t < 2; ++t) {
        const float x = t == 0 ? 160.0f : 560.0f;
        std::snprintf(text, sizeof(text), "%d", m_aiEntryCounts[t]);
        draw(x, 240.0f, text, context);
        for (int32_t e = 0; e < m_aiEntryCounts[t]; ++e) {
            const SEntry& entry = m_Entries[t][e];
            std::snprintf(text, sizeof(text), "%d %d %d%%", entry.m_iPlayerId, entry.m_iFramesPresent,
                          entry.m_iPercentage);
            // Columns are id, frames and percentage; rows are 20 units apart, so entry 3 is drawn
            // at y = 320.
            draw(x, 260.0f + 20.0f * (float)e, text, context);
        }
    }
}

int32_t CGameTracking::EntryCount(int32_t team) const {
    if (!CheckTeam(team, "EntryCount")) return 0;
    return m_aiEntryCounts[team];
}

const CGameTracking::SEntry& CGameTracking::Entry(int32_t team, int32_t entry) const {
    const bool ok = CheckTeam(team, "Entry");
    GAME_ASSERT(entry >= 0 && entry < GameTracking_c_iMaxPlayersPerTeam, c_szFile,
                "[CGameTracking::Entry] iEntry = %d out of range!", entry);
    if (!ok || entry < 0 || entry >= GameTracking_c_iMaxPlayersPerTeam) return m_Entries[0][0];
    return m_Entries[team][entry];
}

namespace {
constexpr size_t c_iEntriesBytes = sizeof(CGameTracking::SEntry) * 2 * GameTracking_c_iMaxPlayersPerTeam;
// Pins the layout: 12 bytes x 2 teams x 32 entries is 768, plus 4 for the total and 8 for the
// counts makes 780. A field added to SEntry stops the build here instead of shifting the record.
static_assert(sizeof(CGameTracking::SEntry) == 12 && 4 + c_iEntriesBytes + 8 == CGameTracking::c_iRecordSize);
} // namespace

void CGameTracking::WriteRecord(uint8_t (&out)[c_iRecordSize]) const {
    std::memcpy(out, &m_iTotalGameFrames, 4);
    std::memcpy(out + 4, m_Entries, c_iEntriesBytes);
    std::memcpy(out + 4 + c_iEntriesBytes, m_aiEntryCounts, 8);
}

// Takes the bytes as they are, and the counts then bound the loops over the entry tables, so
// IsRecordSound has to pass on the same bytes first.
void CGameTracking::ReadRecord(const uint8_t (&in)[c_iRecordSize]) {
    std::memcpy(&m_iTotalGameFrames, in, 4);
    std::memcpy(m_Entries, in + 4, c_iEntriesBytes);
    std::memcpy(m_aiEntryCounts, in + 4 + c_iEntriesBytes, 8);
}

bool CGameTracking::IsRecordSound(const uint8_t (&in)[c_iRecordSize]) {
    int32_t counts[2];
    std::memcpy(counts, in + 4 + c_iEntriesBytes, 8);
    // A count of 32 is valid, being one past the last index, 31.
    return counts[0] >= 0 && counts[0] <= GameTracking_c_iMaxPlayersPerTeam && counts[1] >= 0 &&
           counts[1] <= GameTracking_c_iMaxPlayersPerTeam;
}
