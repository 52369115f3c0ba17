// The test dedicated server's session port against the real game peer, over
// loopback: the game peer is told it is in the session (130) and named host
// (132); a second peer's peer-list request reaches it through the server and
// its answer goes back with the server's coder state; the second peer's
// leaving arrives as 131 with its player id, and the end of the session as
// 134. What a dedicated-server game's host relies on, byte for byte.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PollUntil.h"
#include "Network/GSClient/GSClient.h"
#include "Network/GSClient/GSClientInstall.h"
#include "Network/GamePeer/GamePeer.h"
#include "Network/GamePeerServices/GamePeerServices.h"
#include "Platform/Clock/Clock.h"
#include "Platform/Transport/Transport.h"
#include "Shared/Utilities/LittleEndian.h"
#include "TestServices/TestDedicatedServer.h"

namespace {

constexpr uint32_t c_uLoopback = 0x7F000001u;
constexpr uint32_t c_uLocalId = 900;
constexpr uint32_t c_uGuestId = 901;
constexpr uint32_t c_uGameId = 77;

class DedicatedSessionTest : public ::testing::Test {
protected:
    static inline std::vector<std::string> s_Reports;
    static inline std::vector<uint32_t> s_ClientStatus;
    CTestDedicatedServer m_Server;

    void SetUp() override {
        s_Reports.clear();
        s_ClientStatus.clear();
        ASSERT_TRUE(m_Server.Start());
        GamePeerServices.Now = [] { return Platform::TimeMilliseconds(); };
        auto& n = GamePeerNeighbours;
        n.ReportEvent = [](const char*, const char* text, int32_t) { s_Reports.push_back(text); };
        n.AddSessionObserver = [](CGamePeer*) { return true; };
        n.CurrentGameID = [] { return c_uGameId; };
        n.IsCurrentGameOnDedicatedServer = [] { return true; };
        n.LocalPlayerID = [] { return c_uLocalId; };
        n.LocalPlayerName = [] { return u"local"; };
        n.SendClientStatus = [](uint32_t playerId, uint8_t) { s_ClientStatus.push_back(playerId); };
        InstallGSClient();
        GSClient.Connect(); // a join starts outside the session
        ASSERT_TRUE(GamePeer.Init());
        GamePeer.PreInit(2, false, true);
        ASSERT_TRUE(GamePeer.Initialize(false));
        ASSERT_TRUE(GamePeer.ConnectToHost(c_uLoopback, m_Server.SessionPort()));
    }

    void TearDown() override {
        if (GamePeer.m_eDisconnectReason == eDisconnectReason_None) GamePeer.Disconnect(eDisconnectReason_Disconnected);
        HostKeepAlive.Stop();
        GamePeer.m_pPeer.reset();
        GamePeer.m_eDisconnectReason = eDisconnectReason_None;
        GamePeerNeighbours = SGamePeerNeighbours{};
        GamePeerServices.Now = nullptr;
    }

