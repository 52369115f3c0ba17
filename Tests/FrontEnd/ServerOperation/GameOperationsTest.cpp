// The game, earnings and replay rows: each result as the test master's
// scripted answer gives it, and what the row does with it (the dialog, the
// report, the follow-up queued, the screens asked, the match's quit flag).
#include "GameOperationsFixture.h"

using namespace OperationsTest;

namespace {

using Setup = std::function<void(OperationsFixture&, CTestMasterServer&)>;

// One row of the result table. The setup runs once the fixture is ready, and iType is the
// operation whose end is awaited; the remaining fields are the expected state at that moment.
struct SCase {
    const char* pszName;
    int32_t iType;
    Setup setup; // scripts the answer and queues the operation
    int32_t iDialog; // 0 none, else the dialog type
    // Text starting with SOAB is looked up as a key and anything else is compared as it stands.
    // Not read when iDialog is 0.
    const char* pszText; // the dialog's key (or literal text)
    // Null means that reports are not checked, not that none may be made.
    const char* pszReport; // a report that must be made, or null
    // The whole queue expected once the operation has ended, so an unexpected follow-up fails the
    // case.
    std::vector<int32_t> waiting;
    std::vector<std::string> calls;
    bool bQuit;
};

// Builds the raw answer to request 181 with the result in byte 2. ListAnswer(5) gives eleven bytes
// that are zero except for 5 at index 2 and 11 at index 9.
std::vector<uint8_t> ListAnswer(uint8_t result) {
    // No games: the length field at 9 holds the whole length.
    std::vector<uint8_t> a(11, 0);
    a[2] = result;
    a[9] = 11;
    return a;
}

// Scripts an answer by request id and command. The command matters because request 249 serves
// several operations: 16 for the random match, 1 for leaving the quick game and 19 for leaving a
// game.
void Reply(CTestMasterServer& s, uint8_t id, uint8_t command, uint8_t result, std::vector<uint8_t> payload = {}) {
    s.Services().SetOperationReply(id, command, result, std::move(payload));
}

// The session has to end before the log-in screen is asked for. Defined above the table because
// the table copies it while it is being initialised.
const std::vector<std::string> c_NotLoggedIn = {"EndSession", "GoToLogInScreen"};

// The numbers in the comments are operation types. A case that scripts no answer, such as
// ListRefreshed, relies on what the test master replies by itself.
const SCase c_aCases[] = {
    // 15: the game list.
    {"ListRefreshed",
     15,
     [](auto&, auto&) { ServerOperation.QueueRefreshingCurrentGameList(); },
     0,
     nullptr,
     nullptr,
     {},
     {"RebuildGameLists"},
     false},
    {"ListRefreshedUnderChallenges",
     15,
     [](auto&, auto&) {
         // Set here rather than in the test body because the flag lives in the running fixture's
         // record. The next case gets a new record with the flag false again.
         g_pSeen->bChallengesTab = true;
         ServerOperation.QueueRefreshingCurrentGameList();
     },
     0,
     nullptr,
     nullptr,
     {},
     {"JoinCreatedChallengeGame", "RebuildGameLists"},
     false},
    {"ListTimeOutIsSilent",
     15,
     [](auto&, auto& s) {
         // The time-out is reported but shows no dialog, and the lists are not rebuilt, so the
         // player keeps the old list.
         s.QueueAnswer(181, ListAnswer(5));
         ServerOperation.QueueRefreshingCurrentGameList();
     },
     0,
     nullptr,
     "GameOp: RefreshingCurrentGameList: TIMEOUT",
     {},
     {},
     false},
    {"ListIntegrity",
     15,
     [](auto&, auto& s) {
         s.QueueAnswer(181, ListAnswer(7));
         ServerOperation.QueueRefreshingCurrentGameList();
     },
     3,
     "SOABIF",
     "GameOp: RefreshingCurrentGameList: INTEGRITY FAILED",
     {},
     {},
     false},
    {"ListNotLoggedIn",
     15,
     [](auto&, auto& s) {
         s.QueueAnswer(181, ListAnswer(0));
         ServerOperation.QueueRefreshingCurrentGameList();
     },
     3,
     "SOABNLI",
     "GameOp: RefreshingCurrentGameList: NOT LOGGED IN",
     {},
     c_NotLoggedIn,
     false},
    {"ListUnhandled",
     15,
     [](auto&, auto& s) {
         // 99 matches no result the row handles, so it falls through to the literal text, with an
         // error dialog and no change of screen.
         s.QueueAnswer(181, ListAnswer(99));
         ServerOperation.QueueRefreshingCurrentGameList();
     },
     3,
     "Unhandled result!",
     "GameOp: RefreshingCurrentGameList: UNHANDLED RESULT",
     {},
     {},
     false},
    // 16: reachable only through Enqueue, and always unknown.
    {"OpponentListAlwaysUnknown",
     16,
     [](auto&, auto&) { ServerOperation.Enqueue(16); },
     3,
     "SOABUNE",
     "GameOp: RefreshingOpponentTeamList: UNKNOWN",
     {},
     {},
     false},
    // 17, 18: the random match and the quick-game queue.
    {"RandomMatchAdded",
     17,
     [](auto&, auto& s) {
         // 28 is the success result, as in the earnings and exit cases below. Here success leaves
         // only a report: no dialog, no follow-up and no screen call.
         Reply(s, 249, 16, 28);
         ServerOperation.QueueAddingPlayerToRandomMatch(3);
     },
     0,
     nullptr,
     "GameOp: Added To Random Match",
     {},
     {},
     false},
    {"RandomMatchServerShuttingDown",
     17,
     [](auto&, auto& s) {
         // The random match knows result 41 and shows a warning. The same number given to
         // operation 18 below is unhandled, so the two rows cannot share one result table.
         Reply(s, 249, 16, 41);
         ServerOperation.QueueAddingPlayerToRandomMatch(3);
     },
     2,
     "SOABSSD",
     "GameOp: AddingPlayerToRandomMatch: SERVER IS SHUTTING DOWN",
     {},
     {},
     false},
    {"QuickGameLeaveDatabase",
     18,
     [](auto&, auto& s) {
         Reply(s, 249, 1, 29);
         // Queued by type alone, since this operation is given no parameters.
         ServerOperation.Enqueue(18);
     },
     3,
     "SOABDBPR",
     "GameOp: RemovingPlayerFromQuickGame: DATABASE PROBLEM",
     {},
     {},
     false},
    {"QuickGameLeaveShuttingDownUnhandled",
     18,
     [](auto&, auto& s) {
         Reply(s, 249, 1, 41);
         ServerOperation.Enqueue(18);
     },
     3,
     "Unhandled result!",
     "GameOp: RemovingPlayerFromQuickGame: UNHANDLED RESULT",
     {},
     {},
     false},
    // 19: creating.
    {"Created",
     19,
     [](auto&, auto& s) {
         // Result 1 queues the join (20). It is still waiting because RunToEnd stops on the frame
         // in which 19 ends.
         s.SetCreateAnswer(1, 555);
         ServerOperation.QueueCreating(u"Mine", u"", -1, 10, 5.0f, 0, 0, 0);
     },
     0,
     nullptr,
     "Play: Created Game",
     {20},
     {},
     false},
    {"CreateAnswered9RefreshesWithoutADialog",
     19,
     [](auto&, auto& s) {
         // Result 9 shows nothing to the player and queues a refresh of the game list (15) in
         // place of a join.
         s.SetCreateAnswer(9, 0);
         ServerOperation.QueueCreating(u"Mine", u"", -1, 10, 5.0f, 0, 0, 0);
     },
     0,
     nullptr,
     nullptr,
     {15},
     {},
     false},
    {"CreateAlreadyExists",
     19,
     [](auto&, auto& s) {
         s.SetCreateAnswer(2, 0);
         ServerOperation.QueueCreating(u"Mine", u"", -1, 10, 5.0f, 0, 0, 0);
     },
     2,
     "SOABGAE",
     "GameOp: CreatingNewGame: ALREADY EXISTS",
     {},
     {},
     false},
    {"CreateTooManyGames",
     19,
     [](auto&, auto& s) {
         // Like result 2 above, 13 gives a warning and queues neither a join nor a refresh.
         s.SetCreateAnswer(13, 0);
         ServerOperation.QueueCreating(u"Mine", u"", -1, 10, 5.0f, 0, 0, 0);
     },
     2,
     "SOABMGE",
     "GameOp: CreatingNewGame: TOO MANY GAMES",
     {},
     {},
     false},
    // 21: deleting.
    {"DeletedWithoutAHostedGame",
     21,
     [](auto&, auto&) { ServerOperation.QueueDeletingGame(); },
     0,
     nullptr,
     "GameOp: Deleted Game",
     {},
     {},
     false},
    {"DeleteAccessDenied",
     21,
     [](auto&, auto& s) {
         // SetUp leaves the host flag at 0, the state of the case above, which succeeds with no
         // delete answer scripted. TearDown puts the flag back.
         GamePeer.SetIsHost(1);
         s.SetDeleteResult(3);
         ServerOperation.QueueDeletingGame();
     },
     3,
     "SOABAD",
     "GameOp: DeletingGame: ACCESS DENIED",
     {},
     {},
     false},
    {"DeleteCannotBegin",
     21,
     [](auto&, auto&) {
         // Takes the client away from the module while IsMasterConnected still answers true, so
         // the queue accepts the operation and it fails on starting. The expected text is a
         // literal, compared with its bar included.
         SetMasterClient(nullptr);
         ServerOperation.QueueDeletingGame();
     },
     3,
     "Could not begin|deleting game!",
     "BeginOp: failed begin delete game",
     {},
     {},
     false},
    // 72: the earnings.
    {"EarningsRegistered",
     72,
     [](auto&, auto& s) {
         Reply(s, 187, 0, 28);
         ServerOperation.QueueRegisteringEarnings(100, 1);
     },
     0,
     nullptr,
     nullptr,
     {},
     {"SetEarningsRegistered"},
     false},
    {"EarningsAwaitingValidationIsRegistered",
     72,
     [](auto&, auto& s) {
         // 37 is treated like success: the earnings count as registered, and no dialog appears.
         Reply(s, 187, 0, 37);
         ServerOperation.QueueRegisteringEarnings(100, 1);
     },
     0,
     nullptr,
     nullptr,
     {},
     {"SetEarningsRegistered"},
     false},
    {"EarningsTimedOutQuitsTheMatch",
     72,
     [](auto&, auto& s) {
         // From here to NotLoggedIn, a failed registration also sets the match's quit flag, which
         // the rows for other operations leave clear.
         Reply(s, 187, 0, 23);
         ServerOperation.QueueRegisteringEarnings(100, 1);
     },
     3,
     "SOABTO",
     "GameOp: RegisteringEarnings: TIMED OUT",
     {},
     {},
     true},
    {"EarningsBadGameIdIsFailedIntegrity",
     72,
     [](auto&, auto& s) {
         Reply(s, 187, 0, 38);
         ServerOperation.QueueRegisteringEarnings(100, 1);
     },
     3,
     "SOABIF",
     "GameOp: RegisteringEarnings: FAILED INTEGRITY",
     {},
     {},
     true},
    {"EarningsNotLoggedInQuitsTheMatch",
     72,
     [](auto&, auto& s) {
         // Both effects are expected together: the session ends with the log-in screen shown, and
         // the match is asked to quit.
         Reply(s, 187, 0, 27);
         ServerOperation.QueueRegisteringEarnings(100, 1);
     },
     3,
     "SOABNLI",
     "GameOp: RegisteringEarnings: NOT LOGGED IN",
     {},
     c_NotLoggedIn,
     true},
    {"EarningsUnhandledKeepsTheMatch",
     72,
     [](auto&, auto& s) {
         // 29 is the database problem for requests 243 and 249, but the earnings row does not
         // handle it. An unhandled result shows its dialog without quitting the match.
         Reply(s, 187, 0, 29);
         ServerOperation.QueueRegisteringEarnings(100, 1);
     },
     3,
     "Unhandled result!",
     "GameOp: RegisteringEarnings: UNHANDLED RESULT",
     {},
     {},
     false},
    // 73: the replay offer.
    {"ReplayNotWantedEndsSilently",
     73,
     [](auto&, auto& s) {
         // 35 is the server declining the replay. The operation ends with no dialog and no upload
         // queued, as the empty waiting list shows.
         Reply(s, 243, 0, 35);
         ServerOperation.QueueAskingUploadReplayFile(77, 3, 1, 0);
     },
     0,
     nullptr,
     nullptr,
     {},
     {},
     false},
    {"ReplayOfferDatabase",
     73,
     [](auto&, auto& s) {
         Reply(s, 243, 0, 29);
         ServerOperation.QueueAskingUploadReplayFile(77, 3, 1, 0);
     },
     3,
     "SOABDBPR",
     "GameOp: AskingUploadReplayFile: DATABASE PROBLEM",
     {},
     {},
     false},
    // 75: leaving a game.
    {"ExitGameLeavesThePreGame",
     75,
     [](auto&, auto& s) {
         Reply(s, 249, 19, 28);
         ServerOperation.QueueExitingGameRequest();
     },
     0,
     nullptr,
     nullptr,
     {},
     {"ExitPreGame"},
     false},
    {"ExitGame45EndsSilently",
     75,
     [](auto&, auto& s) {
         // 45 ends the operation without a dialog and, unlike success, without ExitPreGame, so the
         // player stays where they were.
         Reply(s, 249, 19, 45);
         ServerOperation.QueueExitingGameRequest();
     },
     0,
     nullptr,
     nullptr,
     {},
     {},
     false},
    {"ExitGameLostConnection",
     75,
     [](auto&, auto& s) {
         Reply(s, 249, 19, 22);
         ServerOperation.QueueExitingGameRequest();
     },
     3,
     "SOABLCMS",
     "GameOp: ExitingGameRequest: LOST CONNECTION TO MASTER SERVER",
     {},
     {},
     false},
};

// Cases print by name.
void PrintTo(const SCase& c, std::ostream* os) { *os << c.pszName; }

// Runs one table row per test, so each row gets a fresh SetUp and needs no resetting between
// cases.
class GameOperationsTest : public OperationsFixture, public ::testing::WithParamInterface<SCase> {};

} // namespace

