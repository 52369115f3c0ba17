#pragma once
// Two clients against one set of test services on loopback: a host and a
// joiner, each zentro-frontend a process of its own on the real clock, with
// its own copy of the game tree pointed at the services (and so its own user
// folders and instance lock). The test adds to the demo world before it
// starts the services, then runs both scripts at once and reads what each
// printed. Tests using it link TestServices and include Tools/TestServices.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Transport/SealedTransport.h"
#include "TestServices.h"
#include "TestSupport/FrontEndProcess.h"
#include "TestSupport/GameTreePorts.h"

namespace TestSupport {

class FrontEndPairFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(
            TestServices::LoadFixture(ZENTRO_SOURCE_DIR "/Tools/TestServices/Fixtures/demo.txt", m_World, error))
            << error;
        char pattern[] = "/tmp/frontend-pair-XXXXXX";
        ASSERT_TRUE(::mkdtemp(pattern));
        m_Dir = pattern;
    }
    void TearDown() override {
        if (m_pServices) m_pServices->Stop();
        std::error_code ec;
        if (!m_Dir.empty() && !::getenv("ZENTRO_KEEP_PAIR_RUNS")) std::filesystem::remove_all(m_Dir, ec);
    }

    // The services with m_World, sealed with the fixtures' key, and one tree
    // per client pointed at them (call under ASSERT_NO_FATAL_FAILURE).
    void StartServices() {
        m_pServices = std::make_unique<TestServices::CTestServices>(m_World);
        m_pServices->SetEventHandler([this](const TestServices::SEvent& e) {
            const std::lock_guard<std::mutex> lock(m_Mutex);
            m_Events.push_back(e);
        });
        TestServices::SOptions o;
        std::string hex, error;
        std::ifstream(ZENTRO_SOURCE_DIR "/Tools/TestServices/Fixtures/services.key") >> hex;
        ASSERT_TRUE(o.bSealed = Platform::ParseSealedKey(hex, o.sealSecret));
        ASSERT_TRUE(m_pServices->Start(o, &error)) << error;
        for (const char* client : {"host", "joiner"}) {
            std::error_code ec;
            std::filesystem::create_directories(m_Dir / client, ec);
            std::filesystem::copy(ZENTRO_BINARY_DIR "/GameTree", Tree(client), std::filesystem::copy_options::recursive,
                                  ec);
            ASSERT_FALSE(ec) << ec.message();
            ASSERT_TRUE(PointTreeAt(Tree(client), m_pServices->Port(TestServices::EServer::Master),
                                    m_pServices->Port(TestServices::EServer::Chat)));
        }
    }
    std::filesystem::path Tree(const std::string& client) const { return m_Dir / client / "tree"; }

    static uint16_t FreeUdpPort() { return TestSupport::FreeUdpPort(); }

    // The game a client creates, listed at 127.0.0.1 and the port (its
    // host's game port, or a relay's in front of it) under the id the
    // services answer a creation with; the host's tree listens there. Before
    // StartServices.
    void ListCreatedGame(const std::string& owner, uint32_t gameId, uint16_t listedPort, uint32_t flags) {
        TestServices::STestGame g;
        g.uGameID = gameId;
        g.uRegion = 1;
        g.country = "gb";
        g.uFlags = flags;
        g.uNumPlayers = 1;
        g.uMaxPlayers = 8;
        g.uOwnerEarnings = 50000;
        g.uTimeLeft = 200;
        g.gameName = u"Pair game";
        g.ownerName = Platform::Utf8ToUtf16(owner.c_str());
        for (const TestServices::SAccount& a : m_World.accounts)
            if (a.name == g.ownerName) g.uOwnerID = (uint32_t)a.iPlayerID;
        g.uServerIP = g.uLanIP = 0x7F000001;
        g.uServerPort = g.uLanPort = listedPort;
        m_World.games.push_back(g);
        // Its pre-game chat room has the game's id.
        TestServices::SRoom room;
        room.iID = (int32_t)gameId;
        room.name = u"Pair game";
        m_World.rooms.push_back(room);
    }

    // The services with the game ann creates listed at listedPort (a relay's
    // in front of his tree's game port, hostPort, or that port itself), and
    // cara through the training course, so that Play is open to him (call
    // under ASSERT_NO_FATAL_FAILURE).
    void StartServicesForCreatedGame(uint16_t hostPort, uint16_t listedPort) {
        ListCreatedGame("ann", 1000, listedPort, 0);
        for (TestServices::SAccount& a : m_World.accounts)
            if (a.name == u"cara") a.bCertificate = true;
        ASSERT_NO_FATAL_FAILURE(StartServices());
        ASSERT_TRUE(SetGameSetting(Tree("host"), "NETWORK OPTIONS", "NetworkGamePort", std::to_string(hostPort)));
    }
    void StartServicesForCreatedGame() {
        const uint16_t port = FreeUdpPort();
        ASSERT_NE(port, 0);
        ASSERT_NO_FATAL_FAILURE(StartServicesForCreatedGame(port, port));
    }

    // Both clients at once for the frames, on the real clock; the extra
    // arguments go to both, the joiner's to him alone. False when either
    // could not start.
    bool RunBoth(const std::string& hostScript, const std::string& joinerScript, int32_t frames,
                 const std::vector<std::string>& extra = {}, const std::vector<std::string>& joinerExtra = {}) {
        const auto arguments = [&](const std::string& client) {
            std::vector<std::string> a = {"--tree",   Tree(client).string(), "--clock", "real",
                                          "--frames", std::to_string(frames)};
            a.insert(a.end(), extra.begin(), extra.end());
            if (client == "joiner") a.insert(a.end(), joinerExtra.begin(), joinerExtra.end());
            return a;
        };
        const std::filesystem::path program = ZENTRO_BINARY_DIR "/zentro-frontend";
        if (!m_Host.Start(program, m_Dir / "host", arguments("host"), hostScript) ||
            !m_Joiner.Start(program, m_Dir / "joiner", arguments("joiner"), joinerScript))
            return false;
        // Real frames of 20 ms, with room for a loaded machine.
        const int32_t seconds = 60 + frames / 25;
        m_iHostExit = m_Host.Wait(seconds);
        m_iJoinerExit = m_Joiner.Wait(seconds);
        return true;
    }

    std::vector<TestServices::SEvent> Events() {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Events;
    }
    // Both runs' prints, for a failure's message.
    std::string Prints() const {
        std::string s;
        // A run whose folder went away prints nothing: say so.
        for (const char* client : {"host", "joiner"})
            if (std::error_code ec; !std::filesystem::exists(m_Dir / client / "out.txt", ec))
                s += std::string("(no ") + client + " out.txt in " + m_Dir.string() + ")\n";
        s += "host:\n";
        for (const std::string& l : m_Host.Lines()) s += l + "\n";
        s += m_Host.Errors() + "joiner:\n";
        for (const std::string& l : m_Joiner.Lines()) s += l + "\n";
        return s + m_Joiner.Errors();
    }

    TestServices::SFixture m_World;
    std::unique_ptr<TestServices::CTestServices> m_pServices;
    std::filesystem::path m_Dir;
    CFrontEndProcess m_Host, m_Joiner;
    int m_iHostExit = -1, m_iJoinerExit = -1;
    std::mutex m_Mutex;
    std::vector<TestServices::SEvent> m_Events;
};

