// Network start-up, per-frame update and shut-down against a test master on
// loopback: the order of the steps, seen from the chat steps and the
// instant-message stand-in's calls with the real modules' state taken at
// each of them, and a failing chat client that stops the start-up before the
// dedicated-server session client gets its transport instance.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Application/Debug/DebugSound.h"
#include "Application/Settings/Files/ServiceSettings.h"
#include "Application/System/FsSystem.h"
#include "Network/Chat/ChatClient.h"
#include "Network/DebugLog/DebugLog.h"
#include "Network/GSClient/GSClient.h"
#include "Network/GamePeer/GamePeer.h"
#include "Network/Network/Network.h"
#include "Network/NetworkGame/NetworkGame.h"
#include "TestSupport/TestMasterServer.h"

namespace {

// The real modules as a start-up step found them.
struct SState {
    std::string call;
    bool bDebugSoundEnabled;
    bool bDebugSoundStarted; // the first queued play has been started
    int32_t iSessionID;
    bool bGamePeerSlots;
    uint8_t bGamePeerSessionRestarted;
    bool bGameListLog;
    bool bMasterClientStarted;
    bool bMasterClientConnected;
    bool bDSClientHasInstance;
    bool bChatClientHasInstance;
};

std::vector<SState> g_Calls;

// Fills the session's observers at the instant-message client's start, so
// the chat client's registration that follows is refused.
bool g_bFillObservers = false;

class CNoObserver final : public ISessionObserver {
public:
    void OnSessionEvent(int32_t) override {}
};
CNoObserver g_aFillers[Session_c_iMaxObservers];

SState TakeState(const char* call) {
    return SState{call,
                  DebugSound.IsEnabled(),
                  !DebugSound.m_Queue.empty() && DebugSound.m_Queue.front().bStarted,
                  Session.SessionID(),
                  GamePeer.GetRemotePeer(0) != nullptr,
                  GamePeer.m_bSessionRestarted,
                  NetworkGame.GetDebugLog() != nullptr,
                  MasterClient.GetLocalAddress() != 0,
                  MasterClient.IsConnected(),
                  GSClient.Peer() != nullptr,
                  ChatClient.HasPeer()};
}

std::vector<std::string> CallNames() {
    std::vector<std::string> names;
    for (const SState& s : g_Calls) names.push_back(s.call);
    return names;
}

class NetworkStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_Server.Start());
        FsSystem.SetMasterServerHostName("127.0.0.1");
        FsSystem.SetMasterServerPort(m_Server.Port());
        const std::string pin = m_Server.PublicKeyHex();
        std::snprintf(ServiceSettings.m_szMasterServerPublicKey, sizeof ServiceSettings.m_szMasterServerPublicKey, "%s",
                      pin.c_str());
        std::snprintf(ServiceSettings.m_szChatServerPublicKey, sizeof ServiceSettings.m_szChatServerPublicKey, "%s",
                      pin.c_str());
        InstallNetwork();
        // As before any start-up: a session of an earlier run, nothing else.
        Session.Start(77, u"", nullptr);
        g_Calls.clear();
        Network::SetStepObserver([](const char* step) {
            g_Calls.push_back(TakeState(step));
            if (g_bFillObservers && std::string(step) == "IM.Reset")
                for (CNoObserver& filler : g_aFillers) Session.AddObserver(&filler);
        });
    }
    void TearDown() override {
        Network::SetStepObserver(nullptr);
        g_bFillObservers = false;
        Network::Shutdown();
        DebugSound.m_Queue.clear();
        m_Server.Stop();
        ServiceSettings.m_szMasterServerPublicKey[0] = 0;
        ServiceSettings.m_szChatServerPublicKey[0] = 0;
    }

    CTestMasterServer m_Server;
};

TEST_F(NetworkStartupTest, StartUpRunsItsStepsInOrder) {
    ASSERT_TRUE(Network::Initialize());
    ASSERT_EQ(CallNames(), (std::vector<std::string>{"IM.Reset", "ChatClient.Initialize"}));

    // The instant-message client comes after the debug sounds, the session's
    // reset and the game peer, before the game list and the master client.
    const SState& im = g_Calls[0];
    EXPECT_TRUE(im.bDebugSoundEnabled);
    EXPECT_EQ(im.iSessionID, -1);
    EXPECT_TRUE(im.bGamePeerSlots);
    EXPECT_FALSE(im.bGameListLog);
    EXPECT_FALSE(im.bMasterClientStarted);
    EXPECT_FALSE(im.bDSClientHasInstance);

    // The chat client comes after the game list and the master client,
    // before the session client's instance.
    const SState& chat = g_Calls[1];
    EXPECT_TRUE(chat.bGameListLog);
    EXPECT_TRUE(chat.bMasterClientStarted);
    EXPECT_FALSE(chat.bDSClientHasInstance);
    EXPECT_FALSE(chat.bChatClientHasInstance);

    EXPECT_NE(GSClient.Peer(), nullptr);
    EXPECT_TRUE(ChatClient.HasPeer());
}

