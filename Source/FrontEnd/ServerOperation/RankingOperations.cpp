// The tournaments screen's operations (lists, details, participants,
// joining, leaving) and the leaderboards' chains from a board's size to a
// page of ranks, for the rankings screen (requester 0) or the ticker.
#include <algorithm>
#include <string>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/OperationRows.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "Network/Leaderboards/Leaderboards.h"
#include "Network/LogIn/LogIn.h"
#include "Network/Teams/TeamManager.h"
#include "Network/Tournaments/Tournaments.h"

using CSO = CServerOperation;
using EEnd = CSO::EEnd;

namespace OperationRows {
namespace {

constexpr int32_t c_iTickerRanks = 10;
// Serves both as the request size and as the divisor that turns a first rank into a page number,
// so changing it changes both.
constexpr int32_t c_iPageRanks = 12;
constexpr int32_t c_iMinimumTeamSize = 2;
// This value and the two below are missing from the failure tables: their handlers test for them
// before ApplyNet, which would end them as unhandled results.
constexpr int32_t c_iTeamTooSmall = 71;
constexpr int32_t c_iPlayerNotFound = 31;
constexpr int32_t c_iTeamNotRanked = 49;

// The running operation's record. It stays readable after ApplyNet or ClearCurrentOperation,
// because ending an operation sets the current type to 0 and leaves the record until the next
// Dequeue. The handlers below rely on this.
const auto& Ints(const CSO& q) { return q.CurrentParams().Integers.aiValues; }
int32_t SessionID() { return ServerOperationNeighbours.SessionId(); }

// ---------------------------------------------------------------- starts

void StartGettingCurrentTournaments(CSO& q) { TournamentClient.ListUpcomingAndCurrent(SessionID(), Ints(q)[0]); }
void StartGettingCompletedTournaments(CSO& q) {
    TournamentClient.ListCompleted(SessionID(), Ints(q)[0], q.CurrentParams().Integers.bFlag);
}
void StartJoiningTournament(CSO& q) { TournamentClient.Join(SessionID(), Ints(q)[0]); }
void StartLeavingTournament(CSO& q) { TournamentClient.Leave(SessionID(), Ints(q)[0]); }
void StartGettingTournamentParticipants(CSO& q) { TournamentClient.GetParticipants(Ints(q)[0]); }
void StartGettingTournamentDetails(CSO& q) { TournamentClient.GetDetails(Ints(q)[0]); }
// The slots of a count are requester, board; those of a range are requester, first rank, count,
// board. The requester isn't sent but waits in the record for the reply. The board is cut to its
// low byte, so 257 would ask for board 1.
void StartGettingPlayerLeaderboardElements(CSO& q) { LeaderboardClient.GetNumElements(uint8_t(Ints(q)[1])); }
void StartGettingPlayerRanks(CSO& q) { LeaderboardClient.GetRange(Ints(q)[1], Ints(q)[2], uint8_t(Ints(q)[3])); }
// A near request has its own layout: id, count, board. It has no requester slot, so its reply is
// handled as the rankings screen's.
void StartGettingPlayerRanksNearPlayerID(CSO& q) {
    LeaderboardClient.GetRangeNear(Ints(q)[0], Ints(q)[1], uint8_t(Ints(q)[2]));
}
void StartGettingTeamLeaderboardElements(CSO& q) { TeamLeaderboardClient.GetNumElements(uint8_t(Ints(q)[1])); }
void StartGettingTeamRanks(CSO& q) { TeamLeaderboardClient.GetRange(Ints(q)[1], Ints(q)[2], uint8_t(Ints(q)[3])); }
void StartGettingTeamRanksNearTeamID(CSO& q) {
    TeamLeaderboardClient.GetRangeNear(Ints(q)[0], Ints(q)[1], uint8_t(Ints(q)[2]));
}

// ---------------------------------------------------------------- tournaments

constexpr CSO::SFailure c_aList[] = {c_LostConnection, c_TimedOut, c_Database};
// Serves both list operations, which read the same client result. Because of c_iNever a 27 isn't
// taken as not logged in; like 24 it is missing from the table and ends as an unhandled result,
// with the session left open.
void ProcessGettingTournaments(CSO& q) { ApplyNet(q, TournamentClient.GetListResult(), c_iNever, c_aList); }

// ApplyResult searches these rows in order. A 73, for example, reports "JoiningTournament:
// TOURNAMENT FULL" and queues a warning with the text of SOABTCJTF.
constexpr CSO::SFailure c_aJoin[] = {c_LostConnection,
                                     c_TimedOut,
                                     c_Unknown,
                                     c_Database,
                                     {32, "INSUFFICIENT FUNDS", "SOABTIDJT", EEnd::Warning},
                                     {42, "DO NOT HAVE PERMISSION", "SOABDNPJT", EEnd::Warning},
                                     {43, "ALREADY IN PLAY", "SOABTCJTP", EEnd::Warning},
                                     {44, "UNAVAILABLE", "SOABTOUNA", EEnd::Error},
                                     {56, "PLAYER NOT IN A TEAM", "SOABPNMET", EEnd::Error},
                                     {72, "TOURNAMENT SCHEDULING", "SOABTCJTB", EEnd::Warning},
                                     {73, "TOURNAMENT FULL", "SOABTCJTF", EEnd::Warning}};
// Process calls this again until the result is no longer pending. Result 71 is taken out first
// because its text needs a number put in, which a table row can't do.
void ProcessJoiningTournament(CSO& q) {
    const int32_t result = TournamentClient.GetJoinResult();
    if (result == c_iTeamTooSmall) {
        // The minimum goes into the language's text, never the server's.
        const int32_t type = q.CurrentType();
        // Reported before the end, since ReportCurrent reads the name and category of the current
        // type and EndWithWarning sets that to 0.
        q.ReportCurrent(": TEAM DOES NOT HAVE ENOUGH MEMBERS");
        const std::u16string text =
            FormatLocalisedText(u"SOABTIPJT", q.DialogText("SOABTIPJT"), "d", {c_iMinimumTeamSize});
        q.EndWithWarning(q.TitleText(type), text.c_str());
        return;
    }
    ApplyNet(q, result, c_iNotLoggedIn, c_aJoin);
}

// Shares values with the join table but not all texts: 42, 43 and 72 have keys of their own for
// leaving.
constexpr CSO::SFailure c_aLeave[] = {c_LostConnection,
                                      c_TimedOut,
                                      c_Unknown,
                                      c_Database,
                                      {42, "DO NOT HAVE PERMISSION", "SOABDNPLT", EEnd::Warning},
                                      {43, "ALREADY IN PLAY", "SOABTCLTP", EEnd::Warning},
                                      {44, "UNAVAILABLE", "SOABTOUNA", EEnd::Error},
                                      {65, "TEAM NOT FOUND", "SOABTNF", EEnd::Error},
                                      {72, "TOURNAMENT SCHEDULING", "SOABTCLTB", EEnd::Warning}};
void ProcessLeavingTournament(CSO& q) { ApplyNet(q, TournamentClient.GetLeaveResult(), c_iNotLoggedIn, c_aLeave); }

constexpr CSO::SFailure c_aTournament[] = {c_LostConnection, c_TimedOut, c_Unknown, c_Database};
void ProcessGettingTournamentParticipants(CSO& q) {
    // Pending and failed results both leave here, so the overlay opens only once the participants
    // have arrived.
    if (ApplyNet(q, TournamentClient.GetParticipantsResult(), c_iNotLoggedIn, c_aTournament) != CSO::EOutcome::Success)
        return;
    if (ScreenManager.m_iOverlay != CScreenManager::eOverlay_TournamentParticipants)
        ScreenManager.ShowTournamentParticipantsOverlay();
}
void ProcessGettingTournamentDetails(CSO& q) {
    if (ApplyNet(q, TournamentClient.GetDetailsResult(), c_iNotLoggedIn, c_aTournament) != CSO::EOutcome::Success)
        return;
    // An overlay that is already open is refreshed in place with the new details.
    if (ScreenManager.m_iOverlay == CScreenManager::eOverlay_TournamentDetails)
        ServerOperationScreens.RefreshTournamentDetails();
    else
        ScreenManager.ShowTournamentDetailsOverlay();
}

// ---------------------------------------------------------------- leaderboards

// A page's first rank and the selected one (the own row's when it lies in
// the page), read only from a page that has entries.
template <class Client>
bool PageRanks(const Client& client, bool near, int32_t& first, int32_t& selected) {
    // An empty page has no entry 0 to read; both outputs then keep the values the caller gave
    // them.
    if (client.NumEntries() < 1) return false;
    first = client.GetEntry(0).Rank();
    const int32_t own = client.TargetIndex();
    // The selected rank is counted from the first by row index. With first 25 and own index 3 it
    // is 28; with near false, index -1 or an index past the last entry it stays 25.
    selected = first + (near && own >= 0 && own < client.NumEntries() ? own : 0);
    return true;
}

constexpr CSO::SFailure c_aCount[] = {c_TimedOut};
constexpr CSO::SFailure c_aRanks[] = {c_TimedOut, c_Unknown, c_Database, {30, "INVALID RANGE", "SOABIR2", EEnd::Error}};

// First step of the player chain: the count decides what is asked next. Requester 0 goes on to the
// page around the own player, another requester to the top ranks, and an empty board queues
// nothing. The follow-up starts in a later Process call.
void ProcessGettingPlayerLeaderboardElements(CSO& q) {
    if (ApplyNet(q, LeaderboardClient.CountResult(), c_iNever, c_aCount) != CSO::EOutcome::Success) return;
    const int32_t requester = Ints(q)[0], board = Ints(q)[1];
    const int32_t count = LeaderboardClient.ElementCount();
    if (requester != 0) {
        ServerOperationScreens.TickerCountArrived(requester, false);
        if (count >= 1) q.QueueGettingPlayerRanks(requester, 1, std::min(count, c_iTickerRanks), board);
        return;
    }
    ServerOperationScreens.SetRankingsElementCount(false, count);
    if (count >= 1) q.QueueGettingPlayerRanksNearPlayerID(LogIn.GetPlayerID(), c_iPageRanks, board);
}

// The requester stored at queueing picks the receiver: the ticker takes its ranks and returns
// before the rankings screen's selection and list are touched.
void ProcessGettingPlayerRanks(CSO& q) {
    if (ApplyNet(q, LeaderboardClient.RangeResult(), c_iNotLoggedIn, c_aRanks) != CSO::EOutcome::Success) return;
    const int32_t requester = Ints(q)[0];
    if (requester != 0) {
        ServerOperationScreens.TickerTakeRanks(requester, false);
        return;
    }
    int32_t first = 0, selected = 0;
    // With near false the selected rank equals the first, hence first twice. An empty page skips
    // the selection, but the list is still rebuilt.
    if (PageRanks(LeaderboardClient, false, first, selected))
        ServerOperationScreens.SetRankingsSelection(false, first, first);
    ServerOperationScreens.RebuildRankings(false);
}

// Last step of the rankings screen's player chain. For a player who isn't on the board a plain
// range is requested instead, so that page arrives through ProcessGettingPlayerRanks.
void ProcessGettingPlayerRanksNearPlayerID(CSO& q) {
    const int32_t result = LeaderboardClient.NearResult();
    const int32_t board = Ints(q)[2];
    // This path doesn't reach ApplyNet, so it has to clear the operation by hand. Left current, it
    // would be polled again in the next Process call and queue the same range once more.
    if (result == c_iPlayerNotFound) {
        // Not on the board: the top of the board instead.
        q.ClearCurrentOperation();
        ServerOperationScreens.SetRankingsPage(false, 0);
        const int32_t count = LeaderboardClient.ElementCount();
        // A board of 5 entries is asked for 5 ranks from rank 1, a board of 40 for 12.
        if (count >= 1) q.QueueGettingPlayerRanks(0, 1, std::min(count, c_iPageRanks), board);
        if (UserInterfaceSettings.m_bCanShowPlayerRankingsDialog) GeneralDialog.QueuePlayerRankingsNotice();
        return;
    }
    if (ApplyNet(q, result, c_iNotLoggedIn, c_aRanks) != CSO::EOutcome::Success) return;
    int32_t first = 0, selected = 0;
    if (PageRanks(LeaderboardClient, true, first, selected)) {
        ServerOperationScreens.SetRankingsSelection(false, first, selected);
        // Whole-number division: a first rank of 25 gives page 2, a first rank of 1 gives page 0.
        ServerOperationScreens.SetRankingsPage(false, first / c_iPageRanks);
    }
    ServerOperationScreens.RebuildRankings(false);
}

// Team counterpart of the player count. The ticker's branch comes before the test for a shown team
// board, so the ticker is served whatever the screen shows; for the screen itself a hidden board
// ends the chain here.
void ProcessGettingTeamLeaderboardElements(CSO& q) {
    if (ApplyNet(q, TeamLeaderboardClient.CountResult(), c_iNever, c_aCount) != CSO::EOutcome::Success) return;
    const int32_t requester = Ints(q)[0];
    const int32_t count = TeamLeaderboardClient.ElementCount();
    if (requester != 0) {
        ServerOperationScreens.TickerCountArrived(requester, true);
        if (count >= 1) q.QueueGettingTeamRanks(requester, 1, std::min(count, c_iTickerRanks), 0);
        return;
    }
    if (!ServerOperationScreens.IsTeamBoardShown()) return;
    ServerOperationScreens.SetRankingsElementCount(true, count);
    if (count < 1) return;
    const int32_t team = TeamManager.GetTeamID(false);
    // The test against 0 keeps two negative ids, such as -1 and -1, from counting as the same
    // team.
    const bool sameInBoth =
        TeamManager.OwnTeam().iTeamID >= 0 && TeamManager.OwnTeam().iTeamID == TeamManager.ViewedTeam().iTeamID;
    // A page around the team needs an id of 0 or more. With a negative id, or when own and viewed
    // team are the same, the top is requested: 7 teams give 7 ranks from rank 1.
    if (team >= 0 && !sameInBoth)
        q.QueueGettingTeamRanksNearTeamID(team, c_iPageRanks, 0);
    else
        q.QueueGettingTeamRanks(0, 1, std::min(count, c_iPageRanks), 0);
}

// Works as ProcessGettingPlayerRanks does, with one more exit: the page is dropped when the team
// board is no longer shown.
void ProcessGettingTeamRanks(CSO& q) {
    if (ApplyNet(q, TeamLeaderboardClient.RangeResult(), c_iNotLoggedIn, c_aRanks) != CSO::EOutcome::Success) return;
    const int32_t requester = Ints(q)[0];
    if (requester != 0) {
        ServerOperationScreens.TickerTakeRanks(requester, true);
        return;
    }
    if (!ServerOperationScreens.IsTeamBoardShown()) return;
    int32_t first = 0, selected = 0;
    if (PageRanks(TeamLeaderboardClient, false, first, selected))
        ServerOperationScreens.SetRankingsSelection(true, first, first);
    ServerOperationScreens.RebuildRankings(true);
}

void ProcessGettingTeamRanksNearTeamID(CSO& q) {
    const int32_t result = TeamLeaderboardClient.NearResult();
    const int32_t board = Ints(q)[2];
    // 49 plays the part that 31 has for players: the operation is cleared here and the top of the
    // board is requested for requester 0.
    if (result == c_iTeamNotRanked) {
        q.ClearCurrentOperation();
        ServerOperationScreens.SetRankingsPage(true, 0);
        const int32_t count = TeamLeaderboardClient.ElementCount();
        if (count >= 1) q.QueueGettingTeamRanks(0, 1, std::min(count, c_iPageRanks), board);
        if (UserInterfaceSettings.m_bCanShowTeamRankingsDialog) GeneralDialog.QueueTeamRankingsNotice();
        return;
    }
    if (ApplyNet(q, result, c_iNotLoggedIn, c_aRanks) != CSO::EOutcome::Success) return;
    // ApplyNet has already ended the operation, so leaving here drops the page without holding up
    // the queue.
    if (!ServerOperationScreens.IsTeamBoardShown()) return;
    int32_t first = 0, selected = 0;
    if (PageRanks(TeamLeaderboardClient, true, first, selected)) {
        ServerOperationScreens.SetRankingsSelection(true, first, selected);
        ServerOperationScreens.SetRankingsPage(true, first / c_iPageRanks);
    }
    ServerOperationScreens.RebuildRankings(true);
}

// Fills slots 0 to 3 in the order given, with 0 for those left out. The order must match the slots
// that the start and process functions read through Ints.
SServerOperationParams Values(int32_t a, int32_t b = 0, int32_t c = 0, int32_t d = 0) {
    SServerOperationParams p;
    p.Integers.aiValues[0] = a;
    p.Integers.aiValues[1] = b;
    p.Integers.aiValues[2] = c;
    p.Integers.aiValues[3] = d;
    return p;
}

} // namespace

// Puts the start and process functions into the queue's shared table. It has to run before one of
// these operations is queued, because Enqueue refuses a type without a row.
void InstallRankingOperations() {
    struct SRow {
        int32_t iType;
        void (*pfnStart)(CSO&);
        void (*pfnProcess)(CSO&);
    };
    const SRow rows[] = {
        {CSO::eType_GettingCurrentTournaments, &StartGettingCurrentTournaments, &ProcessGettingTournaments},
        {CSO::eType_GettingCompletedTournaments, &StartGettingCompletedTournaments, &ProcessGettingTournaments},
        {CSO::eType_JoiningTournament, &StartJoiningTournament, &ProcessJoiningTournament},
        {CSO::eType_LeavingTournament, &StartLeavingTournament, &ProcessLeavingTournament},
        {CSO::eType_GettingTournamentParticipants, &StartGettingTournamentParticipants,
         &ProcessGettingTournamentParticipants},
        {CSO::eType_GettingTournamentDetails, &StartGettingTournamentDetails, &ProcessGettingTournamentDetails},
        {CSO::eType_GettingPlayerLeaderboardElements, &StartGettingPlayerLeaderboardElements,
         &ProcessGettingPlayerLeaderboardElements},
        {CSO::eType_GettingPlayerRanks, &StartGettingPlayerRanks, &ProcessGettingPlayerRanks},
        {CSO::eType_GettingPlayerRanksNearPlayerID, &StartGettingPlayerRanksNearPlayerID,
         &ProcessGettingPlayerRanksNearPlayerID},
        {CSO::eType_GettingTeamLeaderboardElements, &StartGettingTeamLeaderboardElements,
         &ProcessGettingTeamLeaderboardElements},
        {CSO::eType_GettingTeamRanks, &StartGettingTeamRanks, &ProcessGettingTeamRanks},
        {CSO::eType_GettingTeamRanksNearTeamID, &StartGettingTeamRanksNearTeamID, &ProcessGettingTeamRanksNearTeamID},
    };
    // No log name is given, so reports use the type's name without its eType_ prefix.
    for (const SRow& r : rows) CSO::Rows[r.iType] = {r.pfnStart, r.pfnProcess, nullptr, "GameOp"};
}

} // namespace OperationRows