// The log-in of an account by the keyboard, then the news screen awaited.
inline std::string LogInScript(const std::string& account, const std::string& password) {
    return "40 type \"" + account + "\"\n42 key Tab\n44 type \"" + password +
           "\"\n54 key Return\n55 await screen 2 within 600\n";
}

// From the news screen, Play: the lobby. Script lines do not wait for an
// await, so the press leaves room for a slow news screen.
inline constexpr const char* c_szPlayScript = "+150 mouse 280 672\n+1 wait busy 0 within 500\n+1 click left\n+1 await screen 3 within 100\n";
// From the lobby's play tab: a custom game named "Pair game", without the
// dedicated server or bots (the boxes right of their labels), created.
inline constexpr const char* c_szCreateGameScript =
    "+40 mouse 600 386\n+1 wait busy 0 within 500\n+1 click left\n+40 type \"Pair game\"\n+10 mouse 702 478\n+1 wait busy 0 within 500\n+1 click left\n"
    "+20 key Return\n+30 mouse 702 248\n+1 wait busy 0 within 500\n+1 click left\n+10 key Return\n";

// The pre-game's panel: its shirt buttons, found by the line-up's slot
// numbers drawn on them ("4" on home slot 3, "5" on away slot 4), the Start
// Game and Close buttons, and the OK of the port-forwarding notice a host
// sees on entering, all in the window's 1024 x 768 units; a click at one.
namespace PreGamePanel {
inline constexpr const char* c_szHomeShirt3 = "378 369";
inline constexpr const char* c_szAwayShirt4 = "636 369";
inline constexpr const char* c_szStartGame = "508 402";
inline constexpr const char* c_szClose = "510 592";
inline constexpr const char* c_szNoticeOk = "509 433";
inline std::string Click(const std::string& frame, const char* at) {
    return frame + " mouse " + at + "\n+1 wait busy 0 within 500\n+1 click left\n";
}
} // namespace PreGamePanel

} // namespace TestSupport
