// The exit question over an online match with the client's own answers
// behind it: the match driver's flag keeps it up, the game peer and the
// network game name the session, and Yes leaves the game.
#include <string>
#include <vector>

#include "DialogsFixture.h"
#include "FrontEnd/Install/InstallMatchExit.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "Game/Game/Game.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Network/GamePeer/GamePeer.h"
#include "Network/NetworkGame/NetworkGame.h"
#include "Overlay/GameMenuOverlay/GameMenuOverlay.h"

using namespace DialogsTest;

namespace {

constexpr uint32_t c_uGame = 77;

// A player in the first half of an online match, holding team 1's player 3.
class GeneralDialogMatchExitTest : public DialogsFixture {
protected:
    void SetUp() override {
        DialogsFixture::SetUp();
        // The client's own answers in place of the fixture's fakes.
        SGeneralDialogNeighbours& d = GeneralDialogNeighbours;
        d.IsMatchRunning = nullptr, d.LeaveCurrentMatch = nullptr;
        d.IsInGameSession = nullptr, d.GameSessionID = nullptr;
        InstallMatchExit();
        GameMode = eGameMode_OnlineMatch;
        GameState.State = eGameState_FirstHalf;
        Game.SetGameEntered(true);
        GamePeer.m_bAcceptingMessages = 1;
        JoinGame(c_uGame);
        ScreenManager.m_iSavedScreen = CScreenManager::eScreen_Play;
        ScreenManager.m_iMainScreen = CScreenManager::eScreen_Play;
        ScreenManager.m_bPreGame = true;
        UserInterface.m_iSelectedGame = 2;
        SGameMenuNeighbours& m = GameMenuNeighbours;
        m.IsPlayerControlled = [] { return true; };
        m.LocalTeam = [] { return 1; };
        m.LocalPlayer = [] { return 3; };
        m.SendPlayerParted = [](int32_t team, int32_t player) {
            Call("PlayerParted " + std::to_string(team) + " " + std::to_string(player) + Connection());
        };
        m.SetLeftDuringPlay = [] { Call("LeftDuringPlay" + Connection()); };
    }
    void TearDown() override {
        GameMenuNeighbours = SGameMenuNeighbours{};
        // The exit a Yes requested, and the driver's other match flags.
        Game.ResetWholeMatch();
        Game.SetGameEntered(false);
        GamePeer.m_bAcceptingMessages = 0;
        GameMode = eGameMode_LocalMatch;
        ScreenManager.m_iSavedScreen = ScreenManager.m_iMainScreen = CScreenManager::eScreen_None;
        ScreenManager.m_bPreGame = false;
        DialogsFixture::TearDown();
    }
    // The id a successful creation answer gives the network game.
    static void JoinGame(uint32_t id) {
        uint8_t answer[15] = {0, 0, 1};
        for (int i = 0; i < 4; ++i) answer[3 + i] = uint8_t(id >> (8 * i));
        NetworkGame.OnCreateAnswer(answer, sizeof answer);
    }
    static std::string Connection() { return GamePeer.IsInSession() ? " in session" : " after leaving"; }
};

TEST_F(GeneralDialogMatchExitTest, TheQuestionStaysWhileTheMatchRunsAndYesLeavesTheGame) {
    ASSERT_FALSE(Game.IsExitRequested());
    GeneralDialog.QueueExitGameQuestion();
    for (int i = 0; i < 5; ++i) Step();
    ASSERT_EQ(GeneralDialog.CurrentType(), 40) << "gone while the match runs";
    EXPECT_EQ(ShownLines(), English(u"NTABSWE"));

    m_World.calls.clear();
    Answer(0);
    EXPECT_EQ(GeneralDialog.CurrentType(), 0);
    // Parted and marked while still connected, so the leave report carries it.
    EXPECT_EQ(m_World.calls, (std::vector<std::string>{"PlayerParted 1 3 in session", "LeftDuringPlay in session"}));
    EXPECT_TRUE(Game.IsExitRequested());
    EXPECT_FALSE(GamePeer.IsInSession());
    EXPECT_TRUE(GamePeer.IsSessionTerminated());
    EXPECT_EQ(GamePeer.LastDisconnectReason(), eDisconnectReason_Disconnected);
    EXPECT_EQ(ScreenManager.m_iMainScreen, CScreenManager::eScreen_Play);
    EXPECT_FALSE(ScreenManager.m_bPreGame);
    EXPECT_EQ(UserInterface.m_iSelectedGame, -1);
    EXPECT_FALSE(GameMenuOverlay.IsShown());
}

TEST_F(GeneralDialogMatchExitTest, TheQuestionGoesWithoutLeavingWhenTheMatchEnds) {
    GeneralDialog.QueueExitGameQuestion();
    Step();
    ASSERT_EQ(GeneralDialog.CurrentType(), 40);
    Game.SetGameEntered(false);
    m_World.calls.clear();
    Step();
    EXPECT_EQ(GeneralDialog.CurrentType(), 0);
    EXPECT_TRUE(m_World.calls.empty());
    EXPECT_TRUE(GamePeer.IsInSession());
}

// The session the dialogs ask about is the game peer's, and its game the
// one the client joined or created: the exit question's text and the
// challenge-starting notice follow both.
TEST_F(GeneralDialogMatchExitTest, TheSessionAndItsGameComeFromTheGamePeerAndTheNetworkGame) {
    struct SCase {
        bool bInSession;
        uint32_t uNoticeGame;
        const char16_t* szExitText;
        bool bNotice;
    };
    const SCase cases[] = {
        {true, c_uGame, u"NTABSWE", true}, {true, c_uGame + 1, u"NTABSWE", false}, {false, c_uGame, u"NTABEGM", false}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bInSession << " " << c.uNoticeGame);
        GamePeer.m_bAcceptingMessages = c.bInSession ? 1 : 0;
        GeneralDialog.QueueExitGameQuestion();
        Step();
        ASSERT_EQ(GeneralDialog.CurrentType(), 40);
        EXPECT_EQ(ShownLines(), English(c.szExitText));
        Answer(1);
        GeneralDialog.QueueChallengeStartingNotice(c.uNoticeGame);
        EXPECT_EQ(Waiting(), c.bNotice ? std::vector<int32_t>{36} : std::vector<int32_t>{});
        GeneralDialog.Cancel(36, true);
    }
}

} // namespace
