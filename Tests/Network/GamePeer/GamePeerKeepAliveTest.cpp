// The keep-alive thread of a dedicated-server game's host, against a second
// transport on loopback that stands for the dedicated server: packet 214
// goes out only while this peer is host of a dedicated-server game, the flags
// change under the running thread, and stopping joins it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Network/GamePeer/GamePeer.h"
#include "Network/GamePeerServices/GamePeerServices.h"
#include "Platform/Transport/Transport.h"
#include "Platform/Transport/TransportTestSupport.h"

namespace {

using namespace std::chrono_literals;

constexpr uint8_t c_uMarker = 240;

// Waits until the thread has finished that many more rounds; false when it
// did not within a generous bound (a stuck thread fails rather than hangs).
bool WaitRounds(uint32_t more) {
    const uint32_t target = HostKeepAlive.Rounds() + more;
    const auto giveUp = std::chrono::steady_clock::now() + 20s;
    while (HostKeepAlive.Rounds() < target)
        if (std::chrono::steady_clock::now() > giveUp) return false;
        else std::this_thread::yield();
    return true;
}

class GamePeerKeepAliveTest : public ::testing::Test {
protected:
    static inline bool s_bDedicated = false;

    void SetUp() override {
        GamePeerNeighbours.IsCurrentGameOnDedicatedServer = [] { return s_bDedicated; };
        GamePeerServices.Now = [] { return 0u; };
        GamePeerNeighbours.AddSessionObserver = [](CGamePeer*) { return true; };
        ASSERT_TRUE(GamePeer.Init());
        m_pServer = TransportTest::StartLocal(4);
        ASSERT_TRUE(m_pServer);
        m_usServerPort = m_pServer->GetLocalAddress().uPort;
        GamePeer.PreInit(2, false, true);
        ASSERT_TRUE(GamePeer.m_pPeer);
        ASSERT_TRUE(GamePeer.ConnectToHost(0x7F000001u, m_usServerPort));
        ASSERT_EQ(TransportTest::NextPacketId(*GamePeer.m_pPeer), Platform::ID_CONNECTION_REQUEST_ACCEPTED);
        HostKeepAlive.SetInterval(2);
    }

    void TearDown() override {
        HostKeepAlive.Stop();
        HostKeepAlive.SetInterval(CHostKeepAlive::c_uiIntervalMs);
        GamePeer.SetIsHost(0);
        GamePeer.m_bOnDedicatedServer = false;
        if (GamePeer.m_pPeer) GamePeer.m_pPeer->Shutdown(0);
        m_pServer->Shutdown(0);
        GamePeerNeighbours = SGamePeerNeighbours{};
        GamePeerServices.Now = nullptr;
    }

    void SendMarker(uint8_t number) {
        const uint8_t data[2] = {c_uMarker, number};
        ASSERT_TRUE(GamePeer.SendReliable(data, 2, {0x7F000001u, m_usServerPort}));
    }

    // Keep-alives the server received up to the marker; -1 when it never came.
    int32_t KeepAlivesUntilMarker(uint8_t number) {
        int32_t count = 0;
        while (TransportTest::UniquePacket p = TransportTest::WaitForPacket(*m_pServer, 20000)) {
            const uint8_t id = p->data[0];
            if (id == c_uMarker && p->length == 2 && p->data[1] == number) return count;
            if (id == GAMEPEER_PACKETID_KEEPALIVE) {
                EXPECT_EQ(p->length, 1u);
                ++count;
            }
        }
        return -1;
    }

    std::unique_ptr<Platform::ITransportPeer> m_pServer;
    uint16_t m_usServerPort = 0;
};

TEST_F(GamePeerKeepAliveTest, SendsOnlyWhileHostOfADedicatedServerGame) {
    const struct {
        bool host, dedicated;
        bool sends;
    } phases[] = {{false, false, false}, {true, true, true}, {true, false, false},
                  {false, true, false},  {true, true, true}, {false, false, false}};
    ASSERT_TRUE(HostKeepAlive.Start({0x7F000001u, m_usServerPort}));
    EXPECT_TRUE(HostKeepAlive.IsRunning());
    // Started already: the same thread goes on.
    EXPECT_TRUE(HostKeepAlive.Start({0x7F000001u, m_usServerPort}));

    uint8_t marker = 0;
    for (const auto& phase : phases) {
        SCOPED_TRACE(testing::Message() << "host " << phase.host << " dedicated " << phase.dedicated);
        // The main thread changes the flags under the running thread, as
        // ASSIGNHOST and Update do.
        GamePeer.SetIsHost(phase.host ? 1 : 0);
        GamePeer.m_bOnDedicatedServer = phase.dedicated;
        // Rounds begun before the change may still send; the marker closes them off.
        ASSERT_TRUE(WaitRounds(2));
        SendMarker(++marker);
        ASSERT_GE(KeepAlivesUntilMarker(marker), 0);
        ASSERT_TRUE(WaitRounds(3));
        SendMarker(++marker);
        const int32_t sent = KeepAlivesUntilMarker(marker);
        if (phase.sends)
            EXPECT_GE(sent, 2);
        else
            EXPECT_EQ(sent, 0);
    }

    // Stopping joins the thread: nothing is sent after it, even as host.
    GamePeer.SetIsHost(1);
    GamePeer.m_bOnDedicatedServer = true;
    HostKeepAlive.Stop();
    EXPECT_FALSE(HostKeepAlive.IsRunning());
    const uint32_t rounds = HostKeepAlive.Rounds();
    SendMarker(++marker);
    ASSERT_GE(KeepAlivesUntilMarker(marker), 0);
    SendMarker(++marker);
    EXPECT_EQ(KeepAlivesUntilMarker(marker), 0);
    EXPECT_EQ(HostKeepAlive.Rounds(), rounds);

    // And it can start again.
    ASSERT_TRUE(HostKeepAlive.Start({0x7F000001u, m_usServerPort}));
    ASSERT_TRUE(WaitRounds(2));
    SendMarker(++marker);
    EXPECT_GE(KeepAlivesUntilMarker(marker), 1);
}

TEST_F(GamePeerKeepAliveTest, DisconnectOfADedicatedServerGameStopsTheThread) {
    s_bDedicated = true;
    GamePeer.SetIsHost(1);
    GamePeer.m_bOnDedicatedServer = true;
    ASSERT_TRUE(HostKeepAlive.Start({0x7F000001u, m_usServerPort}));
    ASSERT_TRUE(WaitRounds(2));
    GamePeer.Disconnect(eDisconnectReason_Disconnected);
    EXPECT_FALSE(HostKeepAlive.IsRunning());
    s_bDedicated = false;
}

} // namespace
