/*
 * Runs server operations from request to result inside one process, so a test can script an answer
 * and check its effects. A test scripts m_Server, queues on ServerOperation and calls RunToEnd,
 * which repeats Frame: client updates carry the traffic, then Process moves the queue on. The
 * stubbed screen and report entries write through g_pSeen into the running fixture's m_Seen, while
 * dialogs are read back from GeneralDialog. Since the queue, session and game are shared by the
 * whole process, SetUp resets what the tests rely on and TearDown unhooks the fixture's members
 * before they go.
 */
#pragma once
// The queue with its real game rows, the real general dialog and screen
// manager on the null backends, and the modules the rows read talking to a
// test master on loopback, whose scripted answers set each result. The
// screens' entries record their calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../Dialogs/DialogsFixture.h"
#include "../ScreenManager/ScreenManagerTestSupport.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/GameOperations.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "Game/Earnings/GameEarnings.h"
#include "Game/Game/Game.h"
#include "Game/Game/Message/Replay.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Network/GamePeer/GamePeer.h"
#include "Network/LogIn/LogIn.h"
#include "Network/MasterClient/MasterClient.h"
#include "Network/NetworkGame/NetworkGame.h"
#include "Network/QuickGame/QuickGame.h"
#include "Network/Session/Session.h"
#include "Network/Teams/TeamManager.h"
#include "TestSupport/TestMasterServer.h"

namespace OperationsTest {

using CSO = CServerOperation;
constexpr int32_t c_iSession = 0x01020304;
constexpr uint16_t c_uGamePort = 7777;

// Calls are kept in the order they were made, so a test can require EndSession to come before
// GoToLogInScreen.
struct SSeen {
    std::vector<std::string> calls; // the screens' entries and the session's end
    std::vector<std::string> reports; // "category: text"
    // An input rather than a record: a test sets it, and IsChallengesTabShown returns it to the
    // row.
    bool bChallengesTab = false;
};
// Points at the running fixture's m_Seen from SetUp to TearDown and is null otherwise. The stub
// entries use it without a check, so they must not be called outside that time.
inline SSeen* g_pSeen = nullptr;

// A dialog as the general dialog holds it: type (1 information, 2 warning,
// 3 error) and text.
struct SDialog {
    int32_t iType;
    std::string text;
    bool operator==(const SDialog&) const = default;
};
// Lets a failed comparison print a dialog readably, for example 3 "text", instead of as raw bytes.
inline std::ostream& operator<<(std::ostream& o, const SDialog& d) { return o << d.iType << " \"" << d.text << '"'; }

class OperationsFixture : public DialogsTest::DialogsFixture {
protected:
    void SetUp() override {
        DialogsFixture::SetUp();
        ScreenManagerTestSupport::Install();
        g_pSeen = &m_Seen;
        // The server starts first because the client needs its port. Connecting takes several
        // updates, so the Pump below waits for it before anything relies on the link.
        ASSERT_TRUE(m_Server.Start());
        ASSERT_TRUE(m_Client.Init("127.0.0.1", m_Server.Port(), m_Server.ClientPeer()));
        ASSERT_TRUE(Pump([&] { return m_Client.IsConnected(); }));
        Session.Start(c_iSession, u"", nullptr);
        // These modules are given the address of a fixture member. TearDown passes null to the
        // same four setters before the client is shut down, so they are not left pointing at a
        // dead object.
        SetMasterClient(&m_Client);
        QuickGameClient.SetMasterClient(&m_Client);
        QuickGameQueue.RegisterListeners(&m_Client);
        ReplayStore.SetMasterClient(&m_Client);
        SetEarningsMasterClient(&m_Client);

        SNetworkGameNeighbours& g = NetworkGameNeighbours;
        // Differs from the owner 99 that ListGame writes, so listed games belong to another
        // player.
        g.LocalPlayerID = [] { return 4242u; };
        g.GamePeerPreInit = [](int32_t, bool, bool) { return true; };
        g.IsHost = [] { return GamePeer.IsHost() != 0; };
        g.NetworkGamePort = [] { return c_uGamePort; };
        // Does nothing, so a join gets no further than this entry and no game peer is contacted.
        g.BeginJoin = [](const SNetworkGameRecord&, const char16_t*, bool) {};
        g.ReportEvent = [](const char* category, const char* text, int32_t) { Seen(category, text); };
        // The list observes the session once per process.
        static const bool observing = NetworkGame.PreInit();
        // The static keeps the result of the first PreInit, so a failure there fails this
        // assertion in later tests of the process as well.
        ASSERT_TRUE(observing);
        NetworkGame.ClearGameList();
        NetworkGame.SetIsSpectating(false);

        // Assigning a new object drops operations left by an earlier test. The rows are static and
        // survive that, so they are cleared separately, before the Install calls below fill them.
        ServerOperation = CServerOperation();
        for (SServerOperationRow& row : CSO::Rows) row = SServerOperationRow{};
        SServerOperationNeighbours& n = ServerOperationNeighbours;
        n.IsMasterConnected = [] { return true; };
        n.SessionId = [] { return Session.SessionID(); };
        n.EndSession = [](bool) { Call("EndSession"); };
        n.RequestTimeoutMs = [] { return uint32_t(15000); };
        n.ReportEvent = [](const char* category, const char* text, int32_t) { Seen(category, text); };
        SServerOperationScreens& s = ServerOperationScreens;
        s.GoToLogInScreen = [] { Call("GoToLogInScreen"); };
        s.RebuildGameLists = [] { Call("RebuildGameLists"); };
        s.IsChallengesTabShown = [] { return g_pSeen->bChallengesTab; };
        s.JoinCreatedChallengeGame = [] { Call("JoinCreatedChallengeGame"); };
        s.ExitPreGame = [] { Call("ExitPreGame"); };
        s.SetEarningsRegistered = [] { Call("SetEarningsRegistered"); };
        s.EnterGame = [] { Call("EnterGame " + std::to_string(GameMode)); };
        InstallGameOperations();
        InstallJoinOperation();
        // The premium-constraint row belongs to the account operations; a
        // stand-in row lets the join's follow-up be queued and counted.
        CSO::Rows[CSO::eType_DecrementingPremiumPlayerConstraint] = {[](CSO&) {}, [](CSO&) {}, nullptr, "GameOp"};
        // Has to follow the assignment of the new queue object above; called earlier, it would
        // have worked on the object that was replaced.
        ServerOperation.Localise();
        // The tests start as no host, in local mode and with a clean match. The checks for online
        // mode and for the quit flag depend on this starting point.
        GamePeer.SetIsHost(0);
        LogIn.TakePremiumNotice(0);
        GameMode = eGameMode_LocalMatch;
        Game.ResetWholeMatch();
    }
    // Goes roughly backwards through SetUp. The entry tables are emptied while g_pSeen is still
    // valid, the modules let go of the client before it shuts down, and the client stops before
    // the server.
    void TearDown() override {
        for (SServerOperationRow& row : CSO::Rows) row = SServerOperationRow{};
        ServerOperationNeighbours = SServerOperationNeighbours{};
        ServerOperationScreens = SServerOperationScreens{};
        NetworkGameNeighbours = SNetworkGameNeighbours{};
        EarningsServices = SEarningsServices{};
        ReplayServices.QueueAskingUploadReplayFile = nullptr;
        ReplayServices.QueueUploadingReplayFile = nullptr;
        GamePeer.SetIsHost(0);
        NetworkGame.ClearGameList();
        SetEarningsMasterClient(nullptr);
        ReplayStore.SetMasterClient(nullptr);
        QuickGameClient.SetMasterClient(nullptr);
        SetMasterClient(nullptr);
        Session.End();
        m_Client.Shutdown();
        m_Server.Stop();
        ScreenManagerTestSupport::Uninstall();
        g_pSeen = nullptr;
        DialogsFixture::TearDown();
    }

