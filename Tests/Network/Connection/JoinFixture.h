#pragma once
// A join against real peers on loopback: the test master behind a real
// master client, the client's own game peer, and a test host. Time runs on a
// manual clock that only the test moves; sockets are polled in real time.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Network/Connection/ConnectionLog.h"
#include "Network/Connection/PeerConnector.h"
#include "Network/Connection/PeerConnectorInstall.h"
#include "Network/Connection/TestGameHost.h"
#include "Network/GamePeer/GamePeer.h"
#include "Network/GamePeerServices/GamePeerServices.h"
#include "Network/MasterClient/MasterClient.h"
#include "Network/NetworkGame/NetworkGame.h"
#include "Network/NetworkGame/NetworkGameInstall.h"
#include "Platform/Clock/Clock.h"
#include "TestSupport/TestMasterServer.h"

inline constexpr int32_t Join_c_iSession = 0x0A0B0C0D;
inline constexpr uint32_t Join_c_uLocalPlayer = 4242;
inline constexpr uint32_t Join_c_uPublicAddress = 0x51020304; // as the master saw this client
inline constexpr uint8_t Join_c_uLocalNAT = 5;

struct SJoinReport {
    std::string category, text;
    int32_t value;
};

class JoinFixture : public ::testing::Test {
protected:
    static inline std::vector<SJoinReport> s_Reports;
    static inline uint16_t s_uGamePort = 0;
    static inline bool s_bChatConnected = true;

    void SetUp() override {
        s_Reports.clear();
        s_bChatConnected = true;
        s_uGamePort = FreeUdpPort();
        Platform::SetClock(&m_Clock);
        ASSERT_TRUE(m_Server.Start());
        ASSERT_TRUE(m_Client.Init("127.0.0.1", m_Server.Port(), m_Server.ClientPeer()));
        ASSERT_TRUE(PumpUntil([&] { return m_Client.IsConnected(); }));
        Session.Start(Join_c_iSession, u"", nullptr);
        NetworkGame.OnSessionEvent(Session_c_iEnded); // an empty list, version -1
        InstallMasterClient(&m_Client);
        InstallPeerConnector();

        auto report = [](const char* category, const char* text, int32_t value) {
            s_Reports.push_back({category, text, value});
        };
        NetworkGameNeighbours.ReportEvent = report;
        NetworkGameNeighbours.LocalPlayerID = [] { return Join_c_uLocalPlayer; };
        NetworkGameNeighbours.LocalNATType = [] { return Join_c_uLocalNAT; };
        GamePeerNeighbours.ReportEvent = report;
        GamePeerNeighbours.NetworkGamePort = [] { return s_uGamePort; };
        GamePeerNeighbours.LocalPlayerID = [] { return Join_c_uLocalPlayer; };
        GamePeerNeighbours.LocalPlayerName = [] { return u"joiner"; };
        GamePeerServices.Now = [] { return Platform::TimeMilliseconds(); };
        PeerConnectorNeighbours.LocalPublicAddress = [] { return Join_c_uPublicAddress; };
        PeerConnectorNeighbours.IsChatClientConnected = [] { return s_bChatConnected; };
        ASSERT_TRUE(GamePeer.Init());
        ASSERT_TRUE(m_Host.Start());
    }

    void TearDown() override {
        PeerConnector.Reset();
        GamePeer.m_pPeer.reset();
        m_Host.Stop();
        SetMasterClient(nullptr);
        Session.End();
        m_Client.Shutdown();
        m_Server.Stop();
        Platform::SetClock(nullptr);
        NetworkGameNeighbours = SNetworkGameNeighbours{};
        GamePeerNeighbours = SGamePeerNeighbours{};
        GamePeerServices.Now = nullptr;
        PeerConnectorNeighbours = SPeerConnectorNeighbours{};
    }

