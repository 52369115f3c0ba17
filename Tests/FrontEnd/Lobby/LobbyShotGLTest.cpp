// The join list and the new-game overlay drawn by the GL backend: the rows
// in their connection rankings' colours and the selected one in its own,
// the overlay's frame and tab buttons, found by colour at named places.
#include "LobbyRunFixture.h"

#include <cstdlib>

#include "QvSystem/QvGUI/QvTextButton.h"
#include "TestSupport/GLLeakSuppressions.h"
#include "TestSupport/XvfbServer.h"

extern "C" const char* __lsan_default_suppressions() { return GuiTest::c_szGLLeakSuppressions; }
// The run unloads the GL driver before the end: the leak check is the other tests'.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using namespace LobbyRun;

struct SShot {
    std::vector<uint32_t> pixels;
    uint32_t uWidth = 0, uHeight = 0;
    // Some pixel of the box within a few levels of the colour.
    bool Has(uint32_t colour, int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
        const auto near = [](uint32_t a, uint32_t b, int32_t shift) {
            return std::abs(int32_t((a >> shift) & 0xFF) - int32_t((b >> shift) & 0xFF)) <= 12;
        };
        for (int32_t y = std::max(0, y0); y < std::min(int32_t(uHeight), y1); ++y)
            for (int32_t x = std::max(0, x0); x < std::min(int32_t(uWidth), x1); ++x) {
                const uint32_t p = pixels[size_t(y) * uWidth + size_t(x)];
                if (near(p, colour, 16) && near(p, colour, 8) && near(p, colour, 0)) return true;
            }
        return false;
    }
};

class LobbyShotGLTest : public LobbyRunFixture {
protected:
    void SetUp() override {
        if (!m_Display.IsUp()) GTEST_SKIP() << "no Xvfb";
        setenv("DISPLAY", m_Display.Display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Unknown, good, average and poor connections from France, the poor one
        // on a dedicated server so the join list keeps it.
        m_Games = FixtureGames();
        m_Games.resize(1);
        const struct {
            uint32_t id;
            const char* country;
            uint32_t flags;
        } more[] = {{201, "zz", 0}, {202, "ae", 0}, {203, "jp", 16}};
        for (const auto& m : more) {
            TestServices::STestGame g = m_Games[0];
            g.uGameID = m.id;
            g.country = m.country;
            g.uFlags = m.flags;
            m_Games.push_back(g);
        }
        LobbyRunFixture::SetUp();
    }
    TestSupport::XvfbServer m_Display;
};

TEST_F(LobbyShotGLTest, TheJoinListShowsTheRankingColoursAndTheSelection) {
    SShot list, overlay;
    std::vector<uint32_t> ids;
    m_Seen.atScreen3Plus[100] = [&] {
        ids = ListedIds(LobbyScreen_CurrentGameList);
        FrontEndRun::ReadFrontBuffer(list.pixels, list.uWidth, list.uHeight);
    };
    struct {
        int32_t x0, y0, x1, y1;
    } tabs[2] = {};
    m_Seen.atScreen3Plus[260] = [&] {
        FrontEndRun::ReadFrontBuffer(overlay.pixels, overlay.uWidth, overlay.uHeight);
        for (int32_t i = 0; i < 2; ++i) {
            const QvTextButtonInst* b = NewGameOverlay.m_Frame.m_apTabButtons[i];
            tabs[i] = {int32_t(b->m_ScreenPos.x), int32_t(b->m_ScreenPos.y), int32_t(b->m_ScreenPos.x + b->m_Size.x),
                       int32_t(b->m_ScreenPos.y + b->m_Size.y)};
        }
    };
    // Row 0 selected; then the play tab and Custom Game.
    const std::string script = LogInAndPlay("dan", 60) + Click(c_iJoinTabX, c_iTabY, 20) + ClickRow(0, 30) +
                               Click(120, c_iTabY, 60) + Click(600, 386, 20) + "+120 probe\n";
    ASSERT_EQ(Run(script, 460, true), FrontEndRun::eExit_Done) << m_Out.str();
    ASSERT_EQ(list.uWidth, 1024u);
    ASSERT_EQ(ids.size(), 4u) << m_Out.str();
    // Rows in AddGame's order: good (the selected near game), average, poor, unknown.
    const uint32_t colours[4] = {CLobbyGameList::c_uSelectedColour, CLobbyGameList::RankingColour(1),
                                 CLobbyGameList::RankingColour(2), CLobbyGameList::RankingColour(-1)};
    for (int32_t row = 0; row < 4; ++row) {
        const int32_t y = int32_t(135 + 47 + 19.7222f * float(row));
        EXPECT_TRUE(list.Has(colours[row] & 0xFFFFFF, 452, y, 732, y + 20)) << "row " << row;
    }
    // The unselected good colour shows nowhere in the rows (the only good game is selected).
    EXPECT_FALSE(list.Has(CLobbyGameList::RankingColour(0) & 0xFFFFFF, 452, 182, 732, 262));
    // The overlay's frame by its top band's colour, and its two tab buttons
    // by their faces: General's, and Game Options' disabled one (the form is
    // still empty).
    ASSERT_EQ(overlay.uWidth, 1024u);
    EXPECT_TRUE(overlay.Has(0x992D75, 300, 137, 700, 165));
    const uint32_t faces[2] = {0x798FF2, 0x707070};
    for (int32_t i = 0; i < 2; ++i) {
        const auto& t = tabs[i];
        EXPECT_GT(t.x1, t.x0);
        EXPECT_TRUE(overlay.Has(faces[i], t.x0, t.y0, t.x1, t.y1)) << t.x0 << "," << t.y0;
    }
}

} // namespace