TEST_P(GameOperationsTest, ResultTable) {
    const SCase& c = GetParam();
    // Runs after SetUp, so a setup may change what the fixture has installed, as DeleteCannotBegin
    // does with the master client.
    c.setup(*this, m_Server);
    ASSERT_TRUE(RunToEnd(c.iType)) << "never ended";
    std::vector<SDialog> dialogs;
    if (c.iDialog) {
        const char16_t* key = nullptr;
        // Kept in a named variable because key points into its buffer, which must live until
        // English has read it.
        const std::u16string wide = Platform::Utf8ToUtf16(c.pszText);
        key = wide.c_str();
        // rfind with position 0 tests only the start of the text. "SOABIF" is therefore looked up,
        // while "Unhandled result!" is used directly.
        const std::string text = std::string(c.pszText).rfind("SOAB", 0) == 0 ? English(key) : c.pszText;
        dialogs.push_back({c.iDialog, text});
    }
    EXPECT_EQ(Dialogs(), dialogs);
    if (c.pszReport) {
        // Looks for one matching line among the reports and prints them all if it is missing;
        // additional reports do not fail the case.
        EXPECT_TRUE(Reported(c.pszReport)) << testing::PrintToString(m_Seen.reports);
    }
    EXPECT_EQ(Waiting(), c.waiting);
    EXPECT_EQ(m_Seen.calls, c.calls);
    EXPECT_EQ(Game.IsExitRequested(), c.bQuit);
}

