// The game menu's dialog from the front end's templates on the null
// backends: where its widgets sit, the selected button growing with the
// pulse, a click on a button acting through the menu, and nothing drawn
// while it is closed.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>

#include "FactoryFixture.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Overlay/GameMenuOverlay/GameMenuOverlay.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"

using GuiTest::Input;

namespace {

uint32_t g_uKey = 0;
int32_t g_iFrontEndRuns = 0;
std::u16string g_ToolTip;
const void* g_pToolTipOwner = nullptr;

class GameMenuDrawTest : public FactoryTest::FactoryFixture {
protected:
    void SetUp() override {
        FactoryFixture::SetUp();
        ASSERT_TRUE(IconManager.Create()) << AllMessages();
        ASSERT_TRUE(UIComponentFactory.Create()) << AllMessages();
        m_iMode = GameMode, m_iState = GameState.State;
        GameMode = eGameMode_OnlineMatch;
        GameState.State = eGameState_SecondHalf;
        g_uKey = 0;
        g_iFrontEndRuns = 0;
        SGameMenuNeighbours& n = GameMenuNeighbours;
        n.LastKey = [] { return g_uKey; };
        n.MainScreen = [] { return int32_t(CGameMenuOverlay::c_iScreenLobby); };
        n.IsGamePeerConnected = [] { return true; };
        // The language table's texts live as long as the table.
        n.FindText = [](const char16_t* key) -> const char16_t* {
            static std::deque<std::u16string> s_Texts;
            s_Texts.push_back(std::u16string(u"[") + key + u"]");
            return s_Texts.back().c_str();
        };
        n.RunFrontEndOverMatch = [] { ++g_iFrontEndRuns; };
        n.ShowToolTip = [](const void* owner, const char16_t* text) { g_pToolTipOwner = owner, g_ToolTip = text; };
        g_ToolTip.clear();
        g_pToolTipOwner = nullptr;
        n.HoveredButton = [] { return GameMenuOverlay.WidgetHovered(); };
        n.ClickedButton = [] { return GameMenuOverlay.WidgetClicked(); };
        ASSERT_TRUE(GameMenuOverlay.Init()) << AllMessages();
        ASSERT_NE(GameMenuOverlay.Dialog(), nullptr);
        GameMenuOverlay.Localise();
        GameMenuOverlay.Reset();
    }
    void TearDown() override {
        GameMenuOverlay.Reset();
        GameMenuOverlay.Release();
        GameMenuNeighbours = SGameMenuNeighbours{};
        GameMode = m_iMode, GameState.State = m_iState;
        FactoryFixture::TearDown();
    }
    // One match frame: the menu's step, then its drawing.
    void MenuFrame(const Input& in, uint32_t key = 0) {
        g_uKey = key;
        Frame(
            in, [] { GameMenuOverlay.Process(); }, [] { GameMenuOverlay.Render(); });
        g_uKey = 0;
    }
    int32_t m_iMode = 0, m_iState = 0;
};

TEST_F(GameMenuDrawTest, TheDialogsWidgetsSitInTheirPlacesWithTheirTexts) {
    const QvDialogBoxInst* d = GameMenuOverlay.Dialog();
    EXPECT_FLOAT_EQ(d->m_Position.x, 320.0f);
    EXPECT_FLOAT_EQ(d->m_Position.y, 256.0f);
    EXPECT_FLOAT_EQ(d->m_Size.x, 384.0f);
    EXPECT_FLOAT_EQ(d->m_Size.y, 256.0f);
    const char16_t* const texts[] = {u"[GMOTBRE]", u"[GMOTBOP]", u"[GMOTBEX]"};
    for (int32_t b = 0; b < CGameMenuOverlay::eButton_NumberOf; ++b) {
        const QvTextButtonInst* w = GameMenuOverlay.ButtonWidget(b);
        EXPECT_FLOAT_EQ(w->m_Position.x, 112.0f) << b;
        EXPECT_FLOAT_EQ(w->m_Position.y, 80.0f + 50.0f * float(b)) << b;
        EXPECT_FLOAT_EQ(w->m_Size.x, 160.0f) << b;
        EXPECT_EQ(std::u16string(w->m_pLabel->m_pText->m_pText), texts[b]) << b;
    }
}

// Open, the selected button pulses about its centre; closed, nothing is drawn.
TEST_F(GameMenuDrawTest, TheSelectedButtonPulsesAndAClosedMenuDrawsNothing) {
    Null()->ClearDraws();
    MenuFrame(Input{.x = 5, .y = 5, .buttons = 0});
    EXPECT_TRUE(Quads().empty());
    EXPECT_EQ(g_iFrontEndRuns, 0);

    MenuFrame(Input{.x = 5, .y = 5, .buttons = 0}, CGameMenuOverlay::c_uKeyEscape);
    ASSERT_TRUE(GameMenuOverlay.IsShown());
    GameMenuOverlay.SetPulseAngle(1.5707964f);
    Null()->ClearDraws();
    Frame(Input{.x = 5, .y = 5, .buttons = 0}, {}, [] { GameMenuOverlay.Render(); });
    EXPECT_FALSE(Quads().empty());
    EXPECT_EQ(g_iFrontEndRuns, 2);
    const QvTextButtonInst* resume = GameMenuOverlay.ButtonWidget(0);
    // p = 2 at pi/2: 160 + 160/34 * 2 wide, 36 high, centred where it was.
    EXPECT_NEAR(resume->m_Size.x, 160.0f + 320.0f / 34.0f, 1e-3);
    EXPECT_NEAR(resume->m_Size.y, 36.0f, 1e-3);
    EXPECT_NEAR(resume->m_Position.x + resume->m_Size.x / 2.0f, 112.0f + 80.0f, 1e-3);
    EXPECT_NEAR(resume->m_Position.y + resume->m_Size.y / 2.0f, 80.0f + 17.0f, 1e-3);
    EXPECT_FLOAT_EQ(GameMenuOverlay.ButtonWidget(1)->m_Size.x, 160.0f) << "only the selected one grows";
}

// The mouse over a button selects it; a click on resume closes the menu.
TEST_F(GameMenuDrawTest, TheMouseSelectsAndAClickOnResumeCloses) {
    MenuFrame(Input{.x = 5, .y = 5, .buttons = 0}, CGameMenuOverlay::c_uKeyEscape);
    ASSERT_TRUE(GameMenuOverlay.IsShown());
    // The options button's centre on the screen: the dialog's place plus its own.
    const float ox = 320.0f + 112.0f + 80.0f, oy = 256.0f + 130.0f + 17.0f;
    MenuFrame(Input{.x = ox, .y = oy, .buttons = 0});
    MenuFrame(Input{.x = ox, .y = oy, .buttons = 0});
    EXPECT_EQ(GameMenuOverlay.Selected(), 1);
    EXPECT_EQ(g_ToolTip, u"[GMOTTOP]") << "the tool tip follows the hovered button";
    EXPECT_EQ(g_pToolTipOwner, GameMenuOverlay.ButtonWidget(1));
    const float rx = 320.0f + 112.0f + 80.0f, ry = 256.0f + 80.0f + 17.0f;
    MenuFrame(Input{.x = rx, .y = ry, .buttons = 0});
    EXPECT_EQ(g_ToolTip, u"[GMOTTRG]");
    MenuFrame(Input{.x = rx, .y = ry, .buttons = 1});
    MenuFrame(Input{.x = rx, .y = ry, .buttons = 0});
    EXPECT_FALSE(GameMenuOverlay.IsShown());
}

} // namespace
