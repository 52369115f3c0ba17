// A log-in through the queue against the test services: the real log-in
// rows and online modules, the real screen manager (its objects dummies)
// and the real general dialog on the null backends.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../Dialogs/DialogsFixture.h"
#include "../ScreenManager/ScreenManagerTestSupport.h"
#include "Application/Countries/CountryTable.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/LogInOperations.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "Network/InstantMessages/IMInstall.h"
#include "Network/InstantMessages/InstantMessages.h"
#include "Network/LogIn/LogIn.h"
#include "Network/LogIn/LogInInstall.h"
#include "Network/MasterClient/MasterClient.h"
#include "Network/Network/Network.h"
#include "Network/Session/Session.h"
#include "Network/Teams/TeamManager.h"
#include "Network/Teams/TeamsInstall.h"
#include "TestSupport/TestMasterServer.h"

namespace T = ScreenManagerTestSupport;
using CSO = CServerOperation;

namespace {

// The hooks set in SetUp capture nothing, so they reach the running fixture's lists through these
// pointers. They are valid only between SetUp and TearDown.
std::vector<int32_t>* g_pStarted = nullptr;
std::vector<std::string>* g_pReports = nullptr;
bool (*g_pfnRealBegin)(int32_t, const SServerOperationParams&) = nullptr;

// The password is the same for each account and matches the one LogInAs types in. A team of -1,
// the default, stands for an account without a team.
TestServices::SAccount Account(const char16_t* name, int32_t id, const char* country, int32_t team = -1) {
    TestServices::SAccount a;
    a.name = name;
    a.passwordDigest = TestServices::PasswordDigest("secret");
    a.iPlayerID = id;
    a.country = country;
    a.iTeamID = team;
    return a;
}

// Runs the client and a test master server in one process. SetUp starts the server, installs the
// real modules, wraps two of their hooks to record what starts and what is reported, and connects.
// The tests then log in through the queue, with Pump driving both the link and the queue, and
// compare the recorded steps, the screen and the dialogs.
class LogInChainTest : public DialogsTest::DialogsFixture {
protected:
    void SetUp() override {
        DialogsFixture::SetUp();
        T::Install();
        CountryTable.LoadLocalisedNames();
        Session.Reset();
        LogIn.Clear();
        // A fixed address of six bytes of 2 keeps the log-in independent of the machine's network
        // hardware.
        LogIn.SetMacSource([](uint8_t out[6]) {
            std::memset(out, 2, 6);
            return true;
        });
        TestServices::SFixture f;
        f.accounts.push_back(Account(u"Ann", 501, "gb"));
        f.accounts.push_back(Account(u"Cal", 502, "xx")); // no country yet
        f.accounts.push_back(Account(u"Tea", 503, "fr", 12));
        TestServices::STeam team;
        team.iID = 12;
        team.iOwnerID = 503;
        team.country = "fr";
        team.name = u"Blues";
        // Ann (501) is listed as a member here although her own account names no team; the team
        // test counts on finding her in the list of two.
        team.members = {503, 501};
        f.teams.push_back(team);
        m_pServer = std::make_unique<CTestMasterServer>(f);
        ASSERT_TRUE(m_pServer->Start());

        InstallLogIn(&MasterClient);
        InstallBuddiesAndMessages(&MasterClient);
        InstallTeamsAndInventory(&MasterClient);
        ServerOperation = CServerOperation();
        // The rows are shared by the whole process, so they are emptied before the installers
        // below fill in their own.
        for (SServerOperationRow& row : CSO::Rows) row = SServerOperationRow{};
        InstallServerOperation();
        InstallLogInOperations();
        ServerOperation.Localise();
        // Watch what starts and what is reported, the real modules behind.
        g_pStarted = &m_Started;
        g_pReports = &m_Reports;
        // Must be read before the hook is replaced; read afterwards it would hold the new hook,
        // which would then call itself without end.
        g_pfnRealBegin = LogInOperationsNeighbours.Begin.Get();
        LogInOperationsNeighbours.Begin = [](int32_t type, const SServerOperationParams& p) {
            g_pStarted->push_back(type);
            return g_pfnRealBegin(type, p);
        };
        ServerOperationNeighbours.ReportEvent = [](const char* category, const char* text, int32_t) {
            g_pReports->push_back(std::string(category) + ": " + text);
        };

        ASSERT_TRUE(MasterClient.Init("127.0.0.1", m_pServer->Port(), m_pServer->ClientPeer()));
        // The connection is made over several frames, so the tests may start only once it stands.
        ASSERT_TRUE(Pump([&] { return MasterClient.IsConnected(); }));
        // Starting from the log-in screen without an overlay makes a later news screen or country
        // selection the work of the chain.
        ScreenManager.m_iMainScreen = CScreenManager::eScreen_LogIn;
        ScreenManager.m_iOverlay = CScreenManager::eOverlay_None;
    }
    void TearDown() override {
        Session.Reset();
        // The client lets go of the link before the server behind it is stopped.
        MasterClient.Shutdown();
        if (m_pServer) m_pServer->Stop();
        LogIn.SetMasterClient(nullptr);
        LogIn.SetMacSource(nullptr);
        LogIn.Clear();
        for (SServerOperationRow& row : CSO::Rows) row = SServerOperationRow{};
        // Fresh neighbours drop the recording hooks before the pointers they write through are set
        // to null below.
        ServerOperationNeighbours = SServerOperationNeighbours{};
        ServerOperationScreens = SServerOperationScreens{};
        LogInOperationsNeighbours = SLogInOperationsNeighbours{};
        MasterClientNeighbours = SMasterClientNeighbours();
        g_pStarted = nullptr;
        g_pReports = nullptr;
        T::Uninstall();
        DialogsFixture::TearDown();
    }
    // Frames of the queue with the link served, until done.
    bool Pump(const std::function<bool()>& done, int rounds = 20000) {
        // With a sleep of 500 microseconds a round, 20000 rounds wait at least ten seconds before
        // giving up.
        for (int i = 0; i < rounds; ++i) {
            // The link is served before the queue, so an answer that has just come in can be
            // handled in the same frame.
            MasterClient.Update();
            ++FsSystem.m_iFrameCounter;
            ServerOperation.Process();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return false;
    }
    // Logs in as the user and runs the chain until nothing is left to do.
    void LogInAs(const char16_t* name) {
        LogIn.SetUserName(name);
        LogIn.SetPassword(u"secret");
        ServerOperation.QueueLoggingIn();
        ASSERT_EQ(ServerOperation.QueuedCount(), 1);
        // Both conditions are needed: no current operation with another still waiting is only a
        // gap between two steps of the chain.
        ASSERT_TRUE(Pump([] { return ServerOperation.CurrentType() == 0 && ServerOperation.QueuedCount() == 0; }));
    }
    // Gives each waiting dialog as its type and text, such as "3 " followed by the text, and
    // leaves the queue as it is.
    std::vector<std::string> Dialogs() const {
        std::vector<std::string> out;
        for (int32_t i = 0; i < GeneralDialog.QueuedCount(); ++i)
            out.push_back(std::to_string(GeneralDialog.QueuedType(i)) + " " +
                          Text(GeneralDialog.QueuedEntry(i).szText));
        return out;
    }

    std::unique_ptr<CTestMasterServer> m_pServer;
    std::vector<int32_t> m_Started;
    std::vector<std::string> m_Reports;
};

// The operation types in the order they begin. The first, 6, is the log-in itself, and the rest
// follow only when it succeeds.
const std::vector<int32_t> c_Chain = {6, 7, 11, 12, 13, 43, 44};

TEST_F(LogInChainTest, ALogInRunsTheChainAndEndsOnTheNewsScreen) {
    LogInAs(u"Ann");
    EXPECT_EQ(m_Started, c_Chain);
    EXPECT_NE(Session.SessionID(), -1);
    EXPECT_EQ(ScreenManager.m_iMainScreen, CScreenManager::eScreen_News);
    EXPECT_EQ(ScreenManager.m_iOverlay, CScreenManager::eOverlay_None) << "country and name both known";
    // The message after << is evaluated only when the check fails, so index 0 is read only when
    // there is a dialog to show.
    EXPECT_TRUE(Dialogs().empty()) << Dialogs()[0];
    EXPECT_TRUE(m_Reports.empty()) << m_Reports[0];
    // The instant messages' refresh of the inventory goes through its row.
    IMNeighbours.QueueGettingInventory();
    // No frame has run since the request, so the operation is still waiting and can be inspected.
    ASSERT_EQ(ServerOperation.QueuedCount(), 1);
    EXPECT_EQ(ServerOperation.QueuedType(0), CSO::eType_GettingInventory);
}

TEST_F(LogInChainTest, AnAccountWithoutACountryIsAskedForItFirst) {
    LogInAs(u"Cal");
    // The missing country does not shorten the chain; the question lies as an overlay on the news
    // screen.
    EXPECT_EQ(m_Started, c_Chain);
    EXPECT_EQ(ScreenManager.m_iMainScreen, CScreenManager::eScreen_News);
    EXPECT_EQ(ScreenManager.m_iOverlay, CScreenManager::eOverlay_CountrySelection);
}

// The team's member list follows the team inventory and ends the chain.
TEST_F(LogInChainTest, AnAccountInATeamEndsWithItsMemberList) {
    LogInAs(u"Tea");
    // The same seven steps as without a team: the member list arrives without another operation
    // passing through Begin.
    EXPECT_EQ(m_Started, c_Chain);
    EXPECT_EQ(ScreenManager.m_iMainScreen, CScreenManager::eScreen_News);
    EXPECT_TRUE(m_Reports.empty()) << m_Reports[0];
    EXPECT_EQ(TeamManager.Members().size(), 2u);
    EXPECT_TRUE(TeamManager.IsMember(501));
}

// Logging in again on the held session answers 18: the notice with the
// name first, then the same chain.
TEST_F(LogInChainTest, ALogInOnTheHeldSessionShowsTheNoticeThenRunsTheChain) {
    LogInAs(u"Ann");
    const int32_t session = Session.SessionID();
    ASSERT_NE(session, -1);
    // Only the client forgets its session; the server still holds it, which is why the same id is
    // expected at the end.
    Session.Reset();
    // Without this the steps of the first log-in would stand in front of those of the second.
    m_Started.clear();
    ScreenManager.m_iMainScreen = CScreenManager::eScreen_LogIn;
    LogInAs(u"Ann");
    EXPECT_EQ(m_Started, c_Chain);
    ASSERT_EQ(GeneralDialog.QueuedCount(), 1) << testing::PrintToString(Dialogs());
    EXPECT_EQ(GeneralDialog.QueuedType(0), 1);
    EXPECT_EQ(Text(GeneralDialog.QueuedEntry(0).szTitle), Text(ServerOperation.DialogText("SOABLI")));
    EXPECT_NE(Text(GeneralDialog.QueuedEntry(0).szText).find("Ann"), std::string::npos) << Dialogs()[0];
    EXPECT_EQ(ScreenManager.m_iMainScreen, CScreenManager::eScreen_News);
    EXPECT_EQ(Session.SessionID(), session);
}

TEST_F(LogInChainTest, AWrongPasswordStaysOnTheLogInScreenWithItsDialog) {
    // LogInAs always types the right password, so the steps are written out here.
    LogIn.SetUserName(u"Ann");
    LogIn.SetPassword(u"wrong");
    ServerOperation.QueueLoggingIn();
    ASSERT_TRUE(Pump([] { return ServerOperation.CurrentType() == 0 && ServerOperation.QueuedCount() == 0; }));
    // Only the log-in began; the refusal queued none of the steps that follow a success.
    EXPECT_EQ(m_Started, std::vector<int32_t>{6});
    EXPECT_EQ(ScreenManager.m_iMainScreen, CScreenManager::eScreen_LogIn);
    ASSERT_EQ(GeneralDialog.QueuedCount(), 1);
    EXPECT_EQ(GeneralDialog.QueuedType(0), 3);
    ASSERT_EQ(m_Reports.size(), 1u);
    // rfind from position 0 can match only at the start, so this checks the prefix and leaves the
    // rest of the result's name open.
    EXPECT_EQ(m_Reports[0].rfind("Login: LOGIN_RESULT_", 0), 0u) << m_Reports[0];
}

} // namespace
