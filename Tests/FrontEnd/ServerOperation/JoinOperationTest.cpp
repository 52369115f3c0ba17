// Joining a game: every refusal with its dialog, report and list refresh,
// the spectator flag cleared after each, and the success in its order up to
// the match's entry.
#include "GameOperationsFixture.h"

#include <algorithm>

using namespace OperationsTest;

namespace {

int32_t g_iJoinResult = 14;

const char* c_szOpenPort = "The game could not be joined.|Make sure port 7777 is open.";

struct SCase {
    const char* pszName;
    int32_t iResult;
    bool bSpectate;
    uint8_t uNAT;
    uint32_t uFlags;
    int32_t iDialog;
    const char* pszText; // a key, or the whole text
    const char* pszReport;
    std::vector<int32_t> waiting;
    bool bSpectatingAfter;
};

constexpr uint32_t c_uDS = NetworkGame_c_uDedicatedServerFlag;

const SCase c_aCases[] = {
    {"AlreadyJoined", 2, false, 0, 0, 3, "SOABAJG", "GameOp: JoiningGame: ALREADY JOINED", {}, false},
    {"FullAsSpectator", 3, true, 0, 0, 2, "SOABGAF", "GameOp: JoinGameAsSpectator: full", {15}, false},
    {"Full", 3, false, 0, 0, 2, "SOABGAF", "GameOp: JoinGame: full", {15}, false},
    {"AccessDenied", 4, true, 0, 0, 2, "SOABAD", "GameOp: JoiningGame: ACCESS DENIED", {}, false},
    {"InvalidPassword", 6, false, 0, 0, 3, "SOABPIC", "GameOp: JoiningGame: INVALID PASSWORD", {}, false},
    {"GoneRefreshes", 7, false, 0, 0, 3, "SOABGNE", "GameOp: JoiningGame: DOES NOT EXIST", {15}, false},
    {"UnreachableNamesThePort", 9, false, 0, 0, 3, c_szOpenPort, nullptr, {}, false},
    {"UnreachableOnADedicatedServer", 9, false, 0, c_uDS, 3, "SOABDDS", nullptr, {}, false},
    {"DbQueryFailed", 10, false, 0, 0, 3, "SOABUNE", "GameOp: JoiningGame: DB QUERY FAILED", {}, false},
    {"WrongPassword", 11, true, 0, 0, 2, "SOABPIN", "GameOp: JoiningGame: WRONG PASSWORD", {}, false},
    {"TimeOutBehindNat4", 12, false, 4, 0, 3, c_szOpenPort, "GameOp: JOINGAME_RESULT_TIMEOUT [77]", {}, false},
    {"TimeOutBehindNat7", 12, false, 0x0F, 0, 3, c_szOpenPort, "GameOp: JOINGAME_RESULT_TIMEOUT [77]", {}, false},
    {"TimeOutOpenNat", 12, false, 3, 0, 3, "SOABTO", "GameOp: JOINGAME_RESULT_TIMEOUT [77]", {}, false},
    {"SessionFullAsSpectator",
     16,
     true,
     0,
     0,
     2,
     "SOABGSF",
     "GameOp: JoinGameAsSpectator: JOINGAME_GSSERVER_RESULT_SESSION_FULL",
     {15},
     false},
    {"CannotConnect",
     19,
     false,
     0,
     0,
     3,
     "SOABCEC",
     "GameOp: JoiningGame: JOINGAME_GSSERVER_RESULT_CANNOT_CONNECT",
     {},
     false},
    {"NotLoggedIn", 0, true, 0, 0, 3, "SOABNLI", "GameOp: JoiningGame: NOT LOGGED IN", {}, false},
    // Unhandled: the flag is left as it is.
    {"Unhandled", 20, true, 0, 0, 3, "Unhandled result!", "GameOp: JoiningGame: UNHANDLED RESULT", {}, true},
};

// Cases print by name.
void PrintTo(const SCase& c, std::ostream* os) { *os << c.pszName; }

class JoinFixture : public OperationsFixture {
protected:
    void SetUp() override {
        OperationsFixture::SetUp();
        g_iJoinResult = 14;
        NetworkGameNeighbours.JoinResult = [] { return g_iJoinResult; };
    }
    // The listed game joined; the frames run until the join has been asked.
    void Join(int32_t index, bool spectate) {
        ServerOperation.QueueJoiningGame(index, u"pw", spectate);
        Frame();
        ASSERT_EQ(ServerOperation.CurrentType(), CSO::eType_JoiningGame);
    }
};

class JoinOperationTest : public JoinFixture, public ::testing::WithParamInterface<SCase> {};

} // namespace

