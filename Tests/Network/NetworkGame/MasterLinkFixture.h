/*
 * Gives tests a live client and server pair on loopback and a fresh game list for each test. SetUp
 * links the client first, then starts the session, fills the function table the game list calls,
 * and creates the list last, so that it finds all of these in place. Nothing moves by itself:
 * answers arrive while PumpUntil calls the client's Update, and the other waiting helpers are
 * built on it. TearDown takes things apart from the list down to the server and empties the
 * function table. Reports and rankings live in globals, which SetUp clears.
 */
#pragma once
// A master client linked to a test master on loopback with a fixed session,
// and a game list of its own talking through it.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Network/MasterClient/MasterClient.h"
#include "Network/NetworkGame/NetworkGame.h"
#include "TestSupport/TestMasterServer.h"

// Four different bytes, so a wrong byte order shows in a request.
inline constexpr int32_t MasterLink_c_iSession = 0x01020304;

struct SReport {
    std::string category;
    std::string text;
};

// Global because the seam functions below capture nothing; inline makes it one object for all
// files that include this header.
inline std::vector<SReport> g_Reports;
inline std::map<std::string, uint32_t> g_Rankings; // country -> ranking (others 9)

class MasterLinkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_Server.Start());
        ASSERT_TRUE(m_Client.Init("127.0.0.1", m_Server.Port(), m_Server.ClientPeer()));
        ASSERT_TRUE(PumpUntil([&] { return m_Client.IsConnected(); }));
        Session.Start(MasterLink_c_iSession, u"", nullptr);
        SetMasterClient(&m_Client);
        g_Reports.clear();
        g_Rankings.clear();
        NetworkGameNeighbours.ReportEvent = [](const char* category, const char* text, int32_t) {
            g_Reports.push_back({category, text});
        };
        // This id comes back as the owner of a game created in a test.
        NetworkGameNeighbours.LocalPlayerID = [] { return 4242u; };
        NetworkGameNeighbours.LocalCountryCode = [] { return "GB"; };
        NetworkGameNeighbours.ConnectionRanking = [](const char*, const char* country) {
            auto it = g_Rankings.find(country);
            return it != g_Rankings.end() ? it->second : 9u;
        };
        NetworkGameNeighbours.GamePeerPreInit = [](int32_t, bool, bool) { return true; };
        m_pGame = std::make_unique<CNetworkGame>();
        ASSERT_TRUE(m_pGame->PreInit());
    }
    void TearDown() override {
        // The game list goes first, while the client it talks through is still linked.
        m_pGame.reset();
        SetMasterClient(nullptr);
        Session.End();
        m_Client.Shutdown();
        m_Server.Stop();
        NetworkGameNeighbours.ReportEvent = nullptr;
        NetworkGameNeighbours.LocalPlayerID = nullptr;
        NetworkGameNeighbours.LocalCountryCode = nullptr;
        NetworkGameNeighbours.ConnectionRanking = nullptr;
        NetworkGameNeighbours.GamePeerPreInit = nullptr;
        // SetUp does not fill the entries from here on; tests set them as needed, and clearing
        // them keeps one test's functions out of the next.
        NetworkGameNeighbours.IsHost = nullptr;
        NetworkGameNeighbours.QueueJoiningGame = nullptr;
        NetworkGameNeighbours.BeginJoin = nullptr;
        NetworkGameNeighbours.LocalLifetimeEarnings = nullptr;
        NetworkGameNeighbours.NetworkGamePort = nullptr;
        NetworkGameNeighbours.GameServerAddress = nullptr;
        NetworkGameNeighbours.GameServerPort = nullptr;
    }

    // Pumps the client until the condition holds (bounded; polling, no timing).
    bool PumpUntil(const std::function<bool()>& done, int rounds = 20000) {
        // With the default rounds this gives up after 10 seconds or a little more: 20000 sleeps of
        // at least 500 microseconds.
        for (int i = 0; i < rounds; ++i) {
            m_Client.Update();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return false;
    }
    // A refresh from start to answer; the list result.
    int32_t Refresh() {
        // Result 8 means the refresh is still running; any other value is the outcome returned to
        // the test.
        EXPECT_TRUE(m_pGame->BeginRefreshGameList());
        EXPECT_EQ(m_pGame->GetRefreshResult(), 8);
        EXPECT_TRUE(PumpUntil([&] { return m_pGame->GetRefreshResult() != 8; }));
        return m_pGame->GetRefreshResult();
    }
    // Waits until the server has recorded `count` requests of the id.
    std::vector<std::vector<uint8_t>> WaitForRequests(uint8_t id, size_t count) {
        // Running out of time is not reported here, so the caller checks how many requests came
        // back.
        PumpUntil([&] { return m_Server.Requests(id).size() >= count; });
        return m_Server.Requests(id);
    }
    std::vector<int32_t> ListedIds() {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < m_pGame->GetNumGames(); ++i) ids.push_back(m_pGame->GetGameID(i));
        return ids;
    }

    CTestMasterServer m_Server;
    CMasterClient m_Client;
    std::unique_ptr<CNetworkGame> m_pGame;
};

// The name follows from the id: 11 % 26 is 11, which gives "Game L".
inline STestGame TestGame(uint32_t id, const char* country = "GB") {
    STestGame g;
    g.uGameID = id;
    g.country = country;
    g.gameName = u"Game " + std::u16string(1, char16_t(u'A' + id % 26));
    return g;
}

// Little-endian image helpers for expected requests.
inline void Le(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void LeWide(std::vector<uint8_t>& out, const std::u16string& text, size_t units) {
    // Text longer than the field is cut without a terminator; shorter text is filled with zeros.
    for (size_t i = 0; i < units; ++i) Le(out, i < text.size() ? text[i] : 0, 2);
}
