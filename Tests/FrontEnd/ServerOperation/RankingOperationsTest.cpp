// The tournament and ranking rows: the tournaments' results, and the chains
// from a leaderboard's size to a page of ranks for the rankings screen and
// the ticker, answered by the test services.
#include "Application/Settings/Owners/SettingsOwners.h"
#include "Network/Leaderboards/Leaderboards.h"
#include "Network/Teams/TeamManager.h"
#include "OperationsFixture.h"

using namespace OperationsTest;

namespace {

// The tournament operations share this id and are told apart by the command byte, such as 7 for
// joining and 8 for leaving. The board requests below have ids of their own and are scripted with
// command 0.
constexpr uint8_t c_uMultiplexed = 249;
constexpr uint8_t c_uPlayerCount = 226, c_uPlayerRange = 228, c_uPlayerNear = 230;
constexpr uint8_t c_uTeamCount = 236, c_uTeamRange = 238, c_uTeamNear = 239;
constexpr int32_t c_iAnn = 501;

int32_t I32At(const Bytes& b, size_t at) {
    // Little-endian, so 0C 00 00 00 reads as 12. The bytes are widened to unsigned first because a
    // high top byte shifted by 24 would not fit a signed int.
    return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
}

// Entries of a board: rank at 0, the id at 8.
Bytes Entries(size_t size, int32_t count, int32_t firstRank, int32_t firstId) {
    // One zero byte leads the rows, so a count of 0 still gives a one-byte payload: an empty page.
    SWriter w;
    w.U8(0);
    for (int32_t i = 0; i < count; ++i) {
        const size_t start = w.b.size();
        w.I32(firstRank + i).I32(0).I32(firstId + i);
        // Fills the row up to its full size after the 12 bytes written above. A size below 12
        // would wrap around, since the subtraction is unsigned.
        w.Fill(size - (w.b.size() - start), 0);
    }
    return w.b;
}
Bytes Count(int32_t n) { return SWriter().U8(0).I32(n).b; }

class RankingOperationsTest : public OperationsFixture {
protected:
    // The requests of an id since the case began: (first or id, count).
    std::vector<std::pair<int32_t, int32_t>> Sent(uint8_t id) const {
        std::vector<std::pair<int32_t, int32_t>> out;
        const auto all = m_pServer->Requests(id);
        // The server keeps the requests of the whole test, so reading starts at the number noted
        // by Begin(). Two leading bytes are skipped, then two 32-bit values are read, such as
        // {501, 12} for the page around Ann.
        for (size_t i = m_aBefore[id]; i < all.size(); ++i) out.push_back({I32At(all[i], 2), I32At(all[i], 6)});
        return out;
    }
    // Belongs before the queueing in each case. It marks the four rank ids alone; for another id
    // the mark stays 0 and Sent() would return everything since the test started.
    void Begin() {
        ResetRecords();
        for (uint8_t id : {c_uPlayerRange, c_uPlayerNear, c_uTeamRange, c_uTeamNear})
            m_aBefore[id] = m_pServer->Requests(id).size();
    }
    size_t m_aBefore[256] = {};
};

TEST_F(RankingOperationsTest, TournamentResults) {
    // Key() asks the live ServerOperation for its text, so the table is built inside the test,
    // after SetUp() has localised it.
    const struct {
        const char* pszWhat;
        int32_t iType;
        uint8_t uCommand, uResult;
        int32_t iDialog;
        std::string text; // "": unhandled
        const char* pszReport;
    } cases[] = {
        {"too poor to join", 62, 7, 32, 2, Key("SOABTIDJT"), "GameOp: JoiningTournament: INSUFFICIENT FUNDS"},
        {"a team too small", 62, 7, 71, 2, "A team needs at least 2 members for this.",
         "GameOp: JoiningTournament: TEAM DOES NOT HAVE ENOUGH MEMBERS"},
        {"a full tournament", 62, 7, 73, 2, Key("SOABTCJTF"), "GameOp: JoiningTournament: TOURNAMENT FULL"},
        {"leaving a gone team's", 63, 8, 65, 3, Key("SOABTNF"), "GameOp: LeavingTournament: TEAM NOT FOUND"},
        {"the list: not logged in is unhandled", 60, 9, 27, 3, "",
         "GameOp: GettingCurrentTournaments: UNHANDLED RESULT"},
        {"the completed list, database", 61, 11, 29, 3, Key("SOABDBPR"),
         "GameOp: GettingCompletedTournaments: DATABASE PROBLEM"},
        {"participants, link lost", 64, 12, 22, 3, Key("SOABLCMS"),
         "GameOp: GettingTournamentParticipants: LOST CONNECTION TO MASTER SERVER"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        Begin();
        OperationResult(c_uMultiplexed, c.uCommand, c.uResult);
        // There is no default: a new type without a branch here queues nothing, RunQueue() still
        // returns true, and the dialog comparison below fails.
        switch (c.iType) {
        case 60: ServerOperation.QueueGettingCurrentTournaments(66); break;
        case 61: ServerOperation.QueueGettingCompletedTournaments(true, 66); break;
        case 62: ServerOperation.QueueJoiningTournament(5); break;
        case 63: ServerOperation.QueueLeavingTournament(5); break;
        case 64: ServerOperation.QueueGettingTournamentParticipants(5); break;
        }
        ASSERT_TRUE(RunQueue());
        // Whole lists are compared, so a second dialog or a second "GameOp" report fails the case
        // as well.
        EXPECT_EQ(Dialogs(),
                  (std::vector<SDialog>{{c.iDialog, Title(c.iType), c.text.empty() ? "Unhandled result!" : c.text}}));
        EXPECT_EQ(Reports("GameOp: "), std::vector<std::string>{c.pszReport});
    }
}

// Details fetched while their overlay is open refresh it; the participants'
// overlay is shown unless it is open.
TEST_F(RankingOperationsTest, TournamentOverlays) {
    const struct {
        int32_t iType;
        int32_t iOpen;
        int32_t iOverlay;
        std::vector<std::string> calls;
    } cases[] = {
        {65, CScreenManager::eOverlay_None, CScreenManager::eOverlay_TournamentDetails, {}},
        {65,
         CScreenManager::eOverlay_TournamentDetails,
         CScreenManager::eOverlay_TournamentDetails,
         {"RefreshTournamentDetails"}},
        {64, CScreenManager::eOverlay_None, CScreenManager::eOverlay_TournamentParticipants, {}},
    };
    // Scripted once for the whole test: Begin() clears records, not replies, and both cases of
    // type 65 are answered by the command 10 reply.
    OperationResult(c_uMultiplexed, 10, 28);
    OperationResult(c_uMultiplexed, 12, 28);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iType);
        Begin();
        // Set anew for each case, because the case before leaves its own overlay open.
        ScreenManager.m_iOverlay = c.iOpen;
        if (c.iType == 65)
            ServerOperation.QueueGettingTournamentDetails(5);
        else
            ServerOperation.QueueGettingTournamentParticipants(5);
        ASSERT_TRUE(RunQueue());
        EXPECT_EQ(ScreenManager.m_iOverlay, c.iOverlay);
        EXPECT_EQ(m_Screens.calls, c.calls);
        EXPECT_TRUE(Dialogs().empty());
    }
    // An open participants overlay is not shown again.
    Begin();
    // Relies on the last case of the loop, which leaves the participants overlay open. A case
    // added after it must do the same, or this part no longer tests an open overlay.
    ServerOperation.QueueGettingTournamentParticipants(5);
    ASSERT_TRUE(RunQueue());
    // Begin() emptied the log, so the "Show" from the loop's last case does not count here.
    EXPECT_TRUE(ScreenManagerTestSupport::OfRole("Show").empty());
}

