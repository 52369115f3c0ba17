// The tournaments drawn by the GL backend: a three-round bracket's box in its
// state colour, a connection's white and the trophy in its margin; the
// trophy room's silver daily and gold weekly trophies.
#include <algorithm>
#include <cstdlib>

#include "../../MyScreens/MyScreensRunFixture.h"
#include "FrontEnd/Overlays/TournamentDetails/TournamentDetailsOverlay.h"
#include "FrontEnd/Screens/Tournaments/TournamentsScreen.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "TestSupport/GLLeakSuppressions.h"
#include "TestSupport/XvfbServer.h"

// The sanitizer's runtime finds these two functions by their plain C names. Without extern "C" the
// names would be mangled and the settings ignored.
extern "C" const char* __lsan_default_suppressions() { return GuiTest::c_szGLLeakSuppressions; }
// The run unloads the GL driver before the end: the leak check is the other tests'.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using namespace MyScreensRun;
namespace TB = TournamentBracket;

constexpr int32_t c_iTournamentX = 923, c_iTournamentY = 672;
constexpr int32_t c_iListX = 8, c_iListY = 178, c_iTabsY = 135 + 54 + 16, c_iTrophyTabX = -20 + 428 + 96;
constexpr int32_t c_iDetailsX = -20 + 830 + 80, c_iButtonsY = 135 + 443 + 16;
constexpr int32_t c_iWeeklyX = c_iListX + 210 + 80, c_iPagesY = c_iListY + 400 + 16;
// The two differ mainly in blue, 0xD0 against 0x30, which is 160 apart. With a tolerance of 24 on
// each side no pixel can pass for both.
constexpr uint32_t c_uSilver = 0xC8C8D0, c_uGold = 0xE0B030;

struct SShot {
    std::vector<uint32_t> pixels;
    uint32_t uWidth = 0, uHeight = 0;
    // A position outside the picture reads as 0, and so does any position of a shot that was never
    // taken. The mask drops the top byte, leaving the three colour channels to compare.
    uint32_t At(int32_t x, int32_t y) const {
        if (x < 0 || y < 0 || uint32_t(x) >= uWidth || uint32_t(y) >= uHeight) return 0;
        return pixels[size_t(y) * uWidth + size_t(x)] & 0xFFFFFF;
    }
};

// Compares channel by channel, so a large error in one cannot be hidden by the others. With 24,
// the box colours 0x00C000 and 0x008000 stay apart, as their greens differ by 64.
bool Near(uint32_t pixel, uint32_t colour, int32_t within = 24) {
    for (int32_t shift : {16, 8, 0})
        if (std::abs(int32_t((pixel >> shift) & 0xFF) - int32_t((colour >> shift) & 0xFF)) > within) return false;
    return true;
}

// Some pixel of the rectangle near the colour: the lit trophy shows its
// material's colour somewhere (a gold one's highlight may look silver).
bool AnyNear(const SShot& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) {
    // The right and bottom edges are excluded. Parts of the rectangle outside the picture read as
    // black and match neither trophy colour.
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x)
            if (Near(s.At(x, y), colour)) return true;
    return false;
}

TestServices::STournament Tournament(int32_t id, int32_t state, int32_t period, std::vector<int32_t> teams) {
    TestServices::STournament t;
    t.iID = id;
    t.iState = state;
    t.iPeriod = period;
    t.teams = std::move(teams);
    t.iRounds = 3;
    t.iInterval = 30;
    t.iFee = 100;
    return t;
}

