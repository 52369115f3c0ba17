// The front end's own drawing on the GL backend: the loading bar.
#include <FreeImage.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Game/Game/FrameTimer.h"
#include "GuiGLFixture.h"
#include "QvSystem/QvGUI/QvProgressBar.h"
#include "TestSupport/KeptScreenshot.h"
#include "TreeTextures.h"

using namespace GuiTest;

extern "C" const char* __lsan_default_suppressions() { return GuiTest::c_szGLLeakSuppressions; }

namespace {

class UserInterfaceGLTest : public GuiGLFixture {
protected:
    UserInterfaceGLTest() : GuiGLFixture(1024, 768) {}
    void TearDown() override {
        if (OwnDisplayIsUp()) UserInterface.Unload();
        GuiGLFixture::TearDown();
    }
    // The textures the front end loads, from the tree's recipes; the groove's.
    AssetGen::STextureRecipe WriteFrontEndTextures() {
        AssetGen::SSources sources;
        std::string err;
        EXPECT_TRUE(GuiTest::ReadTreeSources(sources, err)) << err;
        const AssetGen::STextureRecipe groove = TreeTexture(sources, "UI/ProgressGroove_Normal");
        WriteTexture(groove);
        WriteTexture(TreeTexture(sources, "UI/TextCursor"));
        return groove;
    }
    static uint32_t At(FIBITMAP* image, int x, int y) {
        RGBQUAD c{};
        FreeImage_GetPixelColor(image, (unsigned)x, FreeImage_GetHeight(image) - 1 - (unsigned)y, &c);
        return 0xFF000000u | (uint32_t)c.rgbRed << 16 | (uint32_t)c.rgbGreen << 8 | c.rgbBlue;
    }
};

// Half way, the bar inside the groove's margins ends at the groove's middle.
TEST_F(UserInterfaceGLTest, HalfWayTheLoadingBarFillsTheGrooveToItsMiddle) {
    const AssetGen::STextureRecipe groove = WriteFrontEndTextures();
    UserInterface = CUserInterface{};
    ASSERT_TRUE(UserInterface.Load()) << UserInterface.m_strFailedLoad;
    // As the front-end frames leave the states: depth test off.
    QvGraph9.SetZEnable(false);
    UserInterface.ShowLoadingProgress(50.0f);
    QvGraph9.SetZEnable(true);
    ASSERT_TRUE(QvGraph9.TakeScreenShot());
    const TestSupport::KeptScreenshot shot("UserInterfaceGLTest", "LoadingBar.png");
    ASSERT_NE(shot.Image(), nullptr);
    struct SPoint {
        int x, y;
        uint32_t colour;
    };
    const SPoint points[] = {
        {390, 506, CUserInterface::c_uProgressBarColour}, // the bar's left end, inside the margin
        {509, 506, CUserInterface::c_uProgressBarColour}, // its right end, 3 short of the middle
        {515, 506, groove.uColour}, // the groove beyond it
        {385, 506, groove.uColour}, // the left margin
        {450, 491, groove.uColour}, // the top margin
    };
    for (const SPoint& p : points) EXPECT_EQ(At(shot.Image(), p.x, p.y), p.colour) << p.x << "," << p.y;
}

// With the UI glyph font the percentage is written over the bar's middle,
// white with a dark border; above the text the bar still ends at the middle.
TEST_F(UserInterfaceGLTest, HalfWayThePercentageIsWrittenOverTheBar) {
    const AssetGen::STextureRecipe groove = WriteFrontEndTextures();
    UserInterface = CUserInterface{};
    InstallUIGlyphFont();
    ASSERT_TRUE(CreateUIGlyphFont());
    ASSERT_TRUE(UserInterface.Load()) << UserInterface.m_strFailedLoad;
    QvGraph9.SetZEnable(false);
    UserInterface.ShowLoadingProgress(50.0f);
    QvGraph9.SetZEnable(true);
    ASSERT_TRUE(QvGraph9.TakeScreenShot());
    const TestSupport::KeptScreenshot shot("UserInterfaceGLTest", "LoadingText.png");
    ASSERT_NE(shot.Image(), nullptr);
    ReleaseUIGlyphFont();
    UserInterfaceNeighbours.CreateUIGlyphFont = nullptr;
    UserInterfaceNeighbours.ReleaseUIGlyphFont = nullptr;
    UserInterfaceNeighbours.RenderUIFontText = nullptr;
    // The text's white, left and right of x 512, within its 22 units below y 495.
    int white = 0, left = 0;
    for (int y = 495; y < 517; ++y)
        for (int x = 490; x < 535; ++x)
            if (At(shot.Image(), x, y) == 0xFFFFFFFFu) {
                ++white;
                if (x < 512) ++left;
            }
    EXPECT_GT(white, 40);
    EXPECT_GT(left, 10);
    EXPECT_GT(white - left, 10);
    // Nothing white outside the text.
    EXPECT_NE(At(shot.Image(), 450, 506), 0xFFFFFFFFu);
    EXPECT_NE(At(shot.Image(), 580, 506), 0xFFFFFFFFu);
    // Above the text: the bar to 3 short of the middle, the groove beyond.
    EXPECT_EQ(At(shot.Image(), 509, 493), CUserInterface::c_uProgressBarColour);
    EXPECT_EQ(At(shot.Image(), 515, 493), groove.uColour);
}

std::vector<std::string> g_Calls;
const char* g_szRefused = nullptr; // the creation that fails

// The front end's loading makes its pieces in order and stops at the first
// that fails; its unloading releases every piece, made or not, in its own
// order.
TEST_F(UserInterfaceGLTest, LoadingMakesItsPiecesInOrderAndStopsAtTheFirstFailure) {
    WriteFrontEndTextures();
    SUserInterfaceNeighbours& n = UserInterfaceNeighbours;
#define ZT_MAKE(entry)                                                                                                 \
    n.entry = [] {                                                                                                     \
        g_Calls.push_back(#entry);                                                                                     \
        return !g_szRefused || std::string(g_szRefused) != #entry;                                                     \
    }
#define ZT_FREE(entry) n.entry = [] { g_Calls.push_back(#entry); }
    ZT_MAKE(CreateProfilingTimers);
    ZT_MAKE(CreateTicker);
    ZT_MAKE(CreateBannerTexture);
    ZT_MAKE(InitMovieSurfaces);
    ZT_MAKE(CreateGoldenStars);
    ZT_MAKE(CreateIcons);
    ZT_MAKE(CreateScreens);
    ZT_MAKE(CreateUICommon);
    ZT_MAKE(CreateActivityIcon);
    ZT_FREE(ReleaseProfilingTimers);
    ZT_FREE(ReleaseGoldenStars);
    ZT_FREE(DestroyScreens);
    ZT_FREE(DestroyIcons);
    ZT_FREE(DestroyUICommon);
    ZT_FREE(ReleaseActivityIcon);
    ZT_FREE(ReleaseTicker);
    ZT_FREE(ReleaseBannerTexture);
#undef ZT_MAKE
#undef ZT_FREE
    const std::vector<std::string> released = {"ReleaseProfilingTimers", "ReleaseGoldenStars",  "DestroyScreens",
                                               "DestroyIcons",           "DestroyUICommon",     "ReleaseActivityIcon",
                                               "ReleaseTicker",          "ReleaseBannerTexture"};
    struct SCase {
        const char* szRefused;
        std::vector<std::string> made;
        const char* szNamed; // as the failed load is named
    };
    const std::vector<std::string> all = {"CreateProfilingTimers", "CreateTicker",      "CreateBannerTexture",
                                          "InitMovieSurfaces",     "CreateGoldenStars", "CreateIcons",
                                          "CreateScreens",         "CreateUICommon",    "CreateActivityIcon"};
    const SCase cases[] = {
        {nullptr, all, ""},
        {"CreateIcons", std::vector<std::string>(all.begin(), all.begin() + 6), "icons"},
        {"CreateActivityIcon", all, "activity icon"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szRefused ? c.szRefused : "none");
        g_Calls.clear();
        g_szRefused = c.szRefused;
        UserInterface = CUserInterface{};
        EXPECT_EQ(UserInterface.Load(), c.szRefused == nullptr) << UserInterface.m_strFailedLoad;
        EXPECT_EQ(g_Calls, c.made);
        EXPECT_EQ(UserInterface.m_strFailedLoad, c.szNamed);
        g_Calls.clear();
        UserInterface.Unload();
        EXPECT_EQ(g_Calls, released);
    }
    g_szRefused = nullptr;
    UserInterfaceNeighbours = SUserInterfaceNeighbours{};
}

// Without a session the warning lines blink: on the log-in screen the
// not-connected line 15 frames of 30, only while the master server is not
// connected; on every later screen the two lines for all but the last 20
// frames of each second; never on a screen before the log-in screen.
TEST_F(UserInterfaceGLTest, TheMissingSessionLinesBlinkOnTheirScreens) {
    static int32_t s_iScreen, s_iSession;
    static bool s_bConnected;
    static std::vector<bool> s_Queued; // per frame: text waited for the flush
    SUserInterfaceNeighbours& n = UserInterfaceNeighbours;
    InstallUIGlyphFont();
    ASSERT_TRUE(CreateUIGlyphFont());
    n.MainScreen = [] { return s_iScreen; };
    n.SessionId = [] { return s_iSession; };
    n.IsMasterConnected = [] { return s_bConnected; };
    n.RenderUIFontText = [] {
        const QvGlyphFontInst* font = QvGUI.m_pFontInst;
        s_Queued.push_back(font && font->m_pSprite && font->m_pSprite->m_iCount > 0);
        RenderUIFontText();
    };
    const int32_t fps = CFrameTimer::FramesPerSecond();
    struct SCase {
        int32_t iScreen, iSession;
        bool bConnected;
        int32_t iPeriod, iShown; // 0: never shown
    };
    const SCase cases[] = {
        {1, -1, false, 30, 15},       {1, -1, true, 0, 0}, {1, 7, false, 0, 0},
        {3, -1, true, fps, fps - 20}, {3, 7, false, 0, 0}, {0, -1, false, 0, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.iScreen << " session " << c.iSession);
        UserInterface = CUserInterface{};
        s_iScreen = c.iScreen;
        s_iSession = c.iSession;
        s_bConnected = c.bConnected;
        s_Queued.clear();
        const int32_t frames = 2 * fps + 5;
        for (int32_t f = 0; f < frames; ++f) UserInterface.RenderFrame();
        ASSERT_EQ((int32_t)s_Queued.size(), frames);
        for (int32_t f = 0; f < frames; ++f)
            EXPECT_EQ(s_Queued[f], c.iPeriod > 0 && f % c.iPeriod < c.iShown) << "frame " << f;
    }
    ReleaseUIGlyphFont();
    UserInterfaceNeighbours = SUserInterfaceNeighbours{};
}

} // namespace