// The case names become part of the test names, so they must be unique and contain only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, GameOperationsTest, ::testing::ValuesIn(c_aCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

// The create's success puts the front end into online mode for the join
// that follows, with a fresh match id.
TEST_F(OperationsFixture, CreatedGameSetsOnlineMode) {
    m_Server.SetCreateAnswer(1, 555);
    // A non-zero id is set first, so that the 0 expected below can only come from the operation.
    // The mode likewise starts as local in SetUp.
    Game.SetMatchID(9);
    ServerOperation.QueueCreating(u"Mine", u"pw", -1, 10, 5.0f, 0, 0, 0);
    ASSERT_TRUE(RunToEnd(CSO::eType_Creating));
    EXPECT_EQ(GameMode, eGameMode_OnlineMatch);
    EXPECT_EQ(Game.MatchID(), 0u);
    // The created game is joined at once, through the joining row.
    EXPECT_EQ(Waiting(), std::vector<int32_t>{CSO::eType_JoiningGame});
}

// A replay offer answered RESULT_SUCCESS is not the server's answer: the
// operation stays current until true or false comes, or the time-out.
TEST_F(OperationsFixture, ReplayOfferAnsweredSuccessStaysCurrent) {
    m_Server.Services().SetOperationReply(243, 0, 28, {});
    ServerOperation.QueueAskingUploadReplayFile(77, 3, 1, 0);
    // RunToEnd would not fit here, since the operation is expected not to end. 200 frames give the
    // answer ample time to arrive.
    for (int i = 0; i < 200; ++i) Frame();
    // Exactly one request shows that the offer is not sent again while the operation waits.
    ASSERT_EQ(m_Server.Requests(243).size(), 1u);
    EXPECT_EQ(ServerOperation.CurrentType(), CSO::eType_AskingUploadReplayFile);
    // The module has received the 28, so staying current is the row's decision and not a sign of a
    // missing answer.
    EXPECT_EQ(ReplayStore.GetRequestResult(), 28);
    EXPECT_EQ(GeneralDialog.QueuedCount(), 0);
}