// The rankings screen asks for the count, then the page around the player.
TEST_F(RankingOperationsTest, ThePlayerBoardOpensOnThePlayersPage) {
    // The 28 under dialogs is a dialog type, unlike the 28 used as a result byte. In the unranked
    // case the fallback asks for {1, 8}, not 12 ranks, as the board has 8.
    const struct {
        const char* pszWhat;
        int32_t iCount;
        uint8_t uNearResult;
        int32_t iEntries; // of the near page, Ann the fourth
        std::vector<std::string> calls;
        std::vector<std::pair<int32_t, int32_t>> near, range;
        std::vector<int32_t> dialogs;
    } cases[] = {
        {"ranked",
         30,
         28,
         12,
         {"PlayerCount 30", "PlayerSelection 13 16", "PlayerPage 1", "PlayerRebuild"},
         {{c_iAnn, 12}},
         {},
         {}},
        {"an empty page changes no rank", 30, 28, 0, {"PlayerCount 30", "PlayerRebuild"}, {{c_iAnn, 12}}, {}, {}},
        {"not ranked: the top of the board",
         8,
         31,
         0,
         {"PlayerCount 8", "PlayerPage 0", "PlayerRebuild"},
         {{c_iAnn, 12}},
         {{1, 8}},
         {28}},
        {"an empty board queues nothing", 0, 28, 0, {"PlayerCount 0"}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        Begin();
        OperationResult(c_uPlayerCount, 0, 28, Count(c.iCount));
        // Ids start at 501 - 3 = 498 and ranks at 13, so Ann is the fourth row with rank 13 + 3 =
        // 16. That gives "PlayerSelection 13 16", and page 1 counted from 0 when a page holds 12.
        OperationResult(c_uPlayerNear, 0, c.uNearResult,
                        Entries(SPlayerLeaderboardEntry::c_uBytes, c.iEntries, 13, c_iAnn - 3));
        // The fallback page is empty, so the unranked case expects a page and a rebuild but no
        // selection.
        OperationResult(c_uPlayerRange, 0, 28, Entries(SPlayerLeaderboardEntry::c_uBytes, 0, 1, 1));
        ServerOperation.QueueGettingPlayerLeaderboardElements(0, 1);
        ASSERT_TRUE(RunQueue());
        EXPECT_EQ(m_Screens.calls, c.calls);
        EXPECT_EQ(Sent(c_uPlayerNear), c.near);
        EXPECT_EQ(Sent(c_uPlayerRange), c.range);
        std::vector<int32_t> types;
        for (const SDialog& d : Dialogs()) types.push_back(d.iType);
        EXPECT_EQ(types, c.dialogs);
    }
    // The notice only while its option is on.
    Begin();
    // Repeats the unranked case with the option off.
    UserInterfaceSettings.m_bCanShowPlayerRankingsDialog = false;
    OperationResult(c_uPlayerCount, 0, 28, Count(8));
    OperationResult(c_uPlayerNear, 0, 31);
    ServerOperation.QueueGettingPlayerLeaderboardElements(0, 1);
    ASSERT_TRUE(RunQueue());
    EXPECT_TRUE(Dialogs().empty());
    // The option silences the notice alone; the top of the board is still fetched.
    EXPECT_EQ(Sent(c_uPlayerRange), (std::vector<std::pair<int32_t, int32_t>>{{1, 8}}));
}

// The ticker's segment takes at most 10 ranks from the top.
TEST_F(RankingOperationsTest, TheTickerTakesTenRanksAtMost) {
    // The range is the smaller of the count and 10: 30 gives {1, 10} and 4 gives {1, 4}. With 0
    // the ticker still hears of the count, but no ranks are asked for or delivered.
    const struct {
        bool bTeam;
        int32_t iCount;
        std::vector<std::pair<int32_t, int32_t>> range;
        std::vector<std::string> calls;
    } cases[] = {
        {false, 30, {{1, 10}}, {"TickerCount player 2", "TickerRanks player 2"}},
        {false, 4, {{1, 4}}, {"TickerCount player 2", "TickerRanks player 2"}},
        {false, 0, {}, {"TickerCount player 2"}},
        {true, 25, {{1, 10}}, {"TickerCount team 2", "TickerRanks team 2"}},
        {true, 0, {}, {"TickerCount team 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bTeam) + " " + std::to_string(c.iCount));
        Begin();
        OperationResult(c.bTeam ? c_uTeamCount : c_uPlayerCount, 0, 28, Count(c.iCount));
        // The row size has to match the board, as the two entry types have their own sizes. The
        // reply holds 3 rows whatever number was asked for.
        OperationResult(
            c.bTeam ? c_uTeamRange : c_uPlayerRange, 0, 28,
            Entries(c.bTeam ? STeamLeaderboardEntry::c_uBytes : SPlayerLeaderboardEntry::c_uBytes, 3, 1, 1));
        // The first argument is the requester: 2 leads to the ticker's hooks and comes back at the
        // end of their strings, while 0 in the other tests leads to the rankings screen's.
        if (c.bTeam)
            ServerOperation.QueueGettingTeamLeaderboardElements(2, 0);
        else
            ServerOperation.QueueGettingPlayerLeaderboardElements(2, 1);
        ASSERT_TRUE(RunQueue());
        EXPECT_EQ(Sent(c.bTeam ? c_uTeamRange : c_uPlayerRange), c.range);
        EXPECT_EQ(m_Screens.calls, c.calls);
    }
}

// The team board: the page around the player's team, or the top when he
// has none or both team records hold it; a team not ranked sees the top.
TEST_F(RankingOperationsTest, TheTeamBoard) {
    // In the unranked case "TeamPage 0" comes before the selection: the failed near request resets
    // the page first, and the range reply then selects rank 1. A hidden board expects no call at
    // all, not even the count.
    const struct {
        const char* pszWhat;
        int32_t iOwn, iViewed;
        bool bShown;
        uint8_t uNearResult;
        std::vector<std::pair<int32_t, int32_t>> near, range;
        std::vector<std::string> calls;
        std::vector<int32_t> dialogs;
    } cases[] = {
        {"a ranked team",
         66,
         70,
         true,
         28,
         {{66, 12}},
         {},
         {"TeamCount 20", "TeamSelection 13 16", "TeamPage 1", "TeamRebuild"},
         {}},
        {"no team", -1, 70, true, 28, {}, {{1, 12}}, {"TeamCount 20", "TeamSelection 1 1", "TeamRebuild"}, {}},
        {"the same team in both records",
         66,
         66,
         true,
         28,
         {},
         {{1, 12}},
         {"TeamCount 20", "TeamSelection 1 1", "TeamRebuild"},
         {}},
        {"not ranked",
         66,
         70,
         true,
         49,
         {{66, 12}},
         {{1, 12}},
         {"TeamCount 20", "TeamPage 0", "TeamSelection 1 1", "TeamRebuild"},
         {29}},
        {"the board not shown", 66, 70, false, 28, {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        Begin();
        STeamDetails own, viewed;
        own.iTeamID = c.iOwn;
        viewed.iTeamID = c.iViewed;
        // Both records are written in each case, since what matters is whether they hold the same
        // id: 66 and 70 ask for the page around team 66, 66 and 66 for the top.
        TeamManager.SetOwnTeam(own);
        TeamManager.SetViewedTeam(viewed);
        // Begin() clears the recorded calls but not this flag, so each case has to set it.
        m_Screens.bTeamBoardShown = c.bShown;
        OperationResult(c_uTeamCount, 0, 28, Count(20));
        // Ids start at 63, which puts team 66 in the fourth row with rank 16, as with Ann on the
        // player board.
        OperationResult(c_uTeamNear, 0, c.uNearResult, Entries(STeamLeaderboardEntry::c_uBytes, 12, 13, 63));
        // Unlike the player test, this page has rows, starting at rank 1; hence the "TeamSelection
        // 1 1" in the cases that fall back to the top.
        OperationResult(c_uTeamRange, 0, 28, Entries(STeamLeaderboardEntry::c_uBytes, 12, 1, 1));
        ServerOperation.QueueGettingTeamLeaderboardElements(0, 0);
        ASSERT_TRUE(RunQueue());
        EXPECT_EQ(Sent(c_uTeamNear), c.near);
        EXPECT_EQ(Sent(c_uTeamRange), c.range);
        EXPECT_EQ(m_Screens.calls, c.calls);
        std::vector<int32_t> types;
        for (const SDialog& d : Dialogs()) types.push_back(d.iType);
        EXPECT_EQ(types, c.dialogs);
    }
}

// An empty team board queues no rank request for the rankings screen.
TEST_F(RankingOperationsTest, AnEmptyTeamBoardQueuesNothing) {
    STeamDetails own;
    // With a team set, a missing near request comes from the empty board and not from a missing
    // team.
    own.iTeamID = 66;
    TeamManager.SetOwnTeam(own);
    Begin();
    OperationResult(c_uTeamCount, 0, 28, Count(0));
    ServerOperation.QueueGettingTeamLeaderboardElements(0, 0);
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(m_Screens.calls, std::vector<std::string>{"TeamCount 0"});
    // Both ids are checked, so neither the page around the team nor the fallback to the top may be
    // requested.
    EXPECT_TRUE(Sent(c_uTeamNear).empty());
    EXPECT_TRUE(Sent(c_uTeamRange).empty());
}

} // namespace
