// The pre-game of two clients: a host and a joiner, each zentro-frontend a
// process of its own on the real clock with its own tree and user folders,
// against the test services.
#include <cstdio>
#include <map>
#include <set>
#include <optional>
#include <string>

#include "Platform/Transport/TransportTestSupport.h"
#include "TestSupport/DrawnTexts.h"
#include "TestSupport/FrontEndPairFixture.h"

namespace {

using PreGameRun = TestSupport::FrontEndPairFixture;

using namespace TestSupport::PreGamePanel;

// The value a probe line of the run printed last, "" for none.
std::string LastValue(const TestSupport::CFrontEndProcess& run, const std::string& probe) {
    std::string value;
    for (const std::string& line : run.Lines()) {
        const size_t space = line.find(' ');
        if (space != std::string::npos && line.compare(space + 1, probe.size() + 1, probe + " ") == 0)
            value = line.substr(space + probe.size() + 2);
    }
    return value;
}

// The host from the log-in into the pre-game of the game the script creates,
// the port-forwarding notice closed.
std::string HostIntoPreGame(const std::string& create) {
    return TestSupport::LogInScript("ann", "ann-pass") + TestSupport::c_szPlayScript + create +
           "+60 await pregame 1 within 300\n" + Click("+5", c_szNoticeOk);
}

// The joiner from the log-in into the pre-game of the game from the list.
std::string JoinerIntoPreGame() {
    return TestSupport::LogInScript("cara", "cara-pass") + TestSupport::c_szPlayScript +
           "+20 mouse 370 105\n+1 wait busy 0 within 500\n+1 click left\n+10 await texts \"Pair game\" within 100\n" +
           // The game's row twice: selected, then joined.
           Click("560", "456 186") + "+10 click left\n+10 await pregame 1 within 600\n";
}

// The host creates a custom game without bots or dedicated server and the
// joiner joins it from the list. Both are in the pre-game in step with the
// host's clock; the shirts they take and the host's Start reach both sides,
// and both go into the first half.
TEST_F(PreGameRun, TwoClientsTakeShirtsAndStartTheMatch) {
    ASSERT_NO_FATAL_FAILURE(StartServicesForCreatedGame());

    // Lines do not wait for their awaits: the two runs meet by their frames
    // (both start together on the real clock), with room for the joiner's
    // frame sync.
    const std::string host =
        HostIntoPreGame(TestSupport::c_szCreateGameScript) + Click("+20", c_szHomeShirt3) + "+1 await slots \"10020 10000\" within 100\n" + Click("+40", c_szStartGame) +
        "+1 await texts \"Each side needs at least one outfield player.\" within 100\n+20 key Return\n" +
        "+1 await slots \"10020 10002\" within 900\n" +
        Click("1250", c_szStartGame) + "+1 await gamestate 2 within 200\n+20 probe\n";
    const std::string joiner =
        JoinerIntoPreGame() + Click("1000", c_szAwayShirt4) +
        "+1 await slots \"10020 10002\" within 100\n+1 await gamestate 2 within 400\n+20 probe\n";
    ASSERT_TRUE(RunBoth(host, joiner, 1500));
    EXPECT_EQ(m_iHostExit, 0) << Prints();
    EXPECT_EQ(m_iJoinerExit, 0) << Prints();

    for (const TestSupport::CFrontEndProcess* run : {&m_Host, &m_Joiner}) {
        EXPECT_EQ(run->Count("failed await"), 0) << Prints();
        // In step with the host: the pre-game on main screen 3, the host's
        // status 2, the clock before the kick-off.
        EXPECT_GT(run->FrameOf("pregame 1"), 0) << Prints();
        EXPECT_GT(run->FrameOf("hoststatus 2"), 0) << Prints();
        EXPECT_GT(run->FrameOf("gamestate 1 -5400"), 0) << Prints();
        EXPECT_EQ(run->Count("event Handshake 0 Player Details Requested"), 1) << Prints();
        // Both shirts on both sides, then the first half.
        EXPECT_GT(run->FrameOf("slots 10020 10002"), 0) << Prints();
        EXPECT_GT(run->FrameOf("gamestate 2"), run->FrameOf("slots 10020 10002")) << Prints();
        EXPECT_EQ(LastValue(*run, "screen"), "3 Play") << Prints();
    }
    EXPECT_GT(m_Joiner.FrameOf("event Play 0 Joined Pregame as [Client]"), 0) << Prints();
    // Start with nobody away was refused; the second was not.
    EXPECT_GT(m_Host.FrameOf("awaited texts Each side needs"), m_Host.FrameOf("slots 10020 10000")) << Prints();
    EXPECT_GT(m_Host.FrameOf("hoststatus 3"), m_Host.FrameOf("slots 10020 10002")) << Prints();
}

// The Yes of the question the in-match menu's Exit asks, in window units.
constexpr const char* c_szQuestionYes = "441 443";

// In the first half the joiner opens the in-match menu with Escape and takes
// Exit by the keyboard: the question whether to leave the game stays up
// while the match runs (the Enter that chose Exit does not answer it), and
// its Yes takes him out of the game to the lobby, his shirt given back on
// the host, who plays on.
TEST_F(PreGameRun, AJoinerLeavesTheMatchThroughTheInMatchMenusQuestion) {
    ASSERT_NO_FATAL_FAILURE(StartServicesForCreatedGame());
    const std::string host = HostIntoPreGame(TestSupport::c_szCreateGameScript) + Click("+20", c_szHomeShirt3) +
                             "+1 await slots \"10020 10002\" within 900\n" + Click("1250", c_szStartGame) +
                             "+1 await gamestate 2 within 200\n+1 await slots \"10020 10000\" within 600\n+20 probe\n";
    const std::string joiner = JoinerIntoPreGame() + Click("1000", c_szAwayShirt4) +
                               "+1 wait gamestate 2 within 600\n+50 key Escape\n+10 key Down\n+5 key Down\n"
                               "+5 key Return\n+1 await dialog 40 within 50\n" +
                               Click("+60", c_szQuestionYes) + "+1 await pregame 0 within 100\n+20 probe\n";
    ASSERT_TRUE(RunBoth(host, joiner, 1700));
    EXPECT_EQ(m_iHostExit, 0) << Prints();
    EXPECT_EQ(m_iJoinerExit, 0) << Prints();
    for (const TestSupport::CFrontEndProcess* run : {&m_Host, &m_Joiner})
        EXPECT_EQ(run->Count("failed await"), 0) << Prints();
    const int32_t asked = m_Joiner.FrameOf("awaited dialog 40");
    const int32_t left = m_Joiner.FrameOf("event Play 0 Exiting pre-game as [Client]");
    ASSERT_GT(asked, m_Joiner.FrameOf("waited gamestate 2")) << Prints();
    EXPECT_EQ(m_Joiner.Count("dialog 40"), 1) << Prints();
    EXPECT_GE(left, asked + 60) << Prints();
    EXPECT_EQ(LastValue(m_Joiner, "mode"), "front end") << Prints();
    EXPECT_EQ(LastValue(m_Joiner, "screen"), "3 Play") << Prints();
    EXPECT_EQ(LastValue(m_Joiner, "dialog"), "0") << Prints();
    // The host's shirt table: his taken, then given back (the two clocks are
    // only roughly in step, so the host's own frames are compared).
    EXPECT_GT(m_Host.FrameOf("awaited slots 10020 10000"), m_Host.FrameOf("slots 10020 10002")) << Prints();
    EXPECT_EQ(LastValue(m_Host, "mode"), "online match") << Prints();
}

// With bots: the joiner who closes the pre-game hands his shirt back to a
// bot and is back on the lobby.
TEST_F(PreGameRun, AJoinerWhoClosesThePreGameLeavesABotInHisShirt) {
    ASSERT_NO_FATAL_FAILURE(StartServicesForCreatedGame());
    // The custom game's script without its bots box: the dedicated server's
    // box alone.
    const std::string createWithBots = "+40 mouse 600 386\n+1 wait busy 0 within 500\n+1 click left\n+40 type \"Pair game\"\n+10 mouse 702 478\n"
                                       "+1 wait busy 0 within 500\n+1 click left\n+20 key Return\n+40 key Return\n";
    const std::string host = HostIntoPreGame(createWithBots) + "+1 await slots \"13333 13332\" within 900\n+1 await slots \"13333 13333\" within 400\n";
    const std::string joiner = JoinerIntoPreGame() + Click("1000", c_szAwayShirt4) + "+1 await slots \"13333 13332\" within 100\n" +
                               Click("+40", c_szClose) + "+1 await pregame 0 within 100\n+20 probe\n";
    ASSERT_TRUE(RunBoth(host, joiner, 1300));
    EXPECT_EQ(m_iHostExit, 0) << Prints();
    EXPECT_EQ(m_iJoinerExit, 0) << Prints();
    for (const TestSupport::CFrontEndProcess* run : {&m_Host, &m_Joiner}) EXPECT_EQ(run->Count("failed await"), 0) << Prints();
    // The host saw the joiner's shirt taken, then a bot's again.
    EXPECT_GT(m_Host.FrameOf("slots 13333 13332"), 0) << Prints();
    EXPECT_EQ(m_Host.Count("slots 13333 13333"), 2) << Prints();
    EXPECT_EQ(LastValue(m_Host, "slots"), "13333 13333") << Prints();
    EXPECT_GT(m_Joiner.FrameOf("event Play 0 Exiting pre-game as [Client]"), 0) << Prints();
    EXPECT_EQ(LastValue(m_Joiner, "screen"), "3 Play") << Prints();
    EXPECT_EQ(LastValue(m_Joiner, "pregame"), "0") << Prints();
}

// The joiner's line reaches the host's chat view. Another sent within the
// chat's cooldown is refused with the fail sound and stays in his box; sent
// again once the cooldown is over, it goes.
TEST_F(PreGameRun, TheJoinersChatLineReachesTheHostAndOneTooSoonWaits) {
    ASSERT_NO_FATAL_FAILURE(StartServicesForCreatedGame());
    // Both awaited from the pre-game on: lines do not wait for awaits.
    const std::string host = HostIntoPreGame(TestSupport::c_szCreateGameScript) +
                             "+1 await texts \"> hello host\" within 1050\n+1 await texts \"> again\" within 1100\n";
    // Typed as fast as the harness types, a slow frame in the middle whose
    // followers are not drawn, the second Return a few frames after the
    // first: well within the cooldown however few frames are drawn.
    const std::string joiner = JoinerIntoPreGame() +
                               "1050 type \"hello host\"\n+2 slow 300\n+1 key Return\n+1 await texts \"> hello host\" within 100\n"
                               "+1 type \"again\"\n+2 key Return\n"
                               "+1 await sounds Game/Player/fail within 200\n+150 key Return\n"
                               "+1 await texts \"> again\" within 100\n";
    ASSERT_TRUE(RunBoth(host, joiner, 1600));
    EXPECT_EQ(m_iHostExit, 0) << Prints();
    EXPECT_EQ(m_iJoinerExit, 0) << Prints();
    for (const TestSupport::CFrontEndProcess* run : {&m_Host, &m_Joiner}) EXPECT_EQ(run->Count("failed await"), 0) << Prints();
    // One refusal, after his first line was shown to him, before his second.
    EXPECT_EQ(m_Joiner.Count("sound Game/Player/fail"), 1) << Prints();
    const int32_t refused = m_Joiner.FrameOf("sound Game/Player/fail");
    EXPECT_GT(refused, m_Joiner.FrameOf("awaited texts > hello host")) << Prints();
    EXPECT_GT(m_Joiner.FrameOf("awaited texts > hello host"), 0) << Prints();
    EXPECT_GT(m_Joiner.FrameOf("awaited texts > again"), refused) << Prints();
    EXPECT_GT(m_Host.FrameOf("awaited texts > hello host"), 0) << Prints();
    EXPECT_GT(m_Host.FrameOf("awaited texts > again"), m_Host.FrameOf("awaited texts > hello host")) << Prints();
}

// The participants column right of the chat, in window units: the panel at
// (74, 137), its rows from 346 inside it, 20 apart, 120 wide.
constexpr int32_t c_iParticipantsX = 74 + 730, c_iParticipantsY = 137 + 346;

// The names a texts probe of the frame showed in the participants column,
// by row (16 high, unlike the quick menu's items over them), with their
// colours (the alpha of the panel's fade left out).
std::map<int32_t, TestSupport::SDrawnText> ParticipantRows(const TestSupport::CFrontEndProcess& run, int32_t frame) {
    std::string out;
    for (const std::string& line : run.Lines()) out += line + "\n";
    std::map<int32_t, TestSupport::SDrawnText> rows;
    for (TestSupport::SDrawnText t : TestSupport::DrawnTexts(out, frame)) {
        if (t.iHeight != 16 || t.iX < c_iParticipantsX || t.iX >= c_iParticipantsX + 120 ||
            t.iY < c_iParticipantsY - 4 || t.iY >= c_iParticipantsY + 4 * 20)
            continue;
        t.uColour |= 0xFF000000u;
        rows[(t.iY - c_iParticipantsY + 4) / 20] = t;
    }
    return rows;
}

// Both see the game's two participants listed; the joiner's right click on
// the first row selects it (its name turns white) and opens the pre-game
// user's quick menu.
TEST_F(PreGameRun, BothListTheParticipantsAndARightClickOpensTheQuickMenu) {
    ASSERT_NO_FATAL_FAILURE(StartServicesForCreatedGame());
    const std::string host = HostIntoPreGame(TestSupport::c_szCreateGameScript) + "1000 probe texts\n";
    const std::string joiner = JoinerIntoPreGame() + "1000 probe texts\n1010 mouse " +
                               std::to_string(c_iParticipantsX + 40) + " " + std::to_string(c_iParticipantsY + 10) +
                               "\n+2 click right\n+2 await texts \"Add to buddy list\" within 100\n1060 probe texts\n";
    ASSERT_TRUE(RunBoth(host, joiner, 1150));
    EXPECT_EQ(m_iHostExit, 0) << Prints();
    EXPECT_EQ(m_iJoinerExit, 0) << Prints();
    for (const TestSupport::CFrontEndProcess* run : {&m_Host, &m_Joiner}) {
        EXPECT_EQ(run->Count("failed await"), 0) << Prints();
        std::set<std::string> names;
        for (const auto& [row, text] : ParticipantRows(*run, 1000)) {
            names.insert(text.strText);
            EXPECT_EQ(text.uColour, 0xFF00FFC0u) << "none is selected yet: " << text.strText;
        }
        EXPECT_EQ(names, (std::set<std::string>{"Ann", "Cara"})) << Prints();
    }
    const int32_t opened = m_Joiner.FrameOf("awaited texts Add to buddy list");
    ASSERT_GT(opened, 0) << Prints();
    EXPECT_LT(opened, 1060) << Prints();
    const std::map<int32_t, TestSupport::SDrawnText> rows = ParticipantRows(m_Joiner, 1060);
    ASSERT_EQ(rows.size(), 2u) << Prints();
    EXPECT_EQ(rows.begin()->second.uColour, 0xFFFFFFFFu) << Prints();
    EXPECT_EQ(rows.rbegin()->second.uColour, 0xFF00FFC0u) << Prints();
}

// A joiner whose link to the host delays each datagram 110 ms both ways
// (zentro-udprelay in front of the host's game port, the game listed at the
// relay's): his average ping over 500 passes is above 200 ms, and he is
// warned once; the warning closed, more passes bring no other.
TEST_F(PreGameRun, AJoinerBehindASlowLinkIsWarnedOnceOfHisPing) {
    const uint16_t hostPort = FreeUdpPort();
    ASSERT_NE(hostPort, 0);
    TransportTest::CTestPeerProcess relay(
        {UDPRELAY_PATH, "--listen", "0", "--host", "127.0.0.1:" + std::to_string(hostPort), "--delay", "110"});
    const std::optional<std::string> listening = relay.WaitFor("listening on 127.0.0.1:");
    ASSERT_TRUE(listening) << "the relay did not start";
    unsigned relayPort = 0;
    ASSERT_EQ(std::sscanf(listening->c_str(), "listening on 127.0.0.1:%u", &relayPort), 1) << *listening;
    ASSERT_NO_FATAL_FAILURE(StartServicesForCreatedGame(hostPort, (uint16_t)relayPort));

    const std::string host = HostIntoPreGame(TestSupport::c_szCreateGameScript);
    // Return closes the warning whenever it came (without it, on the empty
    // chat input, it does nothing); the run goes on for more than 500
    // passes after the last.
    std::string joiner = JoinerIntoPreGame() + "+1 await texts \"average ping to the host\" within 1600\n";
    for (int frame = 1600; frame <= 2200; frame += 150) joiner += std::to_string(frame) + " key Return\n";
    ASSERT_TRUE(RunBoth(host, joiner, 2800));
    EXPECT_EQ(m_iHostExit, 0) << Prints();
    EXPECT_EQ(m_iJoinerExit, 0) << Prints();
    for (const TestSupport::CFrontEndProcess* run : {&m_Host, &m_Joiner}) EXPECT_EQ(run->Count("failed await"), 0) << Prints();
    const int32_t entered = m_Joiner.FrameOf("pregame 1"), warned = m_Joiner.FrameOf("awaited texts average ping");
    EXPECT_GT(entered, 0) << Prints();
    // One pass a frame at most: the 500th pass's warning shows a frame later
    // at the soonest.
    EXPECT_GE(warned, entered + 500) << Prints();
    EXPECT_EQ(m_Joiner.Count("dialog 2"), 1) << Prints();
    EXPECT_EQ(LastValue(m_Joiner, "dialog"), "0") << Prints();
    // The host pings nobody.
    EXPECT_EQ(m_Host.Count("awaited texts average ping"), 0) << Prints();
}

} // namespace
