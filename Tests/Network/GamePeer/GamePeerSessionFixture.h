/*
 * Replaces the functions the game peer calls with lambdas that write their arguments into static
 * lists, so a test can drive the global GamePeer and then compare what it asked for. SetUp clears
 * the lists, installs the lambdas and initialises the game peer; TearDown undoes this. The lambdas
 * capture nothing, so the answers they give, such as the time or the game id, come from static
 * members that a test changes between steps. GamePeer is one object shared by the tests, which is
 * why Forget runs both before and after each of them.
 */
#pragma once
// The game peer's session with its neighbours captured: master-server
// requests, reports and the messages it sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Network/GamePeer/GamePeer.h"
#include "Network/GamePeerServices/GamePeerServices.h"

// One request with its arguments widened to fit a single layout. For 180 the fields a to d are
// game, session, flag, 0; for 182 game, minutes, match id, host status; for 184 reason, game,
// spectating, 0. The defaulted comparison lets a test match whole requests and their order.
struct SRequest {
    int32_t id; // 180, 182 or 184
    uint32_t a, b, c, d;
    bool operator==(const SRequest&) const = default;
};

struct SReport {
    std::string category, text;
    int32_t value;
};

class GamePeerSessionFixture : public ::testing::Test {
protected:
    static inline std::vector<SRequest> s_Requests;
    static inline std::vector<SReport> s_Reports;
    // The answer callback of each 180 request, in the order sent, so a test can play the master
    // server's answer.
    static inline std::vector<void (*)(const uint8_t*)> s_Handlers;
    static inline uint32_t s_uiNow = 1000;
    static inline uint32_t s_uiGameId = 77;
    static inline int32_t s_iSessionId = 5;
    static inline bool s_bDedicated = false;
    static inline bool s_bLeftDuringPlay = false;
    // The value -1 stands for a local player without a shirt.
    static inline int32_t s_iLocalObjectId = -1;
    static inline int32_t s_iPlayLogStops = 0;
    static inline uint16_t s_usPort = 0;
    static inline std::vector<uint32_t> s_ClientStatus;
    static inline std::vector<int32_t> s_Parted;

    void SetUp() override {
        s_Requests.clear();
        s_Reports.clear();
        s_Handlers.clear();
        s_ClientStatus.clear();
        s_Parted.clear();
        s_uiNow = 1000;
        s_uiGameId = 77;
        s_iSessionId = 5;
        s_bDedicated = false;
        s_bLeftDuringPlay = false;
        s_iLocalObjectId = -1;
        s_iPlayLogStops = 0;
        s_usPort = 0;
        GamePeerServices.Now = [] { return s_uiNow; };
        auto& n = GamePeerNeighbours;
        n.ReportEvent = [](const char* category, const char* text, int32_t value) {
            s_Reports.push_back({category, text, value});
        };
        n.NetworkGamePort = [] { return s_usPort; };
        n.AddSessionObserver = [](CGamePeer*) { return true; };
        n.CurrentGameID = [] { return s_uiGameId; };
        n.IsCurrentGameOnDedicatedServer = [] { return s_bDedicated; };
        n.SendPlayerLeftGame = [](uint32_t game, int32_t session, uint8_t flag, void (*onAnswer)(const uint8_t*)) {
            s_Requests.push_back({180, game, uint32_t(session), flag, 0});
            s_Handlers.push_back(onAnswer);
        };
        n.SendGameTime = [](uint32_t game, uint8_t minutes, uint16_t matchId, uint8_t hostStatus) {
            s_Requests.push_back({182, game, minutes, matchId, hostStatus});
        };
        n.SendGameDisconnect = [](int32_t reason, uint32_t game, uint8_t spectating) {
            s_Requests.push_back({184, uint32_t(reason), game, spectating, 0});
        };
        n.LocalPlayerID = [] { return 900u; };
        n.LocalPlayerName = [] { return u"local"; };
        n.LocalSessionID = [] { return s_iSessionId; };
        n.LocalPlayerObjectID = [] { return s_iLocalObjectId; };
        n.HostStatus = [] { return 3; };
        n.HostStatusName = [](int32_t status) { return status == 3 ? "IsInFirstHalf" : "?"; };
        n.RemainingSeconds = [] { return 150; };
        n.MatchID = [] { return uint16_t(12); };
        n.StopGamePlayLogRunning = [] { ++s_iPlayLogStops; };
        n.LeftDuringPlay = [] { return s_bLeftDuringPlay; };
        n.SendClientStatus = [](uint32_t playerId, uint8_t state) {
            s_ClientStatus.push_back(playerId);
            EXPECT_EQ(state, 0);
        };
        // Packs team and player as an object id does, so team 1, player 3 is recorded as 0x13 and
        // compares directly with the id of the slot that left.
        n.SendPlayerParted = [](int32_t team, int32_t player) { s_Parted.push_back(team << 4 | player); };
        // A fatal failure here leaves SetUp early, and the test body is then not run.
        ASSERT_TRUE(GamePeer.Init());
        Forget();
    }

    void TearDown() override {
        Forget();
        GamePeer.m_pPeer.reset();
        GamePeerNeighbours = SGamePeerNeighbours{};
        GamePeerServices.Now = nullptr;
    }

    // Every slot free and no session, as after start-up.
    static void Forget() {
        // Slots are released directly instead of through the game peer's clean-up, which would
        // record messages. The in-use count is therefore set to 0 by hand afterwards.
        for (int32_t i = 0; i < GamePeer_c_iMaxRemotePeers; ++i) GamePeer.GetRemotePeer(i)->Release();
        GamePeer.m_iPeersInUse = 0;
        GamePeer.m_bIsHost = 0;
        GamePeer.m_bInitialized = 0;
        GamePeer.m_bAcceptingMessages = 0;
        GamePeer.m_bConnected = 0;
        GamePeer.m_bConnecting = 0;
        GamePeer.m_bSpectating = 0;
        GamePeer.m_bSessionRestarted = 0;
        GamePeer.m_iNumDepartedSessions = 0;
        GamePeer.m_eDisconnectReason = eDisconnectReason_None;
        GamePeer.m_iLocalSessionID = -1;
    }

    // Takes slot i into use as the game peer's peer-list handling would.
    static CRemotePeer* Occupy(int32_t slot, int32_t playerId, int32_t objectId, bool spectator = false,
                               int32_t sessionId = 0) {
        CRemotePeer* peer = GamePeer.GetRemotePeer(slot);
        peer->Activate(u"guest", sessionId, playerId, 0, objectId, {0x7F000001u, uint16_t(4000 + slot)}, spectator);
        ++GamePeer.m_iPeersInUse;
        return peer;
    }

    static int32_t CountRequests(int32_t id) {
        int32_t n = 0;
        for (const SRequest& r : s_Requests) n += r.id == id;
        return n;
    }

    // Returns the first report whose text starts with the prefix, or null. The pointer goes into
    // s_Reports, so it must not be used after another report is added or the list is cleared.
    static const SReport* FindReport(const std::string& category, const std::string& prefix) {
        for (const SReport& r : s_Reports)
            if (r.category == category && r.text.rfind(prefix, 0) == 0) return &r;
        return nullptr;
    }
};