TEST_P(JoinOperationTest, Refusals) {
    const SCase& c = GetParam();
    const int32_t index = ListGame(77, c.uNAT, c.uFlags);
    Join(index, c.bSpectate);
    EXPECT_EQ(NetworkGame.IsSpectating(), c.bSpectate);
    g_iJoinResult = c.iResult;
    Frame();
    EXPECT_EQ(ServerOperation.CurrentType(), 0);
    const std::string text = std::string(c.pszText).rfind("SOAB", 0) == 0
                                 ? English(Platform::Utf8ToUtf16(c.pszText).c_str())
                                 : std::string(c.pszText);
    EXPECT_EQ(Dialogs(), std::vector<SDialog>{(SDialog{c.iDialog, text})});
    if (c.pszReport) {
        EXPECT_TRUE(Reported(c.pszReport)) << testing::PrintToString(m_Seen.reports);
    }
    EXPECT_EQ(Waiting(), c.waiting);
    EXPECT_EQ(NetworkGame.IsSpectating(), c.bSpectatingAfter);
    EXPECT_EQ(GameMode, eGameMode_LocalMatch);
}

INSTANTIATE_TEST_SUITE_P(Rows, JoinOperationTest, ::testing::ValuesIn(c_aCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

// Value 14 keeps the operation current until the queue's time-out drops it,
// silently.
TEST_F(JoinFixture, PendingStaysCurrentUntilTheTimeOut) {
    Join(ListGame(77), false);
    for (int i = 0; i < 849; ++i) {
        ++FsSystem.m_iFrameCounter;
        ServerOperation.Process();
    }
    EXPECT_EQ(ServerOperation.CurrentType(), CSO::eType_JoiningGame);
    ++FsSystem.m_iFrameCounter;
    ServerOperation.Process();
    ++FsSystem.m_iFrameCounter;
    ServerOperation.Process();
    EXPECT_EQ(ServerOperation.CurrentType(), 0);
    EXPECT_TRUE(Reported("MasterClient: ServerOperation timed out: eType_JoiningGame"));
    EXPECT_EQ(GeneralDialog.QueuedCount(), 0);
}

// A join that cannot begin (no such game) ends with its own dialog.
TEST_F(JoinFixture, ABadIndexCannotBegin) {
    ListGame(77);
    ServerOperation.QueueJoiningGame(5, u"", false);
    Frame();
    EXPECT_EQ(ServerOperation.CurrentType(), 0);
    EXPECT_EQ(Dialogs(), std::vector<SDialog>{(SDialog{3, English(u"SOABBJG")})});
    EXPECT_TRUE(Reported("BeginOp: BeginJoinGame invalid index 5, iNumGames = 1"));
}

// Success: online mode with a fresh match id, the pre-game room asked for
// (its refusal reported, the join going on), the role reported, one free
// spectator join used up by a player without premium, the screens switched
// for host or client, then the match entered.
TEST_F(JoinFixture, SuccessInItsOrder) {
    const struct {
        const char* pszName;
        bool bHost;
        bool bSpectate;
        int32_t iPremiumDays;
        const char* pszRole;
        int32_t iDecrements;
        int32_t iMainScreen;
        uint8_t uLocalNAT;
        uint32_t uFlags;
        int32_t iDialogs; // the host's NAT warning
    } cases[] = {
        {"client", false, false, 0, "Play: Joined Pregame as [Client]", 0, CScreenManager::eScreen_Play, 5, 0, 0},
        // The peer learns of spectating only once connected.
        {"spectator", false, true, 0, "Play: Joined Pregame as [Client]", 1, CScreenManager::eScreen_Play, 1, 0, 0},
        {"premium spectator", false, true, 5, "Play: Joined Pregame as [Client]", 0, CScreenManager::eScreen_Play, 1, 0,
         0},
        {"host behind an open NAT", true, false, 0, "Play: Joined Pregame as [Host]", 0, CScreenManager::eScreen_Play,
         1, 0, 0},
        {"host behind a hindering NAT", true, false, 0, "Play: Joined Pregame as [Host]", 0,
         CScreenManager::eScreen_Play, 5, 0, 1},
        {"host of a dedicated server's game", true, false, 0, "Play: Joined Pregame as [Host]", 0,
         CScreenManager::eScreen_Play, 5, NetworkGame_c_uDedicatedServerFlag, 0},
    };
    static uint8_t s_uNAT = 0;
    uint8_t (*const detector)() = NATTestDialog.m_pfnResult;
    NATTestDialog.m_pfnResult = [] { return s_uNAT; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_Seen = {};
        ServerOperation.Reset();
        NetworkGame.ClearGameList();
        LogIn.TakePremiumNotice(c.iPremiumDays);
        GamePeer.SetIsHost(c.bHost ? 1 : 0);
        GameMode = eGameMode_LocalMatch;
        Game.SetMatchID(9);
        s_uNAT = c.uLocalNAT;
        const int32_t dialogsBefore = GeneralDialog.QueuedCount();
        Join(ListGame(77, 0, c.uFlags), c.bSpectate);
        g_iJoinResult = 1;
        Frame();
        EXPECT_EQ(ServerOperation.CurrentType(), 0);
        EXPECT_EQ(GameMode, eGameMode_OnlineMatch);
        EXPECT_EQ(Game.MatchID(), 0u);
        EXPECT_TRUE(Reported("BuddyChat: CServerOperation::ProcessJoiningGame> ChatRoom.JoinRoomUsingID failed"));
        EXPECT_TRUE(Reported(c.pszRole)) << testing::PrintToString(m_Seen.reports);
        const std::vector<int32_t> waiting = Waiting();
        EXPECT_EQ(std::count(waiting.begin(), waiting.end(), int32_t(CSO::eType_DecrementingPremiumPlayerConstraint)),
                  c.iDecrements);
        if (c.iDecrements) {
            EXPECT_EQ(ServerOperation.QueuedCount(), 1);
        }
        EXPECT_EQ(ScreenManager.m_iMainScreen, c.iMainScreen);
        // The operation has ended before the match is entered, in online mode.
        EXPECT_EQ(m_Seen.calls, std::vector<std::string>{"EnterGame 2"});
        EXPECT_EQ(GeneralDialog.QueuedCount() - dialogsBefore, c.iDialogs);
        // The spectator flag stays for the match.
        EXPECT_EQ(NetworkGame.IsSpectating(), c.bSpectate);
    }
    NATTestDialog.m_pfnResult = detector;
}

// A team game is reported as such.
TEST_F(JoinFixture, TeamGameIsReportedAsTeamPregame) {
    SNetworkGameRecord game;
    game.iGameID = 78;
    game.iOwnerPlayerID = 99;
    game.iOwnTeamID = 5;
    game.iOpponentTeamID = 6;
    ASSERT_TRUE(NetworkGame.AddGame(game));
    Join(0, false);
    g_iJoinResult = 1;
    Frame();
    EXPECT_TRUE(Reported("Play: Joined TEAM Pregame as [Client]")) << testing::PrintToString(m_Seen.reports);
}
