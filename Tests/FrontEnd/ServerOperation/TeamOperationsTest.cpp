// The team rows: each operation's result as the test services answer it,
// and the follow-ups of the successes.
#include "Network/Teams/TeamManager.h"
#include "OperationsFixture.h"

using namespace OperationsTest;

namespace {

// Several operations share this request id and are told apart by the command byte: 13 reads the
// permissions, 14 sets them and 15 donates.
constexpr uint8_t c_uMultiplexed = 249;
// Written out here because the expected text is compared literally, not looked up through Key()
// like the others.
const std::string c_strNotYet = "Operation not yet|implemented via client!";

using TeamManagerTestQueue = void (*)();

// Ties an operation type to the request that answers it and to the call that queues it. The
// command is 0 for requests that have an id of their own.
struct SOperation {
    int32_t iType;
    uint8_t uId, uCommand;
    TeamManagerTestQueue queue;
};
// The arguments matter beyond queueing: TheRecordsReachTheServer looks for player 95 and the flags
// 1, 0, 1, 0, 1, 0, 1 in the bytes that were sent.
const SOperation c_aOperations[] = {
    {38, 203, 0, [] { ServerOperation.QueueGettingTeamDetails(66); }},
    {40, 205, 0,
     [] {
         ServerOperation.QueueSettingTeamKit(66, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
     }},
    {41, 204, 0, [] { ServerOperation.QueueGettingTeamKit(66); }},
    {49, 192, 0, [] { ServerOperation.QueueCreatingTeam(u"Harriers"); }},
    {50, 194, 0, [] { ServerOperation.QueueLeavingTeam(); }},
    {51, 193, 0, [] { ServerOperation.QueueClosingTeam(); }},
    {52, c_uMultiplexed, 15, [] { ServerOperation.QueueDonatingToTeam(500); }},
    {53, 196, 0, [] { ServerOperation.QueueInvitingPlayerToJoinTeam(95, u"Join us"); }},
    {54, 198, 0, [] { ServerOperation.QueueRespondingToInvite(66, 95, u"", true); }},
    {55, 201, 0, [] { ServerOperation.QueueEvictingPlayerFromTeam(95, u"Dan"); }},
    {56, 200, 0, [] { ServerOperation.QueueGettingTeamMemberList(66); }},
    {57, c_uMultiplexed, 13, [] { ServerOperation.QueueGettingTeamPermissions(); }},
    {58, c_uMultiplexed, 14,
     [] {
         ServerOperation.QueueSettingTeamPermissions(95, {1, 0, 1, 0, 1, 0, 1});
     }},
    {59, 240, 0, [] { ServerOperation.QueueGettingTeamChallenges(66); }},
};
const SOperation& Operation(int32_t type) {
    for (const SOperation& o : c_aOperations)
        if (o.iType == type) return o;
    // A type missing from the table stops the test with an exception instead of quietly running
    // some other operation.
    throw std::out_of_range("no such operation");
}

// Adds one step to the shared fixture: script an answer, queue the operation, run the queue to its
// end. The tests then compare what was left behind in dialogs, reports, screen calls and waiting
// operations.
class TeamOperationsTest : public OperationsFixture {
protected:
    // The operation of the type answered with this result, the queue run.
    void Run(int32_t type, uint8_t result) {
        const SOperation& o = Operation(type);
        // The answer is set before the operation is queued, so it is ready when the request goes
        // out.
        OperationResult(o.uId, o.uCommand, result);
        o.queue();
        // A failed ASSERT leaves only Run(), not the test that called it, so the caller's own
        // checks still run afterwards.
        ASSERT_TRUE(RunQueue());
    }
};

TEST_F(TeamOperationsTest, ResultTables) {
    // The same value can mean different things per row: 32 is an error when creating a team but a
    // warning when donating. For types 41, 56 and 59 the value 27 is unhandled, so it raises an
    // ordinary error dialog. Setting the permissions succeeds with a type 1 dialog and no report.
    const struct {
        const char* pszWhat;
        int32_t iType;
        uint8_t uResult;
        int32_t iDialog;
        std::string text; // "": unhandled
        const char* pszReport;
    } cases[] = {
        {"details of a gone team", 38, 65, 3, Key("SOABTNF"), "GameOp: GettingTeamDetails: TEAM NOT FOUND"},
        {"a kit without permission", 40, 42, 2, Key("SOABDNPMK"), "GameOp: SettingTeamKit: DO NOT HAVE PERMISSION"},
        {"a kit of a member", 40, 58, 3, Key("SOABPNMAT"), "GameOp: SettingTeamKit: PLAYER NOT MANAGER"},
        {"the kit: not logged in is unhandled", 41, 27, 3, "", "GameOp: GettingTeamKit: UNHANDLED RESULT"},
        {"a team too dear", 49, 32, 3, Key("SOABIDCT"), "GameOp: CreatingTeam: INSUFFICIENT FUNDS"},
        {"a taken name", 49, 54, 2, Key("SOABTNAE"), "GameOp: CreatingTeam: NAME ALREADY EXISTS"},
        {"leaving not yet possible", 50, 68, 3, c_strNotYet,
         "GameOp: LeavingTeam: OPERATION NOT YET IMPLEMENTED VIA CLIENT"},
        {"closing a sponsored team", 51, 67, 3, Key("SOABCCOTC"),
         "GameOp: ClosingTeam: CANNOT CLOSE A SPONSORED TEAM VIA CLIENT"},
        {"donating too much", 52, 32, 2, Key("SOABIDDT"), "GameOp: DonatingToTeam: INSUFFICIENT FUNDS"},
        {"inviting into a full team", 53, 70, 2, Key("SOABTAHMP"), "GameOp: InvitingPlayerToJoinTeam: TEAM FULL"},
        {"inviting nobody", 53, 31, 3, Key("SOABNSP"), "GameOp: InvitingPlayerToJoinTeam: PLAYER NOT FOUND"},
        {"inviting not yet possible", 53, 68, 3, c_strNotYet,
         "GameOp: InvitingPlayerToJoinTeam: OPERATION NOT YET IMPLEMENTED VIA CLIENT"},
        {"answering no invitation", 54, 63, 3, Key("SOABNIF"), "GameOp: RespondingToInvite: NO INVITE FOUND"},
        {"evicting a stranger", 55, 66, 3, Key("SOABPNMYT"),
         "GameOp: EvictingPlayerFromTeam: EJECTEE NOT IN PLAYERS TEAM"},
        {"the members: not logged in is unhandled", 56, 27, 3, "", "GameOp: GettingTeamMemberList: UNHANDLED RESULT"},
        {"permissions, link lost", 57, 22, 3, Key("SOABLCMS"),
         "GameOp: GettingTeamPermissions: LOST CONNECTION TO MASTER SERVER"},
        {"permissions of another team's member", 58, 57, 3, Key("SOABPNMTT"),
         "GameOp: SettingTeamPermissions: PLAYER NOT IN YOUR TEAM"},
        {"permissions without a team", 58, 56, 2, Key("SOABPNMET"),
         "GameOp: SettingTeamPermissions: PLAYER NOT IN A TEAM"},
        {"permissions set", 58, 28, 1, Key("SOABTPUFP"), nullptr},
        {"challenges unknown", 59, 24, 3, Key("SOABUNE"), "GameOp: GettingTeamChallenges: UNKNOWN"},
        {"challenges: not logged in is unhandled", 59, 27, 3, "", "GameOp: GettingTeamChallenges: UNHANDLED RESULT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // Clears what the previous case recorded, since the comparisons below are with complete
        // lists.
        ResetRecords();
        Run(c.iType, c.uResult);
        // Exactly one dialog is expected, with the operation's own title. An empty text in the
        // table stands for the fixed unhandled message.
        EXPECT_EQ(Dialogs(),
                  (std::vector<SDialog>{{c.iDialog, Title(c.iType), c.text.empty() ? "Unhandled result!" : c.text}}));
        EXPECT_EQ(Reports("GameOp: "),
                  c.pszReport ? std::vector<std::string>{c.pszReport} : std::vector<std::string>{});
    }
}

// The look-ups read their modules' own values.
TEST_F(TeamOperationsTest, TeamInfoAndSearch) {
    // These results use a numbering of their own: a time-out is 4 here, not 23. An unknown team
    // and too many matches are ordinary outcomes of a look-up, so they show a dialog without
    // writing a report.
    const struct {
        const char* pszWhat;
        uint8_t uRequest, uResult;
        int32_t iType;
        int32_t iDialog;
        const char* pszKey;
        const char* pszReport;
    } cases[] = {
        {"an unknown team", 190, 2, 32, 3, "SOABUT", nullptr},
        {"team info timed out", 190, 4, 32, 3, "SOABTO", "GameOp: GettingTeamInfo: TIMEOUT"},
        {"too many teams found", 189, 3, 33, 2, "SOABTMM", nullptr},
        {"a bad response", 189, 7, 33, 3, "SOABIR", "GameOp: FindingTeam: INVALID RESPONSE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        ResetRecords();
        // The answer is keyed by request id alone, 190 for the team info and 189 for the search.
        Answer(c.uRequest, c.uResult);
        if (c.iType == 32)
            ServerOperation.QueueGettingTeamInfo(66);
        else
            ServerOperation.QueueFindingTeam(u"Har", true);
        ASSERT_TRUE(RunQueue());
        EXPECT_EQ(Dialogs(), (std::vector<SDialog>{{c.iDialog, Title(c.iType), Key(c.pszKey)}}));
        EXPECT_EQ(Reports("GameOp: "),
                  c.pszReport ? std::vector<std::string>{c.pszReport} : std::vector<std::string>{});
    }
}

TEST_F(TeamOperationsTest, ADonationIsFollowedByAFreshInventory) {
    // Holding the row keeps the follow-up in the queue, where Waiting() can see it; otherwise the
    // same run would carry it out.
    HoldRow(CSO::eType_GettingInventory);
    // The overlay is opened first so that the check for none below proves the success closed it.
    ScreenManager.ShowDonateToTeamOverlay();
    Run(52, 28);
    EXPECT_EQ(Dialogs(), (std::vector<SDialog>{{1, Title(52), Key("SOABTS")}}));
    EXPECT_EQ(ScreenManager.m_iOverlay, CScreenManager::eOverlay_None);
    EXPECT_EQ(Waiting(), std::vector<int32_t>{CSO::eType_GettingInventory});
}

// An eviction refreshes the members only while the my-team screen shows them.
TEST_F(TeamOperationsTest, AnEvictionRefreshesTheMembersOnlyOnThatTab) {
    // Only the first case queues type 56. If the player has no team left, there are no members to
    // fetch and the screen goes back to tab 0 instead. On another tab or screen nothing follows.
    const struct {
        const char* pszWhat;
        int32_t iScreen, iTab, iTeam;
        std::vector<int32_t> waiting;
        std::vector<std::string> calls;
    } cases[] = {
        {"members shown", CScreenManager::eScreen_MyTeam, 2, 66, {56}, {}},
        {"members shown, no team left", CScreenManager::eScreen_MyTeam, 2, -1, {}, {"SetMyTeamTab 0"}},
        {"another tab", CScreenManager::eScreen_MyTeam, 1, 66, {}, {}},
        {"another screen", CScreenManager::eScreen_Play, 2, 66, {}, {}},
    };
    HoldRow(CSO::eType_GettingTeamMemberList);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        ResetRecords();
        // The first case leaves its held refresh waiting, and without this it would be counted in
        // the next case.
        ServerOperation.Reset();
        ScreenManager.m_iMainScreen = c.iScreen;
        m_Screens.iMyTeamTab = c.iTab;
        STeamDetails team;
        team.iTeamID = c.iTeam;
        // The follow-up looks at the own team when the result arrives, so the team is set before
        // Run().
        TeamManager.SetOwnTeam(team);
        Run(55, 28);
        EXPECT_EQ(Waiting(), c.waiting);
        EXPECT_EQ(m_Screens.calls, c.calls);
        EXPECT_TRUE(Dialogs().empty());
    }
}

TEST_F(TeamOperationsTest, SuccessesRebuildTheirScreens) {
    // Creating a team is listed with nothing expected: its success neither rebuilds a screen nor
    // opens an overlay here.
    const struct {
        int32_t iType;
        std::vector<std::string> calls;
        int32_t iOverlay;
    } cases[] = {
        {56, {"RebuildTeamMembers"}, CScreenManager::eOverlay_None},
        {57, {"RebuildTeamPermissions"}, CScreenManager::eOverlay_None},
        {38, {}, CScreenManager::eOverlay_TeamDetails},
        {49, {}, CScreenManager::eOverlay_None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iType);
        ResetRecords();
        // Type 38 opens the details overlay, which would otherwise still be open when type 49
        // expects none.
        ScreenManager.m_iOverlay = CScreenManager::eOverlay_None;
        Run(c.iType, 28);
        EXPECT_EQ(m_Screens.calls, c.calls);
        EXPECT_EQ(ScreenManager.m_iOverlay, c.iOverlay);
        EXPECT_TRUE(Dialogs().empty());
    }
}

// The records travel to the server as the queue took them.
TEST_F(TeamOperationsTest, TheRecordsReachTheServer) {
    Run(58, 28);
    const Bytes permissions = LastRequest(c_uMultiplexed, 14);
    // The record is 4 bytes of player, 33 zero bytes and 7 flags, 44 in all. The size check comes
    // first because the record is cut from the end, and a shorter request would put that iterator
    // before the start.
    ASSERT_GE(permissions.size(), 7u + 44u);
    // Session, then the record: player, an empty name, a zero byte, the seven flags.
    const Bytes record(permissions.end() - 44, permissions.end());
    EXPECT_EQ(Bytes(record.begin(), record.begin() + 4), SWriter().I32(95).b);
    // Bytes 4 to 36 are the empty name and the zero byte together, so the flags begin at 37.
    EXPECT_EQ(Bytes(record.begin() + 4, record.begin() + 37), Bytes(33, 0));
    EXPECT_EQ(Bytes(record.begin() + 37, record.end()), (Bytes{1, 0, 1, 0, 1, 0, 1}));

    Run(53, 28);
    const Bytes invite = LastRequest(196);
    // The first two bytes are passed over; the next eight are the session and then the invited
    // player, four bytes each.
    EXPECT_EQ(Bytes(invite.begin() + 2, invite.begin() + 10), SWriter().I32(m_iSession).I32(95).b);
}

} // namespace
