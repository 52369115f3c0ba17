// Both breaks of a game between two clients, each zentro-frontend a process
// of its own on the real clock, against the test services: a custom game of
// half a minute without bots, the host in a home shirt, the joiner in an
// away one, nobody scoring. Each moves his mouse now and then, as the
// inactivity rule asks of a player who is to stay in the game.
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport/DrawnTexts.h"
#include "TestSupport/FrontEndPairFixture.h"

namespace {

using namespace TestSupport::PreGamePanel;

// The footer's line for a second, as each break words it.
std::string HalfTimeFooter(int32_t seconds) {
    return "The second half starts in " + std::to_string(seconds) + " seconds";
}
std::string ShootoutFooter(int32_t seconds) {
    return "The penalty shoot-out starts in " + std::to_string(seconds) + " seconds";
}

// Script lines at frames of their own, run in the order of their frames
// (the harness takes a script's lines in order, skipping those whose frame
// has gone by).
using SLines = std::vector<std::pair<int32_t, std::string>>;
std::string InFrameOrder(SLines lines) {
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string s;
    for (const auto& [frame, line] : lines) s += std::to_string(frame) + " " + line + "\n";
    return s;
}

// Awaits, from the frame on, each second of a footer (their frames tell when
// each came).
void AwaitFooters(SLines& lines, int32_t from, std::string (*footer)(int32_t), int32_t seconds) {
    for (int32_t second = seconds; second >= 1; --second)
        lines.push_back({from, "await texts \"" + footer(second) + "\" within 3000"});
}

// A frame well inside half time, whose texts are probed for the statistics.
constexpr int32_t c_iStatisticsProbe = 3300;

// The joiner closes his client once both are in the shoot-out: a shoot-out
// of idle people would take ten kicks of some 1,500 frames or more. The
// host's match ends by the forfeit, and his pre-game view comes back within
// some thousand frames.
constexpr int32_t c_iJoinerCloses = 5870;
constexpr int32_t c_iRunFrames = 7300, c_iEndProbe = c_iRunFrames - 20;

// Where each view draws its chat's newest line: the break's chat view, and
// the pre-game panel's chat, 160 right of the panel's left edge at 74.
constexpr int32_t c_aiBreakChatLine[2] = {18, 498};
constexpr int32_t c_aiPreGameChatLine[2] = {234, 483};

// What both do from the first half on: the breaks' footers and rows and
// the joiner's line awaited, and a small move of the mouse every 400 frames.
SLines BothFromTheFirstHalf() {
    SLines lines;
    AwaitFooters(lines, 1300, HalfTimeFooter, 15);
    lines.push_back({1300, "await texts \"Goals Scored\" within 2600"});
    lines.push_back({c_iStatisticsProbe, "probe texts"});
    lines.push_back({3100, "await texts \"> hello host\" within 2000"});
    AwaitFooters(lines, 4000, ShootoutFooter, 5);
    for (int32_t frame = 1400, i = 0; frame <= 5800; frame += 400, ++i)
        lines.push_back({frame, i % 2 ? "mouse 500 400" : "mouse 540 420"});
    lines.push_back({5860, "probe"});
    return lines;
}

// The statistics rows' values the break drew, home's then away's: goals,
// corners, throw-ins, possession, on lines 40 apart from 271, each side's
// value 200 right of its label.
using SStatistics = std::array<std::array<std::string, 2>, 4>;
SStatistics StatisticsAt(const TestSupport::CFrontEndProcess& run, int32_t frame) {
    SStatistics rows;
    for (const TestSupport::SDrawnText& t : TestSupport::DrawnTexts(run.Printed(), frame))
        for (int32_t r = 0; r < 4; ++r)
            if (t.iY == 271 + 40 * r && (t.iX == 230 || t.iX == 838)) rows[r][t.iX == 838] = t.strText;
    return rows;
}

// A possession row's "N%" as N, -1 for anything else.
int32_t Share(const std::string& text) {
    if (text.size() < 2 || text.size() > 4 || text.back() != '%') return -1;
    const std::string digits = text.substr(0, text.size() - 1);
    return digits.find_first_not_of("0123456789") == std::string::npos ? std::stoi(digits) : -1;
}

// The frame of the run's first line after the frame that begins with the
// text, -1 for none.
int32_t FrameAfter(const TestSupport::CFrontEndProcess& run, const std::string& text, int32_t after) {
    for (const std::string& line : run.Lines()) {
        const size_t space = line.find(' ');
        if (space == std::string::npos || line.compare(space + 1, text.size(), text) != 0) continue;
        const int32_t frame = std::stoi(line.substr(0, space));
        if (frame > after) return frame;
    }
    return -1;
}

class BreaksRun : public TestSupport::FrontEndPairFixture {
protected:
    // The footer from its first second down to 1 from the pass after the
    // break's screen came, a second (50 passes) each; a frame's texts are
    // looked at as the next one starts.
    void ExpectFootersFrom(const TestSupport::CFrontEndProcess& run, std::string (*footer)(int32_t), int32_t seconds,
                           int32_t shown) const {
        EXPECT_EQ(run.FrameOf("awaited texts " + footer(seconds)), shown + 1) << Prints();
        for (int32_t second = seconds - 1; second >= 1; --second)
            EXPECT_EQ(run.FrameOf("awaited texts " + footer(second)) - run.FrameOf("awaited texts " + footer(second + 1)),
                      50)
                << second << "\n"
                << Prints();
    }
};

// Both into the first half: the host's Start once both shirts are taken
// (the joiner's clock is in step by then). Half time comes about frame 2940
// and lasts to about 3690; full time about 5400, its shoot-out 250 passes
// later. The joiner's line typed at half time is awaited on both half-time
// views, whose statistics read 0-0 and the same on both, and then in the
// host's pre-game panel, which comes up again only once the match has ended.
TEST_F(BreaksRun, BothBreaksCountDownOnBothPeersAndAHalfTimeLineReachesTheOther) {
    ASSERT_NO_FATAL_FAILURE(StartServicesForCreatedGame());
    SLines joinerLines = BothFromTheFirstHalf();
    joinerLines.push_back({3150, "type \"hello host\""});
    joinerLines.push_back({3153, "key Return"});
    joinerLines.push_back({c_iJoinerCloses, "close"});
    SLines hostLines = BothFromTheFirstHalf();
    hostLines.push_back({c_iJoinerCloses, "await texts \"> hello host\" within 1400"});
    hostLines.push_back({c_iEndProbe, "probe"});
    const std::string host =
        TestSupport::LogInScript("ann", "ann-pass") + TestSupport::c_szPlayScript + TestSupport::c_szCreateGameScript +
        "+60 await pregame 1 within 300\n" + Click("+5", c_szNoticeOk) + Click("+20", c_szHomeShirt3) +
        "+1 await slots \"10020 10002\" within 900\n" + Click("1250", c_szStartGame) + InFrameOrder(hostLines);
    const std::string joiner = TestSupport::LogInScript("cara", "cara-pass") + TestSupport::c_szPlayScript +
                               "+20 mouse 370 105\n+1 wait busy 0 within 500\n+1 click left\n+10 await texts \"Pair game\" within 100\n" +
                               Click("560", "456 186") + "+10 click left\n+10 await pregame 1 within 600\n" +
                               Click("1000", c_szAwayShirt4) + InFrameOrder(joinerLines);
    ASSERT_TRUE(RunBoth(host, joiner, c_iRunFrames, {"--game-minutes", "0.5"}));
    EXPECT_EQ(m_iHostExit, 0) << Prints();
    EXPECT_EQ(m_iJoinerExit, 0) << Prints();

    for (const TestSupport::CFrontEndProcess* run : {&m_Host, &m_Joiner}) {
        EXPECT_EQ(run->Count("failed await"), 0) << Prints();
        EXPECT_EQ(run->Count("event Play 0 Player controls inactive"), 0) << Prints();
        // Main screen 10 for exactly 750 passes, then the pre-game's again.
        const int32_t start = run->FrameOf("screen 10 HalfTime"), back = FrameAfter(*run, "screen 3 Play", start);
        ASSERT_GT(start, 0) << Prints();
        EXPECT_EQ(back - start, 750) << Prints();
        EXPECT_EQ(FrameAfter(*run, "pregame 1", start), back) << Prints();
        ExpectFootersFrom(*run, HalfTimeFooter, 15, start);
        const int32_t rows = run->FrameOf("awaited texts Goals Scored");
        EXPECT_GE(rows, start) << Prints();
        EXPECT_LT(rows, back) << Prints();
        // The rows' values: no goals, and the possession shares make up the
        // whole in-play time.
        ASSERT_GT(c_iStatisticsProbe, start) << Prints();
        ASSERT_LT(c_iStatisticsProbe, back) << Prints();
        const SStatistics statistics = StatisticsAt(*run, c_iStatisticsProbe);
        EXPECT_EQ(statistics[0][0], "0") << Prints();
        EXPECT_EQ(statistics[0][1], "0") << Prints();
        const int32_t homeShare = Share(statistics[3][0]), awayShare = Share(statistics[3][1]);
        EXPECT_GE(homeShare, 0) << statistics[3][0];
        EXPECT_GE(awayShare, 0) << statistics[3][1];
        EXPECT_EQ(homeShare + awayShare, 100) << Prints();
        // The joiner's line in the break's chat view.
        const int32_t line = run->FrameOf("awaited texts > hello host");
        EXPECT_GT(line, start) << Prints();
        EXPECT_LT(line, back) << Prints();
        const std::vector<TestSupport::SDrawnText> seen = TestSupport::AwaitedTexts(run->Printed(), "> hello host");
        ASSERT_FALSE(seen.empty()) << Prints();
        EXPECT_EQ(seen[0].strText, "Cara> hello host") << Prints();
        EXPECT_EQ(seen[0].iX, c_aiBreakChatLine[0]) << Prints();
        EXPECT_EQ(seen[0].iY, c_aiBreakChatLine[1]) << Prints();
        // The second half after it.
        EXPECT_GE(FrameAfter(*run, "gamestate 4", start), back) << Prints();

        // At 0-0 full time is main screen 11 for 250 passes, the shoot-out's
        // footer from 5 down to 1, then the shoot-out.
        const int32_t fullTime = run->FrameOf("screen 11 FullTime");
        const int32_t penalties = FrameAfter(*run, "screen 3 Play", fullTime);
        ASSERT_GT(fullTime, back) << Prints();
        EXPECT_EQ(penalties - fullTime, 250) << Prints();
        ExpectFootersFrom(*run, ShootoutFooter, 5, fullTime);
        EXPECT_GT(FrameAfter(*run, "gamestate 10", penalties), 0) << Prints();
    }
    // One match on both: the same statistics.
    EXPECT_EQ(StatisticsAt(m_Joiner, c_iStatisticsProbe), StatisticsAt(m_Host, c_iStatisticsProbe)) << Prints();
    // The host left half time with status 5.
    EXPECT_GT(FrameAfter(m_Host, "hoststatus 5", m_Host.FrameOf("screen 10 HalfTime")), 0) << Prints();
    // Both entered the shoot-out at one match frame: as many frames after
    // the final whistle (the phase FullTime, at one match frame on both).
    const auto whistleToShootout = [](const TestSupport::CFrontEndProcess& run) {
        const int32_t whistle = run.FrameOf("gamestate 5");
        return whistle > 0 ? FrameAfter(run, "gamestate 10", whistle) - whistle : -1;
    };
    EXPECT_GT(whistleToShootout(m_Host), 0) << Prints();
    EXPECT_EQ(whistleToShootout(m_Joiner), whistleToShootout(m_Host)) << Prints();

    // The joiner closed his client in the shoot-out. The host's match ended
    // (the phase PostGame, 11), the next one's pre-game (1) brought his
    // panel up again on main screen 3, and the joiner's half-time line is in
    // its chat.
    const int32_t shootout = FrameAfter(m_Host, "gamestate 10", m_Host.FrameOf("screen 11 FullTime"));
    const int32_t ended = FrameAfter(m_Host, "gamestate 11", shootout);
    const int32_t preGame = FrameAfter(m_Host, "gamestate 1 ", ended);
    ASSERT_GT(shootout, 0) << Prints();
    EXPECT_GT(ended, c_iJoinerCloses) << Prints();
    ASSERT_GT(preGame, ended) << Prints();
    const std::vector<TestSupport::SDrawnText> seen = TestSupport::AwaitedTexts(m_Host.Printed(), "> hello host");
    ASSERT_EQ(seen.size(), 2u) << Prints();
    EXPECT_GT(seen[1].iFrame, preGame) << Prints();
    EXPECT_EQ(seen[1].strText, "Cara> hello host") << Prints();
    EXPECT_EQ(seen[1].iX, c_aiPreGameChatLine[0]) << Prints();
    EXPECT_EQ(seen[1].iY, c_aiPreGameChatLine[1]) << Prints();
    // And so it stays to the end: the screen and the flag change no more,
    // and the last probe finds the pre-game's clock.
    for (const char* value : {"screen 3 Play", "pregame 1"}) {
        const std::string probe(value, std::string(value).find(' ') + 1);
        EXPECT_EQ(FrameAfter(m_Host, probe, seen[1].iFrame), c_iEndProbe) << value << "\n" << Prints();
        EXPECT_EQ(FrameAfter(m_Host, value, seen[1].iFrame), c_iEndProbe) << value << "\n" << Prints();
    }
    EXPECT_TRUE(m_Host.Has(std::to_string(c_iEndProbe) + " gamestate 1 -5400")) << Prints();
}

} // namespace