    // One frame: the master link, the game peer, then the join's poll. The
    // first result other than "in progress" is kept, as the front end stops
    // polling there.
    int32_t Frame() {
        m_Client.Update();
        GamePeer.Update();
        const int32_t result = NetworkGame.GetJoinResult();
        if (m_iFirstResult == JOINGAME_RESULT_IN_PROGRESS) m_iFirstResult = result;
        return result;
    }
    // Frames until the join has its result (bounded in real time).
    int32_t FramesUntilResult() {
        PumpUntil(
            [&] { return m_iFirstResult != JOINGAME_RESULT_IN_PROGRESS || Frame() != JOINGAME_RESULT_IN_PROGRESS; });
        return m_iFirstResult;
    }
    // Polls the links and the game peer until done holds (real time, generous).
    bool PumpUntil(const std::function<bool()>& done, int seconds = 15) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            m_Client.Update();
            if (GamePeer.m_pPeer) GamePeer.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Frames (the join polled each time until it has its result) until done holds.
    bool FramesUntil(const std::function<bool()>& done, int seconds = 15) {
        return PumpUntil(
            [&] {
                if (m_iFirstResult == JOINGAME_RESULT_IN_PROGRESS) Frame();
                return done();
            },
            seconds);
    }
    void AdvanceMs(uint64_t ms) { m_Clock.Advance(ms * 1000); }

    // A player-hosted game of the test host, listed at the test master and
    // joined as listed game 0.
    STestGame HostedGame(uint32_t gameId = 300) const {
        STestGame g;
        g.uGameID = gameId;
        g.uOwnerID = CTestGameHost::c_iPlayerID;
        g.ownerName = u"hoster";
        g.gameName = u"Friday five";
        // Behind this client's public address, on this machine.
        g.uServerIP = Join_c_uPublicAddress;
        g.uServerPort = 40000;
        g.uLanIP = m_Client.GetLocalAddress();
        g.uLanPort = m_Host.Port();
        g.uNATType = 3;
        return g;
    }
    void ListAndJoin(const STestGame& game, bool spectate = false, const char16_t* password = u"pw") {
        m_Server.AddGame(game);
        ASSERT_TRUE(NetworkGame.BeginRefreshGameList());
        ASSERT_TRUE(PumpUntil([&] { return NetworkGame.GetRefreshResult() != 8; }));
        ASSERT_EQ(NetworkGame.GetNumGames(), 1);
        m_iFirstResult = JOINGAME_RESULT_IN_PROGRESS;
        NetworkGame.BeginJoinGame(0, password, spectate);
    }
    // Waits for the server to record `count` requests of the id; polling the
    // join each frame unless the join has its result already.
    std::vector<std::vector<uint8_t>> WaitForRequests(uint8_t id, size_t count, bool pollJoin = false) {
        auto arrived = [&] { return m_Server.Requests(id).size() >= count; };
        if (pollJoin)
            FramesUntil(arrived);
        else
            PumpUntil(arrived);
        return m_Server.Requests(id);
    }
    static const SJoinReport* FindReport(const std::string& category, const std::string& text) {
        for (const SJoinReport& r : s_Reports)
            if (r.category == category && r.text == text) return &r;
        return nullptr;
    }

    int32_t m_iFirstResult = JOINGAME_RESULT_IN_PROGRESS;
    Platform::ManualClock m_Clock{1000000000};
    CTestMasterServer m_Server;
    CMasterClient m_Client;
    CTestGameHost m_Host;
};

// Request 183 as the master server must receive it.
inline std::vector<uint8_t> ExpectedConnectionLog(uint8_t sequence, uint16_t port, uint8_t localNat, uint8_t remoteNat,
                                                  uint32_t address, int32_t hostId, uint32_t flags) {
    std::vector<uint8_t> r = {183, sequence};
    auto le = [&r](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) r.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    le(static_cast<uint32_t>(Join_c_iSession), 4);
    le(0, 2);
    le(port, 2);
    le(localNat, 1);
    le(remoteNat, 1);
    le(0, 4);
    le(0, 4);
    le(0, 4);
    le(address, 4);
    le(static_cast<uint32_t>(hostId), 4);
    le(flags, 4);
    return r;
}

inline uint32_t ConnectionLogFlags(const std::vector<uint8_t>& request) {
    return uint32_t(request[32]) | uint32_t(request[33]) << 8 | uint32_t(request[34]) << 16 |
           uint32_t(request[35]) << 24;
}