// Queue operations do nothing while the master client is not connected; the
// upload then tells its caller to keep the bytes.
TEST_F(OperationsFixture, NothingIsQueuedWhileDisconnected) {
    // Replaces the entry SetUp installed, which always answers true. The link itself stays up, so
    // it is this answer alone that stops the queueing.
    ServerOperationNeighbours.IsMasterConnected = [] { return false; };
    const uint8_t bytes[4] = {1, 2, 3, 4};
    ServerOperation.QueueRefreshingCurrentGameList();
    ServerOperation.QueueCreating(u"Mine", u"", -1, 10, 5.0f, 0, 0, 0);
    ServerOperation.QueueJoiningGame(0, u"", false);
    ServerOperation.QueueRegisteringEarnings(1, 2);
    ServerOperation.QueueAskingUploadReplayFile(1, 2, 0, 0);
    // False means the queue did not take the bytes, and they remain the caller's.
    EXPECT_FALSE(ServerOperation.QueueUploadingReplayFile(1, 2, 3, 0, 0, "name", bytes, 4));
    ServerOperation.QueueExitingGameRequest();
    EXPECT_EQ(ServerOperation.QueuedCount(), 0);
}

// The match's and the game list's seams queue these rows.
TEST_F(OperationsFixture, TheSeamsQueueTheRows) {
    EarningsServices.QueueRegistration(80, 1);
    ReplayServices.QueueAskingUploadReplayFile(77, 3, 1, 0);
    SReplayUpload upload;
    // A long description must not keep the upload from being queued.
    upload.strDescription = std::string(300, 'x');
    const uint8_t bytes[4] = {1, 2, 3, 4};
    // Points at a local array. Only one frame is run below, so the upload is still waiting when
    // the test ends and its bytes are not sent.
    upload.pData = bytes;
    upload.uDataSize = 4;
    EXPECT_TRUE(ReplayServices.QueueUploadingReplayFile(upload));
    NetworkGameNeighbours.QueueJoiningGame(4, u"secret");
    EXPECT_EQ(Waiting(), (std::vector<int32_t>{72, 73, 74, 20}));
    // The first one started: its record is the one queued.
    Frame();
    // The parameters keep the order of the call: the first argument, 80, then the second, 1.
    EXPECT_EQ(ServerOperation.CurrentParams().Integers.aiValues[0], 80);
    EXPECT_EQ(ServerOperation.CurrentParams().Integers.aiValues[1], 1);
}

// A full queue refuses the upload too: the replay keeps (and frees) its bytes
// rather than leaving them to an operation that will never run.
TEST_F(OperationsFixture, AFullQueueRefusesTheUploadsBytes) {
    // Process is not called, so nothing leaves the queue while it fills. Repeats of the same
    // operation are not merged, and each takes a place.
    for (int32_t i = 0; i < CSO::c_iQueueSize; ++i) ServerOperation.QueueExitingGameRequest();
    const uint8_t bytes[4] = {1, 2, 3, 4};
    EXPECT_FALSE(ServerOperation.QueueUploadingReplayFile(1, 2, 3, 0, 0, "name", bytes, 4));
    // The refused upload must neither add an entry nor push out one that was already waiting.
    EXPECT_EQ(ServerOperation.QueuedCount(), CSO::c_iQueueSize);
}