    // Runs the game peer until the condition holds.
    static bool Pump(const std::function<bool()>& done) { return PollUntil([] { GamePeer.Update(); }, done); }
    static bool Reported(const std::string& text) {
        for (const std::string& r : s_Reports)
            if (r == text) return true;
        return false;
    }
};

// The guest's next data packet of that id (connection notices skipped).
std::vector<uint8_t> Next(Platform::ITransportPeer& peer, uint8_t id) {
    std::vector<uint8_t> data;
    // The game peer answers on this thread.
    PollUntil([] { GamePeer.Update(); }, [&] {
        Platform::Packet* p = peer.Receive();
        if (!p) return false;
        data.assign(p->data, p->data + p->length);
        peer.DeallocatePacket(p);
        return data[0] == id;
    });
    return !data.empty() && data[0] == id ? data : std::vector<uint8_t>{};
}

std::vector<uint8_t> PeerListRequest(uint32_t playerId, const std::u16string& name) {
    std::vector<uint8_t> p(54, 0);
    p[0] = 205;
    PutLe32(&p[1], playerId);
    for (size_t i = 0; i < name.size(); ++i) PutLe16(&p[5 + 2 * i], name[i]);
    PutLe32(&p[37], 12);          // session id
    PutLe32(&p[45], 0xFFFFFFFFu); // no shirt yet
    PutLe32(&p[49], c_uGameId);
    return p;
}

TEST_F(DedicatedSessionTest, TheServerSeatsTheHostRelaysTheJoinerAndReportsLeavingAndTheEnd) {
    // The first to name himself hosts a session nobody created.
    ASSERT_TRUE(Pump([] { return GSClient.IsConnectedToSession() && GamePeer.IsHost(); }));
    EXPECT_TRUE(Reported("GSSERVER_PACKETID_CONNECTEDTOSESSION"));
    EXPECT_TRUE(Reported("** GSSERVER_PACKETID_ASSIGNHOST **"));
    EXPECT_EQ(GamePeer.m_bAcceptingMessages, 1);
    ASSERT_TRUE(GamePeer.GetRemotePeer(0)->IsInUse());
    EXPECT_EQ(GamePeer.GetRemotePeer(0)->PlayerID(), -1); // the server
    EXPECT_EQ(m_Server.HostPlayerID(), int64_t(c_uLocalId));

    auto guest = Platform::CreateTransportPeer();
    ASSERT_EQ(guest->Startup(1, 0), Platform::StartupResult::Started);
    ASSERT_EQ(guest->Connect("127.0.0.1", m_Server.SessionPort(), 20, 100), Platform::ConnectResult::Started);
    EXPECT_EQ(Next(*guest, 130).size(), 1u);
    const std::vector<uint8_t> named = Next(*guest, 132);
    ASSERT_EQ(named.size(), 8u);
    EXPECT_EQ(GetLe32(&named[4]), c_uLocalId);

    const Platform::SystemAddress server{c_uLoopback, m_Server.SessionPort()};
    const std::vector<uint8_t> request = PeerListRequest(c_uGuestId, u"guest");
    ASSERT_TRUE(guest->Send(request.data(), uint32_t(request.size()), Platform::HIGH_PRIORITY,
                            Platform::RELIABLE_ORDERED, server));
    const std::vector<uint8_t> list = Next(*guest, 206);
    ASSERT_EQ(list.size(), 55u + 49u) << "the host alone (the server's slot is left out)";
    EXPECT_EQ(GetLe32(&list[1]), c_uGuestId);
    // The guest decodes the server's batches: a fresh coder's state.
    for (int at : {5, 9, 13}) EXPECT_EQ(GetLe32(&list[at]), 0xFFFFFFFFu) << at;
    EXPECT_EQ(GetLe32(&list[55 + 36]), c_uLocalId);
    ASSERT_NE(GamePeer.FindPeer(c_uGuestId), nullptr);
    EXPECT_EQ(m_Server.SessionPlayers(), (std::set<uint32_t>{c_uLocalId, c_uGuestId}));

    guest->Shutdown(300);
    ASSERT_TRUE(Pump([] { return GamePeer.FindPeer(c_uGuestId) == nullptr; }));
    EXPECT_TRUE(Reported("Player 901 has disconnected"));
    EXPECT_EQ(s_ClientStatus, std::vector<uint32_t>{c_uGuestId});

    m_Server.TerminateSession();
    ASSERT_TRUE(Pump([] { return GamePeer.m_eDisconnectReason != eDisconnectReason_None; }));
    EXPECT_EQ(GamePeer.m_eDisconnectReason, eDisconnectReason_Disconnected);
    EXPECT_TRUE(Reported("GSSERVER_PACKETID_SESSION_TERMINATED_BY_SERVER"));
    EXPECT_FALSE(GamePeer.IsHost());
}

} // namespace