using namespace OperationRows;

// Like the other queue functions below, adds nothing and shows no dialog when the master client
// isn't connected.
void CServerOperation::QueueGettingCurrentTournaments(int32_t selector) {
    SServerOperationParams p = Values(selector);
    QueueIfConnected(eType_GettingCurrentTournaments, p);
}
void CServerOperation::QueueGettingCompletedTournaments(bool flag, int32_t selector) {
    SServerOperationParams p = Values(selector);
    p.Integers.bFlag = flag ? 1 : 0;
    QueueIfConnected(eType_GettingCompletedTournaments, p);
}
void CServerOperation::QueueJoiningTournament(int32_t tournamentId) {
    SServerOperationParams p = Values(tournamentId);
    QueueIfConnected(eType_JoiningTournament, p);
}
void CServerOperation::QueueLeavingTournament(int32_t tournamentId) {
    SServerOperationParams p = Values(tournamentId);
    QueueIfConnected(eType_LeavingTournament, p);
}
void CServerOperation::QueueGettingTournamentParticipants(int32_t tournamentId) {
    SServerOperationParams p = Values(tournamentId);
    QueueIfConnected(eType_GettingTournamentParticipants, p);
}
void CServerOperation::QueueGettingTournamentDetails(int32_t tournamentId) {
    SServerOperationParams p = Values(tournamentId);
    QueueIfConnected(eType_GettingTournamentDetails, p);
}
// Starts a leaderboard chain. The handler hands a ticker's requester on to the range request, so
// the ranks find their way back to it.
void CServerOperation::QueueGettingPlayerLeaderboardElements(int32_t requester, int32_t board) {
    SServerOperationParams p = Values(requester, board);
    QueueIfConnected(eType_GettingPlayerLeaderboardElements, p);
}
void CServerOperation::QueueGettingPlayerRanks(int32_t requester, int32_t firstRank, int32_t count, int32_t board) {
    SServerOperationParams p = Values(requester, firstRank, count, board);
    QueueIfConnected(eType_GettingPlayerRanks, p);
}
void CServerOperation::QueueGettingPlayerRanksNearPlayerID(int32_t playerId, int32_t count, int32_t board) {
    SServerOperationParams p = Values(playerId, count, board);
    QueueIfConnected(eType_GettingPlayerRanksNearPlayerID, p);
}
void CServerOperation::QueueGettingTeamLeaderboardElements(int32_t requester, int32_t board) {
    // The team board's number is a byte.
    SServerOperationParams p = Values(requester, uint8_t(board));
    QueueIfConnected(eType_GettingTeamLeaderboardElements, p);
}
// The board is cut to a byte before it is stored, so 300 is kept as 44. The player version stores
// it whole and cuts it when the request starts.
void CServerOperation::QueueGettingTeamRanks(int32_t requester, int32_t firstRank, int32_t count, int32_t board) {
    SServerOperationParams p = Values(requester, firstRank, count, uint8_t(board));
    QueueIfConnected(eType_GettingTeamRanks, p);
}
void CServerOperation::QueueGettingTeamRanksNearTeamID(int32_t teamId, int32_t count, int32_t board) {
    SServerOperationParams p = Values(teamId, count, uint8_t(board));
    QueueIfConnected(eType_GettingTeamRanksNearTeamID, p);
}
