// Entering an online game through the queue with the real join: the test
// master behind a real master client, this client's own game peer, a test
// host on loopback, and a linked chat client for the pre-game room. A created
// game is joined by its host up to the match's entry; a refusal of each kind
// ends with its dialog, the spectator flag clear, and a stale list refreshed.
#include "../../Network/Chat/ChatTestSupport.h"
#include "../../Network/Connection/TestGameHost.h"
#include "Network/Chat/ChatRoom.h"
#include "Network/Connection/PeerConnector.h"
#include "Network/Connection/PeerConnectorInstall.h"
#include "Network/GamePeerServices/GamePeerServices.h"
#include "Network/NetworkGame/NetworkGameInstall.h"
#include "GameOperationsFixture.h"
#include "Platform/Clock/Clock.h"

using namespace OperationsTest;

namespace {

constexpr uint32_t c_uPublicAddress = 0x51020304;

class OnlineGameEntryTest : public OperationsFixture {
protected:
    static inline uint16_t s_uGamePort = 0;

    void SetUp() override {
        OperationsFixture::SetUp();
        s_uGamePort = FreeUdpPort();
        InstallMasterClient(&m_Client);
        InstallPeerConnector();
        NetworkGameNeighbours.LocalNATType = [] { return uint8_t(3); };
        GamePeerNeighbours.ReportEvent = [](const char* category, const char* text, int32_t) { Seen(category, text); };
        GamePeerNeighbours.NetworkGamePort = [] { return s_uGamePort; };
        GamePeerNeighbours.LocalPlayerID = [] { return 4242u; };
        GamePeerNeighbours.LocalPlayerName = [] { return u"joiner"; };
        GamePeerServices.Now = [] { return Platform::TimeMilliseconds(); };
        PeerConnectorNeighbours.LocalPublicAddress = [] { return c_uPublicAddress; };
        PeerConnectorNeighbours.IsChatClientConnected = [] { return true; };
        ASSERT_TRUE(GamePeer.Init());
        ASSERT_TRUE(m_Host.Start());
        m_pChat = std::make_unique<ChatTest::CLinkedClient>(ChatRoom, c_iSession, u"joiner");
    }
    void TearDown() override {
        ChatRoom.Attach(nullptr, nullptr);
        m_pChat.reset();
        PeerConnector.Reset();
        GamePeer.m_pPeer.reset();
        m_Host.Stop();
        GamePeerNeighbours = SGamePeerNeighbours{};
        GamePeerServices.Now = nullptr;
        PeerConnectorNeighbours = SPeerConnectorNeighbours{};
        OperationsFixture::TearDown();
    }
    // Frames with the game peer pumped as well.
    bool RunWithPeer(int32_t type) {
        for (int i = 0; i < 850; ++i) {
            if (GamePeer.m_pPeer) GamePeer.Update();
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const std::vector<int32_t> waiting = Waiting();
            if (ServerOperation.CurrentType() != type &&
                std::find(waiting.begin(), waiting.end(), type) == waiting.end())
                return true;
        }
        return false;
    }
    // A game of the test host, player-hosted, on this machine.
    STestGame HostedGame(uint32_t gameId) const {
        STestGame g;
        g.uGameID = gameId;
        g.uOwnerID = CTestGameHost::c_iPlayerID;
        g.ownerName = u"hoster";
        g.gameName = u"Friday five";
        g.uServerIP = c_uPublicAddress;
        g.uServerPort = 40000;
        g.uLanIP = m_Client.GetLocalAddress();
        g.uLanPort = m_Host.Port();
        g.uNATType = 3;
        return g;
    }

    CTestGameHost m_Host;
    std::unique_ptr<ChatTest::CLinkedClient> m_pChat;
};

} // namespace