class TournamentsShotGLTest : public MyScreensRunFixture {
protected:
    void SetUp() override {
        // The virtual display is a member, so it has been started before SetUp runs. The skip
        // returns from here and leaves the base fixture's SetUp uncalled.
        if (!m_Display.IsUp()) GTEST_SKIP() << "no Xvfb";
        // SDL reads these variables when it starts up, so they are set before the base fixture
        // does anything. The last argument replaces values already in the environment.
        setenv("DISPLAY", m_Display.Display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        MyScreensRunFixture::SetUp();
    }
    static std::string Go() {
        return LogInAndGo("cal", c_iTournamentX, "7 Tournaments", c_iTournamentY) + "+60 mouse 500 100\n";
    }
    TestSupport::XvfbServer m_Display;
};

class TournamentBracketShot : public TournamentsShotGLTest {
protected:
    // In play, three rounds: four first-round games without names (so the
    // boxes' middles stay clear), the later rounds not yet in the list.
    void AddToFixture(TestServices::SFixture& f) override {
        // Eight teams fill a bracket of three rounds exactly, and period 2 makes it a weekly one,
        // whose trophy is gold.
        TestServices::STournament t = Tournament(200, 3, 2, {91, 92, 93, 94, 95, 96, 97, 98});
        for (int32_t g = 0; g < 4; ++g) {
            TestServices::STournamentMatch m;
            // Pairs the teams in order: 91 and 92, 93 and 94, up to 97 and 98.
            m.iTeamA = 91 + 2 * g;
            m.iTeamB = 92 + 2 * g;
            m.iRound = 1;
            // Only the first game is complete, so slots 0 and 1 must show two different colours.
            m.iState = g == 0 ? 7 : 1;
            t.matches.push_back(m);
        }
        f.tournaments.push_back(t);
    }
};

TEST_F(TournamentBracketShot, BoxConnectionAndTrophy) {
    SShot shot;
    int32_t shownFrame = -1;
    m_Seen.eachFrame = [&](int32_t frame) {
        if (ScreenManager.m_iOverlay != CScreenManager::eOverlay_TournamentDetails) return;
        if (shownFrame < 0) shownFrame = frame;
        // Reads the picture once, 40 frames after the overlay first appeared, which leaves time
        // for it to fade in. It has to happen during the run, while there is a window to read
        // from, so the script's final waits must last longer than this.
        if (frame - shownFrame == 40) FrontEndRun::ReadFrontBuffer(shot.pixels, shot.uWidth, shot.uHeight);
    };
    const std::string script = Go() + Click(c_iListX + 400, c_iListY + 91, 2) + "+10 mouse 500 100\n" +
                               Click(c_iDetailsX, c_iButtonsY, 2) + "+20 mouse 500 60\n+60 probe\n";
    ASSERT_EQ(Run(script, 450, true), FrontEndRun::eExit_Done) << m_Out.str();
    // A shot that was never taken has width 0 and stops the test here, before the colour checks
    // could fail on black pixels.
    ASSERT_EQ(shot.uWidth, 1024u) << m_Out.str();
    const CTournamentDetailsOverlay& o = TournamentDetailsOverlay;
    ASSERT_EQ(o.m_Bracket.iRounds, 3);
    // Four first-round games, two in the second round and the final make 7 slots, although the
    // list holds only the first four.
    ASSERT_EQ(o.m_Bracket.iSlots, 7);
    const TB::SView& v = o.m_View;
    EXPECT_EQ(v.iLevel, 7);
    // The complete game's box in 00C000, a pending one's and the empty final's.
    const auto centre = [&](int32_t slot) {
        const TB::SSlot& s = o.m_Bracket.aSlots[slot];
        return shot.At(int32_t(v.ScreenX(s.fX + TB::c_fBoxW / 2)), int32_t(v.ScreenY(s.fY + TB::c_fBoxH / 2)));
    };
    EXPECT_TRUE(Near(centre(0), 0x00C000)) << std::hex << centre(0);
    EXPECT_TRUE(Near(centre(1), 0x008000)) << std::hex << centre(1);
    // Slot 6 is the last one, the final, for which the list has no game yet; hence the grey.
    EXPECT_TRUE(Near(centre(6), 0x808080)) << std::hex << centre(6);
    // The first slot's connection: white half-way down its vertical segment.
    const TB::SSlot& s0 = o.m_Bracket.aSlots[0];
    // Points 1 and 2 of the line are the ends of its vertical part. Cutting the position to a
    // whole pixel can miss a thin line by one, so the neighbours on both sides are tried as well.
    const int32_t lx = int32_t(v.ScreenX(s0.afLineX[1])),
                  ly = int32_t(v.ScreenY((s0.afLineY[1] + s0.afLineY[2]) / 2));
    EXPECT_TRUE(Near(shot.At(lx, ly), 0xFFFFFF) || Near(shot.At(lx - 1, ly), 0xFFFFFF) ||
                Near(shot.At(lx + 1, ly), 0xFFFFFF))
        << std::hex << shot.At(lx, ly);
    // The gold trophy (weekly, 8 teams) in the right margin.
    const int32_t mx = int32_t(v.ScreenX(o.m_Bracket.fWidth / 2 - TB::c_fMargin)), my = int32_t(v.ScreenY(0));
    const int32_t mw = int32_t(TB::c_fMargin * v.fScale), mh = int32_t(200 * v.fScale);
    EXPECT_TRUE(AnyNear(shot, mx, my - mh, mx + mw, my + mh, c_uGold)) << mx << " " << my;
}

class TrophyRoomShot : public TournamentsShotGLTest {
protected:
    // A winner in each tier of both pages.
    void AddToFixture(TestServices::SFixture& f) override {
        // One size for each tier. With both periods this gives six tournaments, with IDs 310 to
        // 312 for the daily page and 320 to 322 for the weekly one.
        const int32_t sizes[3] = {5, 12, 40};
        for (int32_t period = 1; period <= 2; ++period)
            for (int32_t t = 0; t < 3; ++t) {
                std::vector<int32_t> teams;
                for (int32_t i = 0; i < sizes[t]; ++i) teams.push_back(100 + i);
                TestServices::STournament x = Tournament(300 + 10 * period + t, 5, period, teams);
                x.winner = u"Winners";
                f.tournaments.push_back(x);
            }
    }
};

TEST_F(TrophyRoomShot, DailyPageSilverWeeklyPageGold) {
    SShot daily, weekly;
    float dialogX = 0, dialogY = 0;
    int32_t roomFrame = -1, weeklyFrame = -1;
    m_Seen.eachFrame = [&](int32_t frame) {
        const CTournamentsScreen_TrophyRoom& room = TournamentsScreen_TrophyRoom;
        if (TournamentsScreen.m_iTab != CTournamentsScreen::eTab_TrophyRoom || !room.m_pDialog) return;
        // Waits for a winner in the first tier, since the page has no trophies to show until the
        // list has arrived.
        if (room.m_iPage == 0 && room.m_aiCounts[0] > 0 && roomFrame < 0) roomFrame = frame;
        // The daily shot is due 20 frames later, well within the script's wait of 80 before it
        // turns to the weekly page. Shortening that wait could put the wrong page in the picture.
        if (roomFrame >= 0 && frame == roomFrame + 20) {
            // Copied while the dialog is on screen, because the panels' positions are worked out
            // only after the run has ended.
            dialogX = room.m_pDialog->m_Position.x;
            dialogY = room.m_pDialog->m_Position.y;
            FrontEndRun::ReadFrontBuffer(daily.pixels, daily.uWidth, daily.uHeight);
        }
        if (room.m_iPage == 1 && weeklyFrame < 0) weeklyFrame = frame;
        if (weeklyFrame >= 0 && frame == weeklyFrame + 20)
            FrontEndRun::ReadFrontBuffer(weekly.pixels, weekly.uWidth, weekly.uHeight);
    };
    const std::string script = Go() + Click(c_iTrophyTabX, c_iTabsY, 2) + "+80 mouse 500 60\n" +
                               Click(c_iWeeklyX, c_iPagesY, 2) + "+60 mouse 500 60\n+2 probe\n";
    ASSERT_EQ(Run(script, 450, true), FrontEndRun::eExit_Done) << m_Out.str();
    ASSERT_EQ(daily.uWidth, 1024u) << m_Out.str();
    ASSERT_EQ(weekly.uWidth, 1024u) << m_Out.str();
    using R = CTournamentsScreen_TrophyRoom;
    // Each tier's search area is the dialog's position plus the room's own layout constants, so
    // the test follows a change of the layout.
    for (int32_t t = 0; t < R::c_iTiers; ++t) {
        const int32_t x0 = int32_t(dialogX + R::c_afPanelX[t] + 10), y0 = int32_t(dialogY + R::c_fPanelY + R::c_afTrophyY[t]);
        const int32_t x1 = x0 + int32_t(R::c_fTrophyW), y1 = y0 + int32_t(R::c_fTrophyH);
        EXPECT_TRUE(AnyNear(daily, x0, y0, x1, y1, c_uSilver)) << "daily tier " << t;
        // Gold must be absent from the daily page, but the weekly page is not tested for silver,
        // since a gold trophy's highlight may come close to it.
        EXPECT_FALSE(AnyNear(daily, x0, y0, x1, y1, c_uGold)) << "daily tier " << t;
        EXPECT_TRUE(AnyNear(weekly, x0, y0, x1, y1, c_uGold)) << "weekly tier " << t;
    }
}

} // namespace