    // Static, so that the lambdas without captures in SetUp can call it.
    static void Call(const std::string& what) { g_pSeen->calls.push_back(what); }
    static void Seen(const char* category, const char* text) {
        g_pSeen->reports.push_back(std::string(category) + ": " + text);
    }

    // Pumps the master client until the condition holds (bounded).
    bool Pump(const std::function<bool()>& done, int rounds = 20000) {
        // Allows 20000 rounds of at least 250 microseconds, so about five seconds or more pass
        // before it gives up. The condition is tested after an update, never before the first one.
        for (int i = 0; i < rounds; ++i) {
            m_Client.Update();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(250));
        }
        return false;
    }
    // One front-end frame: the network update, then the queue.
    void Frame() {
        // A request and its answer need several updates to cross the loopback link. The pauses
        // give them at least 0.8 ms before the queue looks at the result.
        for (int i = 0; i < 8; ++i) {
            m_Client.Update();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        // No main loop runs here, so the frame counter is advanced by hand, before Process.
        ++FsSystem.m_iFrameCounter;
        ServerOperation.Process();
    }
    // Frames until the type is neither waiting nor current (false when it
    // did not end within the queue's own time-out).
    bool RunToEnd(int32_t type) {
        // Stops on the very frame in which the type ends, so a follow-up can still be seen
        // waiting: after a successful create (19), Waiting() holds 20. A type that was never
        // queued counts as ended after the first frame.
        for (int i = 0; i < 900; ++i) {
            Frame();
            const std::vector<int32_t> waiting = Waiting();
            if (ServerOperation.CurrentType() != type &&
                std::find(waiting.begin(), waiting.end(), type) == waiting.end())
                return true;
        }
        return false;
    }
    std::vector<int32_t> Waiting() const {
        std::vector<int32_t> t;
        for (int32_t i = 0; i < ServerOperation.QueuedCount(); ++i) t.push_back(ServerOperation.QueuedType(i));
        return t;
    }
    std::vector<SDialog> Dialogs() const {
        std::vector<SDialog> d;
        for (int32_t i = 0; i < GeneralDialog.QueuedCount(); ++i)
            d.push_back({GeneralDialog.QueuedType(i), Text(GeneralDialog.QueuedEntry(i).szText)});
        return d;
    }
    // Compares whole lines, category included, as in "GameOp: Deleted Game".
    bool Reported(const std::string& line) const {
        for (const std::string& r : m_Seen.reports)
            if (r == line) return true;
        return false;
    }
    // A listed game at the end of the list; its index.
    int32_t ListGame(int32_t id, uint8_t nat = 0, uint32_t flags = 0) {
        // If AddGame refuses the record, the expectation fails but the test goes on, and the index
        // returned is that of an earlier game, or -1 for an empty list.
        SNetworkGameRecord game;
        game.iGameID = id;
        game.iOwnerPlayerID = 99;
        game.uNATType = nat;
        game.uFlags = flags;
        EXPECT_TRUE(NetworkGame.AddGame(game));
        return NetworkGame.GetNumGames() - 1;
    }

    SSeen m_Seen;
    // Declared before the client, so it is destroyed after it.
    CTestMasterServer m_Server;
    CMasterClient m_Client;
};

} // namespace OperationsTest