TEST_F(NetworkStartupTest, AFailingChatClientStopsStartUpBeforeTheSessionClientGetsItsInstance) {
    g_bFillObservers = true;
    EXPECT_FALSE(Network::Initialize());
    EXPECT_EQ(CallNames(), (std::vector<std::string>{"IM.Reset", "ChatClient.Initialize"}));
    EXPECT_EQ(GSClient.Peer(), nullptr);
    // What came before the chat client did run.
    EXPECT_TRUE(NetworkGame.GetDebugLog() != nullptr);
    EXPECT_NE(MasterClient.GetLocalAddress(), 0u);
}

TEST_F(NetworkStartupTest, UpdateRunsTheSoundsTheMasterClientTheChatThenTheGamePeer) {
    ASSERT_TRUE(Network::Initialize());
    DebugSound.m_Queue.push_back({nullptr, false, DebugSoundSystem::c_iCountdown});
    GamePeer.m_bSessionRestarted = 1;

    // The master client takes its link's acceptance in its own update, which
    // runs before the chat client's in the same frame.
    bool connected = false;
    for (int frame = 0; frame < 20000 && !connected; ++frame) {
        g_Calls.clear();
        Network::Update();
        connected = MasterClient.IsConnected();
        ASSERT_EQ(CallNames(), (std::vector<std::string>{"ChatClient.Update", "ChatRoom.Update"}));
        EXPECT_EQ(g_Calls[0].bMasterClientConnected, connected) << "frame " << frame;
        if (frame == 0) {
            EXPECT_TRUE(g_Calls[0].bDebugSoundStarted);
            EXPECT_EQ(g_Calls[1].bGamePeerSessionRestarted, 1);
            EXPECT_EQ(GamePeer.m_bSessionRestarted, 0);
        }
        if (!connected) std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    EXPECT_TRUE(connected);
}

TEST_F(NetworkStartupTest, ShutdownReleasesInOrderAndWritesTheGameListsEmptyLog) {
    const std::string logFile = NetworkGameLogFileName(nullptr);
    std::filesystem::remove(logFile);
    ASSERT_TRUE(Network::Initialize());
    g_Calls.clear();

    Network::Shutdown();
    ASSERT_EQ(CallNames(), (std::vector<std::string>{"ChatRoom.ReleaseAssets", "ChatClient.Shutdown"}));

    // The chat room after the debug sounds and the game peer's slots, before
    // the session client and the game list.
    const SState& room = g_Calls[0];
    EXPECT_FALSE(room.bDebugSoundEnabled);
    EXPECT_FALSE(room.bGamePeerSlots);
    EXPECT_TRUE(room.bDSClientHasInstance);
    EXPECT_TRUE(room.bGameListLog);

    // The chat client after those two, before the master client.
    const SState& chat = g_Calls[1];
    EXPECT_FALSE(chat.bDSClientHasInstance);
    EXPECT_FALSE(chat.bGameListLog);
    EXPECT_TRUE(chat.bChatClientHasInstance);
    EXPECT_TRUE(chat.bMasterClientStarted);

    EXPECT_FALSE(ChatClient.HasPeer());
    EXPECT_EQ(MasterClient.GetLocalAddress(), 0u);
    ASSERT_TRUE(std::filesystem::exists(logFile));
    EXPECT_EQ(std::filesystem::file_size(logFile), 0u);
}

TEST_F(NetworkStartupTest, WithoutPinnedServerKeysNoServerLinkIsMade) {
    ServiceSettings.m_szMasterServerPublicKey[0] = 0;
    ServiceSettings.m_szChatServerPublicKey[0] = 0;
    ASSERT_TRUE(Network::Initialize());
    EXPECT_FALSE(ChatClient.HasPeer());
    for (int frame = 0; frame < 200; ++frame) {
        Network::Update();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    EXPECT_FALSE(MasterClient.IsConnected());
    EXPECT_EQ(m_Server.Clients(), 0);
}

// The game peer's part of the start-up, which a headless match node runs
// alone, links to no server: the session is reset and the game peer made,
// and the per-frame update that follows reaches neither the master server
// nor a chat server.
TEST_F(NetworkStartupTest, TheGamePeersPartLinksToNoServer) {
    ASSERT_TRUE(Network::InitializeGamePeer());
    const SState after = TakeState("InitializeGamePeer");
    EXPECT_EQ(after.iSessionID, -1);
    EXPECT_TRUE(after.bGamePeerSlots);
    EXPECT_FALSE(after.bGameListLog);
    EXPECT_FALSE(after.bMasterClientStarted);
    EXPECT_FALSE(after.bChatClientHasInstance);
    EXPECT_FALSE(after.bDSClientHasInstance);
    EXPECT_TRUE(CallNames().empty());
    for (int frame = 0; frame < 200; ++frame) {
        Network::Update();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    EXPECT_FALSE(MasterClient.IsConnected());
    EXPECT_FALSE(ChatClient.HasPeer());
    EXPECT_EQ(m_Server.Clients(), 0);
}

} // namespace