TEST_F(OnlineGameEntryTest, ACreatedGameIsEnteredByItsHost) {
    // Behind an open NAT the host gets no warning.
    uint8_t (*const detector)() = NATTestDialog.m_pfnResult;
    NATTestDialog.m_pfnResult = [] { return uint8_t(1); };
    m_Server.SetCreateAnswer(1, 600);
    ServerOperation.QueueCreating(u"Friday five", u"pw", -1, 10, 5.0f, 0, 0, 0);
    ASSERT_TRUE(RunWithPeer(CSO::eType_Creating));
    ASSERT_EQ(Waiting(), std::vector<int32_t>{CSO::eType_JoiningGame});
    ASSERT_TRUE(RunWithPeer(CSO::eType_JoiningGame));

    EXPECT_EQ(GameMode, eGameMode_OnlineMatch);
    EXPECT_TRUE(Reported("Play: Created Game"));
    EXPECT_TRUE(Reported("Play: Joined Pregame as [Host]")) << testing::PrintToString(m_Seen.reports);
    EXPECT_FALSE(Reported("BuddyChat: CServerOperation::ProcessJoiningGame> ChatRoom.JoinRoomUsingID failed"));
    // The pre-game room is the game's own.
    EXPECT_TRUE(ChatRoom.IsSessionActive(ChatRoom_c_iPreGameSession));
    EXPECT_EQ(ChatRoom.GetSessionRoomID(ChatRoom_c_iPreGameSession), 600);
    EXPECT_EQ(ScreenManager.m_iMainScreen, CScreenManager::eScreen_Play);
    // The operation ended before the match, which is entered in online mode.
    EXPECT_EQ(ServerOperation.CurrentType(), 0);
    EXPECT_EQ(m_Seen.calls, std::vector<std::string>{"EnterGame 2"});
    EXPECT_EQ(GeneralDialog.QueuedCount(), 0);
    NATTestDialog.m_pfnResult = detector;
}

TEST_F(OnlineGameEntryTest, ARefusalClearsTheSpectatorFlagAndAStaleListIsRefreshed) {
    const struct {
        const char* pszName;
        uint8_t uCheck; // the master server's answer to the join check
        bool bSpectate;
        int32_t iDialog;
        const char16_t* pszKey;
        bool bRefresh;
    } cases[] = {
        {"full", 3, false, 2, u"SOABGAF", true},
        {"spectating refused", 4, true, 2, u"SOABAD", false},
        {"wrong password", 6, false, 3, u"SOABPIC", false},
        {"gone", 7, true, 3, u"SOABGNE", true},
    };
    uint32_t gameId = 700;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_Seen.calls.clear();
        const int32_t dialogsBefore = GeneralDialog.QueuedCount();
        m_Server.RemoveGame(gameId - 1);
        m_Server.AddGame(HostedGame(gameId));
        m_Server.SetCheckResult(c.uCheck);
        ServerOperation.QueueRefreshingCurrentGameList();
        ASSERT_TRUE(RunWithPeer(CSO::eType_RefreshingCurrentGameList));
        ASSERT_EQ(NetworkGame.GetNumGames(), 1);
        m_Seen.calls.clear();

        ServerOperation.QueueJoiningGame(0, u"pw", c.bSpectate);
        ASSERT_TRUE(RunWithPeer(CSO::eType_JoiningGame));
        ASSERT_EQ(GeneralDialog.QueuedCount(), dialogsBefore + 1);
        EXPECT_EQ(GeneralDialog.QueuedType(dialogsBefore), c.iDialog);
        EXPECT_EQ(Text(GeneralDialog.QueuedEntry(dialogsBefore).szText), English(c.pszKey));
        EXPECT_FALSE(NetworkGame.IsSpectating());
        EXPECT_EQ(GameMode, eGameMode_LocalMatch);
        if (c.bRefresh) {
            // Queued before the dialog, run after the join has ended.
            ASSERT_EQ(Waiting(), std::vector<int32_t>{CSO::eType_RefreshingCurrentGameList});
            ASSERT_TRUE(RunWithPeer(CSO::eType_RefreshingCurrentGameList));
            EXPECT_EQ(m_Seen.calls, std::vector<std::string>{"RebuildGameLists"});
        } else {
            EXPECT_EQ(ServerOperation.QueuedCount(), 0);
            EXPECT_TRUE(m_Seen.calls.empty());
        }
        PeerConnector.Reset();
        ++gameId;
    }
}
